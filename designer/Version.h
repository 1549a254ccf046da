#pragma once
#include <QString>

namespace veltora {
// The designer's version as the about box and the batch tool show it.
QString version();
}
