#include "designer/model/TObj_Ole.h"

namespace veltora {

void TObj_Ole::SetObjectData(const QByteArray &value) {
    FObjectData = value;
    FChanged = 1;
}

}  // namespace veltora
