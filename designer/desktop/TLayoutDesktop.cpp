/*
 * Holds the designer's main window: it owns the document's object manager, history, print engine
 * and counters, the command sets and the work area with its page panel, and routes the file,
 * print, export and help commands to them. EnsurePage makes the page objects on the first load,
 * save or new document, so a desktop with no document has none of them, and the commands that use
 * FManager check it or call EnsurePage first. The host, when connected, is told of captions, new
 * files, closing and exports, each call inside a TBusyScope. A desktop with a parent window shows
 * its menus, toolbars and recent files; one without a parent stays hidden.
 */
#include "designer/desktop/TLayoutDesktop.h"

#include "controls/TElidedLabel.h"
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "designer/automation/IFileSystemConnection.h"
#include "designer/desktop/TCanvasCommands.h"
#include "designer/desktop/TContextHelp.h"
#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/THelpGuide.h"
#include "designer/desktop/THelpWindow.h"
#include "designer/desktop/TMergeCommands.h"
#include "designer/desktop/TObjectCommands.h"
#include "designer/desktop/TPageGrid.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/desktop/TRecentFiles.h"
#include "designer/desktop/TScrollBoxEx.h"
#include "designer/desktop/TUndoCommands.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TInitAssist.h"
#include "designer/dialogs/TInteractivePrint.h"
#include "designer/dialogs/TOpenDocDialog.h"
#include "designer/dialogs/TfrmCfgEti.h"
#include "designer/model/TDocumentHistory.h"
#include "designer/model/TGridSettings.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TPreferences.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/PageExport.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintEngine.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"
#include "platform/com/Bstr.h"
#include "platform/widgets/HandleTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace veltora {

namespace {

QString &applicationTitle() {
    // The title is a function-local static, so SetApplicationTitle changes it for every desktop
    // and every later caption.
    static QString title = QStringLiteral("Veltora");
    return title;
}

const QString SaveCaption = QStringLiteral("Salvar Arquivo");

// The hourglass for the length of a scope.
class TWaitCursor {
public:
    // Override cursors stack, so each nested scope restores only its own.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString TLayoutDesktop::ApplicationTitle() { return applicationTitle(); }
void TLayoutDesktop::SetApplicationTitle(const QString &title) { applicationTitle() = title; }

TLayoutDesktop *TLayoutDesktop::CreateForHost(QWidget *parentWindow, IEventsConnection *events,
                                              IDataConnection *dataSource, IFileSystemConnection *fileSystem) {
    auto *desktop = new TLayoutDesktop(parentWindow, events, dataSource, fileSystem);
    // FormCreate runs once the object is fully built; the constructor alone leaves preferences,
    // toolbars and the zoom box unset.
    desktop->FormCreate();
    return desktop;
}

TLayoutDesktop::TLayoutDesktop(QWidget *parentWindow, IEventsConnection *events, IDataConnection *dataSource,
                               IFileSystemConnection *fileSystem)
    : QMainWindow(parentWindow), FEvents(events), FDataConnection(dataSource), FFileSystem(fileSystem),
      FVisibleMode(parentWindow != nullptr) {
    setObjectName(QStringLiteral("LayoutDesktop"));
    if (parentWindow) setWindowFlags(Qt::Widget);
    FResolver.SetDataConnection(FDataConnection.get());
    FActions = std::make_unique<TDesktopActions>(*this);
    FRecentFiles = std::make_unique<TRecentFiles>();
    BuildWorkArea();
    // ConnectCommands looks its actions up in FActions, so it must come after them.
    ConnectCommands();
    FCanvas = new TCanvasCommands(*this);
    FObjectCommands = new TObjectCommands(*this);
    // The data commands that need no document ("Gerenciar Dados", the counters) work from the start.
    FMergeCommands = std::make_unique<TMergeCommands>(this);
    FMergeCommands->Attach(*this);
    FUndoCommands = new TUndoCommands(*this);
    // The arrangement right after construction is kept as the fallback for RestoreToolbars.
    FDefaultToolbarState = saveState();
}

TLayoutDesktop::~TLayoutDesktop() { FormDestroy(); }

void TLayoutDesktop::BuildWorkArea() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("WorkSpace"));
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    FPanel8 = new QWidget(central);
    FPanel8->setObjectName(QStringLiteral("Panel8"));
    FPanel7 = new QWidget(central);
    FPanel7->setObjectName(QStringLiteral("Panel7"));
    // Panel8 is the 23-pixel corner, Panel7 the top strip and Panel5 the left strip around the
    // work area; FormCreate hides all three in visible mode.
    FPanel7->setFixedHeight(23);
    FPanel5 = new QWidget(central);
    FPanel5->setObjectName(QStringLiteral("Panel5"));
    FPanel5->setFixedWidth(23);
    FPanel8->setFixedSize(23, 23);
    FWorkArea = new TScrollBoxEx(central);
    // The page panel lives inside the scroll box's content and stays hidden until a document is
    // shown.
    FPage = new TPanelEx(FWorkArea->Content());
    FPage->hide();
    FPage->OnPaint = [this](QPainter &painter) { PaintPage(painter); };
    FWorkArea->OnPaint = [this](QPainter &painter) { PaintWatermark(painter); };
    grid->addWidget(FPanel8, 0, 0);
    grid->addWidget(FPanel7, 0, 1);
    grid->addWidget(FPanel5, 1, 0);
    grid->addWidget(FWorkArea, 1, 1);
    setCentralWidget(central);
}

