#include "designer/printing/TPrintEngine.h"

#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintProgress.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/printer/Printer.h"

#include <QFileInfo>
#include <QPainter>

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
    explicit RunScope(TPrintEngine &engine) : m_engine(engine) { m_engine.FRunning = true; }
    ~RunScope() {
        try {
            m_engine.EndPrintRun();
        } catch (...) {
            // The clean-up's own failures (the host's AfterPrint, a record move) must not hide
            // what ended the run.
        }
        m_engine.FRunning = false;
    }

private:
    TPrintEngine &m_engine;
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
    FCompletedSinceFailure = 0;

    FGridManager = std::make_unique<TObjectManager>();
    if (FResolver)
        FGridManager->OnData = [this](TObjectManager &, const QString &source, const QString &field, uint8_t action,
                                      QString &value, bool &found) {
            FResolver->ResolveField(source, field, DataActions(action), value, found);
        };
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
        if (FPrintMode != TPrintMode::CurrentItem && !FDocument.DataFirst()) {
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
    FItemsToPrint = Options.Copies > 0 ? Options.Copies : 1;
    FSelectionFirstOnly = Options.SelectionFirstOnly;
    FPrintMode = Options.Mode;
    IgnoreMargins = false;
    if (!PrinterMetrics()) return false;
    WholePageAdjustment();
    PrintLayout->ForceItems = Options.ForceItems;
    int copies = 1;
    // The printer repeats the single item (or page) printed of a document without data.
    if (FOptimizeCopies && !HasDataSource(FDocument)) {
        copies = FItemsToPrint;
        FItemsToPrint = 1;
    }
    if (!BeginPrinterJob(copies)) return false;
    PageRegion = QRect(0, 0, PageWidthPx, PageHeightPx - plat::roundInt(Options.BottomMargin * FPxPerMmY));
    return true;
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
    FDocument.BeginUpdate();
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
            // A failing item ends its page's pass and the run goes on; but when not one item
            // completed since the last failure, the next pass would only fail again.
            if (FCompletedSinceFailure == 0) {
                FOutput.AbortPrint();
                Fail(FItemError);
                return false;
            }
            FCompletedSinceFailure = 0;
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
    // Every item lands 0.6 mm right of and below its computed place.
    const int dx = Info.OffsetX - plat::roundInt(0.6 * FPxPerMmX);
    const int dy = Info.OffsetY - plat::roundInt(0.6 * FPxPerMmY);
    FOutput.CopiesStart();
    if (FOutput.FPageItems >= Info.PageCount) return;
    QPainter &canvas = FOutput.Canvas();
    canvas.setClipRect(PageRegion);
    FPrintManager->DrawAll(canvas, R.left() - dx, R.top() - dy, FPxPerMmX, FPxPerMmY);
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
    ++FCompletedSinceFailure;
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
        if (!FPrintManager->DataNext()) NextGridDocument(Abort);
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
    if (!LoadDocument) throw plat::Error(QStringLiteral("Não é possível abrir o documento %1").arg(entry.FileName));
    LoadDocument(*FGridManager, entry.FileName);
    FPrintManager = FGridManager.get();
    FOutput.FHasDataSource = HasDataSource(*FPrintManager);
    FPrintMode = entry.Mode;
    // A document without data printed zero times would never reach its count.
    FItemsToPrint = FOutput.FHasDataSource ? entry.Copies : std::max(1, entry.Copies);
    if (FPrintMode == TPrintMode::Pages) FItemsToPrint *= Info.PageCount;
    if (FOutput.FHasDataSource) {
        // Printing goes on from the source's current record.
        FPrintManager->SetMergeMode(1);
        FPrintTotal = 0;
    } else {
        if (FCounters) FPrintManager->SetMergeMode(HasCounters() ? 1 : 0);
        FPrintTotal = FItemsToPrint;
    }
    FPrintDocName = QFileInfo(entry.FileName).fileName();
    ++FGridIndex;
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
