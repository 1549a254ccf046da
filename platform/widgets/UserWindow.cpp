/*
 * Climbs from the active window through each hidden window's owning window until one is visible,
 * or returns null.
 */
#include "platform/widgets/UserWindow.h"

#include <QApplication>
#include <QWidget>

namespace plat {

QWidget *userWindow() {
    QWidget *window = QApplication::activeWindow();
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

}  // namespace plat
