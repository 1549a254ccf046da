#pragma once
#include "host/sources/CsvText.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// A delimited text file read once: the first line names the fields, the others are rows.
// Cells are separated by commas, semicolons, tabs or bars (the header line decides) and quoted
// as csv::RecordReader reads them. Empty lines are skipped. Short rows get empty cells, cells
// beyond the header are dropped. Every cell lives in one buffer, so large files stay lean.
class CsvTable {
public:
    using Encoding = csv::Encoding;

    // UTF-8 when the bytes start with a byte-order mark, or are valid UTF-8 and not plain ASCII;
    // code page 1252 otherwise.
    static CsvTable parse(QByteArrayView data);
    // Throws the file-open error when the file cannot be read.
    static CsvTable read(const QString &path);

    Encoding encoding() const { return FEncoding; }
    QChar separator() const { return FSeparator; }
    int columnCount() const { return FColumnCount; }
    qsizetype rowCount() const { return FColumnCount ? qsizetype(FEnds.size()) / FColumnCount : 0; }

    // The fields a data source offers: the header's names, trimmed, leaving out empty names and
    // later repetitions of a name (ignoring case), in header order.
    const QStringList &fieldNames() const { return FFieldNames; }
    // The column of a field name ignoring case; -1 when no field has it.
    int column(QStringView name) const;
    // A cell's text; empty outside the table.
    QStringView cell(qsizetype row, int column) const;

private:
    Encoding FEncoding = Encoding::Cp1252;
    QChar FSeparator = u',';
    int FColumnCount = 0;
    QStringList FFieldNames;
    QHash<QString, int> FColumns;  // upper-cased field name -> column
    QString FText;                 // the rows' cells back to back
    std::vector<qsizetype> FEnds;  // where each cell ends in FText, columnCount per row
};
