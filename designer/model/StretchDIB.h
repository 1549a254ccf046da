#pragma once
#include <QPoint>

class QImage;
class QPainter;

namespace veltora {

// Draws the source rectangle of Bitmap (top-down pixel coordinates) stretched into the
// destination rectangle at DestPos. A negative destination width or height mirrors the picture.
// True when something was drawn.
bool StretchDIB(QPainter &DC, QPoint DestPos, int DestWidth, int DestHeight, const QImage &Bitmap, int SrcX,
                int SrcY, int SrcWidth, int SrcHeight);

}  // namespace veltora
