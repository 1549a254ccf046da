// Loads any bytes as a metafile and plays them onto a small image.
#include "FuzzApplication.h"
#include "platform/metafile/Metafile.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto metafile = plat::Metafile::fromBytes(bytes);
    if (!metafile) return 0;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metafile->play(painter, QRectF(2, 2, 60, 44));
    return 0;
}
