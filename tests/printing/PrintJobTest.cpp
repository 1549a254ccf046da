#include "designer/printing/TPrintOutput.h"
#include "platform/com/ComPtr.h"
#include "tests/printing/ComTestDoubles.h"
#include "tests/printing/PrinterTestPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList g_debug;
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtDebugMsg) g_debug << text;
}

QString runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &file) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int pdfPages(const QByteArray &pdf) {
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
    EngineRun(TPrintOutput &out, plat::FakePrinterBackend &backend, int perSheet, QList<int> copies)
        : m_out(out), m_backend(backend), m_copies(std::move(copies)) {
        m_out.FTarget = TPrintOutput::Target::Printer;
        m_out.FHasDataSource = true;
        m_out.PageCount = perSheet;
    }

    void run() {
        plat::printer().setCopies(1);
        m_out.StartPrintJob();
        m_out.Started = true;
        m_out.FRecordCopies = m_copies[0];
        while (!m_done) {
            for (int pos = 0; pos < m_out.PageCount && !m_done; ++pos) printItem();
            if (!m_done && m_out.FJobHasContent) m_out.NewPrintPage();
            m_out.FPageItems = 0;
        }
        m_out.FinishPrint();
    }

    // Labels that left the printer for each record: items drawn in a job times its copies.
    QList<int> labelsPerRecord() const {
        QList<int> labels(m_copies.size(), 0);
        for (const auto &[job, record] : m_drawn) labels[record] += m_backend.jobs().at(job).ticket.copies;
        return labels;
    }

private:
    void printItem() {
        m_out.CopiesStart();
        if (m_out.FPageItems >= m_out.PageCount) return;
        m_out.Canvas().drawText(10, 10 + 20 * m_out.FPageItems, QStringLiteral("Registro %1").arg(m_record));
        m_out.FJobHasContent = true;
        m_drawn.append({int(m_backend.jobs().size()), m_record});
        m_out.CopiesPageEnd();
        ++m_out.FItemsPrinted;
        ++m_out.FPageItems;
        if (++m_out.FRecordCopiesDone >= m_out.FRecordCopies) {
            if (++m_record >= m_copies.size()) {
                m_done = true;
            } else {
                m_out.FRecordCopies = m_copies[m_record];
                m_out.FRecordCopiesDone = 0;
            }
        }
        m_out.CopiesRearm();
    }

    TPrintOutput &m_out;
    plat::FakePrinterBackend &m_backend;
    QList<int> m_copies;
    int m_record = 0;
    bool m_done = false;
    QList<std::pair<int, int>> m_drawn;  // (job, record) of every drawn item
};

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_printers.addLabelPrinter();
        m_printers.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
        plat::printer().refreshPrinters();
        m_events = plat::ComPtr<RecordingEvents>::adopt(new RecordingEvents);
        m_out.SetEvents(m_events.get());
        g_debug.clear();
        m_previousHandler = qInstallMessageHandler(captureDebug);
        QLoggingCategory::setFilterRules(QStringLiteral("veltora.debugger.debug=true"));
    }
    void TearDown() override {
        qInstallMessageHandler(m_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }

    QList<int> jobCopies() const {
        QList<int> out;
        for (const auto &j : m_printers.backend->jobs()) out << j.ticket.copies;
        return out;
    }
    QList<int> jobPages() const {
        QList<int> out;
        for (const auto &j : m_printers.backend->jobs()) out << j.ticket.pageCount;
        return out;
    }

    PrinterTestPrinters m_printers;
    plat::ComPtr<RecordingEvents> m_events;
    TPrintOutput m_out;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(PrintJobTest, PrinterRepeatsSheetsFilledWithOneRecord) {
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
            EXPECT_EQ(pdfPages(j.pdf), j.ticket.pageCount);
        }
        EXPECT_EQ(copies, c.jobCopies);
        EXPECT_EQ(pages, c.jobPages);
        EXPECT_EQ(run.labelsPerRecord(), c.copies) << "every record leaves the printer as often as it asked";
        EXPECT_EQ(g_debug.join(u','), c.debug.join(u','));
    }
}

TEST_F(PrintJobTest, WithoutTheOptimisationARunIsOneJob) {
    EngineRun run(m_out, *m_printers.backend, 10, {25, 1});
    run.run();
    EXPECT_EQ(jobCopies(), QList<int>{1});
    EXPECT_EQ(jobPages(), QList<int>{3});
    EXPECT_TRUE(g_debug.isEmpty());
    EXPECT_EQ(m_events->calls, QStringList{QStringLiteral("AfterPrint true")});
}

