#pragma once
// What the windows and the print do with a stock's loaded record: its sheet and label outline drawn,
// a position found and the layout stored.
#include "designer/printing/TLayoutManager.h"
#include "platform/BinaryReader.h"

#include <QImage>
#include <QPainter>

inline void drawStockRecord(TLayoutManager &layout, QImage &image) {
    layout.DrawSheet(image);
    QPainter canvas(&image);
    layout.DrawLabelShape(canvas, QRect(2, 2, 40, 50), false);
    layout.DrawLabelShape(canvas, QRect(2, 2, 40, 50), true);
    canvas.end();
    QPoint position;
    QRect rect;
    layout.PositionAt(20, 20, 48, 64, position, rect);
    plat::BinaryWriter out;
    layout.SaveToStream(out);
}
