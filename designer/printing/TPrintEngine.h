#pragma once
#include "designer/printing/TPrintOptions.h"
#include "designer/printing/TPrintOutput.h"
#include "designer/printing/TPrintPlan.h"
#include "platform/com/ComPtr.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class IDataConnection;
class IEventsConnection;
class IRecordCounts;
class TFieldResolver;
class TLayoutManager;
class TPrintCounters;
class TPrintProgress;

namespace plat {
class Printer;
}
namespace veltora {
class TObjectManager;
}

// Turns the open document into printed labels: copies of the document placed at the label
// positions of its stock, page after page, merged with the records of its data source and with
// the print counters, on the printer or into monochrome fax pages. Runs synchronously and needs
// no window: the designer window owns one and shows the progress; the batch tool drives it alone.
class TPrintEngine {
public:
    enum class TTarget { Printer, Fax };

    // What a run did.
    struct TResult {
        bool Started = false;    // a job or fax page series began
        bool Succeeded = false;  // finished with everything asked for printed
        bool Cancelled = false;
        int Items = 0;           // labels drawn, over every document of the run
        int Pages = 0;           // sheets (or fax pages) that received labels
        QString Message;         // the failure shown to the user, if any
        QString OutputFile;      // the file a finished run on a file printer wrote, when named
    };

    // The document, not owned. Each run works on a copy of its layout.
    explicit TPrintEngine(veltora::TObjectManager &Document);
    ~TPrintEngine();
    TPrintEngine(const TPrintEngine &) = delete;
    TPrintEngine &operator=(const TPrintEngine &) = delete;

    // Collaborators; each may be left unset.
    void SetEvents(IEventsConnection *Events);
    void SetDataConnection(IDataConnection *Connection) { FDataConnection = Connection; }
    void SetCounters(TPrintCounters *Counters) { FCounters = Counters; }
    // Answers the data requests of grid documents, like the document's own manager's.
    void SetResolver(TFieldResolver *Resolver) { FResolver = Resolver; }
    void SetProgress(TPrintProgress *Progress) { FProgress = Progress; }
    // The preference "OtimizaCopias".
    void SetOptimizeCopies(bool Value) { FOptimizeCopies = Value; }
    // The printer job's title.
    void SetApplicationTitle(const QString &Title) { FApplicationTitle = Title; }
    // The document's full path; its file name is what the progress and the host are told.
    void SetDocumentFileName(const QString &FileName) { FDocumentFileName = FileName; }
    const QString &DocumentFileName() const { return FDocumentFileName; }
    // Loads a grid document into a manager.
    std::function<void(veltora::TObjectManager &, const QString &FileName)> LoadDocument;
    // The interactive print dialog: edits the run's copy of the layout and the options, and
    // answers false when cancelled. Unset, the options given to PrintDocument are taken as confirmed.
    std::function<bool(TLayoutManager &PrintLayout, TPrintOptions &Options)> PrintDialog;

    // One print run. Silent runs print one copy of the document (or every record) at the sheet's
    // corner, without dialog; interactive runs print what Options (or the dialog) ask for.
    // Errors are shown through plat::ui(); an error in the copies of the first record leaves
    // the call after the clean-up.
    TResult PrintDocument(TTarget Target, bool Silent, const TPrintOptions &Options = {});
    // Renders the document into fax pages Width pixels wide; answers their file names, one a
    // line, each ended by CR LF. The caller owns the files.
    QString RenderFax(int Width, TResult *Result = nullptr);

    // The pages of a run with these options, its queued documents included, drawn one at a time
    // in any order, exactly as the run prints them: the preview shows them and PrintPages prints
    // some of them. Counters show the values the run would print and the stored counters do not
    // move (until PrintPages has printed them); records are reached by moving the data sources,
    // which EndPages puts back on the records they were on. False (the message shown, and in
    // PagesMessage) when the run could not begin.
    // Layout: the stock as the print dialog edited it; none takes the document's.
    bool BeginPages(const TPrintOptions &Options, TLayoutManager *Layout = nullptr);
    int PageCount() const { return FPlan ? FPlan->Pages() : 0; }
    QSize PageSizePixels() const { return QSize(PageWidthPx, PageHeightPx); }
    double PxPerMmX() const { return FPxPerMmX; }
    double PxPerMmY() const { return FPxPerMmY; }
    // Draws page Page (from 0) on Canvas in device pixels of the printer. A label that cannot be
    // drawn leaves its place empty; with Failure given, it ends the page and Failure says why.
    void DrawPage(int Page, QPainter &Canvas, QString *Failure = nullptr);
    // The label rectangles of a sheet of the stock in device pixels, used or not.
    QList<QRect> LabelRects();
    void EndPages();
    const QString &PagesMessage() const { return FResult.Message; }
    // Items and pages of the run, when known before printing (0 when not).
    int64_t PlannedItems() const { return FPlan ? FPlan->Items() : 0; }
    // Prints only the pages listed (from 0) of the run with these options, in their order. The
    // counters then stand past the furthest value printed, the values of pages left out skipped.
    TResult PrintPages(const TPrintOptions &Options, const QList<int> &Pages);

