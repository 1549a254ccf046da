// veltora-batch render over the sample documents of the program folder: pictures of the label's
// size whose barcodes decode, PDFs whose text reads back, and the failures.
#include "tests/support/TestSupport.h"
#include "tests/tools/BatchRun.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joins the program folder, the arquivos subfolder and the sample's name; the name is read as
// Latin-1, so sample names stay plain ASCII.
QString sample(const char *name) {
    return testing_support::programDir() + QStringLiteral("/arquivos/") + QString::fromLatin1(name);
}

// Returns whatever the external reader printed on standard output. A reader that fails to start or
// runs past 60 seconds returns an empty string, so the contains checks below fail and print that
// empty output.
QString runTool(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class BatchRenderTest : public ::testing::Test {
protected:
    // The document, the output path and --program-dir always come first, and any extra options
    // such as --dpi are appended after them.
    BatchRun render(const QString &document, const QString &output, const QStringList &more = {}) {
        return runBatch(QStringList{QStringLiteral("render"), document, output, QStringLiteral("--program-dir"),
                                    testing_support::programDir()} +
                        more);
    }
    // gtest builds a new fixture for each test, so every test writes into its own empty temporary
    // folder, which QTemporaryDir deletes afterwards.
    QString out(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

}  // namespace

// Every sample draws a picture of its label's size, with something on it.
TEST_F(BatchRenderTest, EverySampleRendersAtTheLabelSize) {
    struct Case {
        const char *file;
        double widthMm;
        double heightMm;
    };
    // Sizes are in millimetres. At 150 dpi, 90 by 40 mm should give 90*150/25.4 ≈ 531.5 by 236.2
    // pixels, and the checks allow one pixel either way.
    const Case cases[] = {{"endereco.etq", 90, 40},       {"produto.etq", 80, 50},
                          {"pasta-arquivo.etq", 35, 100}, {"mapa-de-riscos.etq", 80, 90},
                          {"texto-formatado.etq", 100, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Every case overwrites the same label.png, so the image read below is the one this case
        // just rendered.
        const BatchRun run = render(sample(c.file), out("label.png"), {QStringLiteral("--dpi"), QStringLiteral("150")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(out("label.png"));
        EXPECT_NEAR(image.width(), c.widthMm * 150 / 25.4, 1);
        EXPECT_NEAR(image.height(), c.heightMm * 150 / 25.4, 1);
        // Counts non-white pixels on every third row and column. On a label of about 531 by 236
        // pixels this samples about 177 by 79 points, so a blank picture counts 0 and fails the
        // check for more than 100.
        int ink = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 100);
    }
}

TEST_F(BatchRenderTest, ProductLabelBarcodesDecode) {
    ASSERT_EQ(render(sample("produto.etq"), out("produto.png")).exitCode, 0);
    // zbarimg prints each symbol it finds as type:data on its own line, so both codes must be
    // found in the single picture.
    const QString zbar = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), out("produto.png")});
    EXPECT_TRUE(zbar.contains(QStringLiteral("EAN-13:7891234567895"))) << zbar.toStdString();
    EXPECT_TRUE(zbar.contains(QStringLiteral("QR-Code:https://exemplo.com.br/p/2417"))) << zbar.toStdString();
    // Only the QR Code: this reader stops on an assertion of its own over the bars of an EAN-13
    // that it finds on many lines; zbarimg has read those above.
    const QString qr = runTool(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), QStringLiteral("QRCode"), out("produto.png")});
    EXPECT_TRUE(qr.contains(QStringLiteral("https://exemplo.com.br/p/2417"))) << qr.toStdString();
}

// A PDF is one page the size of the label, its text real text.
TEST_F(BatchRenderTest, PdfKeepsTheTextAndTheLabelSize) {
    // No --dpi is passed here, because the PDF's page size is checked in points below.
    ASSERT_EQ(render(sample("texto-formatado.etq"), out("texto.pdf")).exitCode, 0);
    const QString text = runTool(QStringLiteral("pdftotext"), {out("texto.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Aviso importante"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("itálico"))) << text.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"), {out("texto.pdf")});
    // pdfinfo pads its field names with spaces. 100 by 50 mm at 72/25.4 points per millimetre is
    // 283.465 by 141.732 pts, and both the rounded and the exact forms are accepted.
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("283 x 142 pts")) || info.contains(QStringLiteral("283.465 x 141.732 pts")))
        << info.toStdString();

    ASSERT_EQ(render(sample("endereco.etq"), out("endereco.pdf")).exitCode, 0);
    const QString address = runTool(QStringLiteral("pdftotext"), {out("endereco.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(address.contains(QStringLiteral("Rua das Acácias, 1234"))) << address.toStdString();
}

TEST_F(BatchRenderTest, FailuresSayWhy) {
    testing_support::writeFile(out("lixo.etq"), "isto não é um documento");
    const BatchRun unreadable = render(out("lixo.etq"), out("x.png"));
    // An input that cannot be read gives exit code 1, a message on standard error and no output
    // file.
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_FALSE(unreadable.err.trimmed().isEmpty());
    EXPECT_FALSE(QFile::exists(out("x.png")));

    // An unknown output extension and a --dpi that is not a number both give exit code 2, not the
    // 1 used for a bad input.
    EXPECT_EQ(render(sample("produto.etq"), out("x.bmpx")).exitCode, 2);
    EXPECT_EQ(render(sample("produto.etq"), out("x.png"), {QStringLiteral("--dpi"), QStringLiteral("zero")}).exitCode, 2);
}
