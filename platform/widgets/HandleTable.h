#pragma once
#include <cstdint>

class QPixmap;
class QWidget;

namespace plat {

// Handles that cross the automation interface as 32-bit values (the host window, the logo
// bitmap): small ids mapped to the objects, never pointers cut to 32 bits. 0 is no object.
// A widget leaves the table when it is destroyed; a pixmap's owner forgets it before freeing it.
class HandleTable {
public:
    static int32_t idOf(QWidget *widget);  // registers the widget on first use
    static QWidget *widgetOf(int32_t id);   // null for 0, an unknown id or a destroyed widget

    static int32_t idOf(QPixmap *pixmap);
    static QPixmap *pixmapOf(int32_t id);
    static void forget(int32_t id);
};

}  // namespace plat
