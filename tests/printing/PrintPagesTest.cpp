// Pages drawn one at a time, as the preview shows them, against the run that prints them all.
#include "designer/model/TObj_Barcode.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>

using namespace print_read_back;

namespace {

using Records = QList<QMap<QString, QString>>;

// LOTE starts at 5 and steps by 3 every second take.
void writeCounters() {
    // Makes the settings folder first, so the write below has somewhere to go when the settings
    // location is fresh.
    QDir().mkpath(QFileInfo(plat::settingsFile(QStringLiteral("counters.ini"))).absolutePath());
    // The whole file is rewritten, so calling this again puts the counter back to its start; the
    // test does so before the run, giving it the same counters the pages drawn alone began with.
    testing_support::writeFile(plat::settingsFile(QStringLiteral("counters.ini")),
                               "[contadores]\r\nLOTE=5\r\n[Incrementos]\r\nLOTE=3\r\n[Repeticoes]\r\nLOTE=2\r\n");
}

// Reads the counter's current value, or -1 when the file or key is missing, so a lost file cannot
// pass for the starting 5.
int counterValue() {
    plat::IniFile file(plat::settingsFile(QStringLiteral("counters.ini")));
    return file.readInteger(QStringLiteral("Contadores"), QStringLiteral("LOTE"), -1);
}

// Builds one record per entry of copies, numbered from 1: {2, 0} gives Produto1 with code P-1 and
// COPIAS 2, then Produto2 with P-2 and COPIAS 0.
Records products(const QList<int> &copies) {
    Records out;
    for (int i = 0; i < copies.size(); ++i)
        out.append({{QStringLiteral("NOME"), QStringLiteral("Produto%1").arg(i + 1)},
                    {QStringLiteral("CODIGO"), QStringLiteral("P-%1").arg(i + 1)},
                    {QStringLiteral("COPIAS"), QString::number(copies[i])}});
    return out;
}

std::string decodedBarcodes(const QString &image) {
    // zbarimg -q prints one decoded symbol per line. Duplicates are dropped and the rest sorted,
    // so a page compares by the set of codes it carries, whatever their order or repeats. Nothing
    // decoded gives an empty string.
    QStringList out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image}).split(u'\n', Qt::SkipEmptyParts);
    out.removeDuplicates();
    out.sort();
    return out.join(u' ').toStdString();
}

// The words of one page, with where they lie rounded to a tenth of a millimetre.
std::string placedWords(const QList<Word> &all, int page) {
    QStringList out;
    for (const Word &w : all)
        if (w.page == page)
            out << QStringLiteral("%1@%2,%3").arg(w.text).arg(w.mm.x(), 0, 'f', 1).arg(w.mm.y(), 0, 'f', 1);
    return out.join(u' ').toStdString();
}

// One parameter set, filled in field order by the instantiation below; fields with defaults may be
// left off the end.
struct Case {
    const char *name;
    TPrintMode mode;
    int copies;
    QList<int> recordCopies;  // empty: a document without data
    QList<QPoint> firstSheet;  // positions chosen on the first sheet
    bool optimizeCopies;
    // The record the source stands on before drawing and before the run; the source must be back
    // on it after the pages are drawn.
    int currentRecord;
    int queuedItems = 0;  // labels of a document queued after this one
    bool queuedBound = false;  // the queued document prints the records of the same source instead
    int firstRecord = 1;  // "Registros: de ... até ..."
    // 0 leaves the range open to the last record, as the range test's "every record" and "to the
    // last" cases show.
    int lastRecord = 0;
    bool counted = false;  // the connection tells the copies and goes straight to a record
};

// Runs the test body below once per Case, on the engine, data source and document the fixture sets
// up.
class PrintPagesTest : public PrintEngineTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

