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

}  // namespace

bool TStretchBitmap::Rotate(float Angle) {
    const double a = -double(Angle) * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    if (!Source) return fail("No source bitmap.");
    if (!Target) return fail("No target bitmap.");
    if (Source == Target) return fail("Source and Target bitmaps cannot be the same.");
    if (!is24Bit(*Source) || !is24Bit(*Target)) return fail("Both bitmaps must be 24bit.");

    const int w = Source->width(), h = Source->height();
    m_sourceCorners[0] = QPoint(0, 0);
    m_sourceCorners[1] = QPoint(w - 1, 0);
    m_sourceCorners[2] = QPoint(0, h - 1);
    for (const QPoint &p : m_sourceCorners)
        if (!Source->rect().contains(p)) return fail("Source plane out of bitmap bounds.");
    m_targetCorners[0] = QPoint(0, 0);
    m_targetCorners[1] = QPoint(nearest((w - 1) * c), nearest((w - 1) * s));
    m_targetCorners[2] = QPoint(-nearest((h - 1) * s), nearest((h - 1) * c));

    const QImage::Format format = Source->format();
    if (ResizeTarget == 1) {
        const QPoint fourth = m_targetCorners[1] + m_targetCorners[2] - m_targetCorners[0];
        int minX = fourth.x(), minY = fourth.y(), maxX = fourth.x(), maxY = fourth.y();
        for (const QPoint &p : m_targetCorners) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
        for (QPoint &p : m_targetCorners) p -= QPoint(minX, minY);
        *Target = QImage();
        *Target = QImage(maxX - minX + 1, maxY - minY + 1, format);
        if (Target->isNull()) throw plat::Error(QStringLiteral("Não foi possível alocar memória suficiente para o aplicativo"));
    } else if (Target->format() != format) {
        QImage converted = Target->convertToFormat(format);
        if (converted.isNull() && !Target->isNull())
            throw plat::Error(QStringLiteral("Não foi possível alocar memória suficiente para o aplicativo"));
        *Target = std::move(converted);
    }
    Target->fill(Background);

    // Every target pixel looks back into the source along the inverse turn and takes the
    // nearest pixel there, so the turned picture has no holes.
    const QPoint origin = m_targetCorners[0];
    const int bytes = 3;
    for (int ty = 0; ty < Target->height(); ++ty) {
        uchar *dst = Target->scanLine(ty);
        const double vy = ty - origin.y();
        for (int tx = 0; tx < Target->width(); ++tx) {
            const double vx = tx - origin.x();
            const int sx = nearest(vx * c + vy * s);
            const int sy = nearest(vy * c - vx * s);
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            std::memcpy(dst + tx * bytes, Source->constScanLine(sy) + sx * bytes, bytes);
        }
    }
    return true;
}

}  // namespace veltora
