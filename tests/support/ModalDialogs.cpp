/*
 * Drives modal dialogs from tests without blocking them. onNextModal appends an action to a
 * process-wide queue and starts a 5 ms timer owned by the application. Each tick runs from
 * whatever event loop is spinning, a dialog's own exec included, and hands the front action the
 * active modal dialog once it differs from the one that was modal when the action was queued.
 * Actions run one per dialog in queue order, and the timer stops itself when the queue is empty.
 */
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

struct PendingAction {
    std::function<void(QDialog *)> action;
    QPointer<QWidget> modalWhenQueued;
};

// A function-local static, so the queue exists on first use, whichever test comes first.
std::deque<PendingAction> &pending() {
    static std::deque<PendingAction> queue;
    return queue;
}

// Polls from the event loop (the dialog's own exec loop included) for a modal dialog that was
// not the modal one when the action was queued.
QTimer &watcher() {
    static QTimer *timer = [] {
        auto *t = new QTimer(qApp);
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t] {
            if (pending().empty()) {
                t->stop();
                return;
            }
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // An action queued while a dialog was open waits for a different dialog. A dialog that
            // is not yet visible is not handed over until it is shown.
            if (!dialog || dialog == pending().front().modalWhenQueued || !dialog->isVisible()) return;
            // The action is moved out and popped before it runs, so it can queue further actions
            // or open a nested dialog that a later tick serves.
            PendingAction next = std::move(pending().front());
            pending().pop_front();
            next.action(dialog);
        });
        return t;
    }();
    return *timer;
}

}  // namespace

void onNextModal(std::function<void(QDialog *)> action) {
    pending().push_back({std::move(action), QApplication::activeModalWidget()});
    watcher().start();
}

bool modalActionsDone() { return pending().empty(); }

void pressOk(QDialog *dialog) {
    if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk")))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        dialog->accept();
}

QWidget *requireChild(QWidget *parent, const QString &objectName, const char *typeName) {
    QWidget *found = parent ? parent->findChild<QWidget *>(objectName) : nullptr;
    // ADD_FAILURE does not stop the test. The caller gets nullptr, and child<T> passes that
    // through qobject_cast.
    if (!found || !found->inherits(typeName)) {
        ADD_FAILURE() << "no " << typeName << " named " << objectName.toStdString();
        return nullptr;
    }
    return found;
}

}  // namespace testing_support
