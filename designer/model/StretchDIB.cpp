#include "designer/model/StretchDIB.h"

#include <QImage>
#include <QPainter>

namespace veltora {

bool StretchDIB(QPainter &DC, QPoint DestPos, int DestWidth, int DestHeight, const QImage &Bitmap, int SrcX,
                int SrcY, int SrcWidth, int SrcHeight) {
    const QRect source = QRectF(Bitmap.rect()).intersected(QRectF(SrcX, SrcY, SrcWidth, SrcHeight)).toAlignedRect();
    if (!DC.isActive() || Bitmap.isNull() || source.isEmpty() || DestWidth == 0 || DestHeight == 0) return false;
    // Only the part of the source that lies inside the bitmap is drawn, into its share of the
    // destination.
    const double sx = double(DestWidth) / SrcWidth, sy = double(DestHeight) / SrcHeight;
    const QRectF dest(DestPos.x() + (source.left() - SrcX) * sx, DestPos.y() + (source.top() - SrcY) * sy,
                      source.width() * sx, source.height() * sy);
    DC.save();
    DC.translate(dest.center());
    DC.scale(dest.width() < 0 ? -1 : 1, dest.height() < 0 ? -1 : 1);
    DC.translate(-dest.center());
    DC.drawImage(dest.normalized(), Bitmap, source);
    DC.restore();
    return true;
}

}  // namespace veltora
