#pragma once
#include <QString>
#include <cstdint>

namespace veltora {

// Font of the text kinds, risk maps and filing labels. The name holds at most 50 characters in files.
struct TObjFont {
    // The platform's default font of a new object.
    static constexpr const char *DefaultName = "Sans Serif";
    static constexpr int16_t DefaultSize = 8;

    QString Name = QString::fromLatin1(DefaultName);
    int16_t Size = DefaultSize;  // points
    int32_t Color = 0x000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TObjFont &) const = default;
};

}  // namespace veltora
