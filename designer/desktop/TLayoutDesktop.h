#pragma once
#include "designer/automation/Enumerations.h"
#include "designer/printing/TFieldResolver.h"
#include "platform/com/ComPtr.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>

class IDataConnection;
class IEventsConnection;
class IFileSystemConnection;
class QTimer;
class TMergeCommands;
class TPrintCounters;
class TPrintEngine;

namespace veltora {

class TCanvasCommands;
class TObjectCommands;
class TDesktopActions;
class THelpWindow;
class TObjectManager;
class TPanelEx;
class TRecentFiles;
class TScrollBoxEx;

// The designer window: the page being edited inside its work area, the menus, toolbars and status
// bar, and the life of the document (new, open, save, close, export, fax). It owns the document's
// object manager, its counters and its print engine. Created inside the host's widget (visible
// mode), or unparented and hidden when there is none (headless: no rulers, status texts, recent
// files menu, toolbar positions or caption).
class TLayoutDesktop : public QMainWindow {
    Q_OBJECT
public:
    // The callbacks are held (one reference each) before the window is built, so its creation
    // already reports to them. Any of them may be null.
    static TLayoutDesktop *CreateForHost(QWidget *parentWindow, IEventsConnection *events, IDataConnection *dataSource,
                                         IFileSystemConnection *fileSystem);
    ~TLayoutDesktop() override;

    // The title of the designer's application: the caption's first part and the wizard's caption.
    static QString ApplicationTitle();
    static void SetApplicationTitle(const QString &title);

    // ---- document lifecycle ----
    bool QuerySaveDocument();  // true when the current document may be discarded
    bool OpenDocument(const QString &fileName);
    bool LoadDocument(const QString &fileName);
    bool SaveDocument(bool asDocument);
    bool CreateNamedDocument(const QString &fileName);
    bool CreateDocumentFromModel(const QString &fileName, const QString &baseFileName);
    bool RunDocumentAssistant();
    bool RunDocumentAssistantNamed(const QString &name);
    bool CloseDocument();
    bool FormCloseQuery();  // the save query; on success records the file and tells the host
    void EnsurePage();
    void UpdateCaption(const QString &fileName);
    // Enables the commands by the document's presence; CommandStatesUpdated lets other parts add theirs.
    void UpdateCommandStates();
    // Renders fax pages Width pixels wide; answers their names, each line ended by CR LF.
    QString RenderFax(int width, bool *producedPages = nullptr);
    void PrintDocument(bool silent);
    // Writes the page as a metafile or a bitmap at screen resolution; throws plat::Error.
    void ExportDocument(const QString &fileName, ExportFormats format);
    // Reads the preferences from "zozedure.ini".
    void ApplyPreferences();

    // ---- state ----
    bool DocumentOpen() const { return FIsNew || !FFileName.isEmpty(); }
    bool VisibleMode() const { return FVisibleMode; }
    bool IsNew() const { return FIsNew; }
    const QString &FileName() const { return FFileName; }
    const QString &ProposedName() const { return FProposedName; }
    const QString &DataSourceName() const { return FDataSourceName; }
    // Binds the document to a host source (empty: none) and shows it on the merge toolbar.
    void BindDataSource(const QString &name);
    bool Loading() const { return FLoading; }

    // Host choices.
    bool SilentClose() const { return FSilentClose; }
    void SetSilentClose(bool value) { FSilentClose = value; }
    int32_t Logo() const { return FLogo; }  // an id of the handle table; 0 none
    void SetLogo(int32_t logo) { FLogo = logo; }
    Layouts LayoutChoice() const { return FLayouts; }
    void SetLayoutChoice(Layouts value) { FLayouts = value; }
    // The wizard's option bits for the host's layout choice.
    static int AssistantFlags(Layouts layouts);

    // ---- for the other parts of the window ----
    TDesktopActions &Actions() const { return *FActions; }
    TCanvasCommands &Canvas() const { return *FCanvas; }
    TObjectManager *Manager() const { return FManager.get(); }
    TPanelEx *Page() const { return FPage; }
    TScrollBoxEx *WorkArea() const { return FWorkArea; }
    QWidget *HorzRulerPanel() const { return FPanel7; }
    QWidget *VertRulerPanel() const { return FPanel5; }
    QWidget *RulerCorner() const { return FPanel8; }
    TPrintCounters *Counters() const { return FCounters.get(); }
    void ReplaceCounters(std::unique_ptr<TPrintCounters> counters);
    TFieldResolver &Resolver() { return FResolver; }
    TPrintEngine *PrintEngine() const { return FPrintEngine.get(); }
    TMergeCommands *MergeCommands() const { return FMergeCommands.get(); }
    IEventsConnection *Events() const { return FEvents.get(); }
    IDataConnection *DataConnection() const { return FDataConnection.get(); }
    IFileSystemConnection *FileSystem() const { return FFileSystem.get(); }
    TRecentFiles &RecentFiles() const { return *FRecentFiles; }
    void RebuildRecentMenu();
    void UpdateStatusText();
    // Shows the page and renders it again.
    void ShowPage();
    void HidePage();

