/*
 * Builds the modal "Objeto" dialog. It has a border-and-fill tab, a font tab, and an object tab
 * whose stacked pages edit each kind of object, plus OK, Aplicar, Cancelar and a field button.
 * Prepare must run before the dialog is shown: it stores the manager, shows only the tabs the
 * selection supports, picks the notebook page and reads the first selected object into the pages.
 * ApplyClick validates the current object page, then writes font, border, fill, shadow and object
 * properties back and redraws the object.
 */
#include "designer/dialogs/TObjProperties.h"

#include "designer/desktop/TToolIcons.h"
#include "designer/dialogs/TBorderFillPage.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TFontPage.h"
#include "designer/dialogs/TObjPageBarcode.h"
#include "designer/dialogs/TObjPageFileMan.h"
#include "designer/dialogs/TObjPageImage.h"
#include "designer/dialogs/TObjPageLine.h"
#include "designer/dialogs/TObjPageMapa.h"
#include "designer/dialogs/TObjPageOle.h"
#include "designer/dialogs/TObjPageText.h"
#include "designer/dialogs/TObjPageTextBox.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace veltora;

namespace {
// The DataSourceKind() value meaning no data file is merged in; IncludeField refuses in that case.
constexpr uint8_t NoDataSource = 255;
}  // namespace

