// render: a document's label drawn into a picture file, with the same drawing the printer gets.
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/SaveFile.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#ifdef VELTORA_HAVE_SVG
#include <QSvgGenerator>
#endif

using namespace veltora;

namespace batch {

namespace {

constexpr int DefaultDpi = 300;
constexpr double MmPerInch = 25.4;
// A thumbnail of the largest size file managers ask for is far below this; the cap keeps a
// hostile request from asking for a huge picture.
constexpr int MaxSize = 4096;
// The largest picture drawn, 600 MB of pixels; a label 10 cm square at 2400 dpi takes 90 million.
constexpr double MaxPixels = 150e6;

QByteArray renderPng(TObjectManager &manager, QSizeF labelMm, double dpi) {
    const double pxPerMm = dpi / MmPerInch;
    // Each side is millimetres times dpi / 25.4, rounded and kept at least 1: a 100 x 50 mm label
    // at 300 dpi is 11.811 px/mm, giving 1181 x 591 pixels.
    QImage image(std::max(1, plat::roundInt(labelMm.width() * pxPerMm)),
                 std::max(1, plat::roundInt(labelMm.height() * pxPerMm)), QImage::Format_RGB32);
    // Dots per metre are pixels per millimetre times 1000, so the PNG records its resolution: 300
    // dpi gives 11811.
    image.setDotsPerMeterX(plat::roundInt(pxPerMm * 1000));
    image.setDotsPerMeterY(plat::roundInt(pxPerMm * 1000));
    // RGB32 has no alpha channel, so the whole image is filled white before objects are drawn onto
    // it.
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so painting has ended before the image is saved.
        QPainter painter(&image);
        manager.DrawAll(painter, 0, 0, pxPerMm, pxPerMm);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One page the size of the label; text and bars stay vector drawings.
QByteArray renderPdf(TObjectManager &manager, QSizeF labelMm, double dpi) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer is destroyed at the end of this block, which finishes the PDF into the buffer
        // before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("veltora-batch"));
        writer.setResolution(std::max(1, plat::roundInt(dpi)));
        // The page is exactly the label's size and the margins are zero, so drawing at 0, 0 starts
        // at the page corner.
        writer.setPageSize(QPageSize(labelMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // The scale comes from the writer's resolution, which is the rounded dpi, so drawing units
        // match the writer's device units.
        const double pxPerMm = writer.resolution() / MmPerInch;
        manager.DrawAll(painter, 0, 0, pxPerMm, pxPerMm);
    }
    return bytes;
}

#ifdef VELTORA_HAVE_SVG
QByteArray renderSvg(TObjectManager &manager, QSizeF labelMm, double dpi) {
    const double pxPerMm = dpi / MmPerInch;
    const QSize size(plat::roundInt(labelMm.width() * pxPerMm), plat::roundInt(labelMm.height() * pxPerMm));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(std::max(1, plat::roundInt(dpi)));
    svg.setSize(size);
    // A view box equal to the size makes one SVG user unit one pixel at the chosen dpi.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    {
        QPainter painter(&svg);
        manager.DrawAll(painter, 0, 0, pxPerMm, pxPerMm);
    }
    return bytes;
}
#endif

}  // namespace

void defineRender(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O documento (.etq) ou modelo (.etm)."));
    parser.addPositionalArgument(QStringLiteral("SAIDA"),
                                 QStringLiteral("O arquivo a escrever; a extensão escolhe o formato: .png, .pdf ou .svg."));
    parser.addOption({QStringLiteral("dpi"), QStringLiteral("Resolução em pontos por polegada, de 10 a 2400 (padrão 300)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("size"),
                      QStringLiteral("Tamanho do lado maior da etiqueta em pixels, de 1 a 4096, em vez de --dpi "
                                     "(miniaturas)."),
                      QStringLiteral("N")});
}

int runRender(const QCommandLineParser &parser) {
    // render needs exactly two positional arguments: the document and the output file.
    const QStringList files = positionalArguments(parser, 2);
    refuseBoth(parser, QStringLiteral("dpi"), QStringLiteral("size"));
    const int dpi = intOption(parser, QStringLiteral("dpi"), 10, 2400, DefaultDpi,
                              QStringLiteral("--dpi pede um número de 10 a 2400: %1"));
    // A default of 0 means --size was not given; --dpi and --size are mutually exclusive.
    const int size = intOption(parser, QStringLiteral("size"), 1, MaxSize, 0,
                               QStringLiteral("--size pede um número de 1 a 4096: %1"));
    const QString output = files[1];
    // The format is chosen by the lowercased suffix, and svg is recognised only in builds with
    // SVG; any other suffix is a usage error raised before the document is loaded.
    const QString format = QFileInfo(output).suffix().toLower();
    using Renderer = QByteArray (*)(TObjectManager &, QSizeF, double);
    Renderer render = nullptr;
    if (format == QLatin1String("png"))
        render = renderPng;
    else if (format == QLatin1String("pdf"))
        render = renderPdf;
#ifdef VELTORA_HAVE_SVG
    else if (format == QLatin1String("svg"))
        render = renderSvg;
#endif
    if (!render)
        throw UsageError{QStringLiteral("Formato de saída desconhecido: %1").arg(output)};

    TObjectManager manager;
    if (!loadDocument(manager, files[0]))
        return ExitFailed;
    const QSizeF labelMm(manager.Layout().LabelWidth, manager.Layout().LabelHeight);
    // The negated test also rejects a NaN size as well as zero or negative sides.
    if (!(labelMm.width() > 0 && labelMm.height() > 0)) {
        printError(QStringLiteral("O documento não tem tamanho de etiqueta"));
        return ExitFailed;
    }
    // --size sets the resolution so the longer side gets that many pixels: 512 on a 100 x 50 mm
    // label gives 130.048 dpi, which is 512 x 256 pixels.
    const double resolution = size > 0 ? size * MmPerInch / std::max(labelMm.width(), labelMm.height()) : dpi;
    // A label of absurd measures must not turn into a picture of gigabytes.
    const double pixels = labelMm.width() * labelMm.height() * std::pow(resolution / MmPerInch, 2);
    // Only PNG is capped because PDF and SVG stay vector; with --size the image is at most 4096 x
    // 4096, about 16.8 million pixels, so only --dpi can reach the cap.
    if (render == renderPng && pixels > MaxPixels) {
        printError(QStringLiteral("A etiqueta é grande demais para essa resolução"));
        return ExitFailed;
    }
    // The picture is rendered completely in memory first, then writeFileAtomically writes all of
    // its bytes to the output file at once.
    plat::writeFileAtomically(output, render(manager, labelMm, resolution));
    return ExitDone;
}

}  // namespace batch
