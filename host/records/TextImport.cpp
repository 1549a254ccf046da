/*
 * Checks the importer's settings, readies the destination record file and turns a source text into
 * one value per destination field for each record. The import path is check(), then
 * prepareDestination(), then importInto(). importInto() reads the file (readSource), decodes it
 * (decode) and splits it by type (records, which calls fixedRecords or delimitedRecords), then
 * appends to the store and saves. preview() takes the same path but keeps only the first records.
 * The scheme is the state they all share: check() sizes it and fills it in, the readers look up
 * positions in it, and matchedScheme() builds a delimited scheme from the source's first named
 * row.
 */
#include "host/records/TextImport.h"

#include "host/records/RecordFile.h"
#include "host/records/RecordStore.h"
#include "host/sources/CsvText.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/UserInteraction.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

const QString kTab = QStringLiteral("(tab)");
const QString kBadDestination = QStringLiteral("O nome do arquivo destino é inválido");
const QString kWrongKind = QStringLiteral("O arquivo destino não é do tipo esperado");

// Base 10 after trimming: " 12 " passes, while "1.5", "12a" and an empty text fail.
bool isWholeNumber(const QString &text) {
    bool ok = false;
    text.trimmed().toInt(&ok, 10);
    return ok;
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// The lines of a text without their breaks (LF, CR LF or CR); a break at the very end starts no line.
QList<QStringView> lines(QStringView text) {
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) continue;
        result << text.sliced(start, i - start);
        // A CR followed by LF is one break, so "a\r\nb\n" gives "a" and "b" with no empty line
        // between them.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) result << text.sliced(start);
    return result;
}

// A column or field name as names are matched: letters and digits only, accents and case aside.
QString matchKey(const QString &name) {
    QString key;
    // Form D splits an accented letter into its base letter and a combining mark, and the mark is
    // not a letter, so "Código" and "CODIGO" both give "codigo".
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber()) key += c.toCaseFolded();
    return key;
}

// A products destination accepts both the current and the older products header, while a people
// destination accepts only its own.
bool headerFits(RecordHeader header, RecordKind kind) {
    if (kind == RecordKind::People) return header == RecordHeader::People;
    return header == RecordHeader::Products || header == RecordHeader::OlderProducts;
}

}  // namespace

QString TextImport::destinationPath() const {
    return plat::writableProgramFile(destination + QStringLiteral(".dat"));
}

int TextImport::fieldCount() const {
    return RecordLayout::of(destinationKind).fieldCount();
}

int TextImport::cellValue(int row, int cell) const {
    return scheme.value(row).value(cell).trimmed().toInt();
}

std::optional<TextImport::Problem> TextImport::check(bool importing) {
    // The checks run in the order the user meets the fields: the source, then the destination,
    // then the type's own setting, then the grid.
    if (!QFileInfo(sourceFile).isFile()) return Problem{QStringLiteral("O arquivo origem não é um arquivo válido")};
    // Only a bare name keeps the destination inside the program folder.
    if (importing && !RecordStore::isValidNewName(destination)) return Problem{kBadDestination};
    if (sourceType == Delimited) {
        // Only "(tab)" or exactly one character passes, so an empty delimiter or ";;" is refused.
        if (delimiter != kTab && delimiter.size() != 1) return Problem{QStringLiteral("O Delimitador digitado é inválido")};
    } else {
        bool ok = false;
        const int length = recordSize.trimmed().toInt(&ok, 10);
        if (!ok || length < 1) return Problem{QStringLiteral("Digite um número válido para o tamanho do registro")};
    }
    // Fixed width rows hold a start and a size, while delimited rows hold only a column index.
    const int cells = sourceType == FixedWidth ? 2 : 1;
    // The scheme gets exactly one row per destination field: extra rows are dropped and missing
    // ones are added empty.
    scheme.resize(fieldCount());
    for (int row = 0; row < scheme.size(); ++row) {
        QStringList &cellsOfRow = scheme[row];
        while (cellsOfRow.size() < cells) cellsOfRow << QString();
        for (int cell = 0; cell < cells; ++cell) {
            // An empty fixed width cell becomes "0", and a size of 0 makes fixedRecords skip that
            // field.
            if (sourceType == FixedWidth && cellsOfRow[cell].isEmpty()) cellsOfRow[cell] = QStringLiteral("0");
            // An empty delimited index is allowed and means no column feeds that field.
            if (!cellsOfRow[cell].isEmpty() && !isWholeNumber(cellsOfRow[cell]))
                return Problem{QStringLiteral("Os valores devem ser numéricos e inteiros"), row, cell};
        }
    }
    return std::nullopt;
}

