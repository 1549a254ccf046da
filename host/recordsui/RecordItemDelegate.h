#pragma once
#include <QStyledItemDelegate>

// Draws a record list item as the editor shows it: the kind's icon, then the key and, for
// products, the description in a second column. Items are 17 pixels high.
class RecordItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int ItemHeight = 17;
    static constexpr int SecondColumn = 167;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