    // Preferences the window applies.
    int FNudgeX = 50;
    int FNudgeY = 50;
    float FScaleFactor = 0.5f;
    QString FScaleUnit = QStringLiteral("Metro");
    int FDefaultLinePoints = 9;
    bool FOptimizeCopies = false;

    // While a modal dialog, a print run or a call into the host is under way, the window must not
    // be destroyed under its own feet: ReleaseWhenIdle then hides it and deletes it once idle.
    class TBusyScope {
    public:
        explicit TBusyScope(TLayoutDesktop &desktop) : FDesktop(desktop) { ++FDesktop.FBusy; }
        ~TBusyScope() { --FDesktop.FBusy; }
        TBusyScope(const TBusyScope &) = delete;
        TBusyScope &operator=(const TBusyScope &) = delete;

    private:
        TLayoutDesktop &FDesktop;
    };
    bool Busy() const;
    void ReleaseWhenIdle();

signals:
    // After the base command states were set; handlers add the states of their own commands.
    void CommandStatesUpdated(bool documentOpen);
    // The document's selection changed, or one of its objects moved or was sized (1/100 mm).
    void SelectionChanged();
    void SelectionBounds(const QRect &bounds);
    // A document was started, loaded or closed.
    void DocumentChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TLayoutDesktop(QWidget *parentWindow, IEventsConnection *events, IDataConnection *dataSource,
                   IFileSystemConnection *fileSystem);
    void FormCreate();
    void FormDestroy();
    void BuildWorkArea();
    void ConnectCommands();
    void PaintPage(QPainter &painter);
    void PaintWatermark(QPainter &painter);
    void ApplyZoom100();
    void ResetForNewDocument();
    bool FinishNewDocument(const QString &dataSource);
    void EnterEmptyState();
    void LoadFailed(const QString &fileName);
    bool RunSaveDialog(bool asDocument);
    void OpenRecent(const QString &path);
    void SaveCommand(bool keepName, bool asDocument);
    void ExportClick();
    void ConfigurarEtiqueta1Click();
    void Imprimirparafax1Click();
    void NewClick();
    void OpenClick();
    // Shows the guide's page target ("page.html#anchor") in the help window, on its search field
    // when search is set; with an owner (a modal dialog) in a window of that owner's own.
    void ShowHelp(const QString &target, bool search = false, QWidget *owner = nullptr);
    void RestoreToolbars();
    void SaveToolbars();
    void ToolbarsMenuShowing();
    // Host callbacks, each inside a busy scope.
    QString AskBeforeNewFile();
    void ReportCaption(const QString &caption);

    plat::ComPtr<IEventsConnection> FEvents;
    plat::ComPtr<IDataConnection> FDataConnection;
    plat::ComPtr<IFileSystemConnection> FFileSystem;
    bool FVisibleMode;

    std::unique_ptr<TDesktopActions> FActions;
    TCanvasCommands *FCanvas = nullptr;  // a child of the window
    TObjectCommands *FObjectCommands = nullptr;  // a child of the window
    std::unique_ptr<TRecentFiles> FRecentFiles;
    TScrollBoxEx *FWorkArea = nullptr;
    TPanelEx *FPage = nullptr;
    QWidget *FPanel5 = nullptr;
    QWidget *FPanel7 = nullptr;
    QWidget *FPanel8 = nullptr;
    QPixmap FWatermark;
    QByteArray FDefaultToolbarState;

    std::unique_ptr<TPrintCounters> FCounters;
    TFieldResolver FResolver;
    std::unique_ptr<TObjectManager> FManager;
    std::unique_ptr<TPrintEngine> FPrintEngine;
    std::unique_ptr<TMergeCommands> FMergeCommands;
    bool FPageReady = false;
    QString FFileName;
    bool FIsNew = false;
    QString FProposedName;
    QString FSaveDialogName;  // the save dialog's file name: used without asking when set
    QString FDataSourceName;
    bool FLoading = false;
    bool FDestroying = false;
    int32_t FLogo = 0;
    Layouts FLayouts = laPages;
    bool FSilentClose = false;
    bool FCloseAllowed = false;  // the close query answered true once: the window is on its way out

    QPointer<THelpWindow> FHelpWindow;
    int FBusy = 0;
    QTimer *FReleaseTimer = nullptr;
};

}  // namespace veltora
