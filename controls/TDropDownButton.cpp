/*
 * Tool button with an instant popup menu. Its size hint adds the menu indicator's width and, under
 * a text limit, subtracts the text's excess. Painting is left to the style unless the text
 * overflows the limit, in which case an elided copy is drawn.
 */
#include "controls/TDropDownButton.h"

#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>

TDropDownButton::TDropDownButton(QWidget *parent) : QToolButton(parent) { setPopupMode(InstantPopup); }

void TDropDownButton::setTextWidthLimit(int pixels) {
    FTextWidthLimit = pixels;
    updateGeometry();
    update();
}

QSize TDropDownButton::sizeHint() const {
    QSize size = QToolButton::sizeHint();
    size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    const int overflow = fontMetrics().horizontalAdvance(text()) - FTextWidthLimit;
    // With a limit of 100 and a text 130 px wide, for example, the hint narrows by 30.
    if (FTextWidthLimit > 0 && overflow > 0) size.rwidth() -= overflow;
    return size;
}

// The minimum equals the hint, so layouts cannot squeeze the button below it.
QSize TDropDownButton::minimumSizeHint() const { return sizeHint(); }

void TDropDownButton::paintEvent(QPaintEvent *event) {
    const int advance = fontMetrics().horizontalAdvance(text());
    if (FTextWidthLimit <= 0 || advance <= FTextWidthLimit) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Whatever room the button was given beyond the limit goes to the text too.
    const int room = FTextWidthLimit + qMax(0, width() - sizeHint().width());
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, room);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
