// Printing through a real CUPS server of the test's own, with a cups-pdf queue, read back with
// poppler's tools.
#include "designer/printing/TPrinterInfo.h"
#include "platform/printer/CupsBackend.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "tests/printing/PrinterCupsSuite.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs an external tool and answers its standard output as UTF-8. It waits at most a minute and
// ignores the exit status, so a tool that fails or hangs yields whatever output was read, possibly
// none, and the caller's check then reports it.
QString runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture over the suite's shared private CUPS server. Each test gets a fresh process printer
// whose system side goes through CupsBackend, which reaches that server, and whose file printer
// writes into this fixture's own temporary folder.
class PrinterCupsTest : public PrinterCupsSuite {
protected:
    void SetUp() override {
        PrinterCupsSuite::SetUp();
        // A test the base already skipped installs no printer; TearDown still clears the process
        // printer either way.
        if (IsSkipped()) return;
        plat::setPrinter(std::make_unique<plat::Printer>(std::make_unique<plat::CupsBackend>(),
                                                         std::make_unique<plat::PdfFileBackend>(FPdfFolder.path())));
    }
    // Runs after skipped tests too, so no later test sees this fixture's backends.
    void TearDown() override { plat::setPrinter(nullptr); }

    // On the server the queue is named PDF, but that name belongs to the file printer, so the
    // system queue is listed as "PDF (CUPS)". When it is missing, the non-fatal check prints the
    // whole list and -1 is answered.
    int queueIndex() {
        const int i = plat::printer().printers().indexOf(QStringLiteral("PDF (CUPS)"));
        EXPECT_GE(i, 0) << plat::printer().printers().join(u',').toStdString();
        return i;
    }

    QTemporaryDir FPdfFolder;
};

// Widths and heights are in tenths of a millimetre, so 2100 x 2970 is A4. Each list ends with the
// default entry TPrinterInfo adds after the queue's own items.
TEST_F(PrinterCupsTest, QueueCapabilitiesReachThePrinterInfo) {
    TPrinterInfo info;
    info.SetKinds(TPrinterInfo::kPages | TPrinterInfo::kBins | TPrinterInfo::kResolutions);
    info.PrinterIndex = queueIndex();
    QStringList pages, bins, resolutions;
    info.ListPages(pages);
    info.ListBins(bins);
    info.ListResolutions(resolutions);

    ASSERT_TRUE(pages.contains(QStringLiteral("A4"))) << pages.join(u',').toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("Letter")));
    EXPECT_EQ(pages.last(), QStringLiteral("Página padrão"));
    const TPrinterPage &a4 = info.Page(int(pages.indexOf(QStringLiteral("A4"))));
    EXPECT_EQ(a4.PaperCode, 9);
    EXPECT_EQ(a4.Width, 2100);
    EXPECT_EQ(a4.Height, 2970);
    EXPECT_EQ(info.DefaultPage, pages.indexOf(QStringLiteral("A4"))) << "the queue's default paper";

    EXPECT_EQ(bins, (QStringList{QStringLiteral("Bandeja superior"), QStringLiteral("Alimentação manual"),
                                 QStringLiteral("Bin padrão")}));
    // Index 1 is "Alimentação manual", whose bin code is 4.
    EXPECT_EQ(info.Bin(1).BinCode, 4);

    EXPECT_EQ(resolutions, (QStringList{QStringLiteral("150 x 150"), QStringLiteral("300 x 300"), QStringLiteral("600 x 600"),
                                        QStringLiteral("1200 x 1200"), QStringLiteral("2400 x 2400")}));
    // Index 1, "300 x 300", is the queue's default resolution.
    EXPECT_EQ(info.DefaultResolution, 1);

    const TDeviceInfo &device = info.CurrentDevice();
    EXPECT_EQ(device.PrinterName, QStringLiteral("PDF"));
    EXPECT_EQ(device.ServerName, QStringLiteral("Máquina local"));
    EXPECT_TRUE(device.PortName.startsWith(QStringLiteral("cups-pdf:/"))) << device.PortName.toStdString();
}

// Prints two pages on A5 (paper code 11) through the queue. It then reads back the PDF that
// cups-pdf wrote, using pdfinfo for the page count and size and pdftotext for the text of each
// page.
TEST_F(PrinterCupsTest, TwoPageJobArrivesAsPdfOfTheChosenPaper) {
    plat::Printer &p = plat::printer();
    p.setPrinterIndex(queueIndex());
    plat::PrinterSettings s = p.settings();
    s.paperCode = 11;  // A5
    p.setSettings(s);
    p.setTitle(QStringLiteral("Etiquetas"));
    p.beginDoc();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(20);
    p.canvas().setFont(font);
    p.canvas().drawText(200, 400, QStringLiteral("Primeira pagina"));
    p.newPage();
    // The font is set again after newPage instead of relying on the canvas to keep it across
    // pages.
    p.canvas().setFont(font);
    p.canvas().drawText(200, 400, QStringLiteral("Segunda pagina"));
    p.endDoc();
    // Waits up to 90 seconds for the queue to empty and a PDF to appear. An empty path fails the
    // test with the tail of the server's log.
    const QString pdf = s_server->waitForOutput();
    ASSERT_FALSE(pdf.isEmpty()) << s_server->logTail().toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // pdfinfo appends the standard name to the page size when it matches one, here "(A5)".
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Primeira pagina"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Segunda pagina"))) << text.toStdString();
}

}  // namespace
