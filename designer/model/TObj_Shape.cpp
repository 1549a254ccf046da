#include "designer/model/TObj_Shape.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"
#include "platform/Rounding.h"

#include <QPainter>

namespace veltora {

void TObj_Shape::DrawShape(QPainter &canvas, const QRect &r) const {
    // r's right and bottom edges are exclusive, as the shape's outline ends one pixel inside.
    const QRect inside(r.left(), r.top(), r.width() - 1, r.height() - 1);
    switch (FShape) {
    case shRoundRect:
        canvas.drawRoundedRect(inside, plat::roundInt(0.2 * r.width()) / 2.0, plat::roundInt(0.2 * r.height()) / 2.0);
        break;
    case shRectangle:
        canvas.drawRect(inside);
        break;
    case shEllipse:
        canvas.drawEllipse(inside);
        break;
    default: {
        const int left = inside.left();
        const int top = inside.top();
        const int right = left + inside.width();
        const int bottom = top + inside.height();
        switch (FLineDir) {
        case ldHorizontal:
            canvas.drawLine(left, (top + bottom) / 2, right, (top + bottom) / 2);
            break;
        case ldVertical:
            canvas.drawLine((left + right) / 2, top, (left + right) / 2, bottom);
            break;
        case ldDiagonalDown:
            canvas.drawLine(left, top, right, bottom);
            break;
        default:
            canvas.drawLine(left, bottom, right, top);
            break;
        }
    }
    }
}

void TObj_Shape::Draw(QPainter &canvas, const QRect &rect, uint8_t, double scale, uint8_t shadow) {
    QRect r = rect;
    if (FShape != shLine) {
        const int inset = (FOwner ? FOwner->PenPixels() : 1) / 2;
        r.adjust(inset, inset, -inset, -inset);
    }
    if (shadow) {
        const int d = canvas::shadowOffset(scale);
        const QPen pen = canvas.pen();
        const QBrush brush = canvas.brush();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(canvas::ShadowGrey);
        DrawShape(canvas, r.adjusted(d, d, 0, 0));
        r.adjust(0, 0, -d, -d);
        canvas.setPen(pen);
        canvas.setBrush(brush);
    }
    DrawShape(canvas, r);
}

void TObj_Shape::LoadFromStreamV1(plat::BinaryReader &stream) { LoadFromStream(stream); }

void TObj_Shape::LoadFromStream(plat::BinaryReader &stream) {
    FShape = stream.readUInt8();
    FLineDir = stream.readUInt8();
    FChanged = 1;
}

void TObj_Shape::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeUInt8(FShape);
    stream.writeUInt8(FLineDir);
}

}  // namespace veltora
