#pragma once
#include <QPoint>
#include <QRect>
#include <algorithm>

namespace veltora {

// A rectangle by its four edges, right and bottom exclusive, as drag outlines need: while the
// mouse drags a handle past the opposite edge the rectangle is inverted until it is normalised.
struct TEdges {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static TEdges of(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    TEdges normalised() const {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }
    TEdges translated(QPoint d) const { return {Left + d.x(), Top + d.y(), Right + d.x(), Bottom + d.y()}; }
    // Only for normalised edges.
    QRect toRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }

    bool operator==(const TEdges &) const = default;
};

}  // namespace veltora
