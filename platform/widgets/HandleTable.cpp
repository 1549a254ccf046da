/*
 * Maps widgets and pixmaps to small 32-bit ids drawn from one counter shared by both kinds, so an
 * id names at most one object and 0 stays free for none. idOf first looks the object up with a
 * linear scan and registers it only when it is absent. Widgets leave by their destroyed signal,
 * pixmaps only by forget.
 */
#include "platform/widgets/HandleTable.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace plat {
namespace {

struct Table {
    QHash<int32_t, QPointer<QWidget>> widgets;
    QHash<int32_t, QPixmap *> pixmaps;
    // The counter only grows, so an id removed from the table is never handed out again.
    int32_t next = 1;

    template <typename Map, typename T>
    int32_t find(const Map &map, T *object) const {
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (it.value() == object) return it.key();
        // 0 means not found; idOf's if-initialiser relies on ids starting at 1.
        return 0;
    }
};

Table &table() {
    static Table t;
    return t;
}

}  // namespace

int32_t HandleTable::idOf(QWidget *widget) {
    if (!widget) return 0;
    Table &t = table();
    if (const int32_t id = t.find(t.widgets, widget)) return id;
    const int32_t id = t.next++;
    t.widgets.insert(id, widget);
    // The lambda captures the id, not the widget, so the removal still works as the widget goes
    // away.
    QObject::connect(widget, &QObject::destroyed, [id] { table().widgets.remove(id); });
    return id;
}

QWidget *HandleTable::widgetOf(int32_t id) { return table().widgets.value(id); }

int32_t HandleTable::idOf(QPixmap *pixmap) {
    if (!pixmap) return 0;
    Table &t = table();
    if (const int32_t id = t.find(t.pixmaps, pixmap)) return id;
    const int32_t id = t.next++;
    t.pixmaps.insert(id, pixmap);
    return id;
}

QPixmap *HandleTable::pixmapOf(int32_t id) { return table().pixmaps.value(id); }

void HandleTable::forget(int32_t id) {
    table().widgets.remove(id);
    table().pixmaps.remove(id);
}

}  // namespace plat