bool TextImport::prepareDestination(RecordStore &store) const {
    const QString path = destinationPath();
    // The other kind's default database never changes kind: the editor reads it as that kind.
    const RecordKind other = destinationKind == RecordKind::People ? RecordKind::Products : RecordKind::People;
    // The paths are compared case aside.
    if (path.compare(RecordStore::defaultFile(other), Qt::CaseInsensitive) == 0) {
        plat::ui().showError(kWrongKind);
        return false;
    }
    if (QFileInfo::exists(path)) {
        const plat::MsgButton answer = plat::ui().messageBox(
            QStringLiteral("Erro"), QStringLiteral("O arquivo origem já existe, deseja apagá-lo antes da importação?"),
            plat::MsgIcon::Question, plat::Yes | plat::No, plat::Yes);
        if (answer != plat::Yes) {
            // When the user keeps the file, nothing is written and the records are appended to
            // what it holds, so its header must match the kind.
            if (headerFits(RecordFile::peek(path), destinationKind)) return true;
            plat::ui().showError(kWrongKind);
            return false;
        }
        if (!store.RemoveDatabaseFile(path)) {
            plat::ui().showError(kBadDestination);
            return false;
        }
    }
    try {
        // The file is created, or recreated, with the kind's header and no records; any platform
        // error counts as a bad destination.
        RecordFile::write(path, destinationKind, {});
    } catch (const plat::Error &) {
        plat::ui().showError(kBadDestination);
        return false;
    }
    return true;
}

int TextImport::importInto(RecordStore &store) const {
    // The source is read and split before the store opens the destination, so a throwing
    // readSource leaves the store untouched. The answer counts records read.
    const QList<QStringList> read = records(readSource());
    store.OpenDatabase(destination);
    store.AppendNew(read);
    store.SaveAll();
    return int(read.size());
}

QList<QStringList> TextImport::preview() const {
    return records(readSource(), PreviewRecords);
}

QString TextImport::readSource() const {
    QFile f(sourceFile);
    // The error carries the record file module's open message for the source path.
    if (!f.open(QIODevice::ReadOnly)) throw plat::Error(RecordFile::openErrorMessage(sourceFile));
    return decode(f.readAll());
}

QString TextImport::decode(const QByteArray &bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked, QStringConverter::Flag::Stateless);  // drops the byte-order mark
        return decoder.decode(bytes);
    }
    // Pure ASCII skips the UTF-8 attempt, because code page 1252 reads it the same way.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        // Stateless: a sequence cut short at the end is an error, not input still to come.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes);
        // Invalid UTF-8, such as a lone 0xE9 byte, falls through to code page 1252.
        if (!utf8.hasError()) return text;
    }
    return plat::fromCp1252(bytes);
}

QList<QStringList> TextImport::records(QStringView text, int limit) const {
    return sourceType == FixedWidth ? fixedRecords(text, limit) : delimitedRecords(text, limit);
}

