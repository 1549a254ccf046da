/*
 * Works out where a moved or resized rectangle snaps, in hundredths of a millimetre, against
 * target lines from other objects and the label, or to the grid. ForDrag builds a snapper from the
 * surface's settings and fills each axis with three targets per rectangle. Move and Resize ask
 * NearestShift per axis, fall back to GridPoint when no target is in reach, and collect guides
 * through AddGuides. PixelLines then turns the guides into surface lines at the snapper's zoom.
 */
#include "designer/model/TSnapper.h"

#include "designer/model/CanvasGeometry.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

// Positions closer than this are the same line (half of the document's smallest length).
constexpr double SameLine = 0.5;

}  // namespace

TSnapper::TSnapper(const TGridSettings &settings, double zoom, double pxPerMmX, double pxPerMmY)
    : FSettings(settings), FZoom(zoom), FPxPerMmX(pxPerMmX), FPxPerMmY(pxPerMmY) {
    // At zoom 1 and 96 dpi (3.78 px/mm), 5 × 100 / 3.78 ≈ 132 hundredths, about 1.3 mm. Doubling
    // the zoom halves it.
    FX.Reach = ReachPixels * 100.0 / (zoom * pxPerMmX);
    FY.Reach = ReachPixels * 100.0 / (zoom * pxPerMmY);
}

void TSnapper::AddObject(const QRect &b) {
    const double right = double(b.x()) + b.width();
    const double bottom = double(b.y()) + b.height();
    // Each target keeps the rectangle's extent across the axis as the guide's span. A rectangle at
    // 0, 0 sized 100 by 40 gives x targets 0, 50 and 100, each spanning y from 0 to 40.
    for (double x : {double(b.x()), (b.x() + right) / 2, right})
        FX.Targets.push_back({x, b.y(), b.y() + b.height()});
    for (double y : {double(b.y()), (b.y() + bottom) / 2, bottom})
        FY.Targets.push_back({y, b.x(), b.x() + b.width()});
}

void TSnapper::AddLabel(const QRect &bounds) { AddObject(bounds); }

std::optional<double> TSnapper::NearestShift(const Axis &axis, std::initializer_list<double> features) const {
    // With guides off, only the grid can snap.
    if (!FSettings.SmartGuides)
        return std::nullopt;
    std::optional<double> best;
    for (const Target &target : axis.Targets)
        for (double feature : features) {
            const double shift = target.Position - feature;
            // Strict < keeps the first target found on a tie. With a feature at 1000 and targets
            // at 1100 and 900, whichever comes first in Targets wins.
            if (std::abs(shift) <= axis.Reach && (!best || std::abs(shift) < std::abs(*best)))
                best = shift;
        }
    return best;
}

double TSnapper::GridPoint(double position) const {
    const double spacing = FSettings.Spacing;
    // Spacing 250 and position 380 give 1.52, which rounds to 2, giving 500.
    return std::nearbyint(position / spacing) * spacing;
}

void TSnapper::AddGuides(const Axis &axis, Qt::Orientation orientation, std::initializer_list<double> features,
                         double from, double to, std::vector<Guide> &guides) const {
    if (!FSettings.SmartGuides)
        return;
    for (const Target &target : axis.Targets) {
        // A target gets a guide only if a snapped edge or centre lies on it.
        const bool onFeature = std::any_of(features.begin(), features.end(),
                                           [&](double f) { return std::abs(target.Position - f) < SameLine; });
        if (!onFeature)
            continue;
        const int32_t position = plat::roundInt(target.Position);
        // The guide spans both the target's extent and the rectangle's.
        const int32_t low = std::min(target.From, plat::roundInt(from));
        const int32_t high = std::max(target.To, plat::roundInt(to));
        // Guides with the same orientation and position merge into one longer span, so a line
        // shared by several targets shows once.
        auto same = std::find_if(guides.begin(), guides.end(), [&](const Guide &g) {
            return g.Orientation == orientation && g.Position == position;
        });
        if (same == guides.end()) {
            guides.push_back({orientation, position, low, high});
        } else {
            same->From = std::min(same->From, low);
            same->To = std::max(same->To, high);
        }
    }
}

