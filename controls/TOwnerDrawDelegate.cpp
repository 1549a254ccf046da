#include "controls/TOwnerDrawDelegate.h"

#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(Painter painter, int itemHeight, QObject *parent)
    : QStyledItemDelegate(parent), m_painter(std::move(painter)), m_itemHeight(itemHeight) {}

void TOwnerDrawDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    painter->save();
    m_painter(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    painter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_itemHeight);
}