QList<QStringList> TextImport::fixedRecords(QStringView text, int limit) const {
    // An unreadable length parses as 0 and yields no records.
    const int length = recordSize.trimmed().toInt();
    QList<QStringList> result;
    if (length < 1) return result;
    // Records follow each other byte after byte, or stand one a line; a line holds at most one.
    QList<QStringView> pieces;
    // One line break anywhere switches to line mode. With length 5, "abcdefg\nxy" gives "abcde"
    // and "xy". Without breaks and with length 4, "abcdefghij" gives "abcd" and "efgh", and the
    // short tail "ij" is dropped.
    if (std::any_of(text.begin(), text.end(), isLineBreak)) {
        pieces = lines(text);
        for (QStringView &line : pieces) line = line.first(qMin<qsizetype>(line.size(), length));
    } else {
        for (qsizetype at = 0; at + length <= text.size(); at += length) pieces << text.sliced(at, length);
    }
    if (limit >= 0 && pieces.size() > limit) pieces.resize(limit);
    result.reserve(pieces.size());
    for (const QStringView record : pieces) {
        QStringList values(fieldCount());
        for (int row = 0; row < values.size(); ++row) {
            // A missing scheme row or cell reads as 0 through value().
            const int start = cellValue(row, 0);
            const int size = cellValue(row, 1);
            // A field outside the record has nothing to take.
            if (size <= 0 || start < 0 || start >= record.size()) continue;
            // A field running past the record is cut at its end: start 8 and size 5 in a
            // 10-character record take 2 characters.
            values[row] = record.sliced(start, qMin<qsizetype>(size, record.size() - start)).toString();
        }
        result << values;
    }
    return result;
}

QList<QStringList> TextImport::delimitedRecords(QStringView text, int limit) const {
    // Maps each source column to the destination field fed from it; -1 means none. When two rows
    // name the same column, the later row wins.
    std::array<int, MaxColumn + 1> fieldOfColumn;
    fieldOfColumn.fill(-1);
    for (int row = 0; row < fieldCount(); ++row) {
        // An empty index is skipped here, because cellValue would read it as 0 and wrongly map the
        // field to column 0.
        if (scheme.value(row).value(0).trimmed().isEmpty()) continue;
        const int column = cellValue(row, 0);
        if (column >= 0 && column <= MaxColumn) fieldOfColumn[column] = row;
    }
    csv::RecordReader reader(text, separator());
    if (headerRow)
        while (!reader.atEnd() && reader.cells().isEmpty()) {}
    QList<QStringList> result;
    while (!reader.atEnd() && (limit < 0 || result.size() < limit)) {
        const QStringList cells = reader.cells();
        QStringList values(fieldCount());
        // Columns past MaxColumn (100) are ignored.
        for (qsizetype column = 0; column < cells.size() && column <= MaxColumn; ++column)
            if (fieldOfColumn[column] >= 0) values[fieldOfColumn[column]] = cells[column];
        result << values;
    }
    return result;
}

QChar TextImport::separator() const {
    // An empty delimiter gives a null QChar.
    return delimiter == kTab ? QChar(u'\t') : (delimiter.isEmpty() ? QChar() : delimiter.front());
}

QList<QStringList> TextImport::matchedScheme() const {
    const QString text = readSource();
    csv::RecordReader reader(text, separator());
    QStringList header;
    while (!reader.atEnd() && header.isEmpty()) header = reader.cells();
    return matchColumns(header, destinationKind);
}

QList<QStringList> TextImport::matchColumns(const QStringList &header, RecordKind kind) {
    QStringList keys;
    for (const QString &name : header) keys << matchKey(name);
    const RecordLayout &layout = RecordLayout::of(kind);
    QList<QStringList> result;
    for (int row = 0; row < layout.fieldCount(); ++row) {
        // The field's name is tried first, then its caption. indexOf takes the leftmost matching
        // column.
        qsizetype column = keys.indexOf(matchKey(QString::fromLatin1(layout.field(row).name)));
        if (column < 0) column = keys.indexOf(matchKey(QString::fromUtf8(layout.field(row).label)));
        // A match past MaxColumn is left empty, just like no match.
        result << QStringList{column >= 0 && column <= MaxColumn ? QString::number(column) : QString()};
    }
    return result;
}

QString TextImport::detectedDelimiter(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the first 64 KiB are read to find the delimiter.
    const QChar found = csv::detectSeparator(decode(f.read(64 * 1024)));
    return found == u'\t' ? kTab : QString(found);
}
