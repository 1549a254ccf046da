/*
 * Exercises the print engine's PrintDocument and RenderFax through a fixture that records engine
 * events, data-source moves, dialogs shown to the user, the progress window and the fake printer
 * backend's jobs. Each test builds a document with addText, may bind records with bindRecords, and
 * sets TPrintOptions. It then compares the result's item and page counts with the event stream,
 * the job tickets and the counters file. Tests that use counters seed counters.ini with
 * writeCounters, hand one TPrintCounters to both the resolver and the engine before printing, and
 * read LOTE back with counterValue. Runs that must stop before their first item share the checks
 * in expectEndsBeforePrinting.
 */
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace {

using Records = QList<QMap<QString, QString>>;

// Builds count records whose NOME is "Pessoa 1", "Pessoa 2" and so on, each asking for the same
// COPIAS; copies is a string so a test can pass text that is not a number.
Records people(int count, const QString &copies = QStringLiteral("1")) {
    Records out;
    for (int i = 0; i < count; ++i)
        out.append({{QStringLiteral("NOME"), QStringLiteral("Pessoa %1").arg(i + 1)}, {QStringLiteral("COPIAS"), copies}});
    return out;
}

// Page of every PrintingItem event, in the order the events came, for comparing with sequences
// built by repeat.
QList<int> pagesOf(const QList<EngineEvents::Item> &items) {
    QList<int> pages;
    for (const auto &i : items) pages << i.page;
    return pages;
}

// Item index of every PrintingItem event, in event order; a run of 25 copies gives 0 to 24.
QList<int> itemIndexes(const QList<EngineEvents::Item> &items) {
    QList<int> out;
    for (const auto &i : items) out << i.item;
    return out;
}

// The counters file with one counter, LOTE, at the given value.
void writeCounters(int value) {
    // The settings folder is created first so the write below has a directory to land in even when
    // none exists yet.
    QDir().mkpath(QFileInfo(plat::settingsFile(QStringLiteral("counters.ini"))).absolutePath());
    // The file holds LOTE at the given value under contadores and an increment of 1 for LOTE under
    // Incrementos, written with CRLF line ends as Latin-1 bytes.
    testing_support::writeFile(plat::settingsFile(QStringLiteral("counters.ini")),
                               QStringLiteral("[contadores]\r\nLOTE=%1\r\n[Incrementos]\r\nLOTE=1\r\n").arg(value).toLatin1());
}

int counterValue() {
    plat::IniFile file(plat::settingsFile(QStringLiteral("counters.ini")));
    // The default of -1 makes a missing file or key fail any comparison with a real count instead
    // of passing as zero.
    return file.readInteger(QStringLiteral("Contadores"), QStringLiteral("LOTE"), -1);
}

// Used with + to spell out page sequences: repeat(1, 10) + repeat(2, 5) is ten 1s followed by five
// 2s.
QList<int> repeat(int value, int times) { return QList<int>(times, value); }

}  // namespace

// Twenty-five copies on a stock of ten labels a sheet fill sheets 1 and 2 and half of sheet 3;
// without the copy optimisation each copy is drawn as its own item, so the job holds three pages
// and asks the printer for one copy.
TEST_F(PrintEngineTest, ItemsModeWithCopiesFillsTheSheetsInOrder) {
    addText(QStringLiteral("Etiqueta"));
    TPrintOptions options;
    options.Copies = 25;
    const TPrintEngine::TResult result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Items, 25);
    EXPECT_EQ(result.Pages, 3);
    // folded() collapses the 25 PrintingItem calls into one entry with a count, so the whole run
    // reads as BeforePrint, the items, then AfterPrint(true).
    EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x25"),
                                              QStringLiteral("AfterPrint true")}));
    EXPECT_EQ(pagesOf(events->items), repeat(1, 10) + repeat(2, 10) + repeat(3, 5));
    QList<int> expectedIndexes;
    for (int i = 0; i < 25; ++i) expectedIndexes << i;
    EXPECT_EQ(itemIndexes(events->items), expectedIndexes);
    EXPECT_EQ(events->items.first().document, QStringLiteral("etiquetas.etq"));
    EXPECT_EQ(events->items.first().total, 25);
    // Printer runs leave destiny empty; fax runs name the page file there, as
    // FaxPagesOfEveryRecord checks.
    EXPECT_TRUE(events->items.first().destiny.isEmpty());
    ASSERT_EQ(printers.backend->jobs().size(), 1);
    EXPECT_EQ(printers.backend->jobs()[0].ticket.pageCount, 3);
    EXPECT_EQ(printers.backend->jobs()[0].ticket.copies, 1);
    EXPECT_EQ(progress.shows, 2) << "shown at the setup and again after the checks";
    EXPECT_EQ(progress.closes, 1);
    EXPECT_FALSE(engine.Printing());
}