TEST_F(PrintJobTest, EmptyAndAbortedJobsNeverReachThePrinter) {
    m_out.StartPrintJob();
    m_out.Started = true;
    m_out.Canvas().drawText(0, 0, QStringLiteral(" "));  // drawn by the setup, not an item
    m_out.SetPrinterCopies(3);
    EXPECT_EQ(g_debug, QStringList{QStringLiteral("SetPrinterCopies 3")});
    m_out.FinishPrint();
    EXPECT_TRUE(m_printers.backend->jobs().isEmpty());

    m_out.StartPrintJob();
    m_out.Started = true;
    m_out.Canvas().drawRect(10, 10, 100, 100);
    m_out.FJobHasContent = true;
    m_out.AbortPrint();
    EXPECT_TRUE(m_printers.backend->jobs().isEmpty());
    EXPECT_FALSE(plat::printer().printing());
    m_out.AbortPrint();  // nothing left to undo
    EXPECT_FALSE(m_out.Started);
    EXPECT_EQ(m_events->calls, (QStringList{QStringLiteral("AfterPrint true"), QStringLiteral("AfterPrint false"),
                                            QStringLiteral("AfterPrint false")}));
}

TEST_F(PrintJobTest, FaxPagesAreMonochromeBitmapsInAPrivateFolder) {
    const QSize size(800, 1131);
    m_out.BeginFax(size);
    m_out.Started = true;
    for (int page = 0; page < 3; ++page) {
        m_out.Canvas().fillRect(100, 100 + page * 100, 300, 50, Qt::black);
        if (page < 2) m_out.NewPrintPage();
    }
    EXPECT_EQ(m_out.PageIndex, 3);
    m_out.FinishPrint();
    const QString list = m_out.TakeFaxFiles();
    EXPECT_TRUE(m_out.FFaxFiles.isEmpty());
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
        EXPECT_EQ(uint8_t(header[28]), 1) << "one bit a pixel";
        QImage image(files[page], "BMP");
        EXPECT_EQ(image.size(), size);
        // Each page holds its own bar, in page order.
        EXPECT_EQ(QColor(image.pixel(200, 125 + page * 100)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(200, 125 + ((page + 1) % 3) * 100)), QColor(Qt::white));
        QFile::remove(files[page]);
    }
    QDir().rmdir(TPrintOutput::FaxFolder());
    EXPECT_EQ(m_events->calls, QStringList{QStringLiteral("AfterPrint true")});
}

TEST_F(PrintJobTest, AbortedFaxRunLeavesNoFiles) {
    m_out.BeginFax(QSize(100, 141));
    m_out.Started = true;
    const QString first = m_out.FileName;
    m_out.NewPrintPage();
    const QString second = m_out.FileName;
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    m_out.AbortPrint();
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(m_events->calls, QStringList{QStringLiteral("AfterPrint false")});
    EXPECT_TRUE(QDir().rmdir(TPrintOutput::FaxFolder())) << "nothing else left in the folder";
}

class PrintJobPdfTest : public PrintJobTest {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        plat::Printer &p = plat::printer();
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
    QString folder() const { return m_printers.fileBackend->folder(); }
};

TEST_F(PrintJobPdfTest, FilePrinterNeverOverwritesAndHonoursANamedFile) {
    printTwoPages();
    printTwoPages();
    EXPECT_EQ(pdfPages(folder() + QStringLiteral("/Etiquetas.pdf")), 2);
    EXPECT_EQ(pdfPages(folder() + QStringLiteral("/Etiquetas-1.pdf")), 2);
    const QString text = runTool(QStringLiteral("pdftotext"), {folder() + QStringLiteral("/Etiquetas.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Folha um")) && text.contains(QStringLiteral("Folha dois"))) << text.toStdString();

    const QString named = m_printers.pdfFolder.filePath(QStringLiteral("saida/lote.pdf"));
    plat::printer().setOutputFile(named);
    printTwoPages();
    EXPECT_EQ(pdfPages(named), 2);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);

    // Nothing drawn, or aborted: no file.
    plat::printer().setOutputFile({});
    plat::printer().beginDoc();
    plat::printer().endDoc();
    plat::printer().beginDoc();
    plat::printer().canvas().drawText(10, 10, QStringLiteral("x"));
    plat::printer().abort();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);
}

TEST_F(PrintJobPdfTest, FilePrinterRepeatsThePagesForCopies) {
    plat::printer().setCopies(2);
    printTwoPages();
    const QString file = folder() + QStringLiteral("/Etiquetas.pdf");
    EXPECT_EQ(pdfPages(file), 4);
    const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Folha um")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Folha dois")), 2);
    // The copies keep the page and its drawing at the job's scale.
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    const QString bbox = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("3"),
                                                               QStringLiteral("-l"), QStringLiteral("3"), file, QStringLiteral("-")});
    // 100 device pixels at 300 dpi are 24 points from the left edge.
    const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>Folha")).match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 24.0, 1.5);
}

}  // namespace