void TLayoutDesktop::ConnectCommands() {
    TDesktopActions &a = *FActions;
    auto on = [this, &a](const char *stem, auto handler) {
        TCommandGuard::Connect(a.Action(QLatin1String(stem)), &QAction::triggered, this, handler);
    };
    on("New", [this] { NewClick(); });
    on("Open", [this] { OpenClick(); });
    on("Save", [this] { SaveCommand(true, true); });
    on("SaveAs", [this] { SaveCommand(false, true); });
    on("SalvarComoModelo1", [this] { SaveCommand(false, false); });
    on("Export", [this] { ExportClick(); });
    on("ConfigurarEtiqueta1", [this] { ConfigurarEtiqueta1Click(); });
    // Print and preview show a plat::Error to the user, so it does not leave the handler.
    on("Print", [this] {
        try {
            PrintDocument(false);
        } catch (const plat::Error &e) {
            plat::ui().showError(e.message());
        }
    });
    on("PrintPreview", [this] {
        try {
            PreviewDocument();
        } catch (const plat::Error &e) {
            plat::ui().showError(e.message());
        }
    });
    on("Imprimirparafax1", [this] { Imprimirparafax1Click(); });
    on("Sair1", [this] { close(); });
    // The list may have changed since the menu was last built, by this designer or another.
    connect(a.Reabrir1, &QMenu::aboutToShow, this, &TLayoutDesktop::RebuildRecentMenu);
    on("Contents", [this] { ShowHelp(THelpGuide::ContentsPage); });
    on("ProcurarAjudaSobre1", [this] { ShowHelp(THelpGuide::TopicsPage, true); });
    // Each View menu item shows or hides its toolbar; ToolbarsMenuShowing sets the checks back
    // from the bars before the menu opens.
    const std::pair<const char *, QWidget *> toolbars[] = {
        {"Padro1", a.Toolbar971}, {"Fonte3", a.Toolbar974}, {"BancodeDados2", a.Toolbar972},
        {"FerramentasdeDesenho1", a.Toolbar973}, {"TBXItem1", a.ClipartPanel}};
    for (const auto &[stem, bar] : toolbars)
        connect(a.Action(QLatin1String(stem)), &QAction::toggled, bar, &QWidget::setVisible);
    TCommandGuard::Connect(a.BarrasdeFerramenta1, &QMenu::aboutToShow, this, [this] { ToolbarsMenuShowing(); });
}

// ---- creation and destruction ----

void TLayoutDesktop::FormCreate() {
    FWatermark = QPixmap(plat::programFile(QStringLiteral("wm.png")));
    statusBar()->setAutoFillBackground(true);
    ApplyPreferences();
    FIsNew = false;
    FFileName.clear();
    // The helper panels, the menus, the toolbar state and the data menu are set up only in visible
    // mode; a hidden desktop just hides itself.
    if (FVisibleMode) {
        FPanel5->hide();
        FPanel7->hide();
        FPanel8->hide();
        UpdateCaption({});
        RebuildRecentMenu();
        RestoreToolbars();
        TCommandGuard::Run([this] { FMergeCommands->FillManageMenu(*FActions->GerenciarDados1); });
        new TContextHelp(this, [this](const QString &target, QWidget *owner) { ShowHelp(target, false, owner); });
        UpdateCommandStates();
        HidePage();
    } else {
        hide();
    }
    FActions->ComboBox1->setCurrentIndex(FActions->ComboBox1->findText(QStringLiteral("100%")));
}

void TLayoutDesktop::FormDestroy() {
    // FDestroying stops PaintPage from drawing during destruction.
    FDestroying = true;
    try {
        // A failure while saving the toolbar state is swallowed, since it must not leave the
        // destructor.
        if (FVisibleMode) SaveToolbars();
    } catch (...) {
    }
    // The command sets watch the page's events, which its destruction still sends: they go first,
    // while this window can still answer them.
    delete FUndoCommands;
    FUndoCommands = nullptr;
    delete FObjectCommands;
    FObjectCommands = nullptr;
    delete FCanvas;
    FCanvas = nullptr;
    FMergeCommands.reset();
    // The engine and the page's link to the manager go before the history and the manager they
    // use. The counters go last, after the engine that points at them.
    FPrintEngine.reset();
    if (FPage) FPage->SetManager(nullptr);
    FHistory.reset();
    FManager.reset();
    FCounters.reset();
}

void TLayoutDesktop::RestoreToolbars() {
    const QByteArray state = QSettings(QStringLiteral("Brevant"), QStringLiteral("Layout")).value(QStringLiteral("Toolbars")).toByteArray();
    // A state that does not read back leaves the default arrangement.
    if (!state.isEmpty() && !restoreState(state)) restoreState(FDefaultToolbarState);
}

void TLayoutDesktop::SaveToolbars() {
    QSettings(QStringLiteral("Brevant"), QStringLiteral("Layout")).setValue(QStringLiteral("Toolbars"), saveState());
}

