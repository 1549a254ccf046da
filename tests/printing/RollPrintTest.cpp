// Rolls of labels: one label a page, each page the label's size, on any printer.
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/UserStockCatalog.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/printing/RollStockFixture.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using print_read_back::runTool;

class RollPrintTest : public PrintEngineTest {
protected:
    void SetUp() override {
        PrintEngineTest::SetUp();
        addText(QStringLiteral("Etiqueta"), QRect(300, 300, 5000, 1500));
    }
    QString saved(const QByteArray &pdf) {
        const QString file = files.filePath(QStringLiteral("job%1.pdf").arg(++saves));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size());
        return file;
    }

    roll_stock::RollCatalogue rolls;
    QTemporaryDir files;
    int saves = 0;
};

// The printer's own paper of the label's size when it lists one, else a size of its own, which
// the job names as the roll feeds; copies the printer repeats where the optimisation applies.
TEST_F(RollPrintTest, EachLabelPrintsOnAPageOfItsSize) {
    struct Case {
        QString model;
        bool optimise;
        QString paperKey;
        QSize ticketPaper;
        QSizeF pageMm;
        int pages, copies;
    };
    const QList<Case> cases = {
        {roll_stock::kAddressLabel, false, QString(), QSize(280, 890), QSizeF(89, 28), 3, 1},
        {roll_stock::kAddressLabel, true, QString(), QSize(280, 890), QSizeF(89, 28), 1, 3},
        {roll_stock::kStandingLabel, false, QString(), QSize(290, 900), QSizeF(29, 90), 3, 1},
        {roll_stock::kWideLabel, false, QStringLiteral("custom_100x50mm"), QSize(1000, 500), QSizeF(100, 50), 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(c.model, c.optimise ? QStringLiteral(", printer copies") : QString()).toStdString());
        const qsizetype before = printers.backend->jobs().size();
        roll_stock::RollCatalogue::select(layout, c.model);
        ASSERT_TRUE(layout.IsRoll());
        engine.SetOptimizeCopies(c.optimise);
        TPrintOptions options;
        options.Copies = 3;
        options.PaperMm = QSizeF(210, 297);  // a sheet named for the run does not hold
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
        EXPECT_EQ(result.Pages, c.pages);
        ASSERT_EQ(printers.backend->jobs().size(), before + 1);
        const plat::FakePrinterBackend::Job &job = printers.backend->jobs().last();
        EXPECT_EQ(job.ticket.paperKey, c.paperKey);
        EXPECT_EQ(QSize(job.ticket.paperWidth, job.ticket.paperHeight), c.ticketPaper);
        EXPECT_EQ(job.ticket.copies, c.copies);
        const QString pdf = saved(job.pdf);
        EXPECT_EQ(print_read_back::pageCount(pdf), c.pages);
        roll_stock::expectPageMm(pdf, c.pageMm);
        EXPECT_EQ(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).count(QStringLiteral("Etiqueta")), c.pages);
    }
}

// The preview's pages and a silent run (automation) are the run's: a page a label.
TEST_F(RollPrintTest, PagesDrawnAloneAndSilentRunsHaveTheLabelsPageToo) {
    roll_stock::RollCatalogue::select(layout, roll_stock::kAddressLabel);
    TPrintOptions options;
    options.Copies = 5;
    ASSERT_TRUE(engine.BeginPages(options)) << engine.PagesMessage().toStdString();
    EXPECT_EQ(engine.PageCount(), 5);
    EXPECT_EQ(engine.PageSizePixels(), QSize(1051, 330)) << "89 x 28 mm at 300 dpi";
    EXPECT_EQ(engine.LabelRects().size(), 1);
    engine.EndPages();

    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, true);
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(result.Pages, 1);
    const plat::PrintJobTicket &ticket = printers.backend->jobs().last().ticket;
    EXPECT_EQ(QSize(ticket.paperWidth, ticket.paperHeight), QSize(280, 890));
}

// The page is the label: a design to its edges raises no question of the printer's unprintable
// area, though the driver's size of the roll or the page's whole pixels fall a hair short of it.
TEST_F(RollPrintTest, ADesignToTheLabelsEdgesPrintsWithoutAQuestion) {
    for (const auto &[model, size] : {std::pair(roll_stock::kAddressLabel, QSize(8900, 2800)),
                                      std::pair(roll_stock::kWideLabel, QSize(10000, 5000))}) {
        SCOPED_TRACE(model.toStdString());
        user->shown.clear();
        roll_stock::RollCatalogue::select(layout, model);
        addText(QStringLiteral("Moldura"), QRect(QPoint(0, 0), size));
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, TPrintOptions{});
        EXPECT_TRUE(result.Succeeded) << result.Message.toStdString();
        EXPECT_TRUE(user->messages().isEmpty()) << user->messages().join(u'\n').toStdString();
    }
}

// A PDF of label-sized pages goes to any printer; its copies are pages of the file.
TEST_F(RollPrintTest, ThePdfPrinterWritesAPageALabel) {
    for (const bool optimise : {false, true}) {
        SCOPED_TRACE(optimise ? "printer copies" : "labels drawn");
        roll_stock::RollCatalogue::select(layout, roll_stock::kAddressLabel);
        engine.SetOptimizeCopies(optimise);
        TPrintOptions options;
        options.PrinterIndex = int(plat::printer().printers().indexOf(QStringLiteral("PDF")));
        options.OutputFile = files.filePath(optimise ? QStringLiteral("copias.pdf") : QStringLiteral("etiquetas.pdf"));
        options.Copies = 4;
        const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
        ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
        EXPECT_EQ(print_read_back::pageCount(options.OutputFile), 4);
        roll_stock::expectPageMm(options.OutputFile, QSizeF(89, 28));
        const QString text = runTool(QStringLiteral("pdftotext"), {options.OutputFile, QStringLiteral("-")});
        EXPECT_EQ(text.count(QStringLiteral("Etiqueta")), 4) << text.toStdString();
    }
}

// A roll template imported into the user catalogue prints as the catalogue's own rolls do.
TEST_F(RollPrintTest, AnImportedRollTemplatePrintsALabelAPage) {
    QTemporaryDir templates;
    testing_support::writeFile(templates.filePath(QStringLiteral("dymo.xml")), R"x(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Dymo" part="99010" size="Other" width="28mm" height="89mm" _description="Address Labels">
    <Label-rectangle id="0" width="28mm" height="89mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
</Glabels-templates>
)x");
    SaveImport(ReadLabelTemplates({templates.path()}));
    layout_test::ProgramFolder::reload();
    layout.SelectCatalog(QStringLiteral("Dymo"));
    layout.SelectModel(QStringLiteral("99010"));
    ASSERT_TRUE(layout.IsRoll());
    TPrintOptions options;
    options.PrinterIndex = int(plat::printer().printers().indexOf(QStringLiteral("PDF")));
    options.OutputFile = files.filePath(QStringLiteral("importado.pdf"));
    options.Copies = 3;
    const auto result = engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(print_read_back::pageCount(options.OutputFile), 3);
    roll_stock::expectPageMm(options.OutputFile, QSizeF(89, 28));
}

}  // namespace
