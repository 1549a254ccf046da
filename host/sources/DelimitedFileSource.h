#pragma once
#include "host/sources/CsvText.h"
#include "host/sources/ExternalSource.h"
#include "host/sources/SourceDefinition.h"

#include <vector>

// A delimited text file: read and decoded once, with the offset of every record kept, so even a
// file of a million rows opens at once and each row is read only when asked for. Empty lines
// are no rows. Without a header the fields are "Coluna1", "Coluna2", ...; with one, empty or
// repeated names become "ColunaN" too, so every column stays reachable.
class DelimitedFileSource : public ExternalSource {
public:
    // Throws plat::Error naming the source when the file cannot be read or is no text (binary
    // data, a pipe, a device).
    explicit DelimitedFileSource(const SourceDefinition &definition);
    // The same over bytes already read (previews, fuzzing).
    DelimitedFileSource(QByteArrayView bytes, const SourceDefinition &definition);

    QStringList fieldNames() const override { return FFields; }
    qint64 rowCount() const override { return qint64(FRows.size()); }
    QStringList row(qint64 index) override;
    // Reads only that cell of each row.
    std::vector<int> copies(int column) override;

    csv::Encoding encoding() const { return FEncoding; }
    QChar separator() const { return FSeparator; }
    // Whether the text's first row looks like the fields' names (csv::detectHeader).
    bool headerDetected() const;

private:
    void parse(QByteArrayView bytes, const SourceDefinition &definition);

    csv::Encoding FEncoding = csv::Encoding::Cp1252;
    QChar FSeparator = u',';
    QString FText;
    QStringList FFields;
    std::vector<qsizetype> FRows;  // where each row starts in FText
};
