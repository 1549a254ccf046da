#pragma once
#include <QColor>
#include <QImage>
#include <cstdint>

namespace veltora {

// Turns a 24-bit bitmap by any angle into another one, nearest neighbour. A positive angle turns
// the picture counter-clockwise as it appears on the screen.
class TStretchBitmap {
public:
    // Rotates Source into Target; false, after telling the user, when the bitmaps do not fit.
    // Throws plat::Error when the target's memory cannot be had.
    bool Rotate(float Angle);

    QImage *Source = nullptr;  // not owned
    QImage *Target = nullptr;  // not owned
    uint8_t ResizeTarget = 1;  // 1: the target takes the size of the turned picture
    QColor Background = Qt::white;  // the target is filled with it first
};

}  // namespace veltora
