#pragma once
#include <cstdint>

namespace veltora {

// Fill of shapes. Styles: 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 forward diagonal,
// 5 backward diagonal, 6 cross, 7 diagonal cross.
struct TObjBrush {
    int32_t Color = 0xFFFFFF;
    uint8_t Style = 0;

    bool operator==(const TObjBrush &) const = default;
};

}  // namespace veltora
