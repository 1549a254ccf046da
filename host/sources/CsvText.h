#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

// Delimited text as spreadsheets write it: records end at CR, LF or CR LF; a cell in double
// quotes may hold separators, line breaks and "" for a quote; text after a closing quote and
// quotes inside a plain cell are kept; an unclosed quote takes the rest of the text.
namespace csv {

enum class Encoding { Utf8, Cp1252 };

// UTF-8 when the bytes start with a byte-order mark (which is dropped), or are valid UTF-8 and
// not plain ASCII; code page 1252 otherwise.
QString decode(QByteArrayView data, Encoding &encoding);

// Whether the bytes read in that encoding are text: no NUL byte and hardly any byte that is no
// text there (control characters; in code page 1252 also its unassigned codes).
bool isText(QByteArrayView data, Encoding encoding);

// The separator of the first non-empty line: whichever of comma, semicolon, tab and bar occurs
// most often there outside quotes; on a tie the earlier of them; comma when none occurs.
QChar detectSeparator(QStringView text);

// Whether the first record names the fields: its cells are distinct non-empty texts, none a
// number, over records that in some column hold numbers or repeat a value the first does not
// have. A first record like the rest names nothing; a lone record does.
bool detectHeader(QStringView text, QChar separator);

// Reads records one after the other.
class RecordReader {
public:
    RecordReader(QStringView text, QChar separator, qsizetype from = 0)
        : FText(text), FSeparator(separator), FPos(from) {}

    bool atEnd() const { return FPos >= FText.size(); }
    qsizetype position() const { return FPos; }

    // Appends the next record's cells to out and the end of each to ends; an empty line gives
    // no cell. With no out the record is only passed over.
    void read(QString *out, std::vector<qsizetype> *ends);
    // The next record's cells; empty for an empty line.
    QStringList cells();
    // Only the cell at index of the next record (empty past its last), passing over the rest.
    QString cell(qsizetype index);

private:
    bool endLine();
    void readCell(QString *out);

    QStringView FText;
    QChar FSeparator;
    qsizetype FPos = 0;
};

}  // namespace csv
