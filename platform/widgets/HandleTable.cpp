#include "platform/widgets/HandleTable.h"

#include <QHash>
#include <QPointer>

namespace plat {
namespace {

struct Entries {
    QHash<int32_t, QPointer<QWidget>> widgets;
    QHash<int32_t, const QPixmap *> pixmaps;
    int32_t next = 1;
};

Entries &entries() {
    static Entries table;
    return table;
}

template <typename Map, typename T>
int32_t findOrAdd(Map &map, T *value) {
    if (!value) return 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.value() == value) return it.key();
    const int32_t id = entries().next++;
    map.insert(id, value);
    return id;
}

}  // namespace

int32_t handleOf(QWidget *widget) { return findOrAdd(entries().widgets, widget); }

QWidget *widgetOfHandle(int32_t handle) { return entries().widgets.value(handle); }

int32_t handleOf(const QPixmap *pixmap) { return findOrAdd(entries().pixmaps, pixmap); }

const QPixmap *pixmapOfHandle(int32_t handle) { return entries().pixmaps.value(handle); }

void releaseHandle(int32_t handle) {
    entries().widgets.remove(handle);
    entries().pixmaps.remove(handle);
}

}  // namespace plat
