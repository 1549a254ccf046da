/*
 * Presents one record kind of the store as a flat list. The row count is cached in FRows and
 * changes only through refresh(), so the view never sees a count it was not told about, even while
 * the store changes underneath. data() reads the record from the store on each call and derives
 * its texts and icon from it.
 */
#include "host/recordsui/RecordListModel.h"

#include "host/records/RecordStore.h"

#include <QPainter>
#include <QPainterPath>

RecordListModel::RecordListModel(RecordStore &store, RecordKind kind, QObject *parent)
    : QAbstractListModel(parent), FStore(store), FKind(kind), FRows(store.recordCount(kind)) {}

int RecordListModel::rowCount(const QModelIndex &parent) const {
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : FRows;
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const {
    // Rows past the cached count answer nothing, for instance when the store shrank before
    // refresh() ran.
    if (!index.isValid() || index.row() >= FRows) return {};
    const RecordLayout &layout = RecordLayout::of(FKind);
    const QByteArray &record = FStore.record(FKind, index.row());
    QStringList texts{layout.value(record, 0)};
    if (FKind == RecordKind::Products) texts << layout.value(record, 1);
    switch (role) {
    case TextRole:
        return texts;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The plain and accessible text joins the key and the description with two spaces.
        return texts.join(QStringLiteral("  "));
    case Qt::DecorationRole:
        return icon(FKind);
    default:
        return {};
    }
}

void RecordListModel::refresh() {
    const int rows = FStore.recordCount(FKind);
    // A changed count resets the whole model. An unchanged count repaints every row, which covers
    // both a new order and edited texts.
    if (rows != FRows) {
        beginResetModel();
        FRows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0), index(rows - 1));
    }
}

QPixmap RecordListModel::icon(RecordKind kind) {
    // The icon is drawn in code at 14 by 14 on a transparent background, so with the delegate's
    // one-pixel inset it fits a 17-pixel row.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    if (kind == RecordKind::People) {
        p.setBrush(QColor(70, 120, 190));
        p.drawEllipse(QRectF(4.5, 0.5, 5, 5));
        QPainterPath shoulders;
        shoulders.moveTo(1.5, 13.5);
        shoulders.cubicTo(1.5, 6.5, 12.5, 6.5, 12.5, 13.5);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
    } else {
        p.setBrush(QColor(200, 150, 70));
        p.drawRect(QRectF(1.5, 4.5, 11, 9));
        p.setBrush(QColor(230, 190, 110));
        p.drawPolygon(QPolygonF({{1.5, 4.5}, {4.5, 1.5}, {13, 1.5}, {12.5, 4.5}}));
        p.drawLine(QPointF(7, 4.5), QPointF(7, 8.5));
    }
    return pixmap;
}
