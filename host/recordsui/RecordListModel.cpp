#include "host/recordsui/RecordListModel.h"

#include "host/records/RecordStore.h"

#include <QPainter>
#include <QPainterPath>

RecordListModel::RecordListModel(RecordStore &store, RecordKind kind, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_kind(kind), m_rows(store.recordCount(kind)) {}

int RecordListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows) return {};
    const RecordLayout &layout = RecordLayout::of(m_kind);
    const QByteArray &record = m_store.record(m_kind, index.row());
    QStringList texts{layout.value(record, 0)};
    if (m_kind == RecordKind::Products) texts << layout.value(record, 1);
    switch (role) {
    case TextRole:
        return texts;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return texts.join(QStringLiteral("  "));
    case Qt::DecorationRole:
        return icon(m_kind);
    default:
        return {};
    }
}

void RecordListModel::refresh() {
    const int rows = m_store.recordCount(m_kind);
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0), index(rows - 1));
    }
}

QPixmap RecordListModel::icon(RecordKind kind) {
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
