#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace veltora {

// Shows each screen of the object commands in turn (align, scale, preferences, a colour table,
// the clipart strip, the about box) and hands it to shoot, for pictures people look at.
void showObjectScreens(const std::function<void(QWidget *, const QString &name)> &shoot);

}  // namespace veltora