void TLayoutDesktop::ToolbarsMenuShowing() {
    const TDesktopActions &a = *FActions;
    const std::pair<const char *, QWidget *> toolbars[] = {
        {"Padro1", a.Toolbar971}, {"Fonte3", a.Toolbar974}, {"BancodeDados2", a.Toolbar972},
        {"FerramentasdeDesenho1", a.Toolbar973}, {"TBXItem1", a.ClipartPanel}};
    for (const auto &[stem, bar] : toolbars) {
        QAction *item = a.Action(QLatin1String(stem));
        // Signals are blocked, so setting the check does not fire toggled and show or hide the bar
        // again.
        const QSignalBlocker quiet(item);
        item->setChecked(!bar->isHidden());
    }
}

// Copies that would hide their originals move by four arrow-key steps.
QPoint TLayoutDesktop::CopyOffset() const { return QPoint(4 * FNudgeX, 4 * FNudgeY); }

void TLayoutDesktop::ApplyPreferences() {
    // Preferences are reread on each call. They are pushed to the engine and the manager only when
    // these exist; EnsurePage gives new ones the same values.
    const TPreferences preferences = TPreferences::Read();
    FNudgeX = preferences.NudgeX();
    FNudgeY = preferences.NudgeY();
    FScaleFactor = preferences.ScaleFactor();
    FScaleUnit = preferences.ScaleUnit();
    FDefaultLinePoints = preferences.DefaultLinePoints();
    FOptimizeCopies = preferences.OptimizeCopies();
    if (FPrintEngine) FPrintEngine->SetOptimizeCopies(FOptimizeCopies);
    if (FManager) FManager->SetCopyOffset(CopyOffset());
    FPage->SetSnapSettings(TGridSettings::Read());
    FPage->Refresh();
}

// ---- busy state and deferred destruction ----

bool TLayoutDesktop::Busy() const {
    // The desktop is busy while FBusy is above zero, while the engine prints, or while any modal
    // widget is up.
    return FBusy > 0 || (FPrintEngine && FPrintEngine->Printing()) || QApplication::activeModalWidget() != nullptr;
}

void TLayoutDesktop::ReleaseWhenIdle() {
    // The window is deleted at once only when idle. Otherwise it hides, and a 20 ms timer polls
    // Busy until it turns false.
    if (!Busy()) {
        delete this;
        return;
    }
    hide();
    // A second call while waiting reuses the running timer.
    if (FReleaseTimer) return;
    FReleaseTimer = new QTimer(this);
    FReleaseTimer->setInterval(20);
    connect(FReleaseTimer, &QTimer::timeout, this, [this] {
        if (Busy()) return;
        FReleaseTimer->stop();
        // deleteLater is used because this runs inside the timer's own signal, and the timer is a
        // child of this window.
        deleteLater();
    });
    FReleaseTimer->start();
}

// ---- host callbacks ----

QString TLayoutDesktop::AskBeforeNewFile() {
    // Without a host there is no name to ask for, so the result is empty.
    if (!FEvents) return {};
    TBusyScope busy(*this);
    plat::Bstr name;
    // The host fills a string out-parameter; its text becomes the new document's data source name,
    // and it stays empty when the host gives none.
    FEvents->BeforeNewFile(name.out());
    return name.toString();
}

void TLayoutDesktop::ReportCaption(const QString &caption) {
    if (!FEvents) return;
    TBusyScope busy(*this);
    const plat::Bstr text(caption);
    FEvents->CaptionChanged(text.get());
}

void TLayoutDesktop::UpdateCaption(const QString &fileName) {
    ReportCaption(fileName.isEmpty() ? ApplicationTitle() : ApplicationTitle() + QStringLiteral("- ") + fileName);
}

// ---- page ----

void TLayoutDesktop::EnsurePage() {
    // The objects are built once and later calls return at once, so any caller may call this
    // freely.
    if (FPageReady) return;
    // The counters come first, since the resolver and the print engine are pointed at them below.
    FCounters = std::make_unique<TPrintCounters>();
    FResolver.SetCounters(FCounters.get());
    FManager = std::make_unique<TObjectManager>(FPage);
    FPage->SetManager(FManager.get());
    FHistory = std::make_unique<TDocumentHistory>(*FManager);
    FManager->SetCopyOffset(CopyOffset());
    // The manager's field lookups and field listings go through FResolver, which holds the data
    // connection and the counters.
    FManager->OnData = [this](TObjectManager &, const QString &source, const QString &field, uint8_t action,
                              QString &value, bool &found) {
        FResolver.ResolveField(source, field, DataActions(action), value, found);
    };
    FManager->OnFieldInfo = [this](TObjectManager &, const QString &source, int32_t index, QString &detail,
                                   QString &fieldName) { FResolver.ListDataField(source, index, detail, fieldName); };
    FManager->OnSelectionChange = [this](TObjectManager &, const TObjectManager::Selection &) { emit SelectionChanged(); };
    FManager->OnSelectionBounds = [this](TObjectManager &, const TObjectManager::Selection &, const QRect &bounds) {
        emit SelectionBounds(bounds);
    };
    // The page's outline follows every change of the layout.
    auto resize = std::move(FManager->Layout().OnChange);
    FManager->Layout().OnChange = [this, resize](TLayoutManager *layout) {
        if (resize) resize(layout);
        FPage->Refresh();
        FWorkArea->UpdateContentSize();
    };
    FPrintEngine = std::make_unique<TPrintEngine>(*FManager);
    FPrintEngine->SetEvents(FEvents.get());
    FPrintEngine->SetDataConnection(FDataConnection.get());
    FPrintEngine->SetCounters(FCounters.get());
    FPrintEngine->SetResolver(&FResolver);
    FPrintEngine->SetOptimizeCopies(FOptimizeCopies);
    // Documents queued in the print dialog are printed after this one.
    FPrintEngine->LoadDocument = [](TObjectManager &manager, const QString &fileName) {
        manager.LoadFromFile(fileName, false, false, false);
    };
    // The merge commands were attached in the constructor without a manager and get it now.
    FMergeCommands->SetManager(FManager.get());
    if (FVisibleMode) {
        FWorkArea->horizontalScrollBar()->setValue(0);
        FWorkArea->verticalScrollBar()->setValue(0);
        FManager->SetZoom(100);
    }
    FPageReady = true;
}

