/*
 * Draws a picture at a given place inside a sunken frame, over a black shadow, or only the shadow
 * when the owner puts its own panel there. Each setter stores the picture and the place, then
 * schedules a repaint. A resize calls the owner's OnResize hook so the owner can fit its picture
 * again.
 */
#include "designer/dialogs/TPreviewFrame.h"

#include <QPainter>

namespace veltora {

TPreviewFrame::TPreviewFrame(QWidget *parent) : QFrame(parent) { setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); }

void TPreviewFrame::SetPicture(const QImage &picture, const QRect &place) {
    FPicture = picture;
    FPlace = place;
    update();
}

void TPreviewFrame::SetShadow(const QRect &place) { SetPicture(QImage(), place); }

void TPreviewFrame::ClearPreview() { SetPicture(QImage(), QRect()); }

void TPreviewFrame::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    if (OnResize) OnResize();
}

void TPreviewFrame::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    // An empty place, as ClearPreview sets, leaves only the frame.
    if (FPlace.isEmpty()) return;
    QPainter p(this);
    if (FPicture.isNull()) {
        // With no picture, the shadow is the place's own size, moved 2 pixels down and right.
        p.fillRect(FPlace.translated(2, 2), Qt::black);
        return;
    }
    // The picture's white frame is one pixel wider on each side, and so is its shadow.
    p.fillRect(FPlace.adjusted(2, 2, 4, 4), Qt::black);
    p.fillRect(FPlace.adjusted(-1, -1, 1, 1), Qt::white);
    p.drawImage(FPlace.topLeft(), FPicture);
}

}  // namespace veltora
