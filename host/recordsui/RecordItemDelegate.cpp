/*
 * Paints every record item by hand: the background, the icon pixmap inset by one pixel, up to two
 * TextRole texts at fixed offsets, and a dotted frame when the item has focus.
 */
#include "host/recordsui/RecordItemDelegate.h"

#include "host/recordsui/RecordListModel.h"

#include <QPainter>

void RecordItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &pal = option.palette;
    painter->save();
    painter->fillRect(r, selected ? pal.highlight() : pal.base());
    painter->drawPixmap(r.left() + 1, r.top() + 1, index.data(Qt::DecorationRole).value<QPixmap>());
    painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    const QStringList texts = index.data(RecordListModel::TextRole).toStringList();
    // The first text starts at 17 pixels, past the 14-pixel icon; the second starts at
    // SecondColumn (167).
    const int offsets[] = {17, SecondColumn};
    for (int i = 0; i < texts.size() && i < 2; ++i) {
        // The key column stops where the description begins.
        const int right = i + 1 < texts.size() ? r.left() + offsets[i + 1] - 4 : r.right();
        // With r.left() at 0 and two texts, the key box spans 17 to 163 and the description spans
        // 167 to the right edge. A single text gets everything from 17 onward. Each text is elided
        // to fit its box.
        const QRect box(r.left() + offsets[i], r.top() + 1, right - r.left() - offsets[i], r.height() - 1);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(texts[i], Qt::ElideRight, box.width()));
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(pal.highlightedText().color(), 1, Qt::DotLine));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize RecordItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    // The height is fixed at ItemHeight whatever the font; the width follows the view.
    return {option.rect.width(), ItemHeight};
}
