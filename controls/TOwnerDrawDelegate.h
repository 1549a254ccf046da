#pragma once
#include <QStyledItemDelegate>
#include <functional>

// Draws the items of a list or a drop-down list with a function of the owner, at a fixed height.
// The items keep their texts, which assistive tools read.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    using Painter = std::function<void(QPainter &painter, const QRect &rect, int row, bool selected)>;

    TOwnerDrawDelegate(Painter painter, int itemHeight, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Washes an owner-drawn item of a disabled control out towards the window colour, so its
    // swatches look as disabled as its texts.
    static void FadeDisabled(QPainter &painter, const QRect &rect, const QPalette &palette);

private:
    Painter FPainter;
    int FItemHeight;
};
