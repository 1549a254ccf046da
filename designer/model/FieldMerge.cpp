/*
 * Finds field placeholders in plain text and in RTF bytes and rebuilds the text with each replaced
 * by a value from a caller-supplied function. scanText and scanRtf record placeholder positions in
 * order; copyReplacing then walks the content once, emitting replacements where a recorded start
 * is reached and copying everything else. RTF names are decoded by rtfFieldName and values encoded
 * by escapeRtf, and endsInControlWord decides whether a separating space is needed before a value.
 */
#include "designer/model/FieldMerge.h"

#include "platform/CodePage.h"

namespace veltora::fieldmerge {

namespace {

constexpr QChar OpenMark(0xAB);   // «
constexpr QChar CloseMark(0xBB);  // »
constexpr qsizetype EscapeLength = 4;  // \'xx

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The next \'xx escape of the byte (hex digits in either case) that fits wholly before end.
qsizetype findEscape(QByteArrayView rtf, qsizetype from, qsizetype end, uint8_t byte) {
    // Only positions where all four escape characters lie before end are tried, so a trailing
    // partial escape never matches and indexing stays within end.
    for (qsizetype p = from; p + EscapeLength <= end; ++p) {
        if (rtf[p] == '\\' && rtf[p + 1] == '\'' && hexValue(rtf[p + 2]) == byte >> 4 &&
            hexValue(rtf[p + 3]) == (byte & 0x0F))
            return p;
    }
    return -1;
}

bool fitsSixteenBits(qsizetype start, qsizetype length) {
    return start <= MaxPlaceholderStart && length <= MaxPlaceholderLength;
}

void appendControlWord(QByteArray &out, const char *word, int parameter, const char *delimiter) {
    out += word;
    out += QByteArray::number(parameter);
    out += delimiter;
}

// Copies text up to end, replacing each recorded placeholder whose replace() answers true;
// replace appends the replacement. Placeholders it declines are copied like other text.
template <typename Text, typename Out, typename Replace>
void copyReplacing(const Text &text, qsizetype end, const std::vector<Placeholder> &placeholders, Out &out,
                   const Replace &replace) {
    // placeholders must be sorted by start and not overlap, as the scanners produce them; next
    // only advances, so a placeholder whose start is stepped over is never used.
    size_t next = 0;
    qsizetype p = 0;
    while (p < end) {
        if (next < placeholders.size() && placeholders[next].start == p) {
            const Placeholder placeholder = placeholders[next++];
            if (replace(placeholder)) {
                // Skips the whole placeholder: length reaches its last character, so one more
                // steps past it.
                p += placeholder.length + 1;
                continue;
            }
        }
        out += text[p++];
    }
}

}  // namespace

qsizetype contentEnd(QStringView text) {
    return !text.isEmpty() && text.back() == QChar(0) ? text.size() - 1 : text.size();
}

qsizetype contentEnd(QByteArrayView bytes) {
    return !bytes.isEmpty() && bytes.back() == '\0' ? bytes.size() - 1 : bytes.size();
}

std::vector<Placeholder> scanText(QStringView text) {
    std::vector<Placeholder> found;
    qsizetype from = 0;
    while (found.size() < size_t{MaxTextPlaceholders}) {
        const qsizetype open = text.indexOf(OpenMark, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(CloseMark, open + 1);
        // An unmatched « or one beyond the 16-bit limits stops the scan, leaving it and all later
        // text unmerged; a second « before the » becomes part of the name.
        if (close < 0 || !fitsSixteenBits(open, close - open))
            break;
        found.push_back({open, close - open});
        from = close + 1;
    }
    return found;
}

std::vector<Placeholder> scanRtf(QByteArrayView rtf) {
    std::vector<Placeholder> found;
    const qsizetype end = contentEnd(rtf);
    qsizetype from = 0;
    while (found.size() < size_t{MaxRtfPlaceholders}) {
        const qsizetype open = findEscape(rtf, from, end, 0xAB);
        if (open < 0)
            break;
        const qsizetype close = findEscape(rtf, open + EscapeLength, end, 0xBB);
        if (close < 0)
            break;
        // E.g. \'ab at 10 and \'bb at 20 give length 20 + 4 − 1 − 10 = 13, reaching index 23, the
        // last hex digit of \'bb.
        const qsizetype length = close + EscapeLength - 1 - open;
        if (!fitsSixteenBits(open, length))
            break;
        found.push_back({open, length});
        from = close + EscapeLength;
    }
    return found;
}

QString mergeText(QStringView text, const FieldValueFn &fieldValue) {
    QString out;
    if (text.isEmpty())
        return out;
    copyReplacing(text, contentEnd(text), scanText(text), out, [&](const Placeholder &placeholder) {
        // The name lies between the marks: for «AB» at 0, length 3, it is the two characters at 1
        // and 2.
        out += fieldValue(text.sliced(placeholder.start + 1, placeholder.length - 1).toString());
        return true;
    });
    return out;
}

QByteArray mergeRtf(QByteArrayView rtf, const FieldValueFn &fieldValue) {
    QByteArray out;
    if (rtf.isEmpty())
        return out;
    // \'ab, the name, \'bb: a name of fewer than three characters is left as written.
    constexpr qsizetype shortest = 2 * EscapeLength + 2;
    copyReplacing(rtf, contentEnd(rtf), scanRtf(rtf), out, [&](const Placeholder &placeholder) {
        if (placeholder.length < shortest)
            return false;
        // The name's bytes start after \'ab and number length + 1 − 2 × EscapeLength, everything
        // between the two escapes.
        const QString name = rtfFieldName(rtf.sliced(placeholder.start + EscapeLength,
                                                     placeholder.length + 1 - 2 * EscapeLength));
        const QByteArray value = escapeRtf(fieldValue(name));
        // The space ends a control word that out finishes with, so the value's first letters or
        // digits are not read as part of it.
        if (endsInControlWord(out))
            out += ' ';
        out += value;
        return true;
    });
    return out;
}

QByteArray escapeRtf(QStringView value) {
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value[i];
        const char16_t code = ch.unicode();
        switch (code) {
        case u'\\':
        case u'{':
        case u'}':
            out += '\\';
            out += static_cast<char>(code);
            continue;
        case u'\r':
            // A CR LF pair yields a single \par.
            if (i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += "\\par ";
            continue;
        case u'\n':
            out += "\\par ";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        default:
            break;
        }
        if (code < 0x20)
            continue;
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        // A real ? is ASCII and handled above, so ? here means code page 1252 has no byte for the
        // character.
        const char byte = plat::toCp1252(ch);
        if (byte == '?') {
            appendControlWord(out, "\\u", static_cast<int16_t>(code), "?");
        } else {
            static constexpr char digits[] = "0123456789abcdef";
            const auto b = static_cast<uint8_t>(byte);
            out += "\\'";
            out += digits[b >> 4];
            out += digits[b & 0x0F];
        }
    }
    return out;
}

QString rtfFieldName(QByteArrayView written) {
    QByteArray bytes;
    bytes.reserve(written.size());
    qsizetype i = 0;
    while (i < written.size()) {
        const char c = written[i];
        // A backslash that starts no complete character escape, including one at the end, is kept
        // as written.
        if (c == '\\' && i + 1 < written.size()) {
            const char next = written[i + 1];
            if (next == '\'' && i + 3 < written.size() && hexValue(written[i + 2]) >= 0 &&
                hexValue(written[i + 3]) >= 0) {
                bytes += static_cast<char>(hexValue(written[i + 2]) * 16 + hexValue(written[i + 3]));
                i += EscapeLength;
                continue;
            }
            if (next == '\\' || next == '{' || next == '}') {
                bytes += next;
                i += 2;
                continue;
            }
        }
        bytes += c;
        ++i;
    }
    return plat::fromCp1252(bytes);
}

bool endsInControlWord(QByteArrayView rtf) {
    qsizetype i = rtf.size();
    const qsizetype digitsEnd = i;
    // Walks back over an optional numeric parameter, its optional minus sign, and then the letters
    // of the word.
    while (i > 0 && isAsciiDigit(rtf[i - 1]))
        --i;
    if (i < digitsEnd && i > 0 && rtf[i - 1] == '-')
        --i;
    const qsizetype lettersEnd = i;
    while (i > 0 && isAsciiLetter(rtf[i - 1]))
        --i;
    if (i == lettersEnd || i == 0 || rtf[i - 1] != '\\')
        return false;
    // The backslash starts a control word unless it is itself escaped.
    qsizetype run = 0;
    // E.g. a backslash then b ends in a control word, while two backslashes then b are an escaped
    // backslash followed by a letter and do not.
    for (qsizetype j = i - 1; j >= 0 && rtf[j] == '\\'; --j)
        ++run;
    return run % 2 == 1;
}

bool isRtf(QByteArrayView content) { return content.startsWith("{\\rtf"); }

}  // namespace veltora::fieldmerge
