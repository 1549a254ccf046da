#include "designer/Version.h"

namespace veltora {
QString version() { return QStringLiteral("4.0.0"); }
}
