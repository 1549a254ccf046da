#pragma once
#include <QIcon>
#include <QString>

namespace veltora {

// The small pictures of the toolbar commands, drawn by the program itself; a null icon for a
// stem that has none (its button then shows its text).
QIcon ToolIcon(const QString &stem);

}  // namespace veltora
