/*
 * Draws the dotted drag outlines and the snapping guides on a child widget laid over the design
 * surface. Each outline is keyed by its owner's pointer, so an owner has at most one at a time.
 * Show and Hide invalidate the old region before a change and the new region after it, so the
 * earlier drawing is erased without repainting the whole surface.
 */
#include "designer/desktop/TDragOverlay.h"

#include <QPainter>

namespace veltora {

TDragOverlay::TDragOverlay(QWidget *surface) : QWidget(surface) {
    setObjectName(QStringLiteral("DragOverlay"));
    // Mouse events pass through to the surface underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Grown by 2 pixels on each side so that the pen on the outline's edges falls inside the repainted
// region.
QRect TDragOverlay::area(const Outline &outline) const { return outline.points.boundingRect().adjusted(-2, -2, 2, 2); }

void TDragOverlay::ShowOutline(const void *owner, const QPolygon &points, bool closed) {
    auto it = FOutlines.find(owner);
    if (it != FOutlines.end())
        update(area(it->second));
    FOutlines[owner] = Outline{points, closed};
    update(area(FOutlines[owner]));
}

void TDragOverlay::HideOutline(const void *owner) {
    auto it = FOutlines.find(owner);
    if (it == FOutlines.end())
        return;
    update(area(it->second));
    FOutlines.erase(it);
}

void TDragOverlay::ShowGuides(const std::vector<QLine> &lines) {
    // An unchanged set of guides costs no repaint.
    if (lines == FGuides)
        return;
    const auto repaint = [this](const std::vector<QLine> &set) {
        for (const QLine &line : set)
            update(QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1));
    };
    repaint(FGuides);
    FGuides = lines;
    repaint(FGuides);
}

void TDragOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xD0, 0x20, 0x90), 1));
    for (const QLine &line : FGuides)
        painter.drawLine(line);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    for (const auto &[owner, outline] : FOutlines) {
        if (outline.closed)
            painter.drawPolygon(outline.points);
        else
            painter.drawPolyline(outline.points);
    }
}

}  // namespace veltora
