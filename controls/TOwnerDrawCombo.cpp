/*
 * Draws both the closed box and the drop-down rows with one owner function. SetItemPainter gives
 * that function to a TOwnerDrawDelegate for the list and keeps a copy for paintEvent.
 */
#include "controls/TOwnerDrawCombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TOwnerDrawCombo::TOwnerDrawCombo(QWidget *parent) : QComboBox(parent) {}

void TOwnerDrawCombo::SetItemPainter(TOwnerDrawDelegate::Painter painter, int itemHeight) {
    FPainter = std::move(painter);
    view()->setItemDelegate(new TOwnerDrawDelegate(FPainter, itemHeight, this));
    // The extra 6 pixels leave room for the box's frame around an item.
    setMinimumHeight(itemHeight + 6);
    update();
}

void TOwnerDrawCombo::paintEvent(QPaintEvent *event) {
    if (!FPainter) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon cleared, the style draws only the frame and the arrow, leaving the field
    // to the owner.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) {
        painter.save();
        painter.setClipRect(field);
        // Focus is passed as the selected flag, so the closed box looks selected while it has
        // focus.
        FPainter(painter, field, currentIndex(), hasFocus());
        painter.restore();
        if (!isEnabled()) TOwnerDrawDelegate::FadeDisabled(painter, field, palette());
    }
}
