/*
 * Builds the shared list dialog: a bold prompt, a source line with an icon, a two-column list, and
 * Incluir Campo and Cancelar buttons. Subclasses add rows with AddRow, call ShowRows to choose the
 * first row and size the list, and may hide the source line. Include turns the selected row into
 * the placeholder and accepts; the button reaches it through IncludeClicked, so a subclass can
 * change what the button does.
 */
#include "designer/dialogs/TFieldListDialog.h"
#include "designer/dialogs/TCommandGuard.h"

#include "designer/desktop/TToolIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TFieldListDialog::TFieldListDialog(const QString &Caption, const QString &Prompt, QWidget *Parent)
    : QDialog(Parent) {
    setWindowTitle(Caption);
    resize(390, 211);
    const QIcon icon = veltora::ToolIcon(QStringLiteral("IncluirCampo1"));

    auto *label1 = new QLabel(Prompt, this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(icon.pixmap(16, 16));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *source = new QHBoxLayout;
    source->addWidget(Image1);
    source->addWidget(Label2, 1);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Descrição")});
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(0, 150);  // "Descrição" takes the rest
    ListView1->setAccessibleName(Prompt);
    label1->setBuddy(ListView1);

    FIncludeButton = new QPushButton(QStringLiteral("Incluir Campo"), this);
    FIncludeButton->setObjectName(QStringLiteral("btnIncluir"));
    FIncludeButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FIncludeButton);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(source);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);

    // Both buttons go through the command guard, so an exception from a subclass's IncludeClicked
    // is reported instead of reaching the event loop.
    veltora::TCommandGuard::Connect(FIncludeButton, &QPushButton::clicked, this, [this] { IncludeClicked(); });
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click chooses the row and includes it.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        ListView1->setCurrentItem(item);
        IncludeClicked();
    });
}

void TFieldListDialog::AddRow(const QString &Name, const QString &Detail) {
    auto *item = new QTreeWidgetItem(ListView1, {Name, Detail});
    item->setIcon(0, veltora::ToolIcon(QStringLiteral("IncluirCampo1")));
}

QTreeWidgetItem *TFieldListDialog::ChosenRow() const {
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TFieldListDialog::ShowRows() {
    const int rows = ListView1->topLevelItemCount();
    if (rows == 0) return;
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
    // Example: 4 rows of 20 pixels in a frame 1 pixel wide want 82 pixels.
    const int wanted = rows * ListView1->sizeHintForRow(0) + 2 * ListView1->frameWidth();
    // The rest of the dialog and its window frame stay on the screen too.
    const int others = sizeHint().height() - ListView1->sizeHint().height() + 60;
    const QScreen *shownOn = screen();
    // Without a screen, the wanted height is used as it is.
    const int room = shownOn ? shownOn->availableGeometry().height() - others : wanted;
    // The list gets the wanted height, capped by the room left on the screen but never below its
    // own minimum size hint.
    ListView1->setMinimumHeight(std::max(ListView1->minimumSizeHint().height(), std::min(wanted, room)));
    // The dialog grows to fit the taller list and never shrinks below its current height.
    resize(width(), std::max(height(), sizeHint().height()));
}

void TFieldListDialog::HideSourceName() {
    Label2->hide();
    Image1->hide();
}

void TFieldListDialog::Include() {
    const QTreeWidgetItem *row = ChosenRow();
    // With nothing selected, the click does nothing and the dialog stays open.
    if (!row) return;
    // The name goes between guillemets, so a row named Cidade gives «Cidade».
    FPlaceholder = QChar(0xAB) + row->text(0) + QChar(0xBB);
    accept();
}
