/*
 * Paints each row through the owner's function inside a saved painter state, then fades the row
 * when the view is disabled. Rows take the given height and the default delegate's width.
 */
#include "controls/TOwnerDrawDelegate.h"

#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(Painter painter, int itemHeight, QObject *parent)
    : QStyledItemDelegate(parent), FPainter(std::move(painter)), FItemHeight(itemHeight) {}

void TOwnerDrawDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    painter->save();
    FPainter(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    painter->restore();
    if (!(option.state & QStyle::State_Enabled)) FadeDisabled(*painter, option.rect, option.palette);
}

void TOwnerDrawDelegate::FadeDisabled(QPainter &painter, const QRect &rect, const QPalette &palette) {
    QColor wash = palette.color(QPalette::Window);
    // Alpha 170 of 255 lays the window colour over about two thirds of the item.
    wash.setAlpha(170);
    painter.fillRect(rect, wash);
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FItemHeight);
}
