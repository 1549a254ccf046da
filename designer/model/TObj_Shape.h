#pragma once
#include "designer/model/TObj_Data.h"

namespace veltora {

// Lines, rectangles (plain and rounded) and ellipses.
class TObj_Shape : public TObj_Data {
public:
    enum : uint8_t { shRoundRect = 0, shRectangle = 1, shEllipse = 2, shLine = 3 };
    // Line directions: horizontal, vertical, top-left to bottom-right, bottom-left to top-right.
    enum : uint8_t { ldHorizontal = 0, ldVertical = 1, ldDiagonalDown = 2, ldDiagonalUp = 3 };

    using TObj_Data::TObj_Data;

    void LoadFromStreamV1(plat::BinaryReader &stream) override;
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    uint8_t Shape() const { return FShape; }
    void SetShape(uint8_t value) { FShape = value; }
    uint8_t LineDir() const { return FLineDir; }
    void SetLineDir(uint8_t value) { FLineDir = value; }

private:
    uint8_t FShape = shRoundRect;
    uint8_t FLineDir = ldHorizontal;
};

}  // namespace veltora
