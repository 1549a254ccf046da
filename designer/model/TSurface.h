#pragma once
#include "designer/model/TGridSettings.h"

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <Qt>
#include <vector>

namespace veltora {

enum class TCursorShape { Arrow, SizeAll, Cross };
enum class TMouseAction { Down, Move, Up, RightUp };

// What the document needs from the view that shows it. The defaults do nothing, which is what a
// hidden surface (printing, export, tests) wants; the designer's surface widget overrides them.
class TSurface {
public:
    virtual ~TSurface() = default;

    // Placement of the surface within its parent, pixels.
    virtual QPoint Position() const { return {}; }
    virtual void SetGeometry(const QRect &) {}

    // Redrawing: stopped and allowed again by BeginUpdate/EndUpdate; areas in surface pixels.
    virtual void SetUpdatesEnabled(bool) {}
    virtual void Invalidate(const QRect &) {}
    virtual void InvalidateAll() {}
    virtual void UpdateNow() {}

    // Drag outlines, one per owner (an object), in surface pixels: a closed polygon, or an open
    // polyline for lines. Showing again replaces the owner's outline.
    virtual void ShowOutline(const void *, const QPolygon &, bool) {}
    virtual void HideOutline(const void *) {}

    // Snapping of mouse drags: the view's grid settings (a hidden surface snaps nothing), and the
    // guide lines to show while a snap holds, in surface pixels (none hides them).
    virtual TGridSettings SnapSettings() const { return {}; }
    virtual void ShowGuides(const std::vector<QLine> &) {}

    // Mouse: keep the cursor on the surface during a drag, give up the routing of the mouse to an
    // object or frame, set the cursor, and hand a mouse message to the surface itself.
    virtual void ConfineCursor(bool) {}
    virtual void ReleaseMouse() {}
    virtual void SetCursorShape(TCursorShape) {}
    virtual void PassMouse(TMouseAction, QPoint, Qt::KeyboardModifiers) {}
};

}  // namespace veltora
