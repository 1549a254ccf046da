/*
 * Test helpers that draw a barcode onto a white image and read it back with the external zbarimg
 * and ZXingReader programs, plus inkBox to find where dark pixels fell. runDecoder saves the image
 * as PNG in a temporary folder, runs the program on it and returns its standard output. A failure
 * to save or to finish within a minute counts as a non-fatal test failure.
 */
#include "BarcodeDecoding.h"
#include "designer/barcodes/TLLBarCode.h"
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace barcode_testing {

namespace {

// Runs a decoder over the image saved as PNG; its standard output.
QString runDecoder(const QString &program, QStringList arguments, const QImage &image)
{
    // The folder and the PNG are removed when the function returns, after the process has
    // finished.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    EXPECT_TRUE(image.save(file));
    arguments.append(file);
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QImage render(TLLBarCode &drawer, QSize imageSize, QRect target)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One inch is 0.0254 m, so for example 300 dpi becomes 11811 dots per metre.
    const int dotsPerMeter = qRound(kDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    drawer.Draw(painter, target.x(), target.y(), target.width(), target.height(), 1.0);
    return image;
}

std::string decodeWithZbar(const QImage &image)
{
    // The -S options enable UPC-A, UPC-E and EAN-8 reading.
    const QString out = runDecoder(QStringLiteral("zbarimg"),
                                   {QStringLiteral("--quiet"), QStringLiteral("-Supca.enable"),
                                    QStringLiteral("-Supce.enable"), QStringLiteral("-Sean8.enable")},
                                   image);
    return out.trimmed().toStdString();
}

// ZXingReader prints a block of "Key: value" lines for each symbol; the text is quoted.
std::string decodeWithZxing(const QImage &image)
{
    const QString out = runDecoder(QStringLiteral("ZXingReader"), {}, image);
    QStringList symbols;
    QString text;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        // Everything after the first colon is kept, so text holding colons survives. The text's
        // first and last characters, its quotes, are cut off below.
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.startsWith(QLatin1String("Text:")))
            text = value.mid(1, value.size() - 2);
        else if (line.startsWith(QLatin1String("Format:")))
            symbols.append(value + QLatin1Char(':') + text);
    }
    return symbols.join(QLatin1Char('\n')).toStdString();
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels darker than mid-grey count as ink. The box is their union, and stays empty
            // when there are none.
            if (qGray(line[x]) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace barcode_testing
