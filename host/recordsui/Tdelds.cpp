#include "host/recordsui/Tdelds.h"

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
    auto *ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), panel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &Tdelds::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(panel);
    resize(300, 242);
}

void Tdelds::addNames(const QStringList &names) {
    ListBox1->addItems(names);
}

QString Tdelds::selectedName() const {
    const QListWidgetItem *item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void Tdelds::OkClick() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    const plat::MsgButton answer = plat::ui().messageBox(
        QStringLiteral("Excluir"),
        QStringLiteral("A operação de exclusão de uma fonte de dados é irreversível. Deseja realmente excluir a fonte de dados ") +
            name,
        plat::MsgIcon::Warning, plat::Yes | plat::No, plat::No);
    if (answer == plat::Yes) accept();
}
