/*
 * Holds the ruler's state as the work area sets it (ticks, page span, scroll offset, extent,
 * indent markers) and paints from that state alone. The vertical ruler is drawn as the horizontal
 * one with its axes swapped, then shifted by the paint box's offset, so every stored position is
 * in paint-box pixels. Dragging an indent marker only changes a drawn offset until release. On
 * release the marker's stored left edge changes and IndentsMoved reports both markers.
 */
#include "designer/desktop/TRulerBar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>

namespace veltora {

TRulerBar::TRulerBar(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), FOrientation(orientation) {
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("PaintBox1") : QStringLiteral("PaintBox2"));
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
    // paintEvent fills the whole widget first, so Qt need not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TRulerBar::sizeHint() const { return QSize(Thickness, Thickness); }

void TRulerBar::Rebuild(double zoom, double pxPerMm, int extent) {
    FZoom = zoom;
    FTicks = TRuler::Ticks(zoom, pxPerMm, extent, FOrientation == Qt::Horizontal);
    // Dropping the extent marker means a rebuild never shows it at the old zoom's pixels.
    FExtent.reset();
    update();
}

void TRulerBar::SetScaleFactor(double value) {
    FScaleFactor = value;
    update();
}

void TRulerBar::SetPaintBoxLeft(int left) {
    // An unchanged offset causes no repaint.
    if (FOffset == left)
        return;
    FOffset = left;
    update();
}

void TRulerBar::SetPage(int start, int length) {
    FPageStart = start;
    FPageLength = length;
    update();
}

void TRulerBar::SetExtent(std::optional<std::pair<int, int>> extent) {
    if (FExtent == extent)
        return;
    FExtent = extent;
    update();
}

void TRulerBar::SetIndentMarkers(bool editing, int firstLeft, int leftLeft) {
    FEditing = editing;
    // Both edges read −1 when not editing, as the accessors report them.
    FFirstLeft = editing ? firstLeft : -1;
    FLeftLeft = editing ? leftLeft : -1;
    update();
}

// Both markers are 9 pixels wide. The first-line marker covers rows 2–8 and the left-indent marker
// rows 9–21, so the two never overlap.
QRect TRulerBar::FirstIndentMarker() const { return QRect(FFirstLeft, 2, 9, 7); }

QRect TRulerBar::LeftIndentMarker() const { return QRect(FLeftLeft, 9, 9, 13); }

void TRulerBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const bool horizontal = FOrientation == Qt::Horizontal;
    // Drawn as the horizontal ruler; the vertical one is the same with its axes swapped, so that
    // its edge line and ticks stand on the page's side, as the horizontal one's do.
    const int length = horizontal ? width() : height();
    const int across = horizontal ? height() : width();
    if (!horizontal)
        painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
    painter.fillRect(QRect(0, 0, length, across), palette().button());
    painter.translate(FOffset, 0);
    // The span runs from six pixels before the widget's first pixel to its last, in paint-box
    // pixels after the translation.
    const int spanStart = -FOffset - 6;
    const int spanEnd = length - FOffset;
    painter.setPen(Qt::black);
    // The edge line sits at across − 1, the side facing the page.
    painter.drawLine(spanStart, across - 1, spanEnd, across - 1);
    const QRect inner(spanStart, 4, spanEnd - spanStart, across - 8);
    // Dark bands cover the span before and after the page, each stopping 3 pixels short of it. The
    // strips in between keep the button colour around the page's base-coloured band.
    painter.fillRect(inner.intersected(QRect(spanStart, 4, FPageStart - 3 - spanStart, across - 8)), palette().dark());
    painter.fillRect(QRect(FPageStart, 4, FPageLength, across - 8), palette().base());
    const int pageEnd = FPageStart + FPageLength + 3;
    painter.fillRect(inner.intersected(QRect(pageEnd, 4, spanEnd - pageEnd, across - 8)), palette().dark());
    PaintTicks(painter, across);
    if (FEditing && horizontal) {
        // While dragging, the moved marker is drawn at its stored left edge plus FDragDelta; the
        // stored edge changes only on release.
        const QRect first = FirstIndentMarker().translated(FDragging == 0 ? FDragDelta : 0, 0);
        const QRect left = LeftIndentMarker().translated(FDragging == 1 ? FDragDelta : 0, 0);
        PaintIndentMarker(painter, first, true);
        PaintIndentMarker(painter, left, false);
        if (FDragging >= 0) {
            // left + 4 is the marker's middle column, where its point lies; the dotted line runs
            // across the whole ruler there.
            const int x = (FDragging == 0 ? first : left).left() + 4;
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawLine(x, 0, x, across);
        }
    } else if (FExtent) {
        const QRect marker(FExtent->first, 4, FExtent->second, across - 8);
        painter.setPen(palette().highlight().color());
        painter.setBrush(Qt::NoBrush);
        // Two nested outlines give a 2-pixel frame inside the extent's rectangle.
        painter.drawRect(marker.adjusted(0, 0, -1, -1));
        painter.drawRect(marker.adjusted(1, 1, -2, -2));
    }
}

