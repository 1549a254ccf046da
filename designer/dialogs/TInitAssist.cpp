/*
 * Runs the new-document wizard: a "Documentos" list for the blank page and stock families, a
 * "Modelos" list for the .etm files of the program's "modelos" folder, and a preview frame beside
 * them. Fill() loads both lists by flag bits while FFilling mutes selection handling, then picks
 * the starting tab and row. Selecting a template loads it into a TDocPreview that is created on
 * first use and drawn inside PreviewFrame. A document item hides the preview. OkClick() records
 * the choice in FChoice, FFamilyCode or FChosenFile, which the caller reads after Run() returns
 * true.
 */
#include "designer/dialogs/TInitAssist.h"

#include "designer/desktop/TDesignSurface.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TDocPreview.h"
#include "designer/dialogs/TPreviewFrame.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/StockCatalog.h"
#include "platform/Folders.h"
#include "platform/UserInteraction.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace veltora {
namespace {

// Each item carries its kind (kDocumentItem or kTemplateItem) and a code: the family's code, or -1
// for the blank page and for templates.
constexpr int kKindRole = Qt::UserRole;
constexpr int kCodeRole = Qt::UserRole + 1;

// Every wizard list is built the same way: one row at a time, no in-place editing.
QListWidget *makeList(const QString &name, const QString &accessibleName) {
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Appends, or inserts at row. The icon is the caller's: the style draws one anew on each request,
// which a catalogue of a hundred families would feel.
void addItem(QListWidget *list, const QIcon &icon, const QString &caption, TInitAssist::ItemKind kind, int code,
             int row = -1) {
    auto *item = new QListWidgetItem(icon, caption);
    item->setData(kKindRole, kind);
    item->setData(kCodeRole, code);
    // The default row of -1 appends. The blank page passes 0, so it heads "Documentos" above the
    // sorted families.
    list->insertItem(row < 0 ? list->count() : row, item);
}

}  // namespace

TInitAssist::TInitAssist(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InitAssist"));
    setWindowTitle(QApplication::applicationDisplayName());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // Stays hidden until SetLogo gets a non-null pixmap.
    Image1->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ListView1 = makeList(QStringLiteral("ListView1"), QStringLiteral("Documentos"));
    ListView2 = makeList(QStringLiteral("ListView2"), QStringLiteral("Modelos"));
    PageControl1->addTab(ListView1, QStringLiteral("Documentos"));
    PageControl1->addTab(ListView2, QStringLiteral("Modelos"));

    PreviewFrame = new TPreviewFrame(this);
    PreviewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    PreviewFrame->setMinimumSize(150, 150);
    // Shown only while a tab other than "Documentos" is current (see TabChanged).
    PreviewFrame->hide();
    // On a resize the current template is loaded again, so Preview recomputes the zoom for the new
    // frame size.
    PreviewFrame->OnResize = [this] {
        if (FPreviewItem) Preview(QDir(TemplateFolder()).filePath(FPreviewItem->text()));
    };

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *middle = new QHBoxLayout;
    middle->addWidget(PageControl1, 1);
    middle->addWidget(PreviewFrame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Image1);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    connect(ListView1, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(ListView1); });
    connect(ListView2, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(ListView2); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TInitAssist::TabChanged);
    veltora::TCommandGuard::Connect(btnOk, &QPushButton::clicked, this, &TInitAssist::OkClick);
    // Cancelling is a plain reject, so FChoice keeps whatever value it already had.
    veltora::TCommandGuard::Connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Starts at 414x305 unless the layout needs more.
    resize(QSize(414, 305).expandedTo(minimumSizeHint()));
}

TInitAssist::~TInitAssist() {
    // Selection signals of the lists going away must not reach a half-destroyed wizard.
    FFilling = true;
}

void TInitAssist::SetLogo(const QPixmap &logo) {
    Image1->setPixmap(logo);
    Image1->setVisible(!logo.isNull());
}

QString TInitAssist::TemplateFolder() const { return plat::programFile(QStringLiteral("modelos")); }

