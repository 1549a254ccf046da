#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace veltora::fieldmerge {

// Field placeholders «NAME» in plain text and \'abNAME\'bb in RTF bytes (code page 1252), and
// their replacement by the fields' values.

// How many placeholders a text can have merged; any beyond stay in the text as written.
constexpr int MaxTextPlaceholders = 100;
constexpr int MaxRtfPlaceholders = 101;
// Positions and lengths of placeholders are 16-bit: a placeholder starting later, or longer, ends
// the scan and stays in the text as written.
constexpr qsizetype MaxPlaceholderStart = 0xFFFE;
constexpr qsizetype MaxPlaceholderLength = 0xFFFF;

// Plain text: start is the position of «, length the distance from « to ».
// RTF: start is the backslash of \'ab, length the distance from it to the last character of \'bb.
struct Placeholder {
    qsizetype start;
    qsizetype length;
};

// The value of a field by the name written in the placeholder.
using FieldValueFn = std::function<QString(const QString &name)>;

// The length of content that is merged: a final NUL (a terminator carried by some contents) is not.
qsizetype contentEnd(QStringView text);
qsizetype contentEnd(QByteArrayView bytes);

std::vector<Placeholder> scanText(QStringView text);
std::vector<Placeholder> scanRtf(QByteArrayView rtf);

QString mergeText(QStringView text, const FieldValueFn &fieldValue);
QByteArray mergeRtf(QByteArrayView rtf, const FieldValueFn &fieldValue);

// A field's value as RTF text: \ { } escaped, characters above 0x7F as \'xx when code page 1252 has
// them and \uN? otherwise, line breaks as \par, tabs as \tab; other control characters are dropped.
QByteArray escapeRtf(QStringView value);
// The name written between \'ab and \'bb, with its character escapes decoded.
QString rtfFieldName(QByteArrayView written);
// Whether appending text to rtf needs a space first, to end a control word that rtf ends with.
bool endsInControlWord(QByteArrayView rtf);

// Whether a text box's content is RTF rather than plain text.
bool isRtf(QByteArrayView content);

}  // namespace veltora::fieldmerge
