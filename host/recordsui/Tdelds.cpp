/*
 * Builds the dialog for choosing a data source to delete: a list filled by addNames and OK/Cancel
 * buttons. OK closes the dialog with acceptance only after the user confirms the irreversible
 * deletion in a warning box, so a caller that gets Accepted from exec can read selectedName and
 * act on it.
 */
#include "host/recordsui/Tdelds.h"

#include "host/recordsui/OkCancelButtons.h"
#include "platform/UserInteraction.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tdelds::Tdelds(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Excluir fonte de dados"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Fontes de dados"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setMinimumHeight(33);
    QPushButton *ok = nullptr;
    QHBoxLayout *buttons = okCancelButtons(this, &ok);
    connect(ok, &QPushButton::clicked, this, &Tdelds::OkClick);
    buttons->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(panel);
    resize(300, 242);
}

void Tdelds::addNames(const QStringList &names) {
    ListBox1->addItems(names);
}

QString Tdelds::selectedName() const {
    // An item can be current without being selected, for example after the user clears the
    // selection. Then the answer is empty and OK does nothing.
    const QListWidgetItem *item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void Tdelds::OkClick() {
    const QString name = selectedName();
    // With nothing selected, OK is ignored and the dialog stays open.
    if (name.isEmpty()) return;
    const plat::MsgButton answer = plat::ui().messageBox(
        QStringLiteral("Excluir"),
        QStringLiteral("A operação de exclusão de uma fonte de dados é irreversível. Deseja realmente excluir a fonte de dados ") +
            name,
        plat::MsgIcon::Warning, plat::Yes | plat::No, plat::No);
    // Any answer but Yes leaves the dialog open, so the user can pick another source or cancel.
    if (answer == plat::Yes) accept();
}
