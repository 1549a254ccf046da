// Text and RTF contents of documents merged with field values: placeholders anywhere, unterminated,
// nested or split, and values of any characters.
#include "designer/model/FieldMerge.h"
#include "designer/model/RtfFontSizes.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace veltora;
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The value of a field is the name's length in bytes of the input, read as UTF-16.
    const fieldmerge::FieldValueFn value = [&](const QString &name) {
        const qsizetype count = std::min<qsizetype>(name.size(), input.size() / 2);
        return QString(reinterpret_cast<const QChar *>(input.data()), count);
    };
    const QByteArray rtf = fieldmerge::mergeRtf(input, value);
    const QString text = fieldmerge::mergeText(plat::fromCp1252(input), value);
    const QByteArray escaped = fieldmerge::escapeRtf(text);
    for (const char c : escaped)
        if (static_cast<unsigned char>(c) > 0x7F)
            std::abort();  // escaped values are 7-bit RTF
    ScaleRtfFontSizes(rtf, 0.37);
    ScaleRtfFontSizes(input, 1000.0);
    return 0;
}
