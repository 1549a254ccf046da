#pragma once
#include <cstdint>

namespace veltora {

// Outline of shapes and lines. Colours are 0x00BBGGRR values (negative: system colours).
// Styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside frame.
struct TObjPen {
    int32_t Color = 0x000000;
    uint8_t Style = 0;
    int16_t Width = 1;  // pixels at 100 %

    bool operator==(const TObjPen &) const = default;
};

}  // namespace veltora
