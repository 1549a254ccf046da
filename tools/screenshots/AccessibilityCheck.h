#pragma once
#include <QStringList>

class QWidget;

namespace screenshots {

// The controls of a window a user can act on that a screen reader could not name: their paths in
// the window's accessibility tree. Hidden parts are skipped.
QStringList unnamedControls(QWidget &window);

}  // namespace screenshots
