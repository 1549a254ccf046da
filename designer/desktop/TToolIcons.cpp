#include "designer/desktop/TToolIcons.h"

#include <QFile>

namespace veltora {

QIcon ToolIcon(const QString &stem) {
    const QString file = QStringLiteral(":/icons/") + stem + QStringLiteral(".svg");
    if (stem.isEmpty() || !QFile::exists(file)) return {};
    return QIcon(file);
}

}  // namespace veltora
