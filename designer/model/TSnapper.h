#pragma once
#include "designer/model/TGridSettings.h"

#include <QLine>
#include <QRect>
#include <Qt>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace veltora {

class TObjectManager;

// Edges of a rectangle that snapped, exactly where they belong (hundredths of a millimetre); the
// others stay where the mouse put them.
struct TSnapEdges {
    std::optional<int32_t> Left, Top, Right, Bottom;
    bool Snapped() const { return Left || Top || Right || Bottom; }
};

// Where a rectangle that the mouse moves or sizes comes to rest: on the grid, and with smart guides
// on an edge or centre of another object or of the label lying within a few screen pixels (a guide
// wins over the grid). Lengths are hundredths of a millimetre, as the document's; a proposed
// rectangle may lie between them (the mouse's travel converted from pixels), a snapped edge never
// does. Rotated objects count by their bounds.
class TSnapper {
public:
    static constexpr int ReachPixels = 5;
    enum Edge { LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8 };

    struct Box {
        double Left = 0;
        double Top = 0;
        double Right = 0;
        double Bottom = 0;
    };
    // A line shown while the snap holds: vertical at x = Position from y = From to To, or
    // horizontal at y = Position.
    struct Guide {
        Qt::Orientation Orientation = Qt::Vertical;
        int32_t Position = 0;
        int32_t From = 0;
        int32_t To = 0;
        bool operator==(const Guide &) const = default;
    };
    struct Result {
        TSnapEdges Edges;
        std::vector<Guide> Guides;
    };

    // zoom and pixels per millimetre of the view: they turn the reach into document lengths.
    TSnapper(const TGridSettings &settings, double zoom, double pxPerMmX, double pxPerMmY);

    // What smart guides align to.
    void AddObject(const QRect &bounds);
    void AddLabel(const QRect &bounds);

    // The rectangle moved, its size kept: each axis snaps by its nearest edge or centre.
    Result Move(const Box &proposed) const;
    // The given edges (Edge bits) of the rectangle dragged: each snaps by itself.
    Result Resize(const Box &proposed, int edges) const;

    // Guides in surface pixels at the view's zoom.
    std::vector<QLine> PixelLines(const std::vector<Guide> &guides) const;

    // The snapper of a mouse drag in the document: none when its view snaps nothing or Alt is
    // held. Its targets are the label and every visible object that is neither selected nor dragged.
    static std::optional<TSnapper> ForDrag(const TObjectManager &manager, Qt::KeyboardModifiers modifiers);

private:
    struct Target {
        double Position;
        int32_t From;
        int32_t To;
    };
    struct Axis {
        std::vector<Target> Targets;
        double Reach = 0;  // hundredths of a millimetre
    };

    // The shift that brings the nearest of the features onto a target within reach.
    std::optional<double> NearestShift(const Axis &axis, std::initializer_list<double> features) const;
    double GridPoint(double position) const;
    // Guides at every target lying on one of the features, spanning the rectangle too.
    void AddGuides(const Axis &axis, Qt::Orientation orientation, std::initializer_list<double> features,
                   double from, double to, std::vector<Guide> &guides) const;

    TGridSettings FSettings;
    double FZoom;
    double FPxPerMmX;
    double FPxPerMmY;
    Axis FX;  // vertical lines: left edges, centres, right edges
    Axis FY;
};

}  // namespace veltora
