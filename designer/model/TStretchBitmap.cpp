#include "designer/model/TStretchBitmap.h"

#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace veltora {
namespace {

// Nearest integer, halves upwards, negative values included.
int nearest(double x) { return int(std::floor(x + 0.5)); }

bool is24Bit(const QImage &image) { return image.depth() == 24; }

bool fail(const char *message) {
    plat::ui().messageBox(QStringLiteral("Erro"), QString::fromLatin1(message), plat::MsgIcon::Error, plat::Ok,
                          plat::Ok);
    return false;
}

[[noreturn]] void outOfMemory() {
    throw plat::Error(QStringLiteral("Não foi possível alocar memória suficiente para o aplicativo"));
}

}  // namespace

bool TStretchBitmap::Rotate(float Angle) {
    const double a = std::isfinite(Angle) ? -double(Angle) * M_PI / 180.0 : 0.0;
    const double c = std::cos(a), s = std::sin(a);
    if (!Source) return fail("No source bitmap.");
    if (!Target) return fail("No target bitmap.");
    if (Source == Target) return fail("Source and Target bitmaps cannot be the same.");
    if (!is24Bit(*Source) || !is24Bit(*Target)) return fail("Both bitmaps must be 24bit.");

    // The source plane is the whole source, so it is orthogonal and inside the bitmap: a 24-bit
    // image is never empty.
    const int w = Source->width(), h = Source->height();
    QPoint corners[3] = {QPoint(0, 0), QPoint(nearest((w - 1) * c), nearest((w - 1) * s)),
                         QPoint(-nearest((h - 1) * s), nearest((h - 1) * c))};

    const QImage::Format format = Source->format();
    if (ResizeTarget == 1) {
        const QPoint fourth = corners[1] + corners[2] - corners[0];
        int minX = fourth.x(), minY = fourth.y(), maxX = fourth.x(), maxY = fourth.y();
        for (const QPoint &p : corners) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
        for (QPoint &p : corners) p -= QPoint(minX, minY);
        *Target = QImage();
        *Target = QImage(maxX - minX + 1, maxY - minY + 1, format);
        if (Target->isNull()) outOfMemory();
    } else if (Target->format() != format) {
        QImage converted = Target->convertToFormat(format);
        if (converted.isNull() && !Target->isNull()) outOfMemory();
        *Target = std::move(converted);
    }
    Target->fill(Background);

    // The source plane maps onto the target parallelogram through its three corners. Every
    // target pixel looks back into the source through the inverse and takes the nearest pixel
    // there, so the turned picture has no holes and the corners land exactly.
    const QPointF origin = corners[0];
    const QPointF across = w > 1 ? QPointF(corners[1] - corners[0]) / (w - 1) : QPointF(c, s);
    const QPointF down = h > 1 ? QPointF(corners[2] - corners[0]) / (h - 1) : QPointF(-s, c);
    const double det = across.x() * down.y() - across.y() * down.x();
    if (std::abs(det) < 1e-12) return true;
    const int bytes = 3;
    for (int ty = 0; ty < Target->height(); ++ty) {
        uchar *dst = Target->scanLine(ty);
        const double vy = ty - origin.y();
        for (int tx = 0; tx < Target->width(); ++tx) {
            const double vx = tx - origin.x();
            const int sx = nearest((vx * down.y() - vy * down.x()) / det);
            const int sy = nearest((across.x() * vy - across.y() * vx) / det);
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            std::memcpy(dst + tx * bytes, Source->constScanLine(sy) + sx * bytes, bytes);
        }
    }
    return true;
}

}  // namespace veltora
