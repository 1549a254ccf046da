/*
 * Draws a label sheet from a TLayoutManager, scaled into the widget, and keeps two images: the
 * sheet as drawn and a working copy on which chosen label rectangles are inverted by XOR.
 * SetLayout, or a resize while nothing is inverted, redraws the sheet and replays the rectangles
 * held in FInverted. Mouse positions are shifted into picture pixels and handed to the layout,
 * which answers the label position and rectangle that LabelClicked reports.
 */
#include "designer/dialogs/TSheetPicture.h"

#include "designer/printing/TLayoutManager.h"

#include <QMouseEvent>
#include <QPainter>

TSheetPicture::TSheetPicture(QWidget *Parent) : QWidget(Parent) {
    setMouseTracking(true);
    setMinimumSize(160, 200);
}

void TSheetPicture::SetLayout(TLayoutManager *Layout) {
    FLayout = Layout;
    FInverted.clear();
    Redraw();
}

void TSheetPicture::Redraw() {
    FSheet = QImage();
    if (FLayout) FPlaced = FLayout->FitSheetPreview(FSheet, rect(), 6);
    FPicture = FSheet;
    // The list is emptied first so that Invert appends each rectangle again as it draws it; left
    // in place, each one would be found and removed instead.
    const QList<QRect> inverted = std::exchange(FInverted, {});
    for (const QRect &r : inverted) Invert(r);
    update();
}

void TSheetPicture::resizeEvent(QResizeEvent *) {
    // The positions chosen are kept by the dialog; the picture keeps them only at one size.
    if (FInverted.isEmpty()) Redraw();
}

QRect TSheetPicture::PictureRect() const { return FPicture.isNull() ? QRect() : QRect(FPlaced.topLeft(), FPicture.size()); }

void TSheetPicture::Invert(const QRect &Rect) {
    if (FPicture.isNull()) return;
    if (FInverted.contains(Rect))
        FInverted.removeOne(Rect);
    else
        FInverted.append(Rect);
    // Inverting the same pixels twice restores them, so one drawing both marks and unmarks.
    QPainter p(&FPicture);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(Rect, Qt::white);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Rect.adjusted(1, 1, -2, -2));
    update();
}

void TSheetPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (FPicture.isNull()) return;
    // Shadow beside the sheet, as the sheet lying on the desk.
    p.fillRect(PictureRect().translated(3, 3), palette().color(QPalette::Dark));
    p.drawImage(FPlaced.topLeft(), FPicture);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(PictureRect().adjusted(-1, -1, 0, 0));
}

bool TSheetPicture::LabelAt(QPoint WidgetPoint, QPoint &Position, QRect &Rect) const {
    if (!FLayout || FPicture.isNull()) return false;
    // The layout works in picture pixels, so the widget point is moved by the corner where the
    // picture was placed.
    const QPoint at = WidgetPoint - FPlaced.topLeft();
    return FLayout->PositionAt(at.x(), at.y(), FPicture.width(), FPicture.height(), Position, Rect);
}

void TSheetPicture::mousePressEvent(QMouseEvent *Event) {
    QPoint position;
    QRect rect;
    // Only the left button on a label emits; a click beside the picture, or with no layout or
    // picture, does nothing.
    if (Event->button() == Qt::LeftButton && LabelAt(Event->position().toPoint(), position, rect))
        emit LabelClicked(position, rect);
}

void TSheetPicture::mouseMoveEvent(QMouseEvent *Event) {
    QPoint position;
    QRect rect;
    setCursor(LabelAt(Event->position().toPoint(), position, rect) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