void TRulerBar::PaintTicks(QPainter &painter, int across) const {
    const bool horizontal = FOrientation == Qt::Horizontal;
    QFont big = font();
    // Centimetre numbers shrink from 7 to 5 points below 100 % zoom.
    big.setPointSize(FZoom >= 1 ? 7 : 5);
    QFont small = font();
    small.setPointSize(6);
    const int spanStart = -FOffset - 6;
    const int spanEnd = (horizontal ? width() : height()) - FOffset;
    // Numbers stand upright on both rulers: centred on the tick on the horizontal one; on the
    // vertical one centred at a fixed distance from the edge line, their top 5 pixels above the tick.
    // A number at either end of the ruler moves inwards just enough to show whole.
    const int visibleEnd = horizontal ? width() : height();
    // Returns how far a text must move to lie within the widget, in widget pixels. Example: view
    // 300, width 20, start 290 clamps to 280, a shift of −10. A text wider than the view is pinned
    // at 0.
    const auto inside = [&](int start, int extent) {
        return std::clamp(start, 0, std::max(0, visibleEnd - extent)) - start;
    };
    const auto label = [&](int position, int top, int fromEdge, const QString &text) {
        const QFontMetrics metrics = painter.fontMetrics();
        if (horizontal) {
            const int textWidth = metrics.horizontalAdvance(text);
            // Adding FOffset turns the painter's translated position back into widget pixels for
            // the check.
            const int shift = inside(position + FOffset - textWidth / 2, textWidth);
            painter.drawText(QRect(position - 20 + shift, top, 40, across - top), Qt::AlignHCenter | Qt::AlignTop, text);
            return;
        }
        painter.save();
        // Resetting the transform keeps the number upright on the vertical ruler. Coordinates are
        // then plain widget pixels: x is measured from the edge line, and y needs FOffset added.
        painter.resetTransform();
        const int centre = across - fromEdge;
        const int textTop = position + FOffset - 5;
        painter.drawText(QRect(centre - 20, textTop + inside(textTop, metrics.height()), 40, 20),
                         Qt::AlignHCenter | Qt::AlignTop, text);
        painter.restore();
    };
    for (const TRuler::Tick &tick : FTicks) {
        // Ticks come in increasing position, so those before the span are skipped and the first
        // one past its end stops the loop.
        if (tick.position < spanStart)
            continue;
        if (tick.position > spanEnd)
            break;
        painter.setPen(Qt::gray);
        // Every tick gets a short grey mark at the edge line, then its number, digit or line.
        painter.drawLine(tick.position, across - 3, tick.position, across - 1);
        switch (tick.kind) {
        case TRuler::Major: {
            painter.setPen(Qt::black);
            painter.setFont(big);
            label(tick.position, 3, 12, TRuler::MajorLabel(tick.value, FScaleFactor));
            break;
        }
        case TRuler::MinorDigit:
            painter.setPen(Qt::gray);
            painter.setFont(small);
            label(tick.position, 5, 10, QString::number(tick.value));
            break;
        default:
            painter.setPen(Qt::black);
            // MinorLine: a black line across the middle, 9 pixels in from each side.
            painter.drawLine(tick.position, 9, tick.position, across - 9);
            break;
        }
    }
}

void TRulerBar::PaintIndentMarker(QPainter &painter, const QRect &marker, bool pointingDown) const {
    const int x = marker.left();
    const int y = marker.top();
    QPolygon shape;
    // The first-line marker is a pentagon pointing down to (x + 4, y + 7). The left-indent marker
    // points up to (x + 4, y + 1), with an 8 × 4 box below it.
    if (pointingDown)
        shape << QPoint(x, y) << QPoint(x + 8, y) << QPoint(x + 8, y + 3) << QPoint(x + 4, y + 7) << QPoint(x, y + 3);
    else
        shape << QPoint(x, y + 8) << QPoint(x + 8, y + 8) << QPoint(x + 8, y + 5) << QPoint(x + 4, y + 1)
              << QPoint(x, y + 5);
    painter.setPen(Qt::black);
    painter.setBrush(palette().button());
    painter.drawPolygon(shape);
    if (!pointingDown)
        painter.drawRect(x, y + 8, 8, 4);
    painter.setPen(palette().light().color());
    // A light line inside the top edge (down marker) or across the base of the triangle (up
    // marker).
    painter.drawLine(x + 1, y + (pointingDown ? 1 : 7), x + 7, y + (pointingDown ? 1 : 7));
}

void TRulerBar::mousePressEvent(QMouseEvent *event) {
    if (!FEditing || FOrientation != Qt::Horizontal || event->button() != Qt::LeftButton)
        return;
    // The press is moved into paint-box pixels because the marker rectangles are stored that way.
    const QPoint pos = event->position().toPoint() - QPoint(FOffset, 0);
    // A press on neither marker sets −1, so the moves and the release that follow are ignored.
    FDragging = FirstIndentMarker().contains(pos) ? 0 : LeftIndentMarker().contains(pos) ? 1 : -1;
    FDragStart = pos.x();
    FDragDelta = 0;
}

void TRulerBar::mouseMoveEvent(QMouseEvent *event) {
    if (FDragging < 0)
        return;
    FDragDelta = event->position().toPoint().x() - FOffset - FDragStart;
    update();
}

void TRulerBar::mouseReleaseEvent(QMouseEvent *event) {
    if (FDragging < 0)
        return;
    FDragDelta = event->position().toPoint().x() - FOffset - FDragStart;
    (FDragging == 0 ? FFirstLeft : FLeftLeft) += FDragDelta;
    FDragging = -1;
    FDragDelta = 0;
    update();
    emit IndentsMoved(FFirstLeft, FLeftLeft);
}

}  // namespace veltora