void TLayoutDesktop::ReplaceCounters(std::unique_ptr<TPrintCounters> counters) {
    // The old counters are freed here, so every holder of the pointer is updated: the resolver,
    // and the engine when it exists.
    FCounters = std::move(counters);
    FResolver.SetCounters(FCounters.get());
    if (FPrintEngine) FPrintEngine->SetCounters(FCounters.get());
}

void TLayoutDesktop::ShowPage() {
    if (!FManager) return;
    // The surface size is recomputed from the layout before showing, so the scroll area's content
    // size matches.
    FManager->UpdateSurfaceSize();
    FPage->show();
    FPage->Refresh();
    FWorkArea->UpdateContentSize();
}

void TLayoutDesktop::HidePage() { FPage->hide(); }

void TLayoutDesktop::PaintPage(QPainter &painter) {
    // The panel is first filled with the palette's dark colour, which is all that shows without a
    // document.
    painter.fillRect(FPage->rect(), FPage->palette().color(QPalette::Dark));
    // Nothing more is drawn while hidden, destroying or loading, or when there is no document.
    if (!FVisibleMode || FDestroying || FLoading || !FManager || !DocumentOpen()) return;
    const double zoom = FManager->Zoom();
    // dx and dy are one millimetre in screen pixels, scaled by the manager's zoom.
    const int dx = plat::roundInt(zoom * TScreenMetrics::PixelsPerMmX());
    const int dy = plat::roundInt(zoom * TScreenMetrics::PixelsPerMmY());
    const QRect client = FPage->rect();
    TLayoutManager &layout = FManager->Layout();
    // The shadow: the label's shape in solid black, 1 mm right of and below the label.
    painter.setBrush(Qt::black);
    painter.setPen(Qt::black);
    layout.DrawLabelShape(painter, client.adjusted(dx, dy, 0, 0), true);
    painter.setBrush(Qt::white);
    // The white label is drawn in the client rectangle shrunk by that offset, leaving the shadow
    // showing at the right and bottom; the grid uses the same rectangle.
    layout.DrawLabelShape(painter, client.adjusted(0, 0, -dx, -dy), false);
    TPageGrid::Paint(painter, client.adjusted(0, 0, -dx, -dy), FPage->SnapSettings(), zoom);
    if (!FPrintEngine) return;
    painter.setPen(Qt::blue);
    if (FPrintEngine->GuideX() > 0) {
        // Guides are in millimetres, and a value of 0 or less means no guide. They are rounded to
        // whole pixels unzoomed, then zoomed and rounded again.
        const int x = plat::roundInt(plat::roundInt(FPrintEngine->GuideX() * TScreenMetrics::PixelsPerMmX()) * zoom);
        painter.drawLine(x, 0, x, client.height());
    }
    if (FPrintEngine->GuideY() > 0) {
        const int y = plat::roundInt(plat::roundInt(FPrintEngine->GuideY() * TScreenMetrics::PixelsPerMmY()) * zoom);
        painter.drawLine(0, y, client.width(), y);
    }
}

void TLayoutDesktop::PaintWatermark(QPainter &painter) {
    if (FWatermark.isNull()) return;
    const QSize view = FWorkArea->viewport()->size();
    // The watermark sits 30 pixels in from the bottom-right corner of the viewport.
    painter.drawPixmap(view.width() - FWatermark.width() - 30, view.height() - FWatermark.height() - 30, FWatermark);
}

void TLayoutDesktop::UpdateStatusText() {
    if (!FVisibleMode) return;
    QString text;
    // Text is set only while the page is shown and a manager exists; otherwise the status text is
    // cleared.
    if (FPage->isVisibleTo(this) && FManager) {
        const TLayoutManager &layout = FManager->Layout();
        // A page of the user's own size after a stock keeps that stock's record layout: whether a
        // stock is chosen is told by the catalogue entry alone.
        const bool stock = layout.CatalogIndex() >= 0;
        const QString type = stock ? layout.CatalogName() : QStringLiteral("Documento");
        // A stock label shows the first field of its catalogue record as the model; a custom one
        // shows its size, such as "100 x 50 mm".
        const QString model = stock ? const_cast<TLayoutManager &>(layout).FieldText(0)
                                    : QStringLiteral("%1 x %2 mm").arg(layout.LabelWidth).arg(layout.LabelHeight);
        text = QStringLiteral("Tipo: ") + type + QStringLiteral("   Modelo: ") + model;
    }
    FActions->StatusText->SetFullText(text);
}

