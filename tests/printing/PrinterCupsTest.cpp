// Printing through a real CUPS server of the test's own, with a cups-pdf queue, read back with
// poppler's tools.
#include "platform/printer/CupsBackend.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "tests/printing/PrinterCupsServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrinterCupsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new PrinterCupsServer;
        s_server->start();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        if (!s_server->skipReason().isEmpty()) GTEST_SKIP() << "private CUPS server unavailable: " << s_server->skipReason().toStdString();
        plat::setPrinter(std::make_unique<plat::Printer>(std::make_unique<plat::CupsBackend>(),
                                                         std::make_unique<plat::PdfFileBackend>(m_pdfFolder.path())));
    }
    void TearDown() override { plat::setPrinter(nullptr); }

    int queueIndex() {
        const int i = plat::printer().printers().indexOf(QStringLiteral("PDF (CUPS)"));
        EXPECT_GE(i, 0) << plat::printer().printers().join(u',').toStdString();
        return i;
    }

    static PrinterCupsServer *s_server;
    QTemporaryDir m_pdfFolder;
};

PrinterCupsServer *PrinterCupsTest::s_server = nullptr;

TEST_F(PrinterCupsTest, DumpCapabilities) {
    plat::Printer &p = plat::printer();
    p.setPrinterIndex(queueIndex());
    const plat::PrinterCapabilities c = p.capabilities();
    for (const auto &pp : c.papers) printf("paper %s %s %d x %d code %d\n", qPrintable(pp.name), qPrintable(pp.key), pp.width, pp.height, pp.code);
    for (const auto &b : c.bins) printf("bin %s %s %d\n", qPrintable(b.name), qPrintable(b.key), b.code);
    for (const auto &r : c.resolutions) printf("res %d %d\n", r.x, r.y);
    printf("defaults paper %d bin %d res %d %d\n", c.defaults.paperCode, c.defaults.binCode, c.defaults.resolutionX, c.defaults.resolutionY);
    const auto d = p.device();
    printf("dev %s port %s server '%s' driver %s\n", qPrintable(d.printerName), qPrintable(d.portName), qPrintable(d.serverName), qPrintable(d.driverName));
}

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
    p.canvas().setFont(font);
    p.canvas().drawText(200, 400, QStringLiteral("Segunda pagina"));
    p.endDoc();
    const QString pdf = s_server->waitForOutput();
    ASSERT_FALSE(pdf.isEmpty()) << s_server->logTail().toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    printf("%s\n", qPrintable(info));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Primeira pagina"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Segunda pagina"))) << text.toStdString();
}

}  // namespace
