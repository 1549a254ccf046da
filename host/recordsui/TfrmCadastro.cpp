/*
 * Builds the database editor over a RecordStore. It has one stacked page per record kind, each
 * with a list view and a grid of line edits, and buttons for new, delete, save, search and close.
 * The user's clicks and edits go straight to store calls, each wrapped in guarded. The store's
 * kindChanged, listChanged and boxesChanged signals drive showKind, showList and showBoxes back
 * into the widgets, so the window holds no record data of its own. FSyncing marks the stretch
 * where the window itself moves a list's selection, so that move is not passed back to the store
 * as a user's click.
 */
#include "host/recordsui/TfrmCadastro.h"

#include "host/records/RecordStore.h"
#include "host/recordsui/Cp1252Validator.h"
#include "host/recordsui/ErrorReport.h"
#include "host/recordsui/RecordItemDelegate.h"
#include "host/recordsui/RecordListModel.h"
#include "host/recordsui/TNovoCadastro.h"
#include "host/recordsui/TfrmLocalizar.h"
#include "platform/Error.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both kinds, in the order their pages are added to Notebook1. FPages and the stacked index are
// both taken as int(kind).
constexpr RecordKind kKinds[] = {RecordKind::People, RecordKind::Products};

// Where each field's box goes in its page's grid of two columns: {row, column}, column -1 for a
// box across both.
const QList<QPair<int, int>> kPersonPlaces = {{0, -1}, {1, -1}, {2, 0}, {2, 1}, {3, 0},
                                              {3, 1},  {4, 0},  {4, 1}, {5, 0}, {5, 1}};
// Product fields are not placed in row order. Field 0 goes at row 0 left, field 8 at row 0 right,
// and field 5 at row 2 right.
const QList<QPair<int, int>> kProductPlaces = {{0, 0}, {1, -1}, {2, 0}, {3, 0}, {3, 1},
                                               {2, 1}, {4, 0},  {4, 1}, {0, 1}};
// The product boxes' numbers in field order; people's run from Edit1 to Edit10.
const int kProductBoxes[] = {11, 14, 12, 13, 15, 16, 19, 20, 17};