TObjProperties::TObjProperties(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ObjProperties"));
    setWindowTitle(QStringLiteral("Objeto"));
    resize(322, 345);
    auto *layout = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("PageControl1"));
    FBorderFill = new TBorderFillPage(FTabs);
    FBorderFill->setObjectName(QStringLiteral("TabBorderFill"));
    FFont = new TFontPage(FTabs);
    FFont->setObjectName(QStringLiteral("TabFont"));
    FNotebook = new QStackedWidget(FTabs);
    FNotebook->setObjectName(QStringLiteral("Notebook1"));
    FImage = new TObjPageImage(FNotebook);
    // Notebook index is position in this list, and Prepare selects it by manager.SelectionPage():
    // 0 barcode, 1 text, 2 text box, 3 image, 4 line, 5 map, 6 embedded object, 7 the FileMan
    // page.
    const std::vector<TObjectPage *> pages = {new TObjPageBarcode, new TObjPageText,  new TObjPageTextBox,
                                              FImage,             new TObjPageLine,  new TObjPageMapa,
                                              new TObjPageOle,     new TObjPageFileMan};
    for (TObjectPage *page : pages)
        FNotebook->addWidget(page);
    FTabs->addTab(FBorderFill, QStringLiteral("Borda e Preenchimento"));
    FTabs->addTab(FFont, QStringLiteral("Fonte"));
    FTabs->addTab(FNotebook, QStringLiteral("Objeto"));
    layout->addWidget(FTabs, 1);

    // The three "Sombra" boxes show one state.
    const QList<QCheckBox *> shadows = {FBorderFill->Shadow(), FFont->Shadow(), FImage->Shadow()};
    for (QCheckBox *box : shadows)
        connect(box, &QCheckBox::toggled, this, [shadows](bool on) {
            for (QCheckBox *other : shadows) {
                const QSignalBlocker blocker(other);
                other->setChecked(on);
            }
        });

    auto *buttons = new QHBoxLayout;
    FFieldButton = new QPushButton(QStringLiteral("Incluir Campo"), this);
    FFieldButton->setObjectName(QStringLiteral("btnIncluirCampo"));
    FFieldButton->setIcon(veltora::ToolIcon(QStringLiteral("IncluirCampo1")));
    auto *fieldMenu = new QMenu(FFieldButton);
    fieldMenu->setObjectName(QStringLiteral("FieldMenu"));
    QAction *field = fieldMenu->addAction(QStringLiteral("Incuir Campo"));
    field->setObjectName(QStringLiteral("IncuirCampo1"));
    QAction *counter = fieldMenu->addAction(QStringLiteral("Incluir Contador"));
    counter->setObjectName(QStringLiteral("IncluirContador1"));
    FFieldButton->setMenu(fieldMenu);
    connect(field, &QAction::triggered, this, &TObjProperties::IncludeField);
    connect(counter, &QAction::triggered, this, &TObjProperties::IncludeCounter);
    buttons->addWidget(FFieldButton);
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *apply = new QPushButton(QStringLiteral("Aplicar"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // OK closes the dialog only when ApplyClick accepted the entries; a refused entry keeps it
    // open.
    veltora::TCommandGuard::Connect(ok, &QPushButton::clicked, this, [this] {
        if (ApplyClick())
            accept();
    });
    veltora::TCommandGuard::Connect(apply, &QPushButton::clicked, this, &TObjProperties::ApplyClick);
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The field button depends on the visible tab, so it is updated whenever the tab changes.
    connect(FTabs, &QTabWidget::currentChanged, this, &TObjProperties::UpdateFieldButton);
}

bool TObjProperties::Execute(TObjectManager &manager, int page) {
    // The dialog is not shown at all when the selection lacks the page, and exec() blocks until it
    // closes.
    if (!manager.SelectionHasPage(page))
        return false;
    Prepare(manager, page);
    exec();
    return true;
}

bool TObjProperties::ExecuteProperties(TObjectManager &manager) {
    // The || stops at the first success, so the border page is tried only when no object page
    // exists.
    return Execute(manager, ObjectPage) || Execute(manager, BorderPage);
}

void TObjProperties::Prepare(TObjectManager &manager, int page) {
    FManager = &manager;
    FPage = page;
    const bool border = manager.SelectionHasPage(BorderPage);
    const bool fill = manager.SelectionHasPage(FillPage);
    // Border and fill share one tab, which is shown when the selection has either.
    FTabs->setTabVisible(BorderFillTab, border || fill);
    FTabs->setTabVisible(FontTab, manager.SelectionHasPage(FontPage));
    FTabs->setTabVisible(ObjectTab, manager.SelectionHasPage(ObjectPage));
    // The tab bar lays its tabs out again only when the last of these calls changed something, so
    // a tab shown again after an unchanged one would have no place in it: lay them out anew.
    FTabs->tabBar()->setTabText(ObjectTab, FTabs->tabText(ObjectTab));
    if (manager.SelectionPage() != -1)
        FNotebook->setCurrentIndex(manager.SelectionPage());
    // Page maps to tab: FontPage 2 gives tab 1, ObjectPage 3 gives tab 2, and BorderPage or
    // FillPage open the border-and-fill tab.
    FTabs->setCurrentIndex(page == FontPage || page == ObjectPage ? page - 1 : BorderFillTab);
    FBorderFill->SetGroupsEnabled(border, fill);
    UpdateFieldButton();
    // With nothing selected the tabs are set up, but no values are read.
    if (manager.SelectionList().empty())
        return;
    // Only the first selected object is read here, and ApplyClick likewise writes only that one.
    TDragObj &object = *manager.SelectionList().front();
    FBorderFill->Read(object);
    FFont->Read(object.Font());
    if (TObjectPage *objectPage = CurrentObjectPage())
        objectPage->Read(object);
}

TObjectPage *TObjProperties::CurrentObjectPage() const {
    // Shapes name a notebook page too, but have no object tab.
    if (!FManager || FManager->SelectionPage() < 0 || !FManager->SelectionHasPage(ObjectPage))
        return nullptr;
    // The static_cast holds because every notebook widget was added as a TObjectPage.
    return static_cast<TObjectPage *>(FNotebook->currentWidget());
}

void TObjProperties::UpdateFieldButton() {
    const TObjectPage *page = CurrentObjectPage();
    // Shown only on the object tab, and only for a page that accepts placeholders, such as the
    // text, text box or image pages.
    FFieldButton->setVisible(FTabs->currentIndex() == ObjectTab && page && page->TakesField());
}

bool TObjProperties::ApplyClick() {
    // Having nothing to store counts as success, so OK still closes the dialog.
    if (!FManager || FManager->SelectionList().empty())
        return true;
    TDragObj &object = *FManager->SelectionList().front();
    TObjectPage *page = CurrentObjectPage();
    // Everything is checked before anything is stored, so a refused entry leaves the object as
    // it was.
    if (page && !page->Check())
        return false;
    object.Font() = FFont->Font();
    FBorderFill->Apply(object);
    object.SetShadow(FBorderFill->Shadow()->isChecked() ? 1 : 0);
    if (page)
        page->Apply(object);
    // After the values change, the cached drawing is dropped, the data is refreshed and the object
    // is invalidated, in that order.
    object.Data()->ResetCache();
    object.Data()->Refresh();
    object.Invalidate();
    return true;
}

void TObjProperties::IncludeField() {
    if (!FManager)
        return;
    if (FManager->DataSourceKind() == NoDataSource) {
        plat::ui().messageBox(QStringLiteral("Incluir Campo"),
                              QStringLiteral("Este documento não foi mesclado com nenhum arquivo de dados.\n"
                                             "Vincule-a a um arquivo e tente novamente."),
                              plat::MsgIcon::Information, plat::Ok, plat::Ok);
        return;
    }
    // With no chooser set the action does nothing, and an empty answer means the user cancelled.
    if (ChooseField)
        InsertPlaceholder(ChooseField(*FManager));
}

void TObjProperties::IncludeCounter() {
    if (!ChooseCounter)
        return;
    // The counter names come from a fresh TPrintCounters, in its own order.
    TPrintCounters counters;
    QStringList names;
    for (int i = 0; i < counters.Count(); ++i)
        names << counters.Items(i).Name;
    InsertPlaceholder(ChooseCounter(names));
}

void TObjProperties::InsertPlaceholder(const QString &placeholder) {
    // An empty placeholder is a chooser's cancel and inserts nothing.
    if (placeholder.isEmpty())
        return;
    // A page that does not take fields gets nothing, and the placeholder is dropped.
    if (TObjectPage *page = CurrentObjectPage(); page && page->TakesField())
        page->InsertField(placeholder);
}
