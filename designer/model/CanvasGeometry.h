#pragma once
#include "designer/model/TEdges.h"

#include <QPolygon>
#include <QRect>
#include <QSize>
#include <cstdint>

// The geometry shared by the design surface, the selection frames and document drawing.
// Lengths of the document are hundredths of a millimetre; all roundings are half to even.
namespace veltora::geometry {

// round(length / 100 × zoom × pixels-per-mm)
int mmToPixels(int32_t hundredthsMm, double zoom, double pxPerMm);
// round(pixels / zoom / pixels-per-mm × 100)
int32_t pixelsToMm(int pixels, double zoom, double pxPerMm);

// A rectangle of size inner centred in a rectangle of size outer at the origin (halves of the
// difference cut towards zero).
QRect centredRect(QSize outer, QSize inner);

// Turns (x, y) by angle degrees about the centre of a w × h rectangle at the origin; positive
// angles turn clockwise on the screen.
QPoint rotatePoint(QPoint p, double angle, int w, int h);

// The four corners of r (top-left, top-right, bottom-right, bottom-left), right and bottom exclusive.
QPolygon corners(const QRect &r);

// Smallest edges holding every point.
TEdges boundingEdges(const QPolygon &points);

}  // namespace veltora::geometry
