/*
 * Pure helpers for the designer canvas: conversion between hundredths of a millimetre and pixels
 * at a zoom, centring one size in another, rotating a point about the centre of a w×h area, and
 * the corner polygon and bounding edges of rectangles.
 */
#include "designer/model/CanvasGeometry.h"

#include "platform/Rounding.h"

#include <cmath>
#include <numbers>

namespace veltora::geometry {

int mmToPixels(int32_t hundredthsMm, double zoom, double pxPerMm) {
    // With 2540 hundredths, zoom 1 and 3.78 px/mm: 25.4 × 3.78 = 96.01, so 96 pixels.
    return plat::roundInt(hundredthsMm / 100.0 * zoom * pxPerMm);
}

int32_t pixelsToMm(int pixels, double zoom, double pxPerMm) {
    // The inverse of mmToPixels: 96 pixels at zoom 1 and 3.78 px/mm gives 2539.68, so 2540
    // hundredths. zoom and pxPerMm must not be zero.
    return static_cast<int32_t>(plat::roundHalfEven(pixels / zoom / pxPerMm * 100.0));
}

QRect centredRect(QSize outer, QSize inner) {
    // When inner is larger than outer, the offsets are negative.
    return QRect((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2, inner.width(),
                 inner.height());
}

QPoint rotatePoint(QPoint p, double angle, int w, int h) {
    // The angle is in degrees and the turn is about (w/2, h/2). In screen coordinates, with y
    // growing downward, a positive angle turns clockwise.
    const double rad = angle * std::numbers::pi / 180.0;
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    return QPoint(plat::roundInt(cx + std::cos(rad) * dx - std::sin(rad) * dy),
                  plat::roundInt(cy + std::sin(rad) * dx + std::cos(rad) * dy));
}

QPolygon corners(const QRect &r) {
    // x + width is one past QRect::right(), so the corners enclose the full width and height.
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    return QPolygon({QPoint(r.x(), r.y()), QPoint(right, r.y()), QPoint(right, bottom), QPoint(r.x(), bottom)});
}

TEdges boundingEdges(const QPolygon &points) {
    // An empty polygon yields a default-constructed TEdges.
    if (points.isEmpty())
        return {};
    TEdges e{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
    for (const QPoint &p : points) {
        e.Left = std::min(e.Left, p.x());
        e.Top = std::min(e.Top, p.y());
        e.Right = std::max(e.Right, p.x());
        e.Bottom = std::max(e.Bottom, p.y());
    }
    return e;
}

}  // namespace veltora::geometry