// Four positions are selected and SelectionFirstOnly limits only the first sheet to them, so three
// sheets give 4 + 10 + 10 = 24 items, the first four on page 1.
TEST_F(PrintEngineTest, PagesModeWithAFirstPageSelection) {
    addText(QStringLiteral("Etiqueta"));
    TPrintOptions options;
    options.Mode = TPrintMode::Pages;
    options.Copies = 3;
    options.SelectionFirstOnly = true;
    // Each QPoint is packed into the selection value the layout manager uses for a position.
    for (const QPoint p : {QPoint(1, 2), QPoint(0, 3), QPoint(1, 3), QPoint(0, 4)})
        options.Selection << TLayoutManager::PackPosition(p);
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Items, 24);
    EXPECT_EQ(pagesOf(events->items), repeat(1, 4) + repeat(2, 10) + repeat(3, 10));
    EXPECT_EQ(events->items.last().total, 24);
}

// With the optimisation a document without data draws a single item, and the seven copies are left
// to the printer through the job ticket.
TEST_F(PrintEngineTest, OptimisedCopiesOfADocumentWithoutDataPrintOneItemTheSheetRepeats) {
    addText(QStringLiteral("Etiqueta"));
    engine.SetOptimizeCopies(true);
    TPrintOptions options;
    options.Copies = 7;
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_EQ(result.Items, 1);
    ASSERT_EQ(printers.backend->jobs().size(), 1);
    EXPECT_EQ(printers.backend->jobs()[0].ticket.copies, 7);
}

// CurrentItem mode prints the record the data source already stands on, here index 1 of three,
// five times without moving the data source.
TEST_F(PrintEngineTest, CurrentItemPrintsTheCurrentRecordAndMovesTheCountersOnly) {
    writeCounters(100);
    TPrintCounters counters;
    resolver.SetCounters(&counters);
    engine.SetCounters(&counters);
    addText(QStringLiteral("«NOME» «LOTE»"));
    bindRecords(people(3));
    data->current = 1;
    TPrintOptions options;
    options.Mode = TPrintMode::CurrentItem;
    options.Copies = 5;
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Items, 5);
    EXPECT_TRUE(data->moves.isEmpty()) << data->moves.join(u',').toStdString();
    EXPECT_EQ(data->current, 1);
    // Seeded at 100, five labels take 100 to 104 and leave 105.
    EXPECT_EQ(counterValue(), 105) << "one value a label";
    EXPECT_EQ(events->items.first().total, 0) << "a data source drives the run";
}

