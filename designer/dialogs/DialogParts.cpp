/*
 * Small helpers that the dialogs share: adding a named button to a row, a right-aligned OK/Cancel
 * row, and an error message box.
 */
#include "designer/dialogs/DialogParts.h"

#include "designer/dialogs/TCommandGuard.h"
#include "platform/UserInteraction.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>

namespace veltora {

QPushButton *addPushButton(QBoxLayout *row, const QString &text, const QString &objectName, int index) {
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // With auto-default off, a focused button does not take over Enter, so only the button marked
    // default reacts to it.
    button->setAutoDefault(false);
    row->insertWidget(index, button);
    return button;
}

QBoxLayout *addOkCancelRow(QBoxLayout *layout, QDialog *dialog) {
    auto *row = new QHBoxLayout;
    // The stretch added first pushes both buttons to the right.
    row->addStretch();
    QPushButton *ok = addPushButton(row, QStringLiteral("OK"), QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton *cancel = addPushButton(row, QStringLiteral("Cancelar"), QStringLiteral("btnCancel"));
    veltora::TCommandGuard::Connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(row);
    return row;
}

void reportError(const QString &message) {
    // The box has a single OK button, which is also its default.
    plat::ui().messageBox(QGuiApplication::applicationDisplayName(), message, plat::MsgIcon::Error, plat::Ok,
                          plat::Ok);
}

}  // namespace veltora