// ---- command states ----

void TLayoutDesktop::UpdateCommandStates() {
    TDesktopActions &a = *FActions;
    const bool open = DocumentOpen();
    a.ComboBox1->setEnabled(open);
    // With no document, the basic file and help commands are forced back on, whatever disabled
    // them before.
    if (!open)
        for (const char *stem : {"New", "Open", "Contents", "Sair1"}) a.Action(QLatin1String(stem))->setEnabled(true);
    a.Editar1->menuAction()->setEnabled(open);
    a.Objecto1->menuAction()->setEnabled(open);
    for (const char *stem : {"Save", "SaveAs", "SalvarComoModelo1", "IncluirCampo1", "Print", "PrintPreview",
                             "ConfigurarEtiqueta1", "Export", "Imprimirparafax1"})
        a.Action(QLatin1String(stem))->setEnabled(open);
    for (QToolBar *bar : {a.Toolbar974, a.Toolbar972, a.Toolbar973}) {
        for (QAction *item : bar->actions()) item->setEnabled(open);
    }
    // Selection-dependent buttons of the standard toolbar: enabled by what is selected.
    const size_t selected = open && FManager ? FManager->SelectionList().size() : 0;
    for (const char *stem : {"Cut", "Copy", "Alinhar1", "BringToFront", "SendToBack"})
        a.Action(QLatin1String(stem))->setEnabled(selected > 0);
    // Group and ungroup need at least two objects: one selected object enables cut and copy but
    // not these.
    for (const char *stem : {"Group", "Ungroup"}) a.Action(QLatin1String(stem))->setEnabled(selected >= 2);
    emit CommandStatesUpdated(open);
}

// ---- save query ----

bool TLayoutDesktop::QuerySaveDocument() {
    // A silent close skips every question.
    if (FSilentClose) return true;
    // A new document always asks. Yes clears the name, so SaveDocument opens the dialog unless a
    // name was proposed.
    if (FIsNew) {
        switch (plat::ui().messageBox(SaveCaption, QStringLiteral("Este novo documento não foi salvo.\rDeseja salvá-lo?"),
                                      plat::MsgIcon::Question, plat::Yes | plat::No | plat::Cancel, plat::Yes)) {
        case plat::Yes:
            FSaveDialogName.clear();
            if (!SaveDocument(true)) return false;
            UpdateCaption({});
            return true;
        case plat::No:
            return true;
        default:
            // Cancel, or any other answer, stops the close or load.
            return false;
        }
    }
    // A document with a file asks to save it under the same name. With neither a new document nor
    // a file name there is nothing to ask.
    if (!FFileName.isEmpty()) {
        switch (plat::ui().messageBox(SaveCaption, QStringLiteral("Deseja salvar as alterações do documento?"),
                                      plat::MsgIcon::Question, plat::Yes | plat::No | plat::Cancel, plat::Yes)) {
        case plat::Yes:
            FSaveDialogName = FFileName;
            return SaveDocument(true);
        case plat::No:
            return true;
        default:
            return false;
        }
    }
    return true;
}

// ---- open and load ----

bool TLayoutDesktop::OpenDocument(const QString &fileName) { return QuerySaveDocument() && LoadDocument(fileName); }

void TLayoutDesktop::LoadFailed(const QString &fileName) {
    FLoading = false;
    setEnabled(true);
    // The file that failed leaves the recent list, and the desktop returns to having no document.
    FRecentFiles->Remove(fileName);
    RebuildRecentMenu();
    FIsNew = false;
    FFileName.clear();
    UpdateCaption({});
    HidePage();
    UpdateStatusText();
    UpdateCommandStates();
    plat::ui().messageBox(QStringLiteral("Erro"), QStringLiteral("Não é possível abrir o arquivo.Este arquivo não é válido."),
                          plat::MsgIcon::Question, plat::Ok, plat::Ok);
    emit DocumentChanged();
}

bool TLayoutDesktop::LoadDocument(const QString &fileName) {
    {
        // The wait cursor and the disabled window last only for this block; the page is shown
        // after the cursor is restored.
        TWaitCursor wait;
        setEnabled(false);
        EnsurePage();
        // FLoading also serves as the success flag: an exception clears it, and PaintPage skips
        // drawing while it is set.
        FLoading = true;
        try {
            FManager->LoadFromFile(fileName, false, false, false);
        } catch (const std::exception &) {
            FLoading = false;
        }
        if (!FLoading) {
            LoadFailed(fileName);
            return false;
        }
        FDataSourceName = FManager->DataSource();
        // The source drop-down shows the document's data source, or "(nenhum)" when it has none.
        FActions->SourceDropDown->setText(FDataSourceName.isEmpty() ? QStringLiteral("(nenhum)") : FDataSourceName);
        FIsNew = false;
        FFileName = fileName;
        // Recent files, caption and command states are kept only in visible mode.
        if (FVisibleMode) {
            FRecentFiles->Add(fileName);
            RebuildRecentMenu();
            UpdateCommandStates();
            UpdateCaption(fileName);
        }
        // Each loaded document starts at 100%.
        FCanvas->Zoom100Click();
        FLoading = false;
        setEnabled(true);
    }
    ShowPage();
    UpdateStatusText();
    emit DocumentChanged();
    return true;
}

