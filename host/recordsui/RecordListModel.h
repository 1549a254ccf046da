#pragma once
#include "host/records/RecordLayout.h"

#include <QAbstractListModel>
#include <QPixmap>

class RecordStore;

// One kind's record list of the store as the editor's list shows it: each item's drawn texts
// (the key, and for products the description too) and the kind's icon.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The texts drawn after the icon, each at its own offset from the item's left.
    static constexpr int TextRole = Qt::UserRole + 1;

    RecordListModel(RecordStore &store, RecordKind kind, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Follows a change of the store's list: new rows, a new order or changed texts.
    void refresh();
    static QPixmap icon(RecordKind kind);

private:
    RecordStore &FStore;
    RecordKind FKind;
    int FRows = 0;
};
