#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace veltora {

// Receives each screen shown for a picture, with the picture's name.
using ScreenShooter = std::function<void(QWidget *, const QString &name)>;

// Shows a widget, lets it lay itself out and paint, hands it to shoot and hides it again.
void shootShown(QWidget &widget, const QString &name, const ScreenShooter &shoot);

}  // namespace veltora
