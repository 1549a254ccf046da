/*
 * Shows the widget, lets pending layout and paint events run, hands it over, then hides it.
 */
#include "designer/dialogs/ScreenShooting.h"

#include <QApplication>
#include <QWidget>

namespace veltora {

void shootShown(QWidget &widget, const QString &name, const ScreenShooter &shoot) {
    widget.show();
    QApplication::processEvents();
    shoot(&widget, name);
    widget.hide();
}

}  // namespace veltora