// Copies asked per record; the comparison comes after the label, so 0 still prints one.
TEST_F(PrintEngineTest, DataSourceCopiesPerRecord) {
    // copies is the COPIAS value of each record, items and pages the expected totals, and nexts
    // how many times the data source is moved on after its first record.
    struct Case {
        QStringList copies;
        int items, pages, nexts;
    };
    // "3" four times gives 12 items on two sheets of ten; "0","2" prints 1 + 2 = 3 on one sheet;
    // "10","1" fills the first sheet with the first record and puts the second on sheet 2. nexts
    // equals the record count, one move after every record including the last.
    const QList<Case> cases = {
        {{"3", "3", "3", "3"}, 12, 2, 4},
        {{"0", "2"}, 3, 1, 2},
        {{"10", "1"}, 11, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copies.join(u',').toStdString());
        // The fixture lives for the whole loop, so the recorders are emptied before each case to
        // compare only that case's run.
        events->calls.clear();
        events->items.clear();
        data->moves.clear();
        Records records = people(int(c.copies.size()));
        for (int i = 0; i < records.size(); ++i) records[i][QStringLiteral("COPIAS")] = c.copies[i];
        bindRecords(records);
        // Default options: the copies come from each record's COPIAS field.
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
        EXPECT_TRUE(result.Succeeded);
        EXPECT_EQ(result.Items, c.items);
        EXPECT_EQ(result.Pages, c.pages);
        // Every run starts with one move to the first record followed by one next per record.
        EXPECT_EQ(data->moves, QStringList{QStringLiteral("first")} + QStringList(c.nexts, QStringLiteral("next")));
        EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("BeforePrint"),
                                                  QStringLiteral("PrintingItem x%1").arg(c.items),
                                                  QStringLiteral("AfterPrint true")}));
    }
}

TEST_F(PrintEngineTest, CountersMoveOncePerRecordAndFromTheFirstValue) {
    // firstRecord and lastRecord count from 1; a lastRecord of 0 runs to the last record, as the
    // first case's twelve items show.
    struct Case {
        int firstRecord, lastRecord;  // "Registros: de ... até ..."
        int items, counter;
        const char *why;
    };
    // Each record asks for three copies, yet the counter moves once per record: four records from
    // 7 leave 11, and records 3 and 4 alone leave 9.
    const QList<Case> cases = {
        {1, 0, 12, 11, "four records took 7, 8, 9 and 10"},
        {3, 4, 6, 9, "the third and fourth records took 7 and 8, those left out none"},
    };
    addText(QStringLiteral("«NOME» «LOTE»"));
    bindRecords(people(4, QStringLiteral("3")));
    for (const Case &c : cases) {
        // The file is re-seeded and a new TPrintCounters set up in each case, so the second case
        // starts from 7 again instead of from the first case's 11.
        writeCounters(7);
        TPrintCounters counters;
        resolver.SetCounters(&counters);
        engine.SetCounters(&counters);
        TPrintOptions options;
        options.FirstRecord = c.firstRecord;
        options.LastRecord = c.lastRecord;
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        EXPECT_EQ(result.Items, c.items);
        EXPECT_EQ(counterValue(), c.counter) << c.why;
    }
}

// With no data source every item is its own label, so four copies from 1 take 1 to 4 and leave 5,
// unlike the once-per-record rule with data.
TEST_F(PrintEngineTest, CountersMoveForEveryItemWithoutData) {
    writeCounters(1);
    TPrintCounters counters;
    resolver.SetCounters(&counters);
    engine.SetCounters(&counters);
    addText(QStringLiteral("Lote «LOTE»"));
    TPrintOptions options;
    options.Copies = 4;
    engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_EQ(counterValue(), 5);
    EXPECT_EQ(document.MergeMode(), 0) << "merge mode as before the run";
}

// A silent run takes no options: without data it prints one item, with three bound records one
// item each.
TEST_F(PrintEngineTest, SilentRunPrintsOneItemOrEveryRecord) {
    addText(QStringLiteral("«NOME»"));
    auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, true);
    EXPECT_EQ(result.Items, 1);
    bindRecords(people(3));
    result = engine.PrintDocument(TPrintEngine::TTarget::Printer, true);
    EXPECT_EQ(result.Items, 3);
    EXPECT_EQ(events->folded(),
              (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x1"), QStringLiteral("AfterPrint true"),
                           QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x3"),
                           QStringLiteral("AfterPrint true")}));
}

