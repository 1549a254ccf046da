#include "host/sources/CsvText.h"

#include "platform/CodePage.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>

namespace csv {

namespace {

constexpr QChar kQuote = u'"';
constexpr std::array<QChar, 4> kSeparators = {u',', u';', u'\t', u'|'};

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Control characters other than the blanks are no text in either encoding.
bool isControl(uchar b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) || b == 0x7F;
}

// Code page 1252 leaves these unassigned; in UTF-8 they continue a character.
bool isUnassigned1252(uchar b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Amounts, codes, dates and times: digits with their punctuation.
bool looksNumeric(QStringView cell) {
    bool digit = false;
    for (const QChar c : cell) {
        if (c.isDigit()) {
            digit = true;
        } else if (!QStringView(u" .,-+/:%$").contains(c)) {
            return false;
        }
    }
    return digit;
}

constexpr int kHeaderSample = 50;

}  // namespace

QString decode(QByteArrayView data, Encoding &encoding) {
    if (data.startsWith("\xEF\xBB\xBF")) {
        encoding = Encoding::Utf8;
        return QString::fromUtf8(data.sliced(3));
    }
    const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        // Stateless, so a sequence cut off at the end counts as an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(data);
        if (!utf8.hasError()) {
            encoding = Encoding::Utf8;
            return text;
        }
    }
    encoding = Encoding::Cp1252;
    return plat::fromCp1252(data);
}

bool isText(QByteArrayView data, Encoding encoding) {
    if (data.contains('\0')) return false;
    const bool cp1252 = encoding == Encoding::Cp1252;
    const qsizetype never = std::count_if(data.begin(), data.end(), [cp1252](char c) {
        return isControl(uchar(c)) || (cp1252 && isUnassigned1252(uchar(c)));
    });
    // A stray byte or so in a long file is a typing slip, not binary data.
    return never <= data.size() / 100;
}

bool detectHeader(QStringView text, QChar separator) {
    RecordReader reader(text, separator);
    QList<QStringList> rows;
    while (!reader.atEnd() && rows.size() < kHeaderSample) {
        const QStringList cells = reader.cells();
        if (!cells.isEmpty()) rows << cells;
    }
    if (rows.isEmpty()) return false;
    QStringList names;
    for (const QString &cell : rows.front()) {
        const QString name = cell.trimmed().toUpper();
        if (name.isEmpty() || looksNumeric(name) || names.contains(name)) return false;
        names << name;
    }
    if (rows.size() == 1) return true;
    for (qsizetype c = 0; c < names.size(); ++c) {
        QSet<QString> seen;
        bool numbers = false, repeats = false, nameAgain = false;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QString value = rows[r].value(c).trimmed().toUpper();
            if (value.isEmpty()) continue;
            numbers = numbers || looksNumeric(value);
            repeats = repeats || seen.contains(value);
            nameAgain = nameAgain || value == names[c];
            seen.insert(value);
        }
        if ((numbers || repeats) && !nameAgain) return true;
    }
    return false;
}

QChar detectSeparator(QStringView text) {
    std::array<int, kSeparators.size()> counts{};
    bool quoted = false;
    bool inLine = false;  // empty lines before the header do not end it
    for (QChar c : text) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (!quoted) {
            if (isLineBreak(c) && inLine) break;
            inLine = inLine || !isLineBreak(c);
            const auto found = std::find(kSeparators.begin(), kSeparators.end(), c);
            if (found != kSeparators.end()) ++counts[size_t(found - kSeparators.begin())];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end());  // the first of equals
    return kSeparators[size_t(most - counts.begin())];
}

void RecordReader::read(QString *out, std::vector<qsizetype> *ends) {
    if (endLine()) return;
    while (true) {
        readCell(out);
        if (ends) ends->push_back(out ? out->size() : 0);
        if (atEnd() || endLine()) return;
        ++FPos;  // the separator
    }
}

QStringList RecordReader::cells() {
    QString text;
    std::vector<qsizetype> ends;
    read(&text, &ends);
    QStringList result;
    result.reserve(qsizetype(ends.size()));
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        result << text.sliced(start, end - start);
        start = end;
    }
    return result;
}

QString RecordReader::cell(qsizetype index) {
    QString out;
    if (endLine()) return out;
    for (qsizetype c = 0;; ++c) {
        readCell(c == index ? &out : nullptr);
        if (c == index || atEnd() || endLine()) return out;
        ++FPos;  // the separator
    }
}

// Consumes a line break (CR, LF or CR LF) at the current position.
bool RecordReader::endLine() {
    if (atEnd() || !isLineBreak(FText[FPos])) return false;
    if (FText[FPos] == u'\r' && FPos + 1 < FText.size() && FText[FPos + 1] == u'\n') ++FPos;
    ++FPos;
    return true;
}

void RecordReader::readCell(QString *out) {
    if (!atEnd() && FText[FPos] == kQuote) {
        ++FPos;
        while (!atEnd()) {
            const qsizetype quote = FText.indexOf(kQuote, FPos);
            const qsizetype stop = quote < 0 ? FText.size() : quote;
            if (out) out->append(FText.sliced(FPos, stop - FPos));
            FPos = stop;
            if (atEnd()) break;  // an unclosed quote takes the rest of the text
            if (FPos + 1 < FText.size() && FText[FPos + 1] == kQuote) {
                if (out) out->append(kQuote);
                FPos += 2;
            } else {
                ++FPos;
                break;
            }
        }
    }
    // Plain text, or whatever follows a closing quote, up to the separator or the line's end.
    const qsizetype start = FPos;
    while (!atEnd() && FText[FPos] != FSeparator && !isLineBreak(FText[FPos])) ++FPos;
    if (out) out->append(FText.sliced(start, FPos - start));
}

}  // namespace csv