    bool Printing() const { return FRunning; }
    // A second engine on the same document with the same collaborators (no progress, no dialog):
    // it shows the pages of a run whose print dialog is still open.
    std::unique_ptr<TPrintEngine> CreateCompanion() const;
    // The blue guide lines left by a declined unprintable-area check (millimetres).
    double GuideX() const { return FGuideX; }
    double GuideY() const { return FGuideY; }

private:
    struct TPrintCallBackInfo {
        int OffsetX = 0;
        int OffsetY = 0;
        int FirstPageCount = 0;
        int PageCount = 0;
    };
    class RunScope;

    bool Setup(TTarget Target, bool Silent, TPrintOptions &Options);
    void ApplyPrinterChoice(const TPrintOptions &Options);
    int ApplyCopyOptions(const TPrintOptions &Options);
    bool PlanPages(const TPrintOptions &Options);
    struct TSourcePlace {
        std::vector<int> Copies;  // of every record from the first
        int At = -1;              // the record it stands on, from its first
        int Restore = 0;          // the record it stood on before the pages
        int Left = -1;            // the record the run leaves it on, once a document went through it
    };
    void PlanQueuedDocuments();
    const TSourcePlace *WalkSource(const QString &Source);
    plat::ComPtr<IRecordCounts> RecordCounts(const QString &Source) const;
    bool CountedCopies(const QString &Source, std::vector<int> &Copies) const;
    int KeepChosenRecords(std::vector<int> &Copies) const;
    bool SkipToFirstChosenRecord();
    bool IsLastChosenRecord(int Number) const { return FLastRecord > 0 && Number >= FLastRecord; }
    bool MoveSource(const QString &Source, int Action);
    bool JumpToRecord(const QString &Source, int Record);
    void MoveToRecord(const QString &Source, int Record);
    void ShowDocument(int Document);
    void DrawItem(QPainter &Canvas, const QRect &R);
    bool SetupSilent();
    bool SetupPrint(TPrintOptions &Options);
    bool SetupFax();
    void ShowProgress();
    bool PrinterMetrics();
    void UseRollPaper(plat::Printer &Printer);
    void WholePageAdjustment();
    bool BeginPrinterJob(int Copies);
    bool UnprintableAreaCheck();
    int CountPositions(const QList<quint32> &Selection);
    void ReportPlannedTotals();
    bool PageLoop();  // false when the run failed and was aborted
    void PrintItem(const QRect &R, bool &Abort);
    void Advance(bool &Abort);
    void NextGridDocument(bool &Abort);
    void CreateGridManager();
    void LoadGridDocument(const TGridEntry &Entry);
    int GridItems(const TGridEntry &Entry) const;
    int RecordCopies();
    bool HasDataSource(const veltora::TObjectManager &Manager) const;
    bool HasCounters() const;
    void SetStatus(const QString &Text);
    void Fail(const QString &Message);
    void EndPrintRun();

    veltora::TObjectManager &FDocument;
    IEventsConnection *FEvents = nullptr;
    IDataConnection *FDataConnection = nullptr;
    TPrintCounters *FCounters = nullptr;
    TFieldResolver *FResolver = nullptr;
    TPrintProgress *FProgress = nullptr;
    bool FOptimizeCopies = false;
    QString FApplicationTitle;
    QString FDocumentFileName;

    // Run state, reset by each run.
    TPrintOutput FOutput;
    TPrintCallBackInfo Info;
    std::unique_ptr<TLayoutManager> PrintLayout;
    std::unique_ptr<veltora::TObjectManager> FGridManager;
    veltora::TObjectManager *FPrintManager = nullptr;
    TResult FResult;
    bool FRunning = false;
    bool FUpdating = false;
    bool FProgressShown = false;
    bool FMergeTouched = false;  // the document's merge mode was changed by the run
    bool SavedMergeMode = false;
    bool FOutputFileSet = false;
    QString FSavedOutputFile;
    bool FPageHasItem = false;
    bool IgnoreMargins = false;
    int PageWidthPx = 0;
    int PageHeightPx = 0;
    double HorzSizeMm = 0;
    double VertSizeMm = 0;
    double FPxPerMmX = 0;
    double FPxPerMmY = 0;
    QRect PageRegion;
    TPrintMode FPrintMode = TPrintMode::Items;
    int FItemsToPrint = 1;
    int FPrintTotal = 0;
    QString FPrintDocName;
    QList<quint32> FSelection;
    int FFirstRecord = 1;  // the chosen records, from 1; FLastRecord 0 = to the source's last
    int FLastRecord = 0;
    int FRecordNumber = 1;  // the record of the document's source being printed, from 1
    bool FSelectionFirstOnly = false;
    QList<TGridEntry> FGridFiles;
    int FGridIndex = 0;  // the next entry of FGridFiles
    bool FPrintDone = false;
    QString FItemError;
    QSize FFaxSize;
    double FGuideX = 0;
    double FGuideY = 0;

    // Pages drawn one at a time (BeginPages to EndPages).
    std::unique_ptr<TPrintPlan> FPlan;
    bool FPagesOpen = false;
    QHash<QString, TSourcePlace> FSources;  // by source name: those the pages move
    int FShownDocument = 0;                 // the document of the run drawn last
};