// A run that ends before its first item: the message, and AfterPrint(False) once a job began.
void PrintEngineTest::expectEndsBeforePrinting(const QString &message, const QStringList &expectedEvents) {
    // Each failure must come back as the result's message and be shown to the user exactly once,
    // with no job reaching the backend.
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(result.Message, message);
    EXPECT_EQ(user->messages(), QStringList{message});
    EXPECT_EQ(events->calls, expectedEvents);
    // The backend is checked only when the fixture still holds one; AJobThatCannotBegin clears it.
    if (printers.backend) {
        EXPECT_TRUE(printers.backend->jobs().isEmpty());
    }
    EXPECT_FALSE(engine.Printing());
}

// An empty data source stops the run after BeforePrint, and AfterPrint(false) still follows
// because a job had begun.
TEST_F(PrintEngineTest, ADataSourceWithoutRecords) {
    bindRecords({});
    expectEndsBeforePrinting(QStringLiteral("Não existe nenhum registro a ser impresso"),
                             {QStringLiteral("BeforePrint"), QStringLiteral("AfterPrint false")});
}

TEST_F(PrintEngineTest, AStockWithoutPositionsOnThePage) {
    // A label height of 400 leaves the stock no position on the page, so the run stops before
    // drawing.
    layout.LabelHeight = 400;
    expectEndsBeforePrinting(QStringLiteral("A página selecionada não tem medidas válidas para o documento selecionado."),
                             {QStringLiteral("BeforePrint"), QStringLiteral("AfterPrint false")});
}

TEST_F(PrintEngineTest, AJobThatCannotBegin) {
    // A printer built from two null pointers cannot begin a job, so only BeforePrint is raised and
    // no AfterPrint follows.
    plat::setPrinter(std::make_unique<plat::Printer>(nullptr, nullptr));
    printers.backend = nullptr;  // it went with the printer it belonged to
    expectEndsBeforePrinting(
        QStringLiteral("A Impressão não foi iniciada com sucesso, verifique a configuração de sua impressora"),
        {QStringLiteral("BeforePrint")});
}

TEST_F(PrintEngineTest, CopiesThatAreNotANumberLeaveTheRunAfterItsCleanUp) {
    addText(QStringLiteral("«NOME»"));
    // "muitas" is not a number, so reading the copies throws plat::Error out of PrintDocument; by
    // then AfterPrint(false) must have been raised and the printer must no longer be printing.
    bindRecords(people(2, QStringLiteral("muitas")));
    EXPECT_THROW(engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {}), plat::Error);
    EXPECT_EQ(events->calls, (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("AfterPrint false")}));
    EXPECT_FALSE(plat::printer().printing());
    EXPECT_FALSE(engine.Printing());
}

TEST_F(PrintEngineTest, UnprintableAreaCheck) {
    // Six rows reach 310 mm down an A4 sheet: the last row keeps 37 mm on the paper.
    layout.PageHeight = 330;
    layout.MarginLeft = 0;
    struct Case {
        QRect object;  // 1/100 mm
        std::optional<plat::MsgButton> answer;
        bool printed;
    };
    // The first object spans 0 to 30 mm and fits; the others reach from 30 to 45 mm, past the 37
    // mm the last row keeps on the paper, so the user is asked whether to print anyway.
    const QList<Case> cases = {
        {QRect(0, 0, 5000, 3000), std::nullopt, true},       // fits: no question
        {QRect(0, 3000, 5000, 1500), plat::No, false},       // below the paper's edge: declined
        {QRect(0, 3000, 5000, 1500), plat::Yes, true},       // printed anyway
    };
    for (const Case &c : cases) {
        events->calls.clear();
        user->shown.clear();
        // The document is cleared so each case holds only its own object.
        document.Clear();
        addText(QStringLiteral("X"), c.object);
        // The queued answer is what the confirmation returns; the fitting case queues none and
        // expects no question.
        if (c.answer) user->buttonAnswers.push_back(*c.answer);
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
        EXPECT_EQ(result.Succeeded, c.printed);
        EXPECT_EQ(user->shown.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_TRUE(user->shown[0].text.startsWith(QStringLiteral("Devido a área não imprimível")));
            EXPECT_EQ(user->shown[0].buttons, plat::Yes | plat::No);
        }
        if (!c.printed) {
            // After a decline the engine's guides mark the printable limit it found: 37 mm down
            // the label and 0 across.
            EXPECT_DOUBLE_EQ(engine.GuideX(), 0);
            EXPECT_NEAR(engine.GuideY(), 37, 0.1);
            EXPECT_EQ(events->calls, (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("AfterPrint false")}));
        }
    }
    // Silent runs make no check.
    user->shown.clear();
    // The document still holds the overflowing object of the last case, yet a silent run prints it
    // without asking.
    EXPECT_TRUE(engine.PrintDocument(TPrintEngine::TTarget::Printer, true).Succeeded);
    EXPECT_TRUE(user->shown.isEmpty());
}