void TLayoutDesktop::OpenClick() {
    if (!QuerySaveDocument()) return;
    // When the host file system's UseStdOpen returns false, no dialog is shown and nothing is
    // loaded here.
    if (FFileSystem) {
        TBusyScope busy(*this);
        if (!FFileSystem->UseStdOpen()) return;
    }
    TOpenDocDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Abrir Documento"));
    dialog.setNameFilters({QStringLiteral("Arquivos (*.ETQ *.etq)"), QStringLiteral("Modelos (*.ETM *.etm)")});
    dialog.setDirectory(plat::programFile(QStringLiteral("Arquivos")));
    bool chosen;
    {
        TBusyScope busy(*this);
        chosen = dialog.Execute();
    }
    if (chosen) LoadDocument(dialog.FileName());
}

// ---- recent files ----

void TLayoutDesktop::RebuildRecentMenu() {
    if (!FVisibleMode) return;
    QMenu *menu = FActions->Reabrir1;
    menu->clear();
    const QStringList items = FRecentFiles->Items();
    for (int k = 0; k < items.size(); ++k) {
        // Empty entries are skipped but keep their number, so entry k is always labelled k + 1.
        if (items[k].isEmpty()) continue;
        // The path travels in the item's data: the caption's "&" is only a mnemonic marker.
        QString shown = items[k];
        // A path such as "A&B.etq" is shown as written, while the leading "&1" makes the digit the
        // mnemonic.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = menu->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(shown));
        item->setObjectName(QStringLiteral("MRUItem%1").arg(k));
        item->setData(items[k]);
        // The path is captured by value, so each handler keeps its own copy after the list
        // changes.
        TCommandGuard::Connect(item, &QAction::triggered, this, [this, path = items[k]] { OpenRecent(path); });
    }
}

void TLayoutDesktop::OpenRecent(const QString &path) {
    if (QuerySaveDocument()) LoadDocument(path);
}

// ---- save ----

bool TLayoutDesktop::RunSaveDialog(bool asDocument) {
    // Documents are saved as .ETQ in "arquivos", and models as .ETM in "modelos", under the
    // writable program folder.
    const QString extension = asDocument ? QStringLiteral("ETQ") : QStringLiteral("ETM");
    const QString filter = asDocument ? QStringLiteral("Impresso (*.ETQ *.etq)") : QStringLiteral("Modelo (*.ETM *.etm)");
    const QString folder = plat::writableProgramFile(asDocument ? QStringLiteral("arquivos") : QStringLiteral("modelos"));
    QString chosen;
    {
        TBusyScope busy(*this);
        chosen = plat::ui().saveFileName(QStringLiteral("Salvar Documento"), filter, folder);
    }
    // A cancelled dialog gives an empty name, and nothing is saved.
    if (chosen.isEmpty()) return false;
    // A name without an extension gets its kind's extension: "rotulo" becomes "rotulo.ETQ".
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + extension;
    FSaveDialogName = chosen;
    return true;
}

bool TLayoutDesktop::SaveDocument(bool asDocument) {
    // A name proposed when the document was created wins over the dialog and the current name. It
    // holds for one save only and is cleared after success.
    if (!FProposedName.isEmpty()) FSaveDialogName = FProposedName;
    // The dialog runs only when no name is known.
    if (FSaveDialogName.isEmpty() && !RunSaveDialog(asDocument)) return false;
    EnsurePage();
    try {
        FManager->SaveToFile(FSaveDialogName, false);
    } catch (const std::exception &) {
        plat::ui().showError(QStringLiteral("Não foi possível savlar o arquivo!"));
        return false;
    }
    FProposedName.clear();
    FFileName = FSaveDialogName;
    UpdateCaption(FFileName);
    return true;
}

void TLayoutDesktop::SaveCommand(bool keepName, bool asDocument) {
    // Save keeps the current file name, so a named document is saved without the dialog. Save As
    // and the model save clear the name to force the dialog.
    if (keepName)
        FSaveDialogName = FFileName;
    else
        FSaveDialogName.clear();
    // A failed or cancelled save leaves a new document new, so closing still asks about it.
    if (SaveDocument(asDocument)) FIsNew = false;
    UpdateCommandStates();
}

// ---- new documents ----

void TLayoutDesktop::ResetForNewDocument() {
    EnsurePage();
    HidePage();
    // The page is hidden and emptied, and merge mode is turned off with its button unchecked,
    // before a new document is set up.
    FManager->Clear();
    if (FManager->MergeMode()) FManager->SetMergeMode(0);
    FActions->Action(QStringLiteral("MergeSwitch"))->setChecked(false);
}

void TLayoutDesktop::BindDataSource(const QString &name) {
    FDataSourceName = name;
    if (FManager) FManager->SetDataSource(name, name.isEmpty() ? 255 : 0);
    FActions->SourceDropDown->setText(name.isEmpty() ? QStringLiteral("(nenhum)") : name);
}

bool TLayoutDesktop::FinishNewDocument(const QString &dataSource) {
    FCanvas->Zoom100Click();
    UpdateCaption({});
    // A new document with no file name makes QuerySaveDocument ask on the next close or load.
    FIsNew = true;
    FFileName.clear();
    UpdateCommandStates();
    BindDataSource(dataSource);
    ShowPage();
    UpdateStatusText();
    emit DocumentChanged();
    return true;
}

