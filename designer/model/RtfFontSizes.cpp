#include "designer/model/RtfFontSizes.h"

#include "designer/model/FieldMerge.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace veltora {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the backslash at p starts a control word: an escaped backslash (\\) does not.
bool startsControl(QByteArrayView rtf, qsizetype p) {
    qsizetype run = 0;
    for (qsizetype j = p - 1; j >= 0 && rtf[j] == '\\'; --j)
        ++run;
    return run % 2 == 0;
}

}  // namespace

QByteArray ScaleRtfFontSizes(QByteArrayView rtf, double factor) {
    QByteArray out;
    const qsizetype end = fieldmerge::contentEnd(rtf);
    out.reserve(end);
    qsizetype p = 0;
    while (p < end) {
        if (rtf[p] == '\\' && p + 3 < end && rtf[p + 1] == 'f' && rtf[p + 2] == 's' && startsControl(rtf, p)) {
            // The size is the control word's parameter: an optional minus and the digits that follow.
            qsizetype q = p + 3;
            if (rtf[q] == '-')
                ++q;
            qsizetype digitsEnd = q;
            while (digitsEnd < end && isAsciiDigit(rtf[digitsEnd]))
                ++digitsEnd;
            bool ok = digitsEnd > q && (digitsEnd == end || !isAsciiLetter(rtf[digitsEnd]));
            const int size = ok ? rtf.sliced(p + 3, digitsEnd - p - 3).toInt(&ok) : 0;
            if (ok) {
                out += "\\fs";
                // RTF parameters are 16-bit; keep an absurd factor from overflowing.
                out += QByteArray::number(plat::roundInt(std::clamp(size * factor, -32768.0, 32767.0)));
                p = digitsEnd;
                continue;
            }
        }
        out += rtf[p++];
    }
    return out;
}

}  // namespace veltora
