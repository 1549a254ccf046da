// "Imprimir" through a real CUPS spooler (the test's own server with a cups-pdf queue), read back.
#include "designer/dialogs/TInteractivePrint.h"
#include "platform/Folders.h"
#include "platform/printer/CupsBackend.h"
#include "tests/dialogs/DialogDriving.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/printing/PrinterCupsSuite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

using dialog_driving::get;
using dialog_driving::setText;

namespace {

using print_read_back::runTool;

// SetUp returns early when the CUPS suite skips the test, so the settings file and printer are
// only set up when a server is available.
class CupsPrintTest : public PrinterCupsSuiteOf<PrintEngineTest> {
protected:
    void SetUp() override {
        PrinterCupsSuiteOf::SetUp();
        if (IsSkipped()) return;
        // Removing zozedure.ini makes each run start without print settings saved by an earlier
        // one.
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        // Jobs go through the CUPS backend. The PDF file backend writes into the temporary
        // directory files.
        plat::setPrinter(std::make_unique<plat::Printer>(std::make_unique<plat::CupsBackend>(),
                                                         std::make_unique<plat::PdfFileBackend>(files.path())));
    }

    QTemporaryDir files;
};

// The top adjustment reaches the spooler as a blank page of its length before the labels.
TEST_F(CupsPrintTest, PagesWithATopAdjustmentFeedFirst) {
    addText(QStringLiteral("Etiqueta"));
    testing_support::onNextModal([](QDialog *d) {
        auto *printers = get<QComboBox>(d, "ComboBox1");
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF (CUPS)")));
        get<QCheckBox>(d, "chkAjusteTopo")->setChecked(true);
        setText(d, "Edit4", QStringLiteral("20"));
        setText(d, "Edit1", QStringLiteral("1"));
        QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton);
    });
    const auto result = TInteractivePrint(engine, document, nullptr).Print(false);
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    ASSERT_FALSE(s_server->waitForOutput().isEmpty()) << s_server->logTail().toStdString();
    // QDir::Time puts the newest file first, so the last entry is the oldest job.
    const QFileInfoList pdfs = QDir(s_server->outputDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    ASSERT_EQ(pdfs.size(), 2);
    QStringList sizes, texts;
    for (const QFileInfo &pdf : pdfs) {
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                              .match(runTool(QStringLiteral("pdfinfo"), {pdf.absoluteFilePath()}));
        // The spooler may turn a page wider than long; the size is what counts.
        QList<int> mm = {qRound(size.captured(1).toDouble() * 25.4 / 72), qRound(size.captured(2).toDouble() * 25.4 / 72)};
        // Sorting puts the shorter side first, so a page turned by the spooler still reads "20 x
        // 210".
        std::sort(mm.begin(), mm.end());
        sizes << QStringLiteral("%1 x %2").arg(mm[0]).arg(mm[1]);
        texts << runTool(QStringLiteral("pdftotext"), {pdf.absoluteFilePath(), QStringLiteral("-")}).simplified();
    }
    // Oldest last: the feed of 20 mm came first.
    EXPECT_EQ(sizes.last(), QStringLiteral("20 x 210"));
    EXPECT_TRUE(texts.last().isEmpty());
    EXPECT_EQ(sizes.first(), QStringLiteral("210 x 297"));
    // Ten labels on the A4 page match the ten PrintingItem events below.
    EXPECT_EQ(texts.first().count(QStringLiteral("Etiqueta")), 10);
    EXPECT_EQ(events->folded(), (QStringList{QStringLiteral("BeforePrint"), QStringLiteral("PrintingItem x10"),
                                              QStringLiteral("AfterPrint true")}));
}

}  // namespace
