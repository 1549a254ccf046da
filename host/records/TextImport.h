#pragma once
#include "host/records/RecordLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class RecordStore;

// The text importer's work below its window: the source file and its type, the destination
// database and the field scheme, checked, read and turned into records of the editor's store.
class TextImport {
public:
    enum SourceType { FixedWidth = 0, Delimited = 1 };

    // Delimited sources map columns 0 to this; other indices are ignored.
    static constexpr int MaxColumn = 100;
    static constexpr int PreviewRecords = 10;

    SourceType sourceType = FixedWidth;
    QString sourceFile;
    QString recordSize;  // the record length as typed
    QString delimiter;   // "(tab)" or one character
    bool headerRow = false;  // delimited: the first line names the columns and is no record
    QString destination; // a bare database name of the program folder
    RecordKind destinationKind = RecordKind::People;
    // One row per destination field, in field order: {Inicio, Tamanho} for fixed width,
    // {Índice} for delimited sources, as typed in the grid.
    QList<QStringList> scheme;

    // A failed check: the message, and the scheme cell at fault (row and cell index) if any.
    struct Problem {
        QString message;
        int row = -1;
        int cell = -1;
    };
    // Every check that needs no answer from the user, in the order the user meets them; the
    // destination's name only when importing. Empty fixed-width cells become "0".
    std::optional<Problem> check(bool importing);
    // Readies the destination for an import that passed check(): an existing file is either
    // emptied (after the user agrees) or must be of the destination's kind; a missing one is
    // created. Shows its own messages; answers false when the import must stop.
    bool prepareDestination(RecordStore &store) const;
    // Reads the whole source into the destination, which becomes the store's current database,
    // and saves. Answers the number of records read. Throws the file-open error.
    int importInto(RecordStore &store) const;
    // The first records of the source, each a value per destination field.
    QList<QStringList> preview() const;
    // The scheme of a delimited source whose first line names the columns: for each destination
    // field the column of the same name (case, accents and punctuation aside; the field's name or
    // the editor's caption), empty where no column has it. Throws the file-open error.
    QList<QStringList> matchedScheme() const;
    static QList<QStringList> matchColumns(const QStringList &header, RecordKind kind);
    // The delimiter a file's first line suggests: "(tab)", ",", ";" or "|". Empty when the file
    // cannot be read.
    static QString detectedDelimiter(const QString &file);

    QString destinationPath() const;

    // The records of a source text, at most limit of them (-1 for all); each holds a value per
    // destination field, empty where nothing maps.
    QList<QStringList> records(QStringView text, int limit = -1) const;
    // A source's text: UTF-8 (or UTF-16/32) when it starts with a byte-order mark or is valid
    // UTF-8 with non-ASCII bytes, code page 1252 otherwise.
    static QString decode(const QByteArray &bytes);

private:
    QString readSource() const;
    QList<QStringList> fixedRecords(QStringView text, int limit) const;
    QList<QStringList> delimitedRecords(QStringView text, int limit) const;
    QChar separator() const;
    int fieldCount() const;
    int cellValue(int row, int cell) const;
};
