// render: a document's label drawn into a picture file, with the same drawing the printer gets.
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/SaveFile.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef VELTORA_HAVE_SVG
#include <QSvgGenerator>
#endif

using namespace veltora;

namespace batch {

namespace {

constexpr int DefaultDpi = 300;
constexpr double MmPerInch = 25.4;

// Takes "--dpi N" out of the arguments.
QStringList takeDpi(const QStringList &args, int &dpi) {
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--dpi")) {
            rest << args[i];
            continue;
        }
        bool ok = false;
        dpi = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
        if (!ok || dpi < 10 || dpi > 2400)
            throw UsageError{QStringLiteral("--dpi pede um número de 10 a 2400")};
        ++i;
    }
    return rest;
}

QByteArray renderPng(TObjectManager &manager, QSizeF labelMm, int dpi) {
    const double pxPerMm = dpi / MmPerInch;
    QImage image(std::max(1, plat::roundInt(labelMm.width() * pxPerMm)),
                 std::max(1, plat::roundInt(labelMm.height() * pxPerMm)), QImage::Format_RGB32);
    image.setDotsPerMeterX(plat::roundInt(pxPerMm * 1000));
    image.setDotsPerMeterY(plat::roundInt(pxPerMm * 1000));
    image.fill(Qt::white);
    {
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
QByteArray renderPdf(TObjectManager &manager, QSizeF labelMm, int dpi) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("veltora-batch"));
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(labelMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        const double pxPerMm = writer.resolution() / MmPerInch;
        manager.DrawAll(painter, 0, 0, pxPerMm, pxPerMm);
    }
    return bytes;
}

#ifdef VELTORA_HAVE_SVG
QByteArray renderSvg(TObjectManager &manager, QSizeF labelMm, int dpi) {
    const double pxPerMm = dpi / MmPerInch;
    const QSize size(plat::roundInt(labelMm.width() * pxPerMm), plat::roundInt(labelMm.height() * pxPerMm));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(dpi);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    {
        QPainter painter(&svg);
        manager.DrawAll(painter, 0, 0, pxPerMm, pxPerMm);
    }
    return bytes;
}
#endif

}  // namespace

int runRender(const QStringList &args) {
    int dpi = DefaultDpi;
    const QStringList files = positionalArguments(takeDpi(args, dpi), 2);
    const QString output = files[1];
    const QString format = QFileInfo(output).suffix().toLower();
    using Renderer = QByteArray (*)(TObjectManager &, QSizeF, int);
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
    if (!(labelMm.width() > 0 && labelMm.height() > 0)) {
        printError(QStringLiteral("O documento não tem tamanho de etiqueta"));
        return ExitFailed;
    }
    plat::writeFileAtomically(output, render(manager, labelMm, dpi));
    return ExitDone;
}

}  // namespace batch