// The progress window reports a cancel after the third item, and the engine asks the user before
// stopping.
TEST_F(PrintEngineTest, CancelAsksAndAbortsOrGoesOn) {
    addText(QStringLiteral("Etiqueta"));
    TPrintOptions options;
    options.Copies = 12;
    // Declined: the run goes on to the end.
    progress.cancelAfterItem = 3;
    // Answering No drops the cancel request and all twelve copies print.
    user->buttonAnswers.push_back(plat::No);
    auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Items, 12);
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].caption, QStringLiteral("Cancelar Impressão"));
    EXPECT_EQ(user->shown[0].icon, plat::MsgIcon::Question);
    // Confirmed: nothing more is drawn and the job never reaches the printer.
    events->calls.clear();
    // shownItems is reset so the second run counts its items from zero and the cancel comes after
    // its third item again.
    progress.shownItems = 0;
    user->buttonAnswers.push_back(plat::Yes);
    result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x3"),
                                              QStringLiteral("AfterPrint false")}));
    // The cancelled job is discarded, so the backend still holds just the one from the first run.
    EXPECT_EQ(printers.backend->jobs().size(), 1) << "only the first run's job";
}

TEST_F(PrintEngineTest, ACancelSeenAfterTheLastItemAbortsWithoutAsking) {
    addText(QStringLiteral("Etiqueta"));
    TPrintOptions options;
    options.Copies = 2;
    progress.cancelFromQuery = 3;  // after the two items' looks at the flag
    // The cancel is seen only after the last item is drawn; with nothing left to ask about, the
    // run aborts at once and its job is discarded.
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(user->shown.isEmpty());
    EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x2"),
                                              QStringLiteral("AfterPrint false")}));
    EXPECT_TRUE(printers.backend->jobs().isEmpty());
}

// Mended: an item that fails every time used to make the run loop for ever.
TEST_F(PrintEngineTest, ARunWhoseItemsAllFailEndsWithTheError) {
    addText(QStringLiteral("«NOME»"));
    bindRecords(people(3));
    // Every move to the next record throws, so the run cannot get past the first record and must
    // end with that error instead of retrying.
    data->onAction = [](DataActions action) {
        if (action == daNext) throw plat::Error(QStringLiteral("Fonte de dados indisponível"));
    };
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(result.Message, QStringLiteral("Fonte de dados indisponível"));
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Fonte de dados indisponível")});
    EXPECT_EQ(events->calls.last(), QStringLiteral("AfterPrint false"));
    // Exactly one AfterPrint(false) shows the failure ends the run once rather than once per
    // attempt.
    EXPECT_EQ(events->calls.count(QStringLiteral("AfterPrint false")), 1);
    EXPECT_TRUE(printers.backend->jobs().isEmpty());
}

