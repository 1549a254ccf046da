#include "designer/model/TObj_Barcode.h"

namespace veltora {

void TObj_Barcode::SetCode(int16_t index, const QString &text) {
    FCode = text;
    FSymbology = index;
    FChanged = 1;
}

QString TObj_Barcode::CodeToDraw() const { return FMergeMode ? MergeText(FCode) : FCode; }

}  // namespace veltora
