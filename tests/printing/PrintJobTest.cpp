/*
 * Tests TPrintOutput, the layer beneath the print engine that owns the printer job or the fax page
 * files, by setting its fields and calling its methods directly. EngineRun replays the engine's
 * order of calls for a data source: StartPrintJob, then per item CopiesStart, drawing,
 * CopiesPageEnd and CopiesRearm, NewPrintPage between sheets, and FinishPrint. This lets the copy
 * optimisation be checked against the fake backend's job tickets and PDFs. The fixture installs a
 * message handler that gathers debug messages, so tests can compare the SetPrinterCopies counts
 * TPrintOutput logs. PDFs are read with pdfinfo and pdftotext through runTool, and PrintJobPdfTest
 * points the platform printer at the PDF file printer.
 */
#include "designer/printing/TPrintOutput.h"
#include "platform/com/ComPtr.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/printing/ComTestDoubles.h"
#include "tests/printing/PrinterTestPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Global because qInstallMessageHandler takes a plain function pointer that cannot carry a list of
// its own.
QStringList g_debug;
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text) {
    // Only debug messages are kept; warnings and other types are dropped.
    if (type == QtDebugMsg) g_debug << text;
}

using print_read_back::runTool;

int pdfPages(const QString &file) {
    // Reads the "Pages:" line of pdfinfo's output; -1 when it is missing, so a failed tool run
    // cannot match a real page count.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int pdfPages(const QByteArray &pdf) {
    // pdfinfo reads files, so the bytes go into a temporary directory deleted when dir leaves
    // scope; the file is closed before the tool reads it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    return pdfPages(file);
}

// Drives the output layer the way the print engine prints a data source: positions of a sheet,
// one item each, record after record with the copies each record asks for.
class EngineRun {
public:
    // copies holds the COPIAS of each record in order, and run reads its first entry; perSheet
    // becomes PageCount, the positions on one sheet.
    EngineRun(TPrintOutput &out, plat::FakePrinterBackend &backend, int perSheet, QList<int> copies)
        : FOut(out), FBackend(backend), FCopies(std::move(copies)) {
        FOut.FTarget = TPrintOutput::Target::Printer;
        FOut.FHasDataSource = true;
        FOut.PageCount = perSheet;
    }

    void run() {
        // The copy count is set back to 1 so a value left by an earlier job does not carry into
        // this one.
        plat::printer().setCopies(1);
        FOut.StartPrintJob();
        FOut.Started = true;
        FOut.FRecordCopies = FCopies[0];
        // Each pass fills one sheet's positions; a new page is started only when more items follow
        // and the current job has something drawn, so no blank sheet is added.
        while (!FDone) {
            for (int pos = 0; pos < FOut.PageCount && !FDone; ++pos) printItem();
            if (!FDone && FOut.FJobHasContent) FOut.NewPrintPage();
            // FPageItems counts the items on the current sheet and starts again at 0 for the next
            // one.
            FOut.FPageItems = 0;
        }
        FOut.FinishPrint();
    }

    // Labels that left the printer for each record: items drawn in a job times its copies.
    QList<int> labelsPerRecord() const {
        // Each drawn item adds its job's copy count to its record: 25 copies on ten positions are
        // ten items in a job of 2 copies plus five in a job of 1, giving 20 + 5 = 25.
        QList<int> labels(FCopies.size(), 0);
        for (const auto &[job, record] : FDrawn) labels[record] += FBackend.jobs().at(job).ticket.copies;
        return labels;
    }

private:
    void printItem() {
        FOut.CopiesStart();
        // CopiesStart may leave the sheet counted as full; this position is then passed over
        // without drawing or moving the record on.
        if (FOut.FPageItems >= FOut.PageCount) return;
        FOut.Canvas().drawText(10, 10 + 20 * FOut.FPageItems, QStringLiteral("Registro %1").arg(FRecord));
        FOut.FJobHasContent = true;
        // The number of jobs already handed to the backend is the index this item's job will have
        // once it is submitted.
        FDrawn.append({int(FBackend.jobs().size()), FRecord});
        FOut.CopiesPageEnd();
        ++FOut.FItemsPrinted;
        ++FOut.FPageItems;
        // A record is done once its copies are drawn; the next record's count is loaded and
        // FRecordCopiesDone restarts, or the run ends after the last record.
        if (++FOut.FRecordCopiesDone >= FOut.FRecordCopies) {
            if (++FRecord >= FCopies.size()) {
                FDone = true;
            } else {
                FOut.FRecordCopies = FCopies[FRecord];
                FOut.FRecordCopiesDone = 0;
            }
        }
        FOut.CopiesRearm();
    }