// Draws every page alone and prints those pages alone. It then resets the counters and the source
// and prints the same options as one run. Each page must carry the same placed words and decoded
// barcodes in both PDFs, and both passes must spend the counter alike.
TEST_P(PrintPagesTest, EveryPageDrawnAloneIsThePageTheRunPrints) {
    const Case &c = GetParam();
    writeCounters();
    TPrintCounters counters;
    // Resolver and engine share one counter object, so the values fields take and the values the
    // engine spends come from the same place.
    resolver.SetCounters(&counters);
    engine.SetCounters(&counters);
    engine.SetOptimizeCopies(c.optimizeCopies);
    // Without records the text carries only the counter; with them it also carries the product
    // name, so pages differ by record.
    addText(c.recordCopies.isEmpty() ? QStringLiteral("Lote «LOTE»") : QStringLiteral("«NOME» «LOTE»"),
            QRect(500, 500, 8000, 1200));
    veltora::TDragObj *code = document.CreateObject(veltora::okBarcode, QRect(0, 0, 40, 10), QString(), false);
    code->SetMmBounds(500, 2000, 7000, 2000);
    code->SetMmBaseSize(7000, 2000);
    // The barcode changes per page as well, taken from the counter or from the record's code, so
    // comparing barcodes also checks the order of the pages.
    static_cast<veltora::TObj_Barcode *>(code->Data())
        ->SetCode(7, c.recordCopies.isEmpty() ? QStringLiteral("L«LOTE»") : QStringLiteral("«CODIGO»"));
    if (!c.recordCopies.isEmpty()) {
        bindRecords(products(c.recordCopies));
        // The fake source is made seekable and, in the counted cases, tells its copies at once;
        // current sets the record it starts on.
        data->seekable = true;
        data->counted = c.counted;
        data->current = c.currentRecord;
    }
    TPrintOptions options;
    options.PrinterIndex = int(plat::printer().printers().indexOf(QStringLiteral("PDF")));
    options.Mode = c.mode;
    options.Copies = c.copies;
    options.SelectionFirstOnly = true;
    options.FirstRecord = c.firstRecord;
    options.LastRecord = c.lastRecord;
    for (const QPoint p : c.firstSheet) options.Selection << TLayoutManager::PackPosition(p);
    const QString folder = printers.pdfFolder.path();
    // The queued document copies this layout, carries the same text and barcode places with a
    // "Fila" prefix, and is saved into the output folder for the engine to load after the first
    // document.
    if (c.queuedItems > 0 || c.queuedBound) {
        veltora::TObjectManager queued;
        queued.Layout().Assign(layout);
        veltora::TDragObj *text = queued.CreateObject(veltora::okTextBox, QRect(0, 0, 40, 10), c.queuedBound ? QStringLiteral("Fila «NOME» «LOTE»") : QStringLiteral("Fila «LOTE»"), false);
        text->SetMmBounds(500, 500, 8000, 1200);
        text->SetMmBaseSize(8000, 1200);
        veltora::TDragObj *queuedCode = queued.CreateObject(veltora::okBarcode, QRect(0, 0, 40, 10), QString(), false);
        queuedCode->SetMmBounds(500, 2000, 7000, 2000);
        queuedCode->SetMmBaseSize(7000, 2000);
        static_cast<veltora::TObj_Barcode *>(queuedCode->Data())->SetCode(7, c.queuedBound ? QStringLiteral("F«CODIGO»") : QStringLiteral("F«LOTE»"));
        // Bound to a source, the queued document's labels come from records rather than from a
        // count.
        if (c.queuedBound) queued.SetDataSource(QStringLiteral("Pessoas"), 0);
        const QString file = folder + QStringLiteral("/fila.etq");
        queued.SaveToFile(file, false);
        // The engine opens queued files only through this callback; here it reads the saved file
        // back into the manager it is given.
        engine.LoadDocument = [](veltora::TObjectManager &manager, const QString &name) {
            manager.LoadFromFile(name, false, false, false);
        };
        // One queue entry in Items mode. The bound cases pass 0 copies, the same value a database
        // cell of the queue packs to.
        options.Grid = {TGridEntry{file, TPrintMode::Items, c.queuedItems}};
    }

    // The pages alone first: drawn as images, and printed through the same drawing.
    ASSERT_TRUE(engine.BeginPages(options)) << engine.PagesMessage().toStdString();
    const int pages = engine.PageCount();
    ASSERT_GT(pages, 0);
    for (int page = 0; page < pages; ++page) {
        // Images are named from 0 while run pages count from 1, so the barcode check below pairs
        // alone-N with run page N+1.
        QImage image(engine.PageSizePixels(), QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        engine.DrawPage(page, painter);
        painter.end();
        ASSERT_TRUE(image.save(QStringLiteral("%1/alone-%2.png").arg(folder).arg(page)));
    }
    engine.EndPages();
    // When the source tells its copies, drawing must reach records by moving straight to them,
    // which the source logs as a move starting "to ".
    if (c.counted) {
        EXPECT_FALSE(data->moves.filter(QStringLiteral("to ")).isEmpty()) << data->moves.join(u',').toStdString();
    }
    EXPECT_EQ(counterValue(), 5) << "drawing pages takes no counter value";
    if (!c.recordCopies.isEmpty()) {
        EXPECT_EQ(data->current, c.currentRecord) << "the source is back on its record";
    }
    QList<int> all;
    for (int page = 0; page < pages; ++page) all << page;
    // PrintPages with every page index prints the pages through the same drawing. The counter
    // value it leaves is the value the run must reach.
    TPrintOptions alone = options;
    alone.OutputFile = folder + QStringLiteral("/alone.pdf");
    const auto printedAlone = engine.PrintPages(alone, all);
    ASSERT_TRUE(printedAlone.Succeeded) << printedAlone.Message.toStdString();
    const int afterAlone = counterValue();

    // Then the run, from the counters as they were.
    writeCounters();
    // The run gets its own counter object, wired like the first, and the source goes back to its
    // starting record, so both passes start alike.
    TPrintCounters runCounters;
    resolver.SetCounters(&runCounters);
    engine.SetCounters(&runCounters);
    if (!c.recordCopies.isEmpty()) data->current = c.currentRecord;
    TPrintOptions run = options;
    run.OutputFile = folder + QStringLiteral("/run.pdf");
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, run);
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(counterValue(), afterAlone) << "every page printed alone spends the numbers the run spends";

    // Both PDFs must have the page count BeginPages reported before the pages are compared one by
    // one.
    ASSERT_EQ(pageCount(run.OutputFile), pages);
    ASSERT_EQ(pageCount(alone.OutputFile), pages);
    const QList<Word> runWords = words(run.OutputFile);
    const QList<Word> aloneWords = words(alone.OutputFile);
    for (int page = 1; page <= pages; ++page) {
        const std::string expected = placedWords(runWords, page);
        // An empty page would match trivially, so each run page must carry words.
        EXPECT_FALSE(expected.empty()) << "page " << page;
        EXPECT_EQ(placedWords(aloneWords, page), expected) << "page " << page;
        const QString runImage = QStringLiteral("%1/run-%2").arg(folder).arg(page);
        // Renders page N of the run at 300 dpi in grey to a single file. -singlefile leaves the
        // page number off the name, and grey output is PGM, hence the .pgm added below.
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), run.OutputFile, runImage});
        const std::string codes = decodedBarcodes(runImage + QStringLiteral(".pgm"));
        // A run page with no readable barcode would let the comparison pass on two empty strings.
        EXPECT_FALSE(codes.empty()) << "page " << page;
        EXPECT_EQ(decodedBarcodes(QStringLiteral("%1/alone-%2.png").arg(folder).arg(page - 1)), codes) << "page " << page;
    }
}

