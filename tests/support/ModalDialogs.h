#pragma once
#include <QDialog>
#include <QString>
#include <functional>

namespace testing_support {

// Acts on the next modal dialog to open, from inside its own event loop. Call before the code
// that opens the dialog; several calls queue up for successive dialogs. A dialog that never
// opens leaves the test to its ctest timeout instead of hanging on a sleep.
void onNextModal(std::function<void(QDialog *)> action);

// Whether every queued action has run.
bool modalActionsDone();

// Confirms a dialog as a user does: a click on its "btnOk" button (which runs the dialog's own
// checks), or accept() for a dialog without one.
void pressOk(QDialog *dialog);

// The child of that objectName and type; fails the current test when it is missing.
QWidget *requireChild(QWidget *parent, const QString &objectName, const char *typeName);
template <typename T>
T *child(QWidget *parent, const QString &objectName) {
    QWidget *found = requireChild(parent, objectName, T::staticMetaObject.className());
    return qobject_cast<T *>(found);
}

}  // namespace testing_support
