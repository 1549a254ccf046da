/*
 * Lists the print counters held in FFile in a three-column tree and lets the user add or change
 * one through a TfrmAEConts form. The constructor builds the list and buttons and fills the list
 * last. NovoClick and AlterarClick both go through EditCounter, which writes the form's fields to
 * the file, rebuilds the list and tells the caller whether to reselect a row. FillList deletes and
 * recreates every row, so a row pointer does not outlive an edit, and rows are reselected by
 * position instead.
 */
#include "designer/dialogs/TfrmContadores.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TfrmAEConts.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmContadores::TfrmContadores(QWidget *Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Alterar Contadores"));
    auto *label = new QLabel(QStringLiteral("Contadores disponíveis:"), this);

    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setHeaderLabels({QStringLiteral("Contadores"), QStringLiteral("Incrementos"), QStringLiteral("Valores")});
    ListBox1->setRootIsDecorated(false);
    ListBox1->setUniformRowHeights(true);
    // The header's widths, widened where a title would not fit.
    const int widths[] = {128, 68, 43};
    // Each column is as wide as its preset or its title, whichever is larger; a title whose header
    // hint is 80 gets 80 rather than 68.
    for (int column = 0; column < 3; ++column)
        ListBox1->setColumnWidth(column, std::max(widths[column], ListBox1->header()->sectionSizeHint(column)));
    ListBox1->header()->setStretchLastSection(true);
    label->setBuddy(ListBox1);

    auto makeButton = [this](const QString &objectName, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(objectName);
        return button;
    };
    QPushButton *novo = makeButton(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    QPushButton *alterar = makeButton(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"));
    QPushButton *fechar = makeButton(QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    veltora::TCommandGuard::Connect(novo, &QPushButton::clicked, this, &TfrmContadores::NovoClick);
    veltora::TCommandGuard::Connect(alterar, &QPushButton::clicked, this, &TfrmContadores::AlterarClick);
    veltora::TCommandGuard::Connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, &TfrmContadores::AlterarClick);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(novo);
    buttons->addWidget(alterar);
    buttons->addStretch();
    buttons->addWidget(fechar);
    auto *body = new QHBoxLayout;
    body->addWidget(ListBox1, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(body);
    resize(420, 240);
    // Filled only after ListBox1 exists, since FillList clears and refills it.
    FillList();
}

void TfrmContadores::FillList() {
    ListBox1->clear();
    QFont bold = ListBox1->font();
    bold.setBold(true);
    // Rows follow the order of FFile.Names(), with the name in bold and the increment and value as
    // read.
    for (const QString &name : FFile.Names()) {
        const TCountersFile::TFields f = FFile.Read(name);
        auto *item = new QTreeWidgetItem(ListBox1, {name, f.Increment, f.Value});
        item->setFont(0, bold);
    }
}

bool TfrmContadores::EditCounter(const TCountersFile::TFields &Fields, bool IsNew) {
    TfrmAEConts form(this);
    form.SetFields(Fields, IsNew);
    // A cancelled form leaves the file and the list untouched.
    if (form.exec() != QDialog::Accepted) return false;
    try {
        if (IsNew)
            FFile.Add(form.Fields());
        else
            FFile.Change(form.Fields());
    } catch (const plat::Error &e) {
        plat::ui().showError(e.message());
        return false;
    }
    FillList();
    return true;
}

void TfrmContadores::NovoClick() {
    // After a successful add, the last row of the rebuilt list becomes current.
    if (EditCounter({}, true)) ListBox1->setCurrentItem(ListBox1->topLevelItem(ListBox1->topLevelItemCount() - 1));
}

void TfrmContadores::AlterarClick() {
    const QTreeWidgetItem *row = ListBox1->currentItem();
    // A current item can exist without being selected, so both are required before editing.
    if (!row || !row->isSelected()) {
        plat::ui().showError(QStringLiteral("Escolha um contador da lista"));
        return;
    }
    // The position is taken now because FillList inside EditCounter deletes this item, and the
    // same row is made current again afterwards.
    const int index = ListBox1->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row));
    // The fields are read from the file again by the name in the first column, not taken from the
    // row's text.
    if (EditCounter(FFile.Read(row->text(0)), false)) ListBox1->setCurrentItem(ListBox1->topLevelItem(index));
}
