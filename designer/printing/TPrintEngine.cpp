#include "designer/printing/TPrintEngine.h"

#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "designer/automation/IRecordCounts.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/ContinuousPaper.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintProgress.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/printer/Printer.h"

#include <QFileInfo>
#include <QPainter>
#include <limits>

using veltora::TObjectManager;

namespace {
const QString kJobNotStarted =
    QStringLiteral("A Impressão não foi iniciada com sucesso, verifique a configuração de sua impressora");
const QString kNoRecord = QStringLiteral("Não existe nenhum registro a ser impresso");
const QString kNoPositions = QStringLiteral("A página selecionada não tem medidas válidas para o documento selecionado.");
const QString kNoDiskSpace = QStringLiteral("Não existe espaço suficiente no disco para a impressão");
const QString kFinishFailed = QStringLiteral("Não foi possível executar a impressão");
const QString kUnprintable =
    QStringLiteral("Devido a área não imprimível da impressora, os items próximos as margens podem não ser "
                   "impressos corretamente.\nSe preferir use a linha azul para guiá-lo no ajuste.\n\n"
                   "Deseja imprimir assim mesmo?");
const QString kCancelQuestion = QStringLiteral("Você gostaria realmente de cancelar a impressão?");

QString messageOf(const std::exception &e) {
    if (const auto *error = dynamic_cast<const plat::Error *>(&e)) return error->message();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

// Whatever way a run leaves PrintDocument, its clean-up runs once.
class TPrintEngine::RunScope {
public:
    explicit RunScope(TPrintEngine &engine) : FEngine(engine) { FEngine.FRunning = true; }
    ~RunScope() {
        try {
            FEngine.EndPrintRun();
        } catch (...) {
            // The clean-up's own failures (the host's AfterPrint, a record move) must not hide
            // what ended the run.
        }
        FEngine.FRunning = false;
    }

private:
    TPrintEngine &FEngine;
};

TPrintEngine::TPrintEngine(TObjectManager &Document) : FDocument(Document) {}

TPrintEngine::~TPrintEngine() = default;

void TPrintEngine::SetEvents(IEventsConnection *Events) {
    FEvents = Events;
    FOutput.SetEvents(Events);
}

bool TPrintEngine::HasDataSource(const TObjectManager &Manager) const { return Manager.DataSourceKind() != 255; }

bool TPrintEngine::HasCounters() const { return FCounters && FCounters->Count() > 0; }

void TPrintEngine::SetStatus(const QString &Text) {
    if (FProgress) FProgress->SetStatus(Text);
}

void TPrintEngine::Fail(const QString &Message) {
    FResult.Message = Message;
    plat::ui().showError(Message);
}

// ---- the run ----

TPrintEngine::TResult TPrintEngine::PrintDocument(TTarget Target, bool Silent, const TPrintOptions &Options) {
    if (FRunning) throw plat::Error(QStringLiteral("Impressão em andamento"));
    FResult = {};
    TPrintOptions options = Options;
    // The run works on a copy: the dialog and the page adjustments never change the document's layout.
    PrintLayout = TLayoutManager::CreateCopy(FDocument.Layout());
    const RunScope scope(*this);
    if (!Setup(Target, Silent, options)) return FResult;
    FResult.Started = true;
    SetStatus(QStringLiteral("Configurando impressão..."));
    FGridIndex = 0;
    FOutput.FItemsPrinted = 0;
    FOutput.FPageItems = 0;
    FPrintDone = false;

    CreateGridManager();
    FPrintManager = &FDocument;
    if (FCounters) FCounters->ResetTaken();

    FMergeTouched = true;
    if (!HasDataSource(FDocument)) {
        FDocument.ResetCaches();
        // Counter placeholders print as values only in merge mode.
        if (HasCounters()) FDocument.SetMergeMode(1);
        SavedMergeMode = false;
        FPrintTotal = FItemsToPrint;
    } else {
        SavedMergeMode = FDocument.MergeMode() != 0;
        // Off and on again makes every merged object fetch its data anew. The first record is
        // reached in between, so the counters are taken once for it, not once more before it.
        FDocument.SetMergeMode(0);
        FPrintTotal = 0;
        if (FPrintMode != TPrintMode::CurrentItem && !(FDocument.DataFirst() && SkipToFirstChosenRecord())) {
            Fail(kNoRecord);
            return FResult;
        }
        FDocument.SetMergeMode(1);
    }
    FOutput.FHasDataSource = HasDataSource(FDocument);

    FPrintDocName = QFileInfo(FDocumentFileName).fileName();
    FSelection.clear();
    FGridFiles.clear();
    const bool dialogRun = Target == TTarget::Printer && !Silent;
    if (dialogRun) {
        FSelection = options.Selection;
        FGridFiles = options.Grid;
    }
    Info.PageCount = CountPositions({});
    Info.FirstPageCount = FSelection.isEmpty() ? Info.PageCount : CountPositions(FSelection);
    FOutput.PageCount = Info.PageCount;
    // A selection kept for every page that names no position of the stock would print nothing, ever.
    if (Info.PageCount == 0 || (Info.FirstPageCount == 0 && !FSelectionFirstOnly)) {
        FOutput.AbortPrint();
        Fail(kNoPositions);
        return FResult;
    }

    if (dialogRun && !UnprintableAreaCheck()) return FResult;
    if (FProgress) FProgress->Show();
    FGuideX = 0;
    FGuideY = 0;

    if (FPrintMode == TPrintMode::Pages) {
        FItemsToPrint = (FItemsToPrint - 1) * Info.PageCount + Info.FirstPageCount;
        FPrintTotal = FItemsToPrint;
    }
    SetStatus(QStringLiteral("Iniciando impressão dos items..."));
    ReportPlannedTotals();
    if (HasDataSource(*FPrintManager)) {
        FOutput.FRecordCopies = RecordCopies();
        FOutput.FRecordCopiesDone = 0;
    }

    if (!PageLoop()) return FResult;

    if (FProgress && FProgress->CancelRequested()) {
        FResult.Cancelled = true;
        return FResult;
    }
    SetStatus(QStringLiteral("Finalizando impressão..."));
    try {
        FOutput.FinishPrint();
        FResult.Succeeded = true;
        if (FOutputFileSet) FResult.OutputFile = options.OutputFile;
    } catch (const std::exception &) {
        Fail(kFinishFailed);
    }
    return FResult;
}

QString TPrintEngine::RenderFax(int Width, TResult *Result) {
    TResult result;
    const TLayoutManager &layout = FDocument.Layout();
    if (Width > 0 && layout.PageWidth > 0) {
        FFaxSize = QSize(Width, std::max(1, plat::roundInt(layout.PageHeight / layout.PageWidth * Width)));
        result = PrintDocument(TTarget::Fax, false);
    }
    if (Result) *Result = result;
    return FOutput.TakeFaxFiles();
}

// ---- setups ----

bool TPrintEngine::Setup(TTarget Target, bool Silent, TPrintOptions &Options) {
    FOutput.FTarget = Target == TTarget::Printer ? TPrintOutput::Target::Printer : TPrintOutput::Target::Fax;
    FOutput.Started = false;
    FOutput.FJobHasContent = false;
    FOutput.FCopiesActive = false;
    FOutput.FOptimizeCopies = FOptimizeCopies;
    FOutput.FHasDataSource = HasDataSource(FDocument);
    FOutput.FItemsPrinted = 0;
    FOutput.FPageItems = 0;
    FOutput.FRecordCopies = 0;
    FOutput.FRecordCopiesDone = 0;
    FOutput.PageCount = 0;
    FOutput.PageIndex = 1;
    FOutput.FileName.clear();
    Info = {};
    FMergeTouched = false;
    FFirstRecord = 1;
    FLastRecord = 0;
    if (Target == TTarget::Fax) return SetupFax();
    return Silent ? SetupSilent() : SetupPrint(Options);
}

void TPrintEngine::ShowProgress() {
    if (!FProgress) return;
    FProgress->SetCancelRequested(false);
    FProgress->Show();
    FProgressShown = true;
}

bool TPrintEngine::SetupSilent() {
    if (FEvents) FEvents->BeforePrint();
    ShowProgress();
    FItemsToPrint = 1;
    FSelectionFirstOnly = false;
    FPrintMode = TPrintMode::Items;
    // The stock's left and top margins are not applied: the first label sits at the sheet's corner.
    IgnoreMargins = true;
    if (!PrinterMetrics()) return false;
    WholePageAdjustment();
    PrintLayout->ForceItems = 0;
    if (!BeginPrinterJob(0)) return false;
    PageRegion = QRect(0, 0, PageWidthPx, PageHeightPx);
    return true;
}

bool TPrintEngine::SetupPrint(TPrintOptions &Options) {
    if (PrintDialog && !PrintDialog(*PrintLayout, Options)) return false;
    ApplyPrinterChoice(Options);
    plat::Printer &printer = plat::printer();
    if (!Options.OutputFile.isEmpty()) {
        FSavedOutputFile = printer.outputFile();
        FOutputFileSet = true;
        printer.setOutputFile(Options.OutputFile);
    }
    if (FEvents) FEvents->BeforePrint();
    ShowProgress();
    try {
        printer.feedPaper(Options.TopAdjust * 10);
    } catch (const std::exception &) {
        Fail(kJobNotStarted);
        return false;
    }
    const int copies = ApplyCopyOptions(Options);
    if (!PrinterMetrics()) return false;
    WholePageAdjustment();
    PrintLayout->ForceItems = Options.ForceItems;
    if (!BeginPrinterJob(copies)) return false;
    PageRegion = QRect(0, 0, PageWidthPx, PageHeightPx - plat::roundInt(Options.BottomMargin * FPxPerMmY));
    return true;
}

void TPrintEngine::ApplyPrinterChoice(const TPrintOptions &Options) {
    plat::Printer &printer = plat::printer();
    if (Options.PrinterIndex) printer.setPrinterIndex(*Options.PrinterIndex);
    if (Options.PaperMm) {
        plat::PrinterSettings settings = printer.settings();
        settings.paperCode = plat::kPaperUser;
        settings.paperWidth = plat::roundInt(Options.PaperMm->width() * 10);
        settings.paperHeight = plat::roundInt(Options.PaperMm->height() * 10);
        settings.orientation = 1;
        printer.setSettings(settings);
    }
}

// The dialog's counts become the run's; answers the printer's copy count.
int TPrintEngine::ApplyCopyOptions(const TPrintOptions &Options) {
    FItemsToPrint = Options.Copies > 0 ? Options.Copies : 1;
    FSelectionFirstOnly = Options.SelectionFirstOnly;
    FPrintMode = Options.Mode;
    FFirstRecord = std::max(1, Options.FirstRecord);
    FLastRecord = Options.LastRecord > 0 ? std::max(Options.LastRecord, FFirstRecord) : 0;
    IgnoreMargins = false;
    int copies = 1;
    // The printer repeats the single item (or page) printed of a document without data.
    if (FOptimizeCopies && !HasDataSource(FDocument)) {
        copies = FItemsToPrint;
        FItemsToPrint = 1;
    }
    return copies;
}

bool TPrintEngine::BeginPrinterJob(int Copies) {
    try {
        plat::Printer &printer = plat::printer();
        printer.setTitle(FApplicationTitle);
        if (Copies > 0) printer.setCopies(Copies);
        FOutput.StartPrintJob();
        QPainter &canvas = FOutput.Canvas();
        canvas.setBackgroundMode(Qt::TransparentMode);
        canvas.drawText(0, 0, QStringLiteral(" "));
    } catch (const std::exception &) {
        Fail(kJobNotStarted);
        return false;
    }
    FOutput.Started = true;
    if (!FUpdating) FDocument.BeginUpdate();
    FUpdating = true;
    return true;
}

bool TPrintEngine::SetupFax() {
    ShowProgress();
    FItemsToPrint = 1;
    FSelectionFirstOnly = false;
    FPrintMode = TPrintMode::Items;
    IgnoreMargins = true;
    PageWidthPx = FFaxSize.width();
    PageHeightPx = FFaxSize.height();
    HorzSizeMm = plat::roundInt(PrintLayout->PageWidth);
    VertSizeMm = plat::roundInt(PrintLayout->PageHeight);
    FPxPerMmX = HorzSizeMm > 0 ? PageWidthPx / HorzSizeMm : 0;
    FPxPerMmY = VertSizeMm > 0 ? PageHeightPx / VertSizeMm : 0;
    // A label wider than the rounded-down page still gets its column; the scales stay as computed.
    if (HorzSizeMm < PrintLayout->LabelWidth) HorzSizeMm += 1;
    if (VertSizeMm < PrintLayout->LabelHeight) VertSizeMm += 1;
    Info.OffsetX = 0;
    Info.OffsetY = 0;
    FOutput.BeginFax(FFaxSize);
    PrintLayout->ForceItems = 0;
    PageRegion = QRect(0, 0, PageWidthPx, PageHeightPx);
    FOutput.Started = true;
    FDocument.BeginUpdate();
    FUpdating = true;
    return true;
}

bool TPrintEngine::PrinterMetrics() {
    plat::Printer &printer = plat::printer();
    plat::PrinterResolution resolution;
    try {
        if (PrintLayout->IsRoll()) UseRollPaper(printer);
        PageWidthPx = printer.pageWidth();
        PageHeightPx = printer.pageHeight();
        resolution = printer.resolution();
    } catch (const std::exception &) {
        // No printer to ask: the job could not begin either.
        Fail(kJobNotStarted);
        return false;
    }
    FPxPerMmX = resolution.x / 25.4;
    FPxPerMmY = resolution.y / 25.4;
    // The printable area in millimetres; jobs print the whole sheet, so there is no offset.
    HorzSizeMm = PageWidthPx / FPxPerMmX;
    VertSizeMm = PageHeightPx / FPxPerMmY;
    Info.OffsetX = 0;
    Info.OffsetY = 0;
    return true;
}

// A roll of labels prints each label on a page of the label's size, whatever paper the run chose.
void TPrintEngine::UseRollPaper(plat::Printer &Printer) {
    plat::PrinterSettings settings = Printer.settings();
    ChooseRollPaper(*PrintLayout, Printer.capabilities().papers, settings);
    Printer.setSettings(settings);
    const QSize paper = ContinuousPaperSize(*PrintLayout);
    PrintLayout->PageWidth = paper.width() / 10.0;
    PrintLayout->PageHeight = paper.height() / 10.0;
}

void TPrintEngine::WholePageAdjustment() {
    if (PrintLayout->PageKind != 1 && PrintLayout->PageKind != 2) return;
    const double W = PageWidthPx / FPxPerMmX;
    const double H = PageHeightPx / FPxPerMmY;
    PrintLayout->PageWidth = plat::roundInt(W) + 1;
    PrintLayout->PageHeight = plat::roundInt(H) + 1;
    PrintLayout->MarginLeft = Info.OffsetX / FPxPerMmX;
    PrintLayout->MarginTop = Info.OffsetY / FPxPerMmY;
    if (PrintLayout->PageKind == 1) {
        PrintLayout->LabelWidth = W - PrintLayout->MarginLeft;
        PrintLayout->LabelHeight = H - PrintLayout->MarginTop;
    }
}

// ---- counting and checks ----

int TPrintEngine::CountPositions(const QList<quint32> &Selection) {
    int counter = 0;
    PrintLayout->ForEachPosition(PageWidthPx, PageHeightPx, HorzSizeMm, VertSizeMm, IgnoreMargins, Selection,
                                 [&counter](QPoint, const QRect &, bool &) { ++counter; });
    return counter;
}

bool TPrintEngine::UnprintableAreaCheck() {
    const TLayoutManager &layout = *PrintLayout;
    // A roll's page is its label: where the page falls short of it, by a hair, it is the driver's
    // rounding of the roll's size or the page's whole pixels, not a band the printer cannot reach.
    if (layout.IsRoll()) return true;
    // How far the printer's unprintable left band reaches into the first column.
    FGuideX = Info.OffsetX / FPxPerMmX - layout.MarginLeft;
    const int rows = Info.PageCount / std::max(1, layout.Columns);
    const double bottom = (layout.LabelHeight + layout.RowGap) * rows - layout.RowGap + layout.MarginTop;
    // The height of the last row's labels that still lies inside the printable area.
    FGuideY = layout.LabelHeight - (bottom - (VertSizeMm + Info.OffsetY / FPxPerMmY));
    if (FGuideX < 0 || FGuideY < 0) return true;
    if (FDocument.FitsIn(FGuideX, 0, layout.LabelWidth - FGuideX, FGuideY)) return true;
    const plat::MsgButton answer = plat::ui().messageBox(QStringLiteral("Erro"), kUnprintable, plat::MsgIcon::Information,
                                                         plat::Yes | plat::No, plat::Yes);
    // Declined: the guides stay set, so the designer shows where the objects should go.
    return answer == plat::Yes;
}

// The labels and sheets of a run of one document, for the progress: a source's records are told
// by the connection at once where it can, else counted by walking them (past the resolver, so no
// counter moves) and the source is put back on its first record, where the run starts.
// Documents queued after it are not known beforehand.
void TPrintEngine::ReportPlannedTotals() {
    if (!FProgress || !FProgress->ShowsTotals() || !FGridFiles.isEmpty()) return;
    TPrintPlan plan(Info.FirstPageCount, Info.PageCount, FSelectionFirstOnly);
    if (!HasDataSource(FDocument) || FPrintMode == TPrintMode::CurrentItem) {
        plan.SetItems(FItemsToPrint);
    } else {
        // A copies value or a source that fails here would fail the run too: it leaves now.
        std::vector<int> copies;
        const QString source = FDocument.DataSource();
        if (CountedCopies(source, copies)) {
            if (KeepChosenRecords(copies) < 0) return;
        } else {
            do {
                copies.push_back(RecordCopies());
            } while (!IsLastChosenRecord(FRecordNumber + int(copies.size()) - 1) && MoveSource(source, daNext));
            if (!MoveSource(source, daFirst) || !SkipToFirstChosenRecord()) return;
        }
        plan.SetRecordCopies(copies);
    }
    if (plan.Items() > 0 && plan.Items() <= std::numeric_limits<int>::max())
        FProgress->SetPlannedTotals(int(plan.Items()), plan.Pages());
}

// ---- the page loop ----

bool TPrintEngine::PageLoop() {
    while (!FPrintDone) {
        FItemError.clear();
        FPageHasItem = false;
        PrintLayout->ForEachPosition(PageWidthPx, PageHeightPx, HorzSizeMm, VertSizeMm, IgnoreMargins, FSelection,
                                     [this](QPoint, const QRect &rect, bool &abort) {
                                         try {
                                             PrintItem(rect, abort);
                                         } catch (const std::exception &e) {
                                             FItemError = messageOf(e);
                                             abort = true;
                                         }
                                     });
        if (FSelectionFirstOnly) FSelection.clear();
        if (FPageHasItem) ++FResult.Pages;
        if (!FItemError.isEmpty()) {
            // A label that could not be printed (its data, its source, its drawing) leaves the
            // run short of what it planned: the run failed and what it drew is discarded.
            FOutput.AbortPrint();
            Fail(FItemError);
            return false;
        }
        if (!FPrintDone && FOutput.FJobHasContent) {
            try {
                FOutput.NewPrintPage();
            } catch (const std::exception &) {
                // The pages already written are incomplete: the run failed.
                FOutput.AbortPrint();
                Fail(kNoDiskSpace);
                return false;
            }
        }
        FOutput.FPageItems = 0;
    }
    return true;
}

void TPrintEngine::PrintItem(const QRect &R, bool &Abort) {
    SetStatus(QStringLiteral("Imprimindo Item..."));
    FOutput.CopiesStart();
    if (FOutput.FPageItems >= Info.PageCount) return;
    DrawItem(FOutput.Canvas(), R);
    FOutput.FJobHasContent = true;
    FPageHasItem = true;
    ++FResult.Items;
    FOutput.CopiesPageEnd();

    if (FProgress) FProgress->ShowItem(FPrintDocName, FOutput.FItemsPrinted, FOutput.PageIndex, FPrintTotal);
    if (FEvents) {
        const plat::Bstr document(FPrintDocName), destiny(FOutput.FileName);
        FEvents->PrintingItem(document.get(), FOutput.FItemsPrinted, FOutput.PageIndex, FPrintTotal, destiny.get());
    }
    if (FProgress && FProgress->CancelRequested()) {
        const plat::MsgButton answer = plat::ui().messageBox(QStringLiteral("Cancelar Impressão"), kCancelQuestion,
                                                             plat::MsgIcon::Question, plat::Yes | plat::No, plat::No);
        if (answer == plat::Yes) {
            Abort = true;
            FPrintDone = true;
            return;
        }
        FProgress->SetCancelRequested(false);
    }
    ++FOutput.FItemsPrinted;
    ++FOutput.FPageItems;
    Advance(Abort);
}

// The one drawing of a label, for runs and for pages drawn alone.
void TPrintEngine::DrawItem(QPainter &Canvas, const QRect &R) {
    // Every item lands 0.6 mm right of and below its computed place.
    const int dx = Info.OffsetX - plat::roundInt(0.6 * FPxPerMmX);
    const int dy = Info.OffsetY - plat::roundInt(0.6 * FPxPerMmY);
    Canvas.setClipRect(PageRegion);
    FPrintManager->DrawAll(Canvas, R.left() - dx, R.top() - dy, FPxPerMmX, FPxPerMmY);
}

void TPrintEngine::Advance(bool &Abort) {
    if (!HasDataSource(*FPrintManager) || FPrintMode == TPrintMode::CurrentItem) {
        if (FOutput.FItemsPrinted == FItemsToPrint) {
            NextGridDocument(Abort);
        } else if (HasCounters()) {
            // Counters move on for every item.
            FCounters->ResetTaken();
            FPrintManager->RefreshAll();
        }
        return;
    }
    // Counters move on only with the record (the resolver lets them on every record move), so
    // every copy of one record carries the same values.
    ++FOutput.FRecordCopiesDone;
    if (FOutput.FRecordCopiesDone >= FOutput.FRecordCopies) {
        const bool lastChosen = FPrintManager == &FDocument && IsLastChosenRecord(FRecordNumber);
        if (lastChosen || !FPrintManager->DataNext())
            NextGridDocument(Abort);
        else
            ++FRecordNumber;
        if (!Abort) {
            FOutput.FRecordCopies = RecordCopies();
            FOutput.FRecordCopiesDone = 0;
        }
    }
    FOutput.CopiesRearm();
}

void TPrintEngine::NextGridDocument(bool &Abort) {
    if (FGridIndex >= FGridFiles.size()) {
        Abort = true;
        FPrintDone = true;
        return;
    }
    FOutput.FItemsPrinted = 0;
    FOutput.FPageItems = 0;
    const TGridEntry entry = FGridFiles[FGridIndex];
    LoadGridDocument(entry);
    FOutput.FHasDataSource = HasDataSource(*FPrintManager);
    FPrintMode = entry.Mode;
    FItemsToPrint = GridItems(entry);
    // A document with data goes on from the source's current record.
    FPrintTotal = FOutput.FHasDataSource ? 0 : FItemsToPrint;
    FPrintDocName = QFileInfo(entry.FileName).fileName();
    ++FGridIndex;
}

void TPrintEngine::CreateGridManager() {
    FGridManager = std::make_unique<TObjectManager>();
    if (FResolver)
        FGridManager->OnData = [this](TObjectManager &, const QString &source, const QString &field, uint8_t action,
                                      QString &value, bool &found) {
            FResolver->ResolveField(source, field, DataActions(action), value, found);
        };
}

void TPrintEngine::LoadGridDocument(const TGridEntry &Entry) {
    if (!LoadDocument) throw plat::Error(QStringLiteral("Não é possível abrir o documento %1").arg(Entry.FileName));
    LoadDocument(*FGridManager, Entry.FileName);
    FPrintManager = FGridManager.get();
    if (HasDataSource(*FPrintManager))
        FPrintManager->SetMergeMode(1);
    else if (FCounters)
        FPrintManager->SetMergeMode(HasCounters() ? 1 : 0);
}

// The labels a queued document without data prints; one with data prints its records.
int TPrintEngine::GridItems(const TGridEntry &Entry) const {
    if (HasDataSource(*FPrintManager)) return Entry.Copies;
    // A document without data printed zero times would never reach its count.
    const int items = std::max(1, Entry.Copies);
    return Entry.Mode == TPrintMode::Pages ? items * Info.PageCount : items;
}

int TPrintEngine::RecordCopies() {
    if (!FDataConnection || !TFieldResolver::IsBareSourceName(FPrintManager->DataSource())) return 1;
    const plat::Bstr source(FPrintManager->DataSource()), field{QString()};
    plat::Bstr value;
    plat::clearErrorInfo();
    FDataConnection->DataFetch(source.get(), field.get(), daCount, value.out());
    plat::throwErrorInfo();
    const QString text = value.toString();
    bool ok = false;
    const int copies = text.trimmed().toInt(&ok);
    if (!ok) throw plat::Error(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return copies;
}

// ---- pages drawn one at a time ----

std::unique_ptr<TPrintEngine> TPrintEngine::CreateCompanion() const {
    auto engine = std::make_unique<TPrintEngine>(FDocument);
    engine->SetEvents(FEvents);
    engine->SetDataConnection(FDataConnection);
    engine->SetCounters(FCounters);
    engine->SetResolver(FResolver);
    engine->SetOptimizeCopies(FOptimizeCopies);
    engine->SetApplicationTitle(FApplicationTitle);
    engine->SetDocumentFileName(FDocumentFileName);
    engine->LoadDocument = LoadDocument;
    return engine;
}

bool TPrintEngine::BeginPages(const TPrintOptions &Options, TLayoutManager *Layout) {
    if (FRunning) throw plat::Error(QStringLiteral("Impressão em andamento"));
    FResult = {};
    FRunning = true;
    FPagesOpen = true;
    PrintLayout = TLayoutManager::CreateCopy(Layout ? *Layout : FDocument.Layout());
    bool planned = false;
    try {
        planned = PlanPages(Options);
    } catch (const std::exception &e) {
        Fail(messageOf(e));
    }
    if (!planned) EndPages();
    return planned;
}

bool TPrintEngine::PlanPages(const TPrintOptions &Options) {
    Info = {};
    FOutput.Started = false;
    ApplyPrinterChoice(Options);
    const int printerCopies = ApplyCopyOptions(Options);
    if (!PrinterMetrics()) return false;
    WholePageAdjustment();
    PrintLayout->ForceItems = Options.ForceItems;
    PageRegion = QRect(0, 0, PageWidthPx, PageHeightPx - plat::roundInt(Options.BottomMargin * FPxPerMmY));
    FSelection = Options.Selection;
    FGridFiles = Options.Grid;
    FPrintManager = &FDocument;
    Info.PageCount = CountPositions({});
    Info.FirstPageCount = FSelection.isEmpty() ? Info.PageCount : CountPositions(FSelection);
    if (Info.PageCount == 0 || (Info.FirstPageCount == 0 && !FSelectionFirstOnly)) {
        Fail(kNoPositions);
        return false;
    }
    if (FPrintMode == TPrintMode::Pages)
        FItemsToPrint = (FItemsToPrint - 1) * Info.PageCount + Info.FirstPageCount;
    FPlan = std::make_unique<TPrintPlan>(Info.FirstPageCount, Info.PageCount, FSelectionFirstOnly, printerCopies);

    FDocument.BeginUpdate();
    FUpdating = true;
    FMergeTouched = true;
    SavedMergeMode = FDocument.MergeMode() != 0;
    if (!HasDataSource(FDocument)) {
        FDocument.ResetCaches();
        if (HasCounters()) FDocument.SetMergeMode(1);
        FPlan->SetItems(FItemsToPrint);
    } else if (FPrintMode == TPrintMode::CurrentItem) {
        FDocument.SetMergeMode(0);
        FDocument.SetMergeMode(1);
        FPlan->SetItems(FItemsToPrint);
    } else {
        const TSourcePlace *place = WalkSource(FDocument.DataSource());
        std::vector<int> copies = place ? place->Copies : std::vector<int>();
        const int first = KeepChosenRecords(copies);
        if (first < 0) {
            Fail(kNoRecord);
            return false;
        }
        FPlan->SetRecordCopies(copies, first, first + copies.size() < place->Copies.size());
        FSources[FDocument.DataSource()].Left = first + int(copies.size()) - 1;
        FDocument.SetMergeMode(1);
    }
    if (!FGridFiles.isEmpty()) PlanQueuedDocuments();
    return true;
}

// The queued documents follow, each as the run prints it: one with data from the record its
// source stands on when its turn comes (the last one, when an earlier document went through it).
void TPrintEngine::PlanQueuedDocuments() {
    CreateGridManager();
    for (const TGridEntry &entry : std::as_const(FGridFiles)) {
        LoadGridDocument(entry);
        if (!HasDataSource(*FPrintManager)) {
            FPlan->AddItems(GridItems(entry));
            continue;
        }
        const QString source = FPrintManager->DataSource();
        const bool wentThrough = FSources.contains(source);
        const TSourcePlace *place = WalkSource(source);
        if (!place) {
            // Without a record the document still prints its one label.
            FPlan->AddItems(1);
            continue;
        }
        const int first = wentThrough ? place->Left : place->Restore;
        FPlan->AddRecordCopies(std::vector<int>(place->Copies.begin() + first, place->Copies.end()), first);
        FSources[source].Left = int(place->Copies.size()) - 1;
    }
    FPrintManager = &FDocument;
    FShownDocument = 0;
}

// Counts the records of a source and their copies from the first to the last, once a run,
// noting the record the source was on (FPrintManager is the document bound to it). A source
// that cannot move back is taken as standing on its first record. None when it has no record.
const TPrintEngine::TSourcePlace *TPrintEngine::WalkSource(const QString &Source) {
    if (const auto found = FSources.constFind(Source); found != FSources.constEnd()) return &found.value();
    TSourcePlace place;
    int before = 0;
    while (MoveSource(Source, daPrevious)) ++before;
    if (!MoveSource(Source, daFirst)) return nullptr;
    place.Restore = before;
    if (CountedCopies(Source, place.Copies)) {
        place.At = 0;
        return &FSources.insert(Source, std::move(place)).value();
    }
    do {
        place.Copies.push_back(RecordCopies());
    } while (MoveSource(Source, daNext));
    place.At = int(place.Copies.size()) - 1;
    return &FSources.insert(Source, std::move(place)).value();
}

// What the connection answers of a source's records besides moves, where it does.
plat::ComPtr<IRecordCounts> TPrintEngine::RecordCounts(const QString &Source) const {
    if (!FDataConnection || !TFieldResolver::IsBareSourceName(Source)) return {};
    return plat::ComPtr<IDataConnection>(FDataConnection).as<IRecordCounts>();
}

// The copies of every record of a source as the connection tells them at once, where it can;
// the source stays where it is.
bool TPrintEngine::CountedCopies(const QString &Source, std::vector<int> &Copies) const {
    const auto counts = RecordCounts(Source);
    if (!counts) return false;
    const plat::Bstr source(Source);
    Copies.clear();
    return counts->RecordCopies(source.get(), Copies) != 0 && !Copies.empty();
}

// Keeps the counted records of the chosen range only: the index of the first one kept, from the
// source's first record, or -1 when none is left.
int TPrintEngine::KeepChosenRecords(std::vector<int> &Copies) const {
    if (FLastRecord > 0 && size_t(FLastRecord) < Copies.size()) Copies.resize(size_t(FLastRecord));
    const size_t skipped = std::min(Copies.size(), size_t(FFirstRecord - 1));
    Copies.erase(Copies.begin(), Copies.begin() + qsizetype(skipped));
    return Copies.empty() ? -1 : int(skipped);
}

// From the source's first record on to the first record of the chosen range (straight there where
// the connection can), past the resolver so that no counter moves for the records left out;
// false when the source ends before it.
bool TPrintEngine::SkipToFirstChosenRecord() {
    if (FFirstRecord > 1 && JumpToRecord(FDocument.DataSource(), FFirstRecord - 1)) {
        FRecordNumber = FFirstRecord;
        return true;
    }
    for (FRecordNumber = 1; FRecordNumber < FFirstRecord; ++FRecordNumber)
        if (!MoveSource(FDocument.DataSource(), daNext)) return false;
    return true;
}

// One move of a data source, past the resolver: the pages refresh the document themselves and
// the stored counters must not step.
bool TPrintEngine::MoveSource(const QString &Source, int Action) {
    if (!FDataConnection || !TFieldResolver::IsBareSourceName(Source)) return false;
    const plat::Bstr source(Source), field{QString()};
    plat::Bstr value;
    plat::clearErrorInfo();
    const bool moved = (FDataConnection->DataFetch(source.get(), field.get(), DataActions(Action), value.out()) & 0xFF) != 0;
    // A source that failed is not at its end: the pages or the run cannot be what was asked.
    plat::throwErrorInfo();
    return moved;
}

// Straight to a record (from 0 at the first), past the resolver as MoveSource is, where the
// connection can; false when it cannot.
bool TPrintEngine::JumpToRecord(const QString &Source, int Record) {
    const auto counts = RecordCounts(Source);
    if (!counts) return false;
    const plat::Bstr source(Source);
    plat::clearErrorInfo();
    const bool moved = counts->MoveToRecord(source.get(), Record) != 0;
    plat::throwErrorInfo();
    return moved;
}

// Reaches a record straight where the connection can, else by the fewest moves: on from where
// the source stands, or from its first or its last record. A source that refuses a move is
// walked forward from its first record.
void TPrintEngine::MoveToRecord(const QString &Source, int Record) {
    TSourcePlace &place = FSources[Source];
    if (Record == place.At) return;
    if (JumpToRecord(Source, Record)) {
        place.At = Record;
        return;
    }
    const int last = int(place.Copies.size()) - 1;
    const int fromHere = std::abs(Record - place.At);
    const int fromFirst = Record + 1;
    const int fromLast = last - Record + 1;
    bool moved = true;
    if (place.At >= 0 && fromHere <= fromFirst && fromHere <= fromLast) {
        const int action = Record > place.At ? daNext : daPrevious;
        for (int i = 0; moved && i < fromHere; ++i) moved = MoveSource(Source, action);
    } else if (fromFirst <= fromLast) {
        moved = MoveSource(Source, daFirst);
        for (int i = 0; moved && i < Record; ++i) moved = MoveSource(Source, daNext);
    } else {
        moved = MoveSource(Source, daLast);
        for (int i = 0; moved && i < last - Record; ++i) moved = MoveSource(Source, daPrevious);
    }
    if (!moved) {
        moved = MoveSource(Source, daFirst);
        for (int i = 0; moved && i < Record; ++i) moved = MoveSource(Source, daNext);
    }
    place.At = Record;
}

// The document of the run a label belongs to becomes the one drawn.
void TPrintEngine::ShowDocument(int Document) {
    if (Document == FShownDocument) return;
    if (Document == 0)
        FPrintManager = &FDocument;
    else
        LoadGridDocument(FGridFiles.at(Document - 1));
    FShownDocument = Document;
}

void TPrintEngine::DrawPage(int Page, QPainter &Canvas, QString *Failure) {
    if (!FPlan || Page < 0 || Page >= FPlan->Pages()) return;
    const int64_t first = FPlan->FirstItemOf(Page);
    const int count = FPlan->ItemsOn(Page);
    const QList<quint32> selection = FPlan->FirstSheet(Page) || !FSelectionFirstOnly ? FSelection : QList<quint32>{};
    int drawn = 0;
    PrintLayout->ForEachPosition(PageWidthPx, PageHeightPx, HorzSizeMm, VertSizeMm, IgnoreMargins, selection,
                                 [&](QPoint, const QRect &rect, bool &abort) {
                                     if (drawn >= count) {
                                         abort = true;
                                         return;
                                     }
                                     const TPrintPlan::TItem item = FPlan->Item(first + drawn++);
                                     try {
                                         ShowDocument(item.Document);
                                         if (item.Record >= 0) MoveToRecord(FPrintManager->DataSource(), item.Record);
                                         if (FResolver) FResolver->SetCounterStep(item.Step);
                                         FPrintManager->RefreshAll();
                                         DrawItem(Canvas, rect);
                                     } catch (const std::exception &e) {
                                         // A label that cannot be drawn leaves its place empty,
                                         // or ends the drawing of a page that is being printed.
                                         if (!Failure) return;
                                         *Failure = messageOf(e);
                                         abort = true;
                                     }
                                 });
}

QList<QRect> TPrintEngine::LabelRects() {
    QList<QRect> rects;
    if (!FPlan) return rects;
    PrintLayout->ForEachPosition(PageWidthPx, PageHeightPx, HorzSizeMm, VertSizeMm, IgnoreMargins, {},
                                 [&rects](QPoint, const QRect &rect, bool &) { rects.append(rect); });
    return rects;
}

void TPrintEngine::EndPages() {
    if (!FPagesOpen) return;
    FPagesOpen = false;
    try {
        for (const QString &source : FSources.keys()) MoveToRecord(source, FSources[source].Restore);
        if (FResolver) FResolver->SetCounterStep(std::nullopt);
        FDocument.RefreshAll();
    } catch (const std::exception &) {
        // The document shows whatever record the source is on.
    }
    FPlan.reset();
    FSources.clear();
    FShownDocument = 0;
    EndPrintRun();
    FRunning = false;
}

TPrintEngine::TResult TPrintEngine::PrintPages(const TPrintOptions &Options, const QList<int> &Pages) {
    if (!BeginPages(Options)) return FResult;
    struct Closer {
        TPrintEngine &engine;
        ~Closer() {
            try {
                engine.EndPages();
            } catch (...) {
            }
        }
    } closer{*this};
    for (const int page : Pages)
        if (page < 0 || page >= PageCount()) {
            Fail(QStringLiteral("A página %1 não existe: a impressão vai até a página %2").arg(page + 1).arg(PageCount()));
            return FResult;
        }
    plat::Printer &printer = plat::printer();
    if (!Options.OutputFile.isEmpty()) {
        FSavedOutputFile = printer.outputFile();
        FOutputFileSet = true;
        printer.setOutputFile(Options.OutputFile);
    }
    FOutput.FTarget = TPrintOutput::Target::Printer;
    FOutput.FOptimizeCopies = false;
    FOutput.FCopiesActive = false;
    FOutput.PageIndex = 1;
    if (FEvents) FEvents->BeforePrint();
    // The printer's copies are pages of the plan already.
    if (!BeginPrinterJob(1)) return FResult;
    FResult.Started = true;
    if (FCounters) FCounters->ForgetShown();
    for (qsizetype i = 0; i < Pages.size(); ++i) {
        if (i > 0) FOutput.NewPrintPage();
        QString failure;
        DrawPage(Pages[i], FOutput.Canvas(), &failure);
        if (!failure.isEmpty()) {
            FOutput.AbortPrint();
            Fail(failure);
            return FResult;
        }
        FOutput.FJobHasContent = true;
        ++FResult.Pages;
        FResult.Items += FPlan->ItemsOn(Pages[i]);
    }
    try {
        FOutput.FinishPrint();
        FResult.Succeeded = true;
    } catch (const std::exception &) {
        Fail(kFinishFailed);
        return FResult;
    }
    // The numbers on paper are spent, as a run spends them.
    if (FCounters) FCounters->TakeShown();
    return FResult;
}

// ---- clean-up ----

void TPrintEngine::EndPrintRun() {
    if (FOutput.Started) FOutput.AbortPrint();
    if (FMergeTouched) FDocument.SetMergeMode(SavedMergeMode ? 1 : 0);
    FMergeTouched = false;
    if (FOutputFileSet) plat::printer().setOutputFile(FSavedOutputFile);
    FOutputFileSet = false;
    FSelection.clear();
    FGridFiles.clear();
    FPrintManager = nullptr;
    FGridManager.reset();
    PrintLayout.reset();
    if (FProgress && FProgressShown) FProgress->Close();
    FProgressShown = false;
    if (FUpdating) FDocument.EndUpdate();
    FUpdating = false;
}
