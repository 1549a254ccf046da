// Rolls of labels through a real CUPS server to the machine's label printer drivers, each queue
// writing what its driver sends the printer into a file.
#include "platform/printer/CupsBackend.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/printing/PrinterCupsSuite.h"
#include "tests/printing/RollStockFixture.h"

#include <QFileInfo>

namespace {

using print_read_back::runTool;

const QString kLabelWriter = QStringLiteral("LabelWriter");
const QString kBrother = QStringLiteral("QL");

class LabelPrinterCupsTest : public PrinterCupsSuiteOf<PrintEngineTest> {
protected:
    static void SetUpTestSuite() {
        PrinterCupsSuiteOf::SetUpTestSuite();
        if (!s_server->skipReason().isEmpty()) return;
        s_queues = s_server->addDriverQueue(kLabelWriter, QStringLiteral("dymo:0/cups/model/lw450.ppd"), s_queueFailure) &&
                   s_server->addDriverQueue(kBrother, QStringLiteral("ptouch:0/ppd/ptouch-driver/Brother-QL-570-ptouch-ql.ppd"),
                                            s_queueFailure);
    }
    void SetUp() override {
        PrinterCupsSuiteOf::SetUp();
        if (IsSkipped()) return;
        if (!s_queues) GTEST_SKIP() << "label printer drivers unavailable: " << s_queueFailure.toStdString();
        plat::setPrinter(std::make_unique<plat::Printer>(std::make_unique<plat::CupsBackend>(),
                                                         std::make_unique<plat::PdfFileBackend>(files.path())));
        addText(QStringLiteral("Etiqueta"), QRect(300, 300, 5000, 1500));
    }

    // Prints the roll's label on the queue and answers the job the server logged for it.
    PrinterCupsServer::LoggedJob print(const QString &queue, const QString &model, int copies) {
        roll_stock::RollCatalogue::select(layout, model);
        QFile::resize(s_server->deviceFile(queue), 0);
        TPrintOptions options;
        options.PrinterIndex = int(plat::printer().printers().indexOf(queue));
        options.Copies = copies;
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        EXPECT_TRUE(result.Succeeded) << result.Message.toStdString();
        return s_server->waitForLatestJob(queue);
    }

    // The driver took the job and sent the printer something.
    static void expectAccepted(const PrinterCupsServer::LoggedJob &job, const QString &queue) {
        EXPECT_TRUE(job.completed) << s_server->logTail().toStdString();
        EXPECT_GT(QFileInfo(s_server->deviceFile(queue)).size(), 0);
    }

    // The document the queue's filters read: its pages and their size.
    static void expectDocument(const PrinterCupsServer::LoggedJob &job, int pages, QSizeF mm) {
        EXPECT_EQ(print_read_back::pageCount(job.document), pages);
        roll_stock::expectPageMm(job.document, mm);
    }

    roll_stock::RollCatalogue rolls;
    QTemporaryDir files;
    static inline bool s_queues = false;
    static inline QString s_queueFailure;
};

// Each label a page of the label's size, on the driver's own size of the roll when it has one,
// else on a size of its own as the roll feeds it.
TEST_F(LabelPrinterCupsTest, EachLabelPrintsAPageOnTheDriversSizeOfTheRollOrOneOfItsOwn) {
    struct Case {
        QString queue, model;
        int labels;
        QString media;
        QSizeF pageMm;
        bool driverCountsPages;
    };
    const QList<Case> cases = {
        {kLabelWriter, roll_stock::kAddressLabel, 3, QStringLiteral("custom_27.86x88.9mm_27.86x88.9mm"), QSizeF(89, 28), true},
        {kLabelWriter, roll_stock::kSmallLabel, 2, QStringLiteral("Custom.25x60mm"), QSizeF(60, 25), true},
        // This driver's filters report each page twice to the server.
        {kBrother, roll_stock::kStandingLabel, 2, QStringLiteral("custom_28.93x89.96mm_28.93x89.96mm"), QSizeF(29, 90), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.queue + u' ' + c.model).toStdString());
        const auto job = print(c.queue, c.model, c.labels);
        expectAccepted(job, c.queue);
        EXPECT_EQ(job.media, c.media);
        EXPECT_EQ(job.copies, 1);
        if (c.driverCountsPages) {
            EXPECT_EQ(job.pages, c.labels);
        }
        expectDocument(job, c.labels, c.pageMm);
        const QString text = runTool(QStringLiteral("pdftotext"), {job.document, QStringLiteral("-")});
        EXPECT_EQ(text.count(QStringLiteral("Etiqueta")), c.labels) << text.toStdString();
    }
}

TEST_F(LabelPrinterCupsTest, CopiesOfALabelWithoutDataAreThePrintersCopies) {
    engine.SetOptimizeCopies(true);
    const auto job = print(kLabelWriter, roll_stock::kAddressLabel, 4);
    expectAccepted(job, kLabelWriter);
    EXPECT_EQ(job.copies, 4);
    EXPECT_EQ(job.pages, 1);
    expectDocument(job, 1, QSizeF(89, 28));
}

}  // namespace
