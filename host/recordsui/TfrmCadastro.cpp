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

constexpr RecordKind kKinds[] = {RecordKind::People, RecordKind::Products};

// Where each field's box goes in its page's grid of two columns: {row, column}, column -1 for a
// box across both.
const QList<QPair<int, int>> kPersonPlaces = {{0, -1}, {1, -1}, {2, 0}, {2, 1}, {3, 0},
                                              {3, 1},  {4, 0},  {4, 1}, {5, 0}, {5, 1}};
const QList<QPair<int, int>> kProductPlaces = {{0, 0}, {1, -1}, {2, 0}, {3, 0}, {3, 1},
                                               {2, 1}, {4, 0},  {4, 1}, {0, 1}};
// The product boxes' numbers in field order; people's run from Edit1 to Edit10.
const int kProductBoxes[] = {11, 14, 12, 13, 15, 16, 19, 20, 17};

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
    try {
        operation();
    } catch (const plat::Error &e) {
        reportError(e);
    }
}

TfrmCadastro::TfrmCadastro(RecordStore &store, QWidget *parent) : QDialog(parent), m_store(store) {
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
    m_order = new QCheckBox(QStringLiteral("&Ordenar Lista"), this);
    m_order->setObjectName(QStringLiteral("chkOrdenar"));
    m_order->setChecked(m_store.orderLists());
    // Kept hidden: new databases come from the designer's data menu.
    auto *novoCadastro = button(QStringLiteral("btnNovoCadastro"), QStringLiteral("Novo"), this);
    auto *abrir = button(QStringLiteral("btnAbrir"), QStringLiteral("Abrir"), this);
    novoCadastro->hide();
    abrir->hide();
    m_databases = new QMenu(this);

    connect(novo, &QPushButton::clicked, this, [this] {
        guarded([this] { m_store.NewRecordFromBoxes(); });
        m_pages[int(m_store.kind())].boxes.first()->setFocus();
    });
    connect(excluir, &QPushButton::clicked, this, [this] { guarded([this] { m_store.DeleteCurrent(); }); });
    connect(gravar, &QPushButton::clicked, this, [this] { guarded([this] { m_store.SaveAll(); }); });
    connect(procurar, &QPushButton::clicked, this, &TfrmCadastro::Procurar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_order, &QCheckBox::clicked, this, [this](bool on) { m_store.setOrderLists(on); });
    connect(novoCadastro, &QPushButton::clicked, this, &TfrmCadastro::CreateDatabase);
    connect(abrir, &QPushButton::clicked, this, [this, abrir] {
        BuildDatabaseMenu();
        m_databases->popup(abrir->mapToGlobal(abrir->rect().bottomLeft()));
    });

    auto *buttons = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(novo), static_cast<QWidget *>(excluir), static_cast<QWidget *>(gravar),
                       static_cast<QWidget *>(procurar)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(m_order);
    buttons->addWidget(fechar);

    auto *body = new QHBoxLayout;
    body->addWidget(Notebook1, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(strip);
    layout->addLayout(body, 1);
    resize(416, 378);

    connect(&m_store, &RecordStore::kindChanged, this, &TfrmCadastro::showKind);
    connect(&m_store, &RecordStore::listChanged, this, &TfrmCadastro::showList);
    connect(&m_store, &RecordStore::boxesChanged, this, &TfrmCadastro::showBoxes);
    for (RecordKind kind : kKinds) {
        showList(kind);
        showBoxes(kind);
    }
    showKind();
}

TfrmCadastro::~TfrmCadastro() = default;

QWidget *TfrmCadastro::buildPage(RecordKind kind, const QList<QPair<int, int>> &gridPlaces) {
    const RecordLayout &layout = RecordLayout::of(kind);
    Page &page = m_pages[int(kind)];
    auto *widget = new QWidget(this);

    page.list = new QListView(widget);
    page.list->setObjectName(kind == RecordKind::People ? QStringLiteral("ListBox1") : QStringLiteral("ListBox2"));
    page.list->setAccessibleName(kind == RecordKind::People ? QStringLiteral("Pessoas") : QStringLiteral("Produtos"));
    page.list->setUniformItemSizes(true);
    page.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.list->setItemDelegate(new RecordItemDelegate(page.list));
    page.model = new RecordListModel(m_store, kind, page.list);
    page.list->setModel(page.model);
    connect(page.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, kind](const QModelIndex &current) {
                if (!m_syncing && current.isValid()) listClicked(kind, current.row());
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
        connect(box, &QLineEdit::textEdited, this, [this, kind, f](const QString &text) { m_store.setBoxText(kind, f, text); });
        page.boxes << box;
        const auto [row, column] = gridPlaces.at(f);
        const int span = column < 0 ? 3 : 1;
        grid->addWidget(label, row, column < 0 ? 0 : column * 2);
        grid->addWidget(box, row, column < 0 ? 1 : column * 2 + 1, 1, span);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    auto *pageLayout = new QVBoxLayout(widget);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(page.list, 1);
    pageLayout->addLayout(grid);
    return widget;
}

void TfrmCadastro::showKind() {
    Notebook1->setCurrentIndex(int(m_store.kind()));
    Label18->setText(m_store.caption());
}

void TfrmCadastro::showList(RecordKind kind) {
    const Page &page = m_pages[int(kind)];
    m_syncing = true;
    page.model->refresh();
    const int selection = m_store.selection(kind);
    if (selection >= 0) {
        const QModelIndex index = page.model->index(selection);
        page.list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        page.list->scrollTo(index);
    } else {
        page.list->selectionModel()->clear();
    }
    m_syncing = false;
}

void TfrmCadastro::showBoxes(RecordKind kind) {
    const Page &page = m_pages[int(kind)];
    for (int f = 0; f < page.boxes.size(); ++f) page.boxes[f]->setText(m_store.boxText(kind, f));
}

void TfrmCadastro::listClicked(RecordKind kind, int row) {
    guarded([&] {
        m_store.select(kind, row);
        m_store.ShowRecord(kind);
    });
}

void TfrmCadastro::Procurar() {
    if (!m_find) {
        m_find = new TfrmLocalizar(this);
        connect(m_find, &TfrmLocalizar::findNext, this,
                [this](const QString &text, bool wholeWord) { m_store.FindNext(text, wholeWord); });
    }
    m_store.BeginSearch();
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

void TfrmCadastro::BuildDatabaseMenu() {
    m_databases->clear();
    for (const QString &caption : m_store.BuildDatabaseMenu())
        m_databases->addAction(caption, this, [this, caption] { guarded([&] { m_store.OpenFromMenu(caption); }); });
}

bool TfrmCadastro::CreateDatabase() {
    TNovoCadastro dialog(this);
    if (dialog.exec() != QDialog::Accepted) return false;
    // A name that cannot be created has been reported; the editor opens all the same, on the
    // database that was current.
    guarded([&] { m_store.CreateDatabase(dialog.name()); });
    return true;
}

void TfrmCadastro::done(int result) {
    if (m_find) m_find->close();
    guarded([this] { m_store.SaveAll(); });
    QDialog::done(result);
}