// Maps a field index to its box's object name. A person's field 3 is Edit4; a product's field 1 is
// Edit14, looked up in kProductBoxes, which has nine entries.
QString boxName(RecordKind kind, int field) {
    const int number = kind == RecordKind::People ? 1 + field : kProductBoxes[field];
    return QStringLiteral("Edit%1").arg(number);
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

template <typename F>
void TfrmCadastro::guarded(F &&operation) {
    // Only plat::Error is caught and reported; any other exception still propagates to the caller.
    try {
        operation();
    } catch (const plat::Error &e) {
        reportError(e);
    }
}

TfrmCadastro::TfrmCadastro(RecordStore &store, QWidget *parent) : QDialog(parent), FStore(store) {
    setWindowTitle(QStringLiteral("Banco de Dados"));

    auto *strip = new QFrame(this);
    strip->setFrameShape(QFrame::StyledPanel);
    auto *working = new QLabel(QStringLiteral("Trabalhando com arquivo:"), strip);
    QFont bold = working->font();
    bold.setBold(true);
    working->setFont(bold);
    Label18 = new QLabel(strip);
    Label18->setObjectName(QStringLiteral("Label18"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->addWidget(working);
    stripLayout->addWidget(Label18, 1);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->addWidget(buildPage(RecordKind::People, kPersonPlaces));
    Notebook1->addWidget(buildPage(RecordKind::Products, kProductPlaces));

    auto *novo = button(QStringLiteral("btnNovo"), QStringLiteral("&Novo"), this);
    auto *excluir = button(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"), this);
    auto *gravar = button(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    auto *procurar = button(QStringLiteral("btnProcurar"), QStringLiteral("&Procurar"), this);
    auto *fechar = button(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"), this);
    fechar->setDefault(true);
    FOrder = new QCheckBox(QStringLiteral("&Ordenar Lista"), this);
    FOrder->setObjectName(QStringLiteral("chkOrdenar"));
    // The box starts from the store's setting. Only clicked, which is a user action, is connected
    // below, so this setChecked does not write the setting back.
    FOrder->setChecked(FStore.orderLists());
    // Kept hidden: new databases come from the designer's data menu.
    auto *novoCadastro = button(QStringLiteral("btnNovoCadastro"), QStringLiteral("Novo"), this);
    auto *abrir = button(QStringLiteral("btnAbrir"), QStringLiteral("Abrir"), this);
    novoCadastro->hide();
    abrir->hide();
    FDatabases = new QMenu(this);

    connect(novo, &QPushButton::clicked, this, [this] {
        guarded([this] { FStore.NewRecordFromBoxes(); });
        // Focus moves to the first box of the store's current kind even when the new record failed
        // and was reported; that page must have at least one box.
        FPages[int(FStore.kind())].boxes.first()->setFocus();
    });
    connect(excluir, &QPushButton::clicked, this, [this] { guarded([this] { FStore.DeleteCurrent(); }); });
    connect(gravar, &QPushButton::clicked, this, [this] { guarded([this] { FStore.SaveAll(); }); });
    connect(procurar, &QPushButton::clicked, this, &TfrmCadastro::Procurar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(FOrder, &QCheckBox::clicked, this, [this](bool on) { FStore.setOrderLists(on); });
    connect(novoCadastro, &QPushButton::clicked, this, &TfrmCadastro::CreateDatabase);
    connect(abrir, &QPushButton::clicked, this, [this, abrir] {
        // The menu is rebuilt each time it opens, so it lists the store's databases as they are at
        // that moment.
        BuildDatabaseMenu();
        FDatabases->popup(abrir->mapToGlobal(abrir->rect().bottomLeft()));
    });

    auto *buttons = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(novo), static_cast<QWidget *>(excluir), static_cast<QWidget *>(gravar),
                       static_cast<QWidget *>(procurar)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(FOrder);
    buttons->addWidget(fechar);

    auto *body = new QHBoxLayout;
    body->addWidget(Notebook1, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(strip);
    layout->addLayout(body, 1);
    resize(416, 378);

    // Connected before the first fill, so any store change from here on reaches the widgets.
    connect(&FStore, &RecordStore::kindChanged, this, &TfrmCadastro::showKind);
    connect(&FStore, &RecordStore::listChanged, this, &TfrmCadastro::showList);
    connect(&FStore, &RecordStore::boxesChanged, this, &TfrmCadastro::showBoxes);
    // Both pages are filled before showKind, so whichever page is shown first already has its list
    // and boxes.
    for (RecordKind kind : kKinds) {
        showList(kind);
        showBoxes(kind);
    }
    showKind();
}

TfrmCadastro::~TfrmCadastro() = default;

QWidget *TfrmCadastro::buildPage(RecordKind kind, const QList<QPair<int, int>> &gridPlaces) {
    const RecordLayout &layout = RecordLayout::of(kind);
    Page &page = FPages[int(kind)];
    auto *widget = new QWidget(this);

    page.list = new QListView(widget);
    page.list->setObjectName(kind == RecordKind::People ? QStringLiteral("ListBox1") : QStringLiteral("ListBox2"));
    page.list->setAccessibleName(kind == RecordKind::People ? QStringLiteral("Pessoas") : QStringLiteral("Produtos"));
    page.list->setUniformItemSizes(true);
    page.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.list->setItemDelegate(new RecordItemDelegate(page.list));
    // The model is parented to its list view and is destroyed with it.
    page.model = new RecordListModel(FStore, kind, page.list);
    page.list->setModel(page.model);
    connect(page.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, kind](const QModelIndex &current) {
                // currentRowChanged also fires when showList moves the selection itself; FSyncing
                // keeps that from reselecting and reshowing the record in the store.
                if (!FSyncing && current.isValid()) listClicked(kind, current.row());
            });
    // A click on the item already current still shows it, as after a search.
    connect(page.list, &QListView::clicked, this, [this, kind](const QModelIndex &index) { listClicked(kind, index.row()); });

    auto *grid = new QGridLayout;
    for (int f = 0; f < layout.fieldCount(); ++f) {
        const RecordField &field = layout.field(f);
        auto *label = new QLabel(QString::fromUtf8(field.label), widget);
        auto *box = new QLineEdit(widget);
        box->setObjectName(boxName(kind, f));
        box->setMaxLength(field.boxMaxLength);
        // Wide enough for a code or a name to be read whole; short fields stay short.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u'0') * qMin(field.boxMaxLength, 16) + 10);
        box->setValidator(new Cp1252Validator(box));
        label->setBuddy(box);
        connect(box, &QLineEdit::textEdited, this, [this, kind, f](const QString &text) { FStore.setBoxText(kind, f, text); });
        page.boxes << box;
        // gridPlaces needs an entry for every field of the layout; at() does not extend the list.
        const auto [row, column] = gridPlaces.at(f);
        // The grid has four columns: label and box on the left (0, 1) and on the right (2, 3). For
        // column 1, the label goes in grid column 2 and the box in 3. For column -1, the box
        // starts at grid column 1 and spans 3 columns, through column 3.
        const int span = column < 0 ? 3 : 1;
        grid->addWidget(label, row, column < 0 ? 0 : column * 2);
        grid->addWidget(box, row, column < 0 ? 1 : column * 2 + 1, 1, span);
    }
    // Extra width goes to the two box columns in the ratio 3:2. Label columns keep their natural
    // width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    auto *pageLayout = new QVBoxLayout(widget);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(page.list, 1);
    pageLayout->addLayout(grid);
    return widget;
}

void TfrmCadastro::showKind() {
    Notebook1->setCurrentIndex(int(FStore.kind()));
    Label18->setText(FStore.caption());
}

void TfrmCadastro::showList(RecordKind kind) {
    const Page &page = FPages[int(kind)];
    // The flag is raised across the refresh and the selection change, because both can emit
    // currentRowChanged.
    FSyncing = true;
    page.model->refresh();
    const int selection = FStore.selection(kind);
    // A negative selection means no current record for that kind, so the list shows none.
    if (selection >= 0) {
        const QModelIndex index = page.model->index(selection);
        page.list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        page.list->scrollTo(index);
    } else {
        page.list->selectionModel()->clear();
    }
    FSyncing = false;
}

void TfrmCadastro::showBoxes(RecordKind kind) {
    const Page &page = FPages[int(kind)];
    // setText does not emit textEdited, so filling the boxes from the store is not sent back to it
    // as an edit.
    for (int f = 0; f < page.boxes.size(); ++f) page.boxes[f]->setText(FStore.boxText(kind, f));
}

void TfrmCadastro::listClicked(RecordKind kind, int row) {
    guarded([&] {
        // Selection comes before ShowRecord. If select fails, the error is reported and the record
        // is not shown.
        FStore.select(kind, row);
        FStore.ShowRecord(kind);
    });
}

void TfrmCadastro::Procurar() {
    // The search window is made once, as a child of this window, and reused. Its findNext requests
    // go to the store.
    if (!FFind) {
        FFind = new TfrmLocalizar(this);
        connect(FFind, &TfrmLocalizar::findNext, this,
                [this](const QString &text, bool wholeWord) { FStore.FindNext(text, wholeWord); });
    }
    // The store is told that a search begins each time the window is shown, even when it was
    // already open.
    FStore.BeginSearch();
    FFind->show();
    FFind->raise();
    FFind->activateWindow();
}

void TfrmCadastro::BuildDatabaseMenu() {
    FDatabases->clear();
    for (const QString &caption : FStore.BuildDatabaseMenu())
        FDatabases->addAction(caption, this, [this, caption] { guarded([&] { FStore.OpenFromMenu(caption); }); });
}

bool TfrmCadastro::CreateDatabase() {
    TNovoCadastro dialog(this);
    // Cancelling answers false and creates nothing.
    if (dialog.exec() != QDialog::Accepted) return false;
    // A name that cannot be created has been reported; the editor opens all the same, on the
    // database that was current.
    guarded([&] { FStore.CreateDatabase(dialog.name()); });
    return true;
}

void TfrmCadastro::done(int result) {
    // done runs for accept, reject and closing the window alike. The search window is closed
    // first, then both databases are saved. The dialog closes even when the save failed, after the
    // error is reported.
    if (FFind) FFind->close();
    guarded([this] { FStore.SaveAll(); });
    QDialog::done(result);
}
