/*
 * Builds the button row with a stretch first, so both buttons sit at the right. The dialog becomes
 * the buttons' parent; the returned layout belongs to whatever the caller adds it to.
 */
#include "host/recordsui/OkCancelButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *okCancelButtons(QDialog *dialog, QPushButton **okButton) {
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // When the caller takes the OK button, it is left unconnected so the caller can check the
    // input before accepting.
    if (okButton)
        *okButton = ok;
    else
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}