    TPrintOutput &FOut;
    plat::FakePrinterBackend &FBackend;
    QList<int> FCopies;
    int FRecord = 0;
    bool FDone = false;
    QList<std::pair<int, int>> FDrawn;  // (job, record) of every drawn item
};

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        FPrinters.addLabelPrinter();
        FPrinters.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
        plat::printer().refreshPrinters();
        // adopt takes over the new object's reference instead of adding one.
        FEvents = plat::ComPtr<RecordingEvents>::adopt(new RecordingEvents);
        FOut.SetEvents(FEvents.get());
        g_debug.clear();
        // The previous handler is kept so TearDown can put it back and later tests log normally.
        FPreviousHandler = qInstallMessageHandler(captureDebug);
        // Turns on debug output for the logging category TPrintOutput writes to; without it
        // g_debug stays empty.
        QLoggingCategory::setFilterRules(QStringLiteral("veltora.debugger.debug=true"));
    }
    void TearDown() override {
        qInstallMessageHandler(FPreviousHandler);
        QLoggingCategory::setFilterRules(QString());
    }

    QList<int> jobCopies() const {
        QList<int> out;
        for (const auto &j : FPrinters.backend->jobs()) out << j.ticket.copies;
        return out;
    }
    QList<int> jobPages() const {
        QList<int> out;
        for (const auto &j : FPrinters.backend->jobs()) out << j.ticket.pageCount;
        return out;
    }

    PrinterTestPrinters FPrinters;
    plat::ComPtr<RecordingEvents> FEvents;
    TPrintOutput FOut;
    QtMessageHandler FPreviousHandler = nullptr;
};

