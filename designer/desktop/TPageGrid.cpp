/*
 * Draws the vertical lines left to right, then the horizontal ones top to bottom. Each set starts
 * one step in from the label's edge and is clipped to the label, and no line touches its outermost
 * pixel. Spacing is in 1/100 mm: spacing / 100 × zoom × pixels per mm gives the gap in pixels.
 */
#include "designer/desktop/TPageGrid.h"

#include "designer/model/CanvasGeometry.h"
#include "designer/model/TGridSettings.h"
#include "designer/model/TScreenMetrics.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace veltora {

void TPageGrid::Paint(QPainter &painter, const QRect &label, const TGridSettings &settings, double zoom) {
    if (!settings.ShowGrid || settings.Spacing <= 0 || zoom <= 0)
        return;
    const double px = TScreenMetrics::PixelsPerMmX();
    const double py = TScreenMetrics::PixelsPerMmY();
    int64_t step = settings.Spacing;
    // The tighter axis decides the step. Example: spacing 100 (1 mm) at zoom 0.5 with 4 px/mm
    // gives a 2 px gap. Doubling gives 200 (4 px), then 400 (8 px), which is at least MinGap, so
    // every fourth line is drawn.
    while (step / 100.0 * zoom * std::min(px, py) < MinGap)
        step *= 2;
    painter.save();
    painter.setClipRect(label, Qt::IntersectClip);
    // A pen width of 0 is Qt's cosmetic pen: one pixel wide whatever the painter's transform.
    painter.setPen(QPen(QColor(0xD4, 0xDA, 0xE8), 0));
    // Starting at one step keeps a line off the label's left edge. The loop ends at the first line
    // that would reach the label's last column, so none is drawn on the far edge either.
    for (int64_t at = step;; at += step) {
        const int x = label.x() + geometry::mmToPixels(int32_t(at), zoom, px);
        if (x >= label.x() + label.width() - 1)
            break;
        painter.drawLine(x, label.y() + 1, x, label.y() + label.height() - 2);
    }
    for (int64_t at = step;; at += step) {
        const int y = label.y() + geometry::mmToPixels(int32_t(at), zoom, py);
        if (y >= label.y() + label.height() - 1)
            break;
        painter.drawLine(label.x() + 1, y, label.x() + label.width() - 2, y);
    }
    painter.restore();
}

}  // namespace veltora