// Clears both lists and the remembered preview item before refilling. FFilling stays true until
// every item is in place, so the selection signals fired by clear() and insertItem() are ignored.
void TInitAssist::Fill(int flags) {
    FFlags = flags;
    FChosenFile.clear();
    FFilling = true;
    FPreviewItem = nullptr;
    ListView1->clear();
    ListView2->clear();
    // One icon is fetched and shared by every document row, as addItem's note asks.
    const QIcon documentIcon = style()->standardIcon(QStyle::SP_FileIcon);
    if (flags & kStockFamilies) {
        // Sorted by name, case ignored.
        QList<TDocTypeInfo> families = StockCatalog();
        // stable_sort keeps names that differ only in case in catalogue order.
        std::stable_sort(families.begin(), families.end(), [](const TDocTypeInfo &a, const TDocTypeInfo &b) {
            return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
        });
        for (const TDocTypeInfo &entry : families) addItem(ListView1, documentIcon, entry.Name, kDocumentItem, entry.Code);
    }
    PageControl1->setCurrentWidget(ListView1);
    // Drops any preview left from an earlier fill.
    HidePreview();
    if (flags & kTemplates) {
        // Only files matching *.etm, sorted by name; a folder that does not exist gives an empty
        // list.
        const QStringList files = QDir(TemplateFolder()).entryList({QStringLiteral("*.etm")}, QDir::Files, QDir::Name);
        const QIcon templateIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
        for (const QString &file : files) addItem(ListView2, templateIcon, file, kTemplateItem, -1);
    }
    // Inserted at row 0 after the families, so it comes before them whatever the sort gave.
    if (flags & kBlankPage) addItem(ListView1, documentIcon, QStringLiteral("Página em Branco"), kDocumentItem, -1, 0);
    // A list with no items loses its tab; when both lists are empty, neither tab shows.
    PageControl1->setTabVisible(0, ListView1->count() > 0);
    PageControl1->setTabVisible(1, ListView2->count() > 0);
    // Filling ends before rows are selected, so the setCurrentRow calls below are handled.
    FFilling = false;
    // "Documentos" wins when both have items.
    for (QListWidget *list : {ListView2, ListView1})
        if (list->count() > 0) {
            PageControl1->setCurrentWidget(list);
            list->setCurrentRow(0);
        }
    // Called directly because currentChanged does not fire when the tab chosen is already current.
    // For example, ListView1 was made current while filling and stays current.
    TabChanged();
}

bool TInitAssist::Run(int flags) {
    Fill(flags);
    // True only when OkClick accepted. The choice fields are meaningful only then.
    return exec() == QDialog::Accepted;
}

// Index 1 is "Modelos"; any other index, -1 included, counts as "Documentos".
QListWidget *TInitAssist::ActiveList() const { return PageControl1->currentIndex() == 1 ? ListView2 : ListView1; }

// Ignores signals while filling and signals from the list on the other tab. Picking again the item
// already shown does not reload it. No selection, or a document item, hides the preview.
void TInitAssist::SelectionChanged(QListWidget *list) {
    if (FFilling || list != ActiveList()) return;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    QListWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    if (item && item == FPreviewItem) return;
    if (!item || item->data(kKindRole).toInt() == kDocumentItem) {
        HidePreview();
        return;
    }
    FPreviewItem = item;
    Preview(QDir(TemplateFolder()).filePath(item->text()));
}

// Clearing FPreviewItem makes SelectionChanged load the active list's selection again, even when
// it is the item shown before.
void TInitAssist::TabChanged() {
    if (FFilling) return;
    PreviewFrame->setVisible(PageControl1->currentIndex() != 0);
    FPreviewItem = nullptr;
    SelectionChanged(ActiveList());
}

// Resetting FPreviewItem lets the next template selection load again.
void TInitAssist::HidePreview() {
    FPreviewItem = nullptr;
    if (FPreview) FPreview->Panel().hide();
    PreviewFrame->ClearPreview();
}

void TInitAssist::Preview(const QString &fileName) {
    // The scope guard restores the cursor on every return path and when an exception leaves.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Created on first preview and reused afterwards; its panel lives inside PreviewFrame.
    if (!FPreview) {
        FPreview = std::make_unique<TDocPreview>(PreviewFrame);
        FPreview->Panel().setObjectName(QStringLiteral("PreviewPanel"));
    }
    const QRect frame = PreviewFrame->contentsRect();
    // Zooms to the frame less 4 pixels each way; for example, 200x150 of content gives 196x146.
    FPreview->Manager().ZoomToRect(QRect(frame.topLeft(), frame.size() - QSize(4, 4)));
    // A file that fails to load leaves an empty frame. FPreviewItem stays set, so selecting it
    // again does not retry until the tab changes or the frame is resized.
    if (!FPreview->Load(fileName)) {
        FPreview->Panel().hide();
        PreviewFrame->ClearPreview();
        return;
    }
    // The rectangle where the panel was centred is where the frame draws its shadow.
    const QRect place = FPreview->PlaceCentred(frame);
    PreviewFrame->SetShadow(place);
}

void TInitAssist::OkClick() {
    // Reads only the list on the current tab; a selection left on the other tab is not used.
    const QList<QListWidgetItem *> selected = ActiveList()->selectedItems();
    if (selected.isEmpty()) {
        plat::ui().messageBox(QStringLiteral("Erro"), QStringLiteral("Selecione um dos items!"), plat::MsgIcon::Question,
                              plat::Ok, plat::Ok);
        return;
    }
    const QListWidgetItem *item = selected.first();
    // A "Documentos" row gives choice 1 with its code (-1 for the blank page). A "Modelos" row
    // gives choice 2 with the template's full path.
    if (ActiveList() == ListView1) {
        FChoice = 1;
        FFamilyCode = item->data(kCodeRole).toInt();
    } else {
        FChoice = 2;
        FChosenFile = QDir(TemplateFolder()).filePath(item->text());
    }
    accept();
}

}  // namespace veltora