TEST_F(PrintJobTest, PrinterRepeatsSheetsFilledWithOneRecord) {
    // Each case gives the positions on a sheet and the copies of each record, and expects each
    // job's ticket copies and pages in backend order plus the debug lines logged.
    struct Case {
        const char *name;
        int perSheet;
        QList<int> copies;
        QList<int> jobCopies;
        QList<int> jobPages;
        QStringList debug;
    };
    const QList<Case> cases = {
        // 25 copies on 10 labels: one sheet printed twice, then 5 copies and the next record.
        {"25 copies", 10, {25, 1}, {2, 1}, {1, 1},
         {QStringLiteral("SetPrinterCopies 2"), QStringLiteral("SetPrinterCopies 1")}},
        // 15 copies: a count of 1 is never set, one job of two sheets.
        {"15 copies", 10, {15, 1}, {1}, {2}, {}},
        // One label a sheet: the count goes from record to record, each change in a new job.
        {"one label a sheet", 1, {3, 1, 2}, {3, 1, 2}, {1, 1, 1},
         {QStringLiteral("SetPrinterCopies 3"), QStringLiteral("SetPrinterCopies 1"),
          QStringLiteral("SetPrinterCopies 1"), QStringLiteral("SetPrinterCopies 2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New printers and output for each case, so jobs and debug lines of earlier cases do not
        // add up.
        PrinterTestPrinters printers;
        printers.addLabelPrinter();
        printers.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
        TPrintOutput out;
        out.FOptimizeCopies = true;
        g_debug.clear();
        EngineRun run(out, *printers.backend, c.perSheet, c.copies);
        run.run();
        QList<int> copies, pages;
        for (const auto &j : printers.backend->jobs()) {
            copies << j.ticket.copies;
            pages << j.ticket.pageCount;
            // Each job's PDF holds its sheets once; repeating them is left to the ticket's copy
            // count.
            EXPECT_EQ(pdfPages(j.pdf), j.ticket.pageCount);
        }
        EXPECT_EQ(copies, c.jobCopies);
        EXPECT_EQ(pages, c.jobPages);
        EXPECT_EQ(run.labelsPerRecord(), c.copies) << "every record leaves the printer as often as it asked";
        EXPECT_EQ(g_debug.join(u','), c.debug.join(u','));
    }
}

// Without FOptimizeCopies the 25 + 1 items are drawn one by one, 26 labels on three sheets of ten
// in a single job of one copy, and nothing is logged.
TEST_F(PrintJobTest, WithoutTheOptimisationARunIsOneJob) {
    EngineRun run(FOut, *FPrinters.backend, 10, {25, 1});
    run.run();
    EXPECT_EQ(jobCopies(), QList<int>{1});
    EXPECT_EQ(jobPages(), QList<int>{3});
    EXPECT_TRUE(g_debug.isEmpty());
    EXPECT_EQ(FEvents->calls, QStringList{QStringLiteral("AfterPrint true")});
}

TEST_F(PrintJobTest, EmptyAndAbortedJobsNeverReachThePrinter) {
    FOut.StartPrintJob();
    FOut.Started = true;
    // Setup drawing leaves FJobHasContent false, so FinishPrint submits no job yet still raises
    // AfterPrint(true).
    FOut.Canvas().drawText(0, 0, QStringLiteral(" "));  // drawn by the setup, not an item
    FOut.SetPrinterCopies(3);
    EXPECT_EQ(g_debug, QStringList{QStringLiteral("SetPrinterCopies 3")});
    FOut.FinishPrint();
    EXPECT_TRUE(FPrinters.backend->jobs().isEmpty());

    FOut.StartPrintJob();
    FOut.Started = true;
    FOut.Canvas().drawRect(10, 10, 100, 100);
    // The job is marked as having content, and AbortPrint discards it all the same and raises
    // AfterPrint(false).
    FOut.FJobHasContent = true;
    FOut.AbortPrint();
    EXPECT_TRUE(FPrinters.backend->jobs().isEmpty());
    EXPECT_FALSE(plat::printer().printing());
    // A second abort with nothing started raises AfterPrint(false) once more and leaves Started
    // false.
    FOut.AbortPrint();  // nothing left to undo
    EXPECT_FALSE(FOut.Started);
    EXPECT_EQ(FEvents->calls, (QStringList{QStringLiteral("AfterPrint true"), QStringLiteral("AfterPrint false"),
                                            QStringLiteral("AfterPrint false")}));
}

TEST_F(PrintJobTest, FaxPagesAreMonochromeBitmapsInAPrivateFolder) {
    const QSize size(800, 1131);
    // BeginFax opens the first page file and each NewPrintPage moves to the next, so three pages
    // take two calls and PageIndex ends at 3.
    FOut.BeginFax(size);
    FOut.Started = true;
    for (int page = 0; page < 3; ++page) {
        FOut.Canvas().fillRect(100, 100 + page * 100, 300, 50, Qt::black);
        if (page < 2) FOut.NewPrintPage();
    }
    EXPECT_EQ(FOut.PageIndex, 3);
    FOut.FinishPrint();
    const QString list = FOut.TakeFaxFiles();
    // TakeFaxFiles hands over the list and empties FFaxFiles.
    EXPECT_TRUE(FOut.FFaxFiles.isEmpty());
    EXPECT_TRUE(list.endsWith(QStringLiteral("\r\n")));
    const QStringList files = list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 3);
    for (int page = 0; page < 3; ++page) {
        const QFileInfo info(files[page]);
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("fx")));
        EXPECT_EQ(info.absolutePath(), QFileInfo(TPrintOutput::FaxFolder()).absoluteFilePath());
        EXPECT_NE(info.absolutePath(), QDir::currentPath());
        QFile f(files[page]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray header = f.read(30);
        EXPECT_TRUE(header.startsWith("BM"));
        // Byte 28 of a BMP file is the bits-per-pixel field of its header, 1 for a monochrome
        // image.
        EXPECT_EQ(uint8_t(header[28]), 1) << "one bit a pixel";
        QImage image(files[page], "BMP");
        EXPECT_EQ(image.size(), size);
        // Each page holds its own bar, in page order.
        EXPECT_EQ(QColor(image.pixel(200, 125 + page * 100)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(200, 125 + ((page + 1) % 3) * 100)), QColor(Qt::white));
        QFile::remove(files[page]);
    }
    QDir().rmdir(TPrintOutput::FaxFolder());
    EXPECT_EQ(FEvents->calls, QStringList{QStringLiteral("AfterPrint true")});
}

TEST_F(PrintJobTest, AbortedFaxRunLeavesNoFiles) {
    FOut.BeginFax(QSize(100, 141));
    FOut.Started = true;
    // FileName is the page file being drawn; both files exist on disk before anything is finished.
    const QString first = FOut.FileName;
    FOut.NewPrintPage();
    const QString second = FOut.FileName;
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    FOut.AbortPrint();
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(FEvents->calls, QStringList{QStringLiteral("AfterPrint false")});
    // rmdir succeeds only on an empty folder, so its result shows the abort removed every file it
    // made.
    EXPECT_TRUE(QDir().rmdir(TPrintOutput::FaxFolder())) << "nothing else left in the folder";
}

class PrintJobPdfTest : public PrintJobTest {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        plat::Printer &p = plat::printer();
        // Selects the PDF file printer by name; the title becomes the name of the file it writes.
        p.setPrinterIndex(int(p.printers().indexOf(QStringLiteral("PDF"))));
        p.setTitle(QStringLiteral("Etiquetas"));
    }
    void printTwoPages() {
        plat::Printer &p = plat::printer();
        p.beginDoc();
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(14);
        p.canvas().setFont(font);
        p.canvas().drawText(100, 300, QStringLiteral("Folha um"));
        p.newPage();
        p.canvas().setFont(font);
        p.canvas().drawText(100, 300, QStringLiteral("Folha dois"));
        p.endDoc();
    }
    QString folder() const { return FPrinters.fileBackend->folder(); }
};