// Cases fill Case in field order. In ChosenRecordsWithTheirCopies, 2 and 5 are the first and last
// records of the six, counted from 1. In RecordsReachedStraight the final true is counted. The
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    CopiesModes, PrintPagesTest,
    ::testing::Values(Case{"Items", TPrintMode::Items, 13, {}, {}, false, 0},
                      Case{"PagesFromAChosenFirstSheet", TPrintMode::Pages, 2, {}, {{1, 2}, {0, 4}, {1, 4}}, false, 0},
                      Case{"ItemsThePrinterRepeats", TPrintMode::Items, 3, {}, {}, true, 0},
                      Case{"CurrentItem", TPrintMode::CurrentItem, 4, {1, 1, 1}, {}, false, 2},
                      Case{"AllRecordsWithTheirCopies", TPrintMode::Items, 1, {2, 0, 9, 1, 3}, {{0, 1}}, false, 3},
                      Case{"ItemsThenAQueuedDocument", TPrintMode::Items, 5, {}, {}, false, 0, 14},
                      Case{"RecordsThenAQueuedDocument", TPrintMode::Items, 1, {2, 1, 3}, {}, false, 0, 7},
                      // The queued document goes on from where the first left the source: its last record.
                      Case{"RecordsThenAQueuedDocumentOfTheSameSource", TPrintMode::Items, 1, {2, 1, 9}, {}, false, 1, 0, true},
                      Case{"ChosenRecordsWithTheirCopies", TPrintMode::Items, 1, {2, 0, 9, 1, 3, 4}, {{0, 1}}, false, 3, 0, false, 2, 5},
                      // After a range, the last record chosen is where the source was left.
                      Case{"ChosenRecordsThenAQueuedDocumentOfTheSameSource", TPrintMode::Items, 1, {2, 1, 9, 4}, {}, false, 0, 0, true, 2, 3},
                      Case{"RecordsReachedStraight", TPrintMode::Items, 1, {2, 0, 9, 1, 3, 4, 1, 12}, {{0, 1}}, false, 5, 0, false, 1, 0, true},
                      Case{"ChosenRecordsReachedStraightThenAQueuedDocumentOfTheSameSource", TPrintMode::Items, 1, {2, 1, 9, 4, 7}, {}, false, 0, 0, true, 3, 4, true}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

namespace {

// A progress that asks for planned totals. Every SetPlannedTotals call is appended, so a test can
// see that it came once and with which counts.
class TotalsProgress : public RecordingProgress {
public:
    QList<QPair<int, int>> totals;
    bool ShowsTotals() const override { return true; }
    void SetPlannedTotals(int items, int pages) override { totals.append({items, pages}); }
};

}  // namespace

// For each mode, the totals must reach the progress once, before printing, and match what the run
// reports it printed.
TEST_F(PrintEngineTest, AProgressThatShowsTotalsGetsTheRunsCountBeforeItPrints) {
    struct TotalsCase {
        const char *name;
        QList<int> recordCopies;  // empty: 25 copies of a document without data
        TPrintMode mode;
        int items, pages;
    };
    // With 25 copies, pages mode gives 25 pages of 250 labels, so a sheet holds 10, and 25 items
    // fill 3 sheets. The current record takes the 25 copies of the options, not its own COPIAS of
    // 4.
    const QList<TotalsCase> cases = {
        {"items", {}, TPrintMode::Items, 25, 3},
        {"pages", {}, TPrintMode::Pages, 250, 25},
        {"every record with its copies", {2, 0, 9, 1}, TPrintMode::Items, 13, 2},
        {"the current record", {4, 4}, TPrintMode::CurrentItem, 25, 3},
    };
    for (const TotalsCase &c : cases) {
        SCOPED_TRACE(c.name);
        TotalsProgress totals;
        engine.SetProgress(&totals);
        // Only the cases with records bind a source; the two cases without records come first.
        if (!c.recordCopies.isEmpty()) bindRecords(products(c.recordCopies));
        addText(QStringLiteral("«NOME»"));
        TPrintOptions options;
        options.Mode = c.mode;
        options.Copies = 25;
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        ASSERT_TRUE(result.Succeeded);
        EXPECT_EQ(totals.totals, (QList<QPair<int, int>>{{c.items, c.pages}}));
        EXPECT_EQ(result.Items, c.items) << "the count walked the records and the run still printed them all";
        EXPECT_EQ(result.Pages, c.pages);
        // The fixture's progress is put back before the local one goes out of scope at the end of
        // the iteration.
        engine.SetProgress(&progress);
    }
}

// A connection that tells every record's copies at once is not walked through to count them:
// the same totals, and only the run's own moves.
TEST_F(PrintEngineTest, CopiesToldAtOnceSpareTheWalkBeforeTheRun) {
    addText(QStringLiteral("«NOME»"));
    QList<QStringList> moves;
    // The same four records are printed twice, walked and then counted, and the moves of each pass
    // are kept for comparison after the loop.
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "walked");
        TotalsProgress totals;
        engine.SetProgress(&totals);
        bindRecords(products({2, 0, 9, 1}));
        data->counted = counted;
        data->moves.clear();
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
        ASSERT_TRUE(result.Succeeded);
        EXPECT_EQ(totals.totals, (QList<QPair<int, int>>{{13, 2}}));
        EXPECT_EQ(result.Items, 13);
        moves << data->moves;
        engine.SetProgress(&progress);
    }
    // Counted, only the run moves the source: first, then four nexts over the four records.
    // Walked, the count's own pass adds five more moves before the run.
    EXPECT_EQ(moves[1], QStringList{QStringLiteral("first")} + QStringList(4, QStringLiteral("next")));
    EXPECT_EQ(moves[0].size(), moves[1].size() + 5) << moves[0].join(u',').toStdString();
}

