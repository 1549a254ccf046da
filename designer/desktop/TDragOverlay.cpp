#include "designer/desktop/TDragOverlay.h"

#include <QPainter>

namespace veltora {

TDragOverlay::TDragOverlay(QWidget *surface) : QWidget(surface) {
    setObjectName(QStringLiteral("DragOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QRect TDragOverlay::area(const Outline &outline) const { return outline.points.boundingRect().adjusted(-2, -2, 2, 2); }

void TDragOverlay::ShowOutline(const void *owner, const QPolygon &points, bool closed) {
    auto it = m_outlines.find(owner);
    if (it != m_outlines.end())
        update(area(it->second));
    m_outlines[owner] = Outline{points, closed};
    update(area(m_outlines[owner]));
}

void TDragOverlay::HideOutline(const void *owner) {
    auto it = m_outlines.find(owner);
    if (it == m_outlines.end())
        return;
    update(area(it->second));
    m_outlines.erase(it);
}

void TDragOverlay::ShowGuides(const std::vector<QLine> &lines) {
    if (lines == m_guides)
        return;
    const auto repaint = [this](const std::vector<QLine> &set) {
        for (const QLine &line : set)
            update(QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1));
    };
    repaint(m_guides);
    m_guides = lines;
    repaint(m_guides);
}

void TDragOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xD0, 0x20, 0x90), 1));
    for (const QLine &line : m_guides)
        painter.drawLine(line);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    for (const auto &[owner, outline] : m_outlines) {
        if (outline.closed)
            painter.drawPolygon(outline.points);
        else
            painter.drawPolyline(outline.points);
    }
}

}  // namespace veltora
