// Loads any bytes as a metafile and plays them onto a small image.
#include "platform/metafile/Metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // libFuzzer gives no application object; fonts and painting need one. It is never
    // destroyed: at exit Qt's own globals may already be gone.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_metafile";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto metafile = plat::Metafile::fromBytes(bytes);
    if (!metafile) return 0;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metafile->play(painter, QRectF(2, 2, 60, 44));
    return 0;
}
