#include "designer/model/TObj_FileMan.h"

namespace veltora {

bool TObj_FileMan::Refresh() {
    TObj_Data::Refresh();
    FRotatable = 1;
    return true;
}

void TObj_FileMan::SetCode(const QString &value) {
    FCode = value;
    FChanged = 1;
}

QString TObj_FileMan::CodeToDraw() {
    if (!FMergeMode)
        return FCode;
    FChanged = 1;
    return MergeText(FCode);
}

}  // namespace veltora
