#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>

namespace plat {

// Windows and bitmaps cross the automation interface as 32-bit values. They travel as ids of
// this table, never as pointers cut to 32 bits; an id whose widget is gone resolves to null.
int32_t handleOf(QWidget *widget);          // the same id each time; 0 for null
QWidget *widgetOfHandle(int32_t handle);
int32_t handleOf(const QPixmap *pixmap);    // the owner keeps the pixmap alive until releaseHandle
const QPixmap *pixmapOfHandle(int32_t handle);
void releaseHandle(int32_t handle);

}  // namespace plat