// Mended: a label of a chosen page whose data could not be read was left empty and the run
// reported success.
TEST_F(PrintEngineTest, ChosenPagesFailWhenALabelCannotBeDrawn) {
    addText(QStringLiteral("«NOME»"));
    bindRecords(products({1, 1, 1}));
    // Every fetch of a record throws, so the label on the chosen page cannot get its data.
    data->onAction = [](DataActions action) {
        if (action == daFetch) throw plat::Error(QStringLiteral("Servidor indisponível"));
    };
    // Page 0 alone with default options. The failure must come back in the result, reach the user
    // once, and leave no job at the printer.
    const auto result = engine.PrintPages({}, {0});
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(result.Message, QStringLiteral("Servidor indisponível"));
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Servidor indisponível")});
    EXPECT_TRUE(printers.backend->jobs().isEmpty());
}

// "Registros: de ... até ...": the run, its planned totals and the pages drawn alone all take the
// same records, and the records left out are never printed.
TEST_F(PrintEngineTest, AChosenRangeOfRecordsIsWhatTheRunTheTotalsAndThePagesTake) {
    struct RangeCase {
        const char *name;
        int first, last;
        QList<int> printed;  // the records (from 0) of the labels, in order; empty: nothing to print
    };
    // Ranges count records from 1 and include both ends, with 0 as the last meaning the end. "the
    // middle" takes records 2 and 3, which are 1 and 2 from 0, with record 1 twice for its two
    // copies. An end before the start takes the start alone, an end past the last stops at the
    // last, and a start past the five records prints nothing.
    const QList<RangeCase> cases = {
        {"every record", 1, 0, {0, 1, 1, 2, 3, 4}},
        {"the middle", 2, 3, {1, 1, 2}},
        {"to the last", 4, 0, {3, 4}},
        {"past the last", 5, 9, {4}},
        {"after the last", 6, 0, {}},
        {"an end before the start", 3, 2, {2}},
    };
    addText(QStringLiteral("«NOME»"));
    // Record 1, counted from 0, has two copies and the rest one each, so every record together
    // gives six labels.
    bindRecords(products({1, 2, 1, 1, 1}));
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        user->shown.clear();
        TotalsProgress totals;
        engine.SetProgress(&totals);
        QList<int> printed;
        // Each printed label logs the record the source stands on at that moment.
        events->onItem = [&](const EngineEvents::Item &) { printed << data->current; };
        TPrintOptions options;
        options.FirstRecord = c.first;
        options.LastRecord = c.last;
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        engine.SetProgress(&progress);
        events->onItem = nullptr;
        EXPECT_EQ(printed, c.printed);
        // Drawing pages accepts the range exactly when the run had something to print.
        EXPECT_EQ(engine.BeginPages(options), !c.printed.isEmpty());
        if (c.printed.isEmpty()) {
            EXPECT_FALSE(result.Succeeded);
            // The message is shown twice: once by the run and once by BeginPages.
            EXPECT_EQ(user->messages(), QStringList(2, QStringLiteral("Não existe nenhum registro a ser impresso")));
            continue;
        }
        EXPECT_TRUE(result.Succeeded);
        // The whole range fits on one page, so the totals report one page with as many labels as
        // were printed.
        EXPECT_EQ(totals.totals, (QList<QPair<int, int>>{{int(c.printed.size()), 1}}));
        EXPECT_EQ(engine.PlannedItems(), c.printed.size());
        // The pages draw the same records: the last label drawn is the run's last record.
        QImage page(engine.PageSizePixels(), QImage::Format_RGB32);
        QPainter painter(&page);
        engine.DrawPage(0, painter);
        painter.end();
        EXPECT_EQ(data->current, c.printed.last());
        engine.EndPages();
    }
}