// A new document that could not be set up leaves no document at all, so no later save can write
// the emptied page over the file that was open before.
void TLayoutDesktop::EnterEmptyState() {
    if (FManager) FManager->Clear();
    FIsNew = false;
    FFileName.clear();
    FProposedName.clear();
    HidePage();
    UpdateCaption({});
    UpdateStatusText();
    UpdateCommandStates();
    emit DocumentChanged();
}

bool TLayoutDesktop::CreateNamedDocument(const QString &fileName) {
    if (!QuerySaveDocument()) return false;
    ResetForNewDocument();
    // The host is asked for its data source after the page is reset but before the layout dialog.
    const QString source = AskBeforeNewFile();
    bool configured;
    {
        TBusyScope busy(*this);
        TfrmCfgEti dialog(this);
        configured = dialog.ConfigureNew(FManager->Layout(), -1);
    }
    if (!configured) {
        EnterEmptyState();
        return false;
    }
    FinishNewDocument(source);
    // The host's name is kept, so the first save writes there without a dialog.
    FProposedName = fileName;
    return true;
}

bool TLayoutDesktop::CreateDocumentFromModel(const QString &fileName, const QString &baseFileName) {
    if (!QuerySaveDocument()) return false;
    ResetForNewDocument();
    const QString source = AskBeforeNewFile();
    // On failure LoadDocument has already told the user and emptied the desktop.
    if (!LoadDocument(baseFileName)) return false;
    FinishNewDocument(source);
    FProposedName = fileName;
    return true;
}

int TLayoutDesktop::AssistantFlags(Layouts layouts) {
    // Bit 1 is always set; items add 8 and pages add 4, so laBoth gives 13 and laItems gives 9.
    int flags = 1;
    if (layouts == laItems || layouts == laBoth) flags |= 8;
    if (layouts == laPages || layouts == laBoth) flags |= 4;
    return flags;
}

bool TLayoutDesktop::RunDocumentAssistant() {
    if (!QuerySaveDocument()) return false;
    TBusyScope busy(*this);
    TInitAssist assistant(this);
    assistant.setWindowTitle(ApplicationTitle());
    // The logo stays the host's: the wizard only shows a copy of it.
    const QPixmap *logo = plat::HandleTable::pixmapOf(FLogo);
    assistant.SetLogo(logo ? *logo : QPixmap());
    if (!assistant.Run(AssistantFlags(FLayouts))) return false;
    const QString source = AskBeforeNewFile();
    // Choice 2 loads the file chosen in the wizard. Any other choice sets up a new page: the
    // default page when no family code was chosen, else that family's dialog.
    if (assistant.FChoice == 2) {
        ResetForNewDocument();
        LoadDocument(assistant.FChosenFile);
        FinishNewDocument(source);
        return true;
    }
    ResetForNewDocument();
    bool applied;
    {
        TfrmCfgEti dialog(this);
        applied = assistant.FFamilyCode < 0 ? dialog.ApplyDefaultPage(FManager->Layout())
                                            : dialog.ConfigureNew(FManager->Layout(), assistant.FFamilyCode);
    }
    if (!applied) {
        EnterEmptyState();
        return false;
    }
    return FinishNewDocument(source);
}

bool TLayoutDesktop::RunDocumentAssistantNamed(const QString &name) {
    if (!RunDocumentAssistant()) return false;
    FProposedName = name;
    return true;
}

void TLayoutDesktop::NewClick() {
    // The host is asked once here and again inside RunDocumentAssistant. The first answer, when
    // not empty, is bound after the wizard succeeds and replaces the second.
    const QString first = AskBeforeNewFile();
    if (RunDocumentAssistant() && !first.isEmpty() && FManager) BindDataSource(first);
}

bool TLayoutDesktop::CloseDocument() {
    if (!QuerySaveDocument()) return false;
    if (FManager) FManager->Clear();
    FFileName.clear();
    FIsNew = false;
    HidePage();
    UpdateCommandStates();
    UpdateStatusText();
    emit DocumentChanged();
    return true;
}

bool TLayoutDesktop::FormCloseQuery() {
    // "Sair" already let the window go and told the host, whose own close query then comes here.
    if (FCloseAllowed) return true;
    if (FPrintEngine && FPrintEngine->Printing()) return false;  // no closing under a print run
    if (!QuerySaveDocument()) return false;
    FCloseAllowed = true;
    // The recent list gets the current file as the window closes.
    FRecentFiles->Add(FFileName);
    if (FEvents) {
        TBusyScope busy(*this);
        FEvents->Closed();
    }
    return true;
}

