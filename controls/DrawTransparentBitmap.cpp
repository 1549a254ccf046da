/*
 * Draws an image with one colour keyed out. In a 32-bit ARGB copy, each pixel that matches the key
 * colour is cleared to fully transparent before drawing. A null image draws nothing.
 */
#include "controls/DrawTransparentBitmap.h"

#include <QPainter>

void DrawTransparentBitmap(QPainter &painter, const QImage &bitmap, int x, int y, const QColor &transparentColor) {
    if (bitmap.isNull()) return;
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparentColor.rgb();
    for (int row = 0; row < masked.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(row));
        // Alpha is forced opaque before comparing, so a pixel matches on colour alone against the
        // always-opaque key from rgb().
        for (int col = 0; col < masked.width(); ++col)
            if ((line[col] | 0xFF000000u) == key) line[col] = 0;
    }
    painter.drawImage(x, y, masked);
}
