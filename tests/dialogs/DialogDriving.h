#pragma once
// Driving a dialog's controls by their names, as the user types and picks.
#include "tests/support/ModalDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace dialog_driving {

template <typename T>
T *get(QDialog *d, const char *name) {
    return testing_support::child<T>(d, QString::fromLatin1(name));
}

inline void setText(QDialog *d, const char *name, const QString &text) {
    QLineEdit *edit = get<QLineEdit>(d, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

}  // namespace dialog_driving
