#include "host/sources/CsvText.h"

#include "platform/CodePage.h"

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
