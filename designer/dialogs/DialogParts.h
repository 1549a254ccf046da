#pragma once
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace veltora {

// Pieces the designer's small dialogs share.

// A push button with its objectName, added to the row at the index (at the end for -1).
QPushButton *addPushButton(QBoxLayout *row, const QString &text, const QString &objectName, int index = -1);
// "OK" (default, accepts) and "Cancelar" (Escape, rejects) at the right of a new row added to the
// layout; dialogs that check their values before closing override accept().
QBoxLayout *addOkCancelRow(QBoxLayout *layout, QDialog *dialog);
// The standard error report: a message box captioned with the application's title.
void reportError(const QString &message);

}  // namespace veltora