// Mended: a failing item used to end only its page's pass, and the run went on to report success
// with a record printed twice. Whatever fails during a run fails it, its job discarded.
TEST_F(PrintEngineTest, AFailureAfterProgressFailsTheRun) {
    writeCounters(7);
    TPrintCounters counters;
    resolver.SetCounters(&counters);
    engine.SetCounters(&counters);
    addText(QStringLiteral("«NOME» «LOTE»"));
    bindRecords(people(14));
    int nexts = 0;
    // Only the fifth next throws, after five records have each printed one label, so the failure
    // comes partway through the first sheet.
    data->onAction = [&nexts](DataActions action) {
        if (action == daNext && ++nexts == 5) throw plat::Error(QStringLiteral("Falha passageira"));
    };
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, {});
    EXPECT_FALSE(result.Succeeded);
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Message, QStringLiteral("Falha passageira"));
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Falha passageira")});
    // No AfterPrint(true) may appear: a run that failed partway reports only failure.
    EXPECT_EQ(events->calls.filter(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint false")});
    EXPECT_TRUE(printers.backend->jobs().isEmpty());
    EXPECT_EQ(counterValue(), 12) << "the five records printed keep the values they took, 7 to 11, as a cancelled run does";
}

// Mended: a fax page that cannot be written used to end the run as a success.
TEST_F(PrintEngineTest, APageThatCannotBeWrittenFailsTheRun) {
    struct Case {
        int sabotagedItem;  // the page file being drawn at this item becomes unwritable
        QString message;
    };
    // The two cases block a page file at the first item and at the eleventh, and each expects its
    // own message.
    const QList<Case> cases = {
        {1, QStringLiteral("Não existe espaço suficiente no disco para a impressão")},
        {11, QStringLiteral("Não foi possível executar a impressão")},
    };
    addText(QStringLiteral("«NOME»"));
    bindRecords(people(15));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sabotagedItem);
        events->calls.clear();
        events->items.clear();
        user->shown.clear();
        QStringList destinies;
        QString blocked;
        // destinies gathers every page file named during the run so that all of them can be
        // checked for deletion afterwards.
        events->onItem = [&](const EngineEvents::Item &item) {
            if (!destinies.contains(item.destiny)) destinies << item.destiny;
            if (events->items.size() != c.sabotagedItem) return;
            // A folder where the page file goes: the page cannot be saved.
            blocked = item.destiny;
            QFile::remove(blocked);
            QDir().mkdir(blocked);
        };
        TPrintEngine::TResult result;
        const QString files = engine.RenderFax(800, &result);
        // QFile::exists is also true for a directory, so the blocking folder is removed before the
        // check that no page file remains.
        QDir().rmdir(blocked);
        EXPECT_FALSE(result.Succeeded);
        EXPECT_EQ(result.Message, c.message);
        // A failed fax run returns an empty file list.
        EXPECT_TRUE(files.isEmpty());
        EXPECT_EQ(events->calls.filter(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint false")});
        for (const QString &d : destinies) EXPECT_FALSE(QFile::exists(d)) << d.toStdString();
    }
}

// Twelve records on sheets of ten give two page files, the second holding the last two items.
TEST_F(PrintEngineTest, FaxPagesOfEveryRecord) {
    writeCounters(3);
    TPrintCounters counters;
    resolver.SetCounters(&counters);
    engine.SetCounters(&counters);
    addText(QStringLiteral("«NOME» «LOTE»"));
    bindRecords(people(12));
    TPrintEngine::TResult result;
    // 800 is the width in pixels of each page image; the height follows the page's proportions,
    // 800 × 297 / 210 ≈ 1131 for A4.
    const QString list = engine.RenderFax(800, &result);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Items, 12);
    // The list is CRLF-separated with a trailing CRLF, so SkipEmptyParts drops the empty last
    // piece.
    const QStringList files = list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(list.endsWith(QStringLiteral("\r\n")));
    for (const QString &f : files) {
        const QImage page(f, "BMP");
        EXPECT_EQ(page.size(), QSize(800, 1131));
        EXPECT_EQ(QFileInfo(f).fileName().left(2), QStringLiteral("fx"));
        // The run leaves its page files on disk for the caller, so the test removes them.
        QFile::remove(f);
    }
    EXPECT_EQ(events->items[0].destiny, files[0]);
    EXPECT_EQ(events->items[11].destiny, files[1]);
    EXPECT_EQ(events->items[11].page, 2);
    // No BeforePrint for fax; counters do not advance without a printer job.
    EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("PrintingItem x12"), QStringLiteral("AfterPrint true")}));
    EXPECT_EQ(counterValue(), 3);
}