// A second job with the same title is written as Etiquetas-1.pdf instead of replacing the first
// file.
TEST_F(PrintJobPdfTest, FilePrinterNeverOverwritesAndHonoursANamedFile) {
    printTwoPages();
    printTwoPages();
    EXPECT_EQ(pdfPages(folder() + QStringLiteral("/Etiquetas.pdf")), 2);
    EXPECT_EQ(pdfPages(folder() + QStringLiteral("/Etiquetas-1.pdf")), 2);
    const QString text = runTool(QStringLiteral("pdftotext"), {folder() + QStringLiteral("/Etiquetas.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Folha um")) && text.contains(QStringLiteral("Folha dois"))) << text.toStdString();

    const QString named = FPrinters.pdfFolder.filePath(QStringLiteral("saida/lote.pdf"));
    plat::printer().setOutputFile(named);
    printTwoPages();
    EXPECT_EQ(pdfPages(named), 2);
    // The named file lies outside the printer's folder, which still holds only the two earlier
    // files.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);

    // Nothing drawn, or aborted: no file.
    plat::printer().setOutputFile({});
    plat::printer().beginDoc();
    plat::printer().endDoc();
    plat::printer().beginDoc();
    plat::printer().canvas().drawText(10, 10, QStringLiteral("x"));
    plat::printer().abort();
    // Neither the empty job nor the aborted one added a file.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);
}

TEST_F(PrintJobPdfTest, FilePrinterRepeatsThePagesForCopies) {
    plat::printer().setCopies(2);
    printTwoPages();
    const QString file = folder() + QStringLiteral("/Etiquetas.pdf");
    // Two copies of a two-page job give four pages, each text twice.
    EXPECT_EQ(pdfPages(file), 4);
    const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Folha um")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Folha dois")), 2);
    // The copies keep the page and its drawing at the job's scale.
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // Page 3 is the first page of the second copy, so its text position shows whether copies keep
    // the job's scale.
    const QString bbox = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("3"),
                                                               QStringLiteral("-l"), QStringLiteral("3"), file, QStringLiteral("-")});
    // 100 device pixels at 300 dpi are 24 points from the left edge.
    const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>Folha")).match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 24.0, 1.5);
}

}  // namespace