void TLayoutDesktop::closeEvent(QCloseEvent *event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// ---- configuration ----

void TLayoutDesktop::ConfigurarEtiqueta1Click() {
    if (!FManager) return;
    // The dialog edits a copy, and the real layout takes it over only on confirmation, so
    // cancelling leaves the document as it was.
    std::unique_ptr<TLayoutManager> copy = TLayoutManager::CreateCopy(FManager->Layout());
    bool confirmed;
    {
        TBusyScope busy(*this);
        TfrmCfgEti dialog(this);
        confirmed = dialog.Configure(*copy);
    }
    if (!confirmed) return;
    // The view is scrolled back to the top-left before the new layout is applied.
    FWorkArea->horizontalScrollBar()->setValue(0);
    FWorkArea->verticalScrollBar()->setValue(0);
    FManager->Layout().Assign(*copy);
    ShowPage();
    UpdateStatusText();
}

// ---- print, fax, export ----

void TLayoutDesktop::PrintDocument(bool silent) {
    if (!FManager) return;
    TBusyScope busy(*this);
    // The engine gets the title and file name on every run, since either can change between runs.
    FPrintEngine->SetApplicationTitle(ApplicationTitle());
    FPrintEngine->SetDocumentFileName(FFileName);
    // The result goes to ReportPrintedFile, which speaks up only when a named file was written.
    ReportPrintedFile(TInteractivePrint(*FPrintEngine, *FManager, this).Print(silent));
    // The page is repainted so it shows the engine's guide lines as they stand after the run.
    FPage->Refresh();
}

void TLayoutDesktop::PreviewDocument() {
    if (!FManager) return;
    TBusyScope busy(*this);
    FPrintEngine->SetApplicationTitle(ApplicationTitle());
    FPrintEngine->SetDocumentFileName(FFileName);
    ReportPrintedFile(TInteractivePrint(*FPrintEngine, *FManager, this).Preview());
    FPage->Refresh();
}

// A run that wrote a file the user named says where it went, and offers to open it.
void TLayoutDesktop::ReportPrintedFile(const TPrintEngine::TResult &Result) {
    if (!Result.Succeeded || Result.OutputFile.isEmpty()) return;
    const QString where = QDir::toNativeSeparators(Result.OutputFile);
    // The status message stays 60 seconds, and the question defaults to No.
    statusBar()->showMessage(QStringLiteral("PDF gravado em %1").arg(where), 60000);
    const plat::MsgButton answer = plat::ui().messageBox(
        QStringLiteral("Imprimir"), QStringLiteral("O arquivo PDF foi gravado em:\n%1\n\nDeseja abri-lo agora?").arg(where),
        plat::MsgIcon::Question, plat::Yes | plat::No, plat::No);
    if (answer == plat::Yes) QDesktopServices::openUrl(QUrl::fromLocalFile(Result.OutputFile));
}

QString TLayoutDesktop::RenderFax(int width, bool *producedPages) {
    EnsurePage();
    TBusyScope busy(*this);
    FPrintEngine->SetApplicationTitle(ApplicationTitle());
    FPrintEngine->SetDocumentFileName(FFileName);
    TPrintEngine::TResult result;
    const QString files = FPrintEngine->RenderFax(width, &result);
    // producedPages may be null. It is set true only when pages were made and a file list came
    // back.
    if (producedPages) *producedPages = result.Pages > 0 && !files.isEmpty();
    return files;
}

void TLayoutDesktop::Imprimirparafax1Click() {
    // Fax pages are rendered 800 pixels wide, and the file list goes to the host as a successful
    // export.
    const QString files = RenderFax(800);
    if (!FEvents) return;
    TBusyScope busy(*this);
    const plat::Bstr list(files);
    FEvents->AfterExport(plat::VARIANT_TRUE, 0, list.get());
}

void TLayoutDesktop::ExportDocument(const QString &fileName, ExportFormats format) {
    EnsurePage();
    ExportPage(*FManager, fileName, format);
}

void TLayoutDesktop::ExportClick() {
    QString chosen;
    {
        TBusyScope busy(*this);
        chosen = plat::ui().saveFileName(QStringLiteral("Exportar documento"),
                                         QStringLiteral("Metafile do Windows (*.WMF *.wmf);;Bitmap do Windows (*.BMP *.bmp)"),
                                         plat::programFile(QStringLiteral("arquivos")));
    }
    if (chosen.isEmpty()) return;
    // The suffix picks the format: "bmp" in any case gives a bitmap, and anything else a metafile.
    // A name without a suffix gets ".WMF".
    const QString suffix = QFileInfo(chosen).suffix().toUpper();
    if (suffix.isEmpty()) chosen += QStringLiteral(".WMF");
    try {
        ExportDocument(chosen, suffix == QStringLiteral("BMP") ? efBmp : efWmf);
    } catch (const plat::Error &e) {
        plat::ui().showError(e.message());
    }
}

// ---- help ----

void TLayoutDesktop::ShowHelp(const QString &target, bool search, QWidget *owner) {
    const QString folder = plat::programFile(QStringLiteral("ajuda"));
    // Only the file part of the target is checked for existence; the anchor is passed on to the
    // window.
    const QString file = QDir(folder).filePath(target.section(QLatin1Char('#'), 0, 0));
    if (!QFileInfo::exists(file)) {
        plat::ui().showError(QStringLiteral("Arquivo de ajuda não encontrado: ") + file);
        return;
    }
    THelpWindow *window = FHelpWindow;
    // With an owner, a new window parented to it is made and deleted on close. Otherwise one
    // shared window is made on first use and reused.
    if (owner) {
        window = new THelpWindow(folder, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else if (!window) {
        window = FHelpWindow = new THelpWindow(folder, this);
    }
    window->ShowPage(target);
    if (search) window->ShowSearch();
}

}  // namespace veltora
