// A document file that loads is drawn: whatever its objects hold, drawing each kind onto a small
// image must not crash, hang or take unbounded memory.
#include "FuzzApplication.h"
#include "designer/model/EFileOpError.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
    veltora::TObjectManager document;
    try {
        document.LoadFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), false, false,
                               false);
    } catch (const veltora::EFileOpError &) {
        return 0;
    }
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.DrawAll(painter, 0, 0, 2.0, 2.0);
    return 0;
}
