#pragma once
#include <QColor>
#include <QImage>

class QPainter;

// Draws the bitmap at (x, y), leaving the pixels of the transparent colour unpainted.
void DrawTransparentBitmap(QPainter &painter, const QImage &bitmap, int x, int y, const QColor &transparentColor);
