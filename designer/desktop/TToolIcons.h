#pragma once
#include <QIcon>
#include <QString>

namespace veltora {

// The pictures of the program's commands: one drawing in the resources for each stem, in one
// line style and drawn at whatever size the screen asks for; a null icon for a stem that has none
// (its button then shows its text).
QIcon ToolIcon(const QString &stem);

}  // namespace veltora
