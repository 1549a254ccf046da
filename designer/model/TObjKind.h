#pragma once
#include <cstdint>

namespace veltora {

// Kind codes of document objects: one byte in files and in every canvas object.
enum TObjKind : uint8_t {
    okLine = 0,
    okRoundRect = 1,
    okRectangle = 2,
    okEllipse = 3,
    okTextBox = 4,
    okArtText = 5,
    okPicture = 6,
    okBarcode = 7,
    okRiskMap = 8,
    okOle = 9,
    okFileMan = 10,
    okSimpleText = 11,
};

}  // namespace veltora
