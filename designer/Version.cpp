/*
 * Returns the VELTORA_VERSION build macro, which must be a string literal.
 */
#include "designer/Version.h"

namespace veltora {
QString version() { return QStringLiteral(VELTORA_VERSION); }
}
