/*
 * Renders the document's label once into a white RGB image whose size and drawing scale both come
 * from the screen's measured pixels per millimetre. ExportPage then encodes that image as a bitmap
 * or a Windows metafile and writes the bytes to the target file in one atomic step.
 */
#include "designer/printing/PageExport.h"

#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Rounding.h"
#include "platform/SaveFile.h"
#include "platform/metafile/WmfWriter.h"

#include <QBuffer>
#include <QPainter>

namespace veltora {

QImage RenderPageImage(TObjectManager &document) {
    // The screen must be measured before its ratios are read, since both the image size and the
    // scale passed to DrawAll depend on them.
    TScreenMetrics::EnsureMeasured();
    const double pxX = TScreenMetrics::ScreenPixelsPerMmX();
    const double pxY = TScreenMetrics::ScreenPixelsPerMmY();
    const TLayoutManager &layout = document.Layout();
    // A 100 mm label at 3.78 px/mm gives 378 pixels; each side is rounded and held between 1 and
    // 32767, so a zero or huge label still yields a usable image.
    const QSize size(qBound(1, plat::roundInt(layout.LabelWidth * pxX), 32767),
                     qBound(1, plat::roundInt(layout.LabelHeight * pxY), 32767));
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    document.DrawAll(painter, 0, 0, pxX, pxY);
    return page;
}

void ExportPage(TObjectManager &document, const QString &fileName, ExportFormats format) {
    const QImage page = RenderPageImage(document);
    QByteArray bytes;
    if (format == efBmp) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "BMP");
    } else {
        // Dots per inch from pixels per millimetre: 3.78 × 25.4 rounds to 96.
        bytes = plat::wmfFromImage(page, plat::roundInt(TScreenMetrics::ScreenPixelsPerMmX() * 25.4));
    }
    plat::writeFileAtomically(fileName, bytes);
}

}  // namespace veltora
