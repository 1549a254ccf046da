/*
 * Keeps the page's picture in a pixmap the panel's size, redrawn through OnPaint on each resize or
 * Refresh, and PaintBackground copies just the area asked for. PaintBackground calls OnPaint at
 * every repaint instead when buffering is off, the panel is empty or its area exceeds
 * MaxBufferPixels.
 */
#include "designer/desktop/TPanelEx.h"

#include <QPainter>
#include <QResizeEvent>

namespace veltora {

TPanelEx::TPanelEx(QWidget *parent) : TDesignSurface(parent) {
    setObjectName(QStringLiteral("Panel3"));
    setAccessibleName(QStringLiteral("Página"));
}

void TPanelEx::resizeEvent(QResizeEvent *event) {
    TDesignSurface::resizeEvent(event);
    // The product is taken in 64 bits so a huge panel cannot overflow int. Example: 1500 × 1400 =
    // 2,100,000 pixels, over the limit, so the panel goes direct and frees its buffer.
    if (FBuffered && qint64(width()) * height() <= MaxBufferPixels && !size().isEmpty()) {
        FBuffer = QPixmap(size());
        FDirect = false;
    } else {
        FBuffer = QPixmap();
        FDirect = true;
    }
    Render();
    update();
}

void TPanelEx::Refresh() {
    Render();
    update();
}

void TPanelEx::Render() {
    if (FDirect || FBuffer.isNull()) return;
    QPainter painter(&FBuffer);
    if (OnPaint) OnPaint(painter);
}

void TPanelEx::PaintBackground(QPainter &painter, const QRect &area) {
    if (FDirect || FBuffer.isNull()) {
        painter.save();
        painter.setClipRect(area);
        if (OnPaint)
            OnPaint(painter);
        else
            painter.fillRect(area, palette().color(QPalette::Dark));
        painter.restore();
    } else {
        // Source and target rectangles are the same because the buffer is in the panel's own
        // coordinates.
        painter.drawPixmap(area, FBuffer, area);
    }
}

}  // namespace veltora