TSnapper::Result TSnapper::Move(const Box &p) const {
    Result result;
    const double width = p.Right - p.Left;
    const double height = p.Bottom - p.Top;
    const auto snapAxis = [this](const Axis &axis, double low, double high) -> std::optional<int32_t> {
        // The shift may come from any of the three features but moves the whole rectangle. Left
        // 1000 and Right 1400 (centre 1200), with a target at 1250, give a shift of 50, so Left is
        // 1050 and Right is 1450.
        if (const std::optional<double> shift = NearestShift(axis, {low, (low + high) / 2, high}))
            return plat::roundInt(low + *shift);
        // The grid snaps only the left or top edge and keeps the size, so the far edge lands off
        // the grid unless the size is a multiple of the spacing.
        if (FSettings.SnapToGrid)
            return plat::roundInt(GridPoint(low));
        return std::nullopt;
    };
    if ((result.Edges.Left = snapAxis(FX, p.Left, p.Right)))
        result.Edges.Right = *result.Edges.Left + plat::roundInt(width);
    if ((result.Edges.Top = snapAxis(FY, p.Top, p.Bottom)))
        result.Edges.Bottom = *result.Edges.Top + plat::roundInt(height);
    // An axis that did not snap uses the proposed position for its guide spans.
    const double left = result.Edges.Left ? *result.Edges.Left : p.Left;
    const double top = result.Edges.Top ? *result.Edges.Top : p.Top;
    if (result.Edges.Left)
        AddGuides(FX, Qt::Vertical, {left, left + std::round(width) / 2, left + std::round(width)}, top,
                  top + height, result.Guides);
    if (result.Edges.Top)
        AddGuides(FY, Qt::Horizontal, {top, top + std::round(height) / 2, top + std::round(height)}, left,
                  left + width, result.Guides);
    return result;
}

TSnapper::Result TSnapper::Resize(const Box &p, int edges) const {
    Result result;
    const auto snapEdge = [this](const Axis &axis, double edge) -> std::optional<int32_t> {
        // Each dragged edge snaps by itself, so opposite edges may snap to different targets.
        if (const std::optional<double> shift = NearestShift(axis, {edge}))
            return plat::roundInt(edge + *shift);
        if (FSettings.SnapToGrid)
            return plat::roundInt(GridPoint(edge));
        return std::nullopt;
    };
    if (edges & LeftEdge)
        result.Edges.Left = snapEdge(FX, p.Left);
    if (edges & RightEdge)
        result.Edges.Right = snapEdge(FX, p.Right);
    if (edges & TopEdge)
        result.Edges.Top = snapEdge(FY, p.Top);
    if (edges & BottomEdge)
        result.Edges.Bottom = snapEdge(FY, p.Bottom);
    const Box rest{result.Edges.Left ? *result.Edges.Left : p.Left, result.Edges.Top ? *result.Edges.Top : p.Top,
                    result.Edges.Right ? *result.Edges.Right : p.Right, result.Edges.Bottom ? *result.Edges.Bottom : p.Bottom};
    // min and max keep the span ordered even when a dragged edge has crossed its opposite.
    const double top = std::min(rest.Top, rest.Bottom), bottom = std::max(rest.Top, rest.Bottom);
    const double left = std::min(rest.Left, rest.Right), right = std::max(rest.Left, rest.Right);
    for (const std::optional<int32_t> &edge : {result.Edges.Left, result.Edges.Right})
        if (edge)
            AddGuides(FX, Qt::Vertical, {double(*edge)}, top, bottom, result.Guides);
    for (const std::optional<int32_t> &edge : {result.Edges.Top, result.Edges.Bottom})
        if (edge)
            AddGuides(FY, Qt::Horizontal, {double(*edge)}, left, right, result.Guides);
    return result;
}

std::vector<QLine> TSnapper::PixelLines(const std::vector<Guide> &guides) const {
    using geometry::mmToPixels;
    std::vector<QLine> lines;
    for (const Guide &g : guides) {
        // A vertical guide takes its x from the horizontal scale and its span from the vertical
        // one.
        if (g.Orientation == Qt::Vertical) {
            const int x = mmToPixels(g.Position, FZoom, FPxPerMmX);
            lines.emplace_back(x, mmToPixels(g.From, FZoom, FPxPerMmY), x, mmToPixels(g.To, FZoom, FPxPerMmY));
        } else {
            const int y = mmToPixels(g.Position, FZoom, FPxPerMmY);
            lines.emplace_back(mmToPixels(g.From, FZoom, FPxPerMmX), y, mmToPixels(g.To, FZoom, FPxPerMmX), y);
        }
    }
    return lines;
}

std::optional<TSnapper> TSnapper::ForDrag(const TObjectManager &manager, Qt::KeyboardModifiers modifiers) {
    const TGridSettings settings = manager.Surface().SnapSettings();
    // Holding Alt turns off every kind of snapping for the drag.
    if (!settings.Snaps() || (modifiers & Qt::AltModifier))
        return std::nullopt;
    TSnapper snapper(settings, manager.Zoom(), TScreenMetrics::PixelsPerMmX(), TScreenMetrics::PixelsPerMmY());
    // Without guides no targets are needed, since only the grid snaps.
    if (!settings.SmartGuides)
        return snapper;
    const TLayoutManager &layout = manager.Layout();
    // The label's size is scaled by 100 into the snapper's units, with its corner at 0, 0.
    snapper.AddLabel(QRect(0, 0, plat::roundInt(layout.LabelWidth * 100), plat::roundInt(layout.LabelHeight * 100)));
    for (const auto &object : manager.Objects())
        if (object->Visible() && !object->Selected() && !object->OutlineShown())
            snapper.AddObject(QRect(object->MmLeft(), object->MmTop(), object->MmWidth(), object->MmHeight()));
    return snapper;
}

}  // namespace veltora
