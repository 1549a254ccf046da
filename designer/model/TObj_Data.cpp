#include "designer/model/TObj_Data.h"

namespace veltora {

TObj_Data::TObj_Data(TDragObj *owner) : FOwner(owner) {}

TObj_Data::~TObj_Data() = default;

void TObj_Data::SetOption(uint8_t value) { FOption = value; }

void TObj_Data::ResetCache() {}

void TObj_Data::SetMergeMode(uint8_t on) {
    FMergeMode = on;
    Refresh();
}

bool TObj_Data::Refresh() {
    FChanged = 1;
    return true;
}

void TObj_Data::Draw(QPainter &, const QRect &, uint8_t, double, uint8_t) {}

void TObj_Data::SetDrawingState(int32_t pixelWidth, int32_t pixelHeight, double angle) {
    FPixelWidth = pixelWidth;
    FPixelHeight = pixelHeight;
    FAngle = angle;
}

}  // namespace veltora
