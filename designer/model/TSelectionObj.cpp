/*
 * Draws the selection frame around a TDragObj and turns mouse input on it into resize and rotate
 * drags of that object. Place derives the frame from the object's bounds, and ComputeHandles lays
 * out handle rectangles in frame coordinates. Lines keep only the two handles at their ends;
 * rotatable objects also get a rotation handle and a turned outline. MouseDown records the handle
 * hit, MouseMove updates the object's drag rectangle or angle, and MouseUp applies or drops the
 * result and releases the mouse. When the manager is not editable, all three pass the mouse on in
 * surface coordinates.
 */
#include "designer/model/TSelectionObj.h"

#include "designer/model/CanvasGeometry.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TTextEditor.h"
#include "platform/Rounding.h"

#include <cmath>
#include <numbers>

namespace veltora {

namespace {

constexpr int Margin = 6;  // the frame's left and top margin around the object

// Turns edge coordinates into position and size; edges(0, 0, 6, 6) is a 6 by 6 box at the origin.
QRect edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Which sizing handles a line of each direction shows.
bool lineShowsHandle(uint8_t dir, int handle) {
    // Handle indices: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, 4 top-middle, 5
    // bottom-middle, 6 left-middle, 7 right-middle. Each direction keeps the pair at its line's
    // ends.
    switch (dir) {
    case TObj_Shape::ldHorizontal:
        return handle == 6 || handle == 7;
    case TObj_Shape::ldVertical:
        return handle == 4 || handle == 5;
    case TObj_Shape::ldDiagonalDown:
        return handle == 0 || handle == 3;
    default:
        return handle == 1 || handle == 2;
    }
}

}  // namespace

TSelectionObj::TSelectionObj(TDragObj &object) : FObject(object) { Place(); }

void TSelectionObj::Place() {
    const QRect b = FObject.BoundsRect();
    // 13 is the 6-pixel margin on the left plus 7 on the right. An object at (50, 20), 100 by 40,
    // gets a frame at (44, 14), 113 by 53.
    FBounds = QRect(b.x() - Margin, b.y() - Margin, b.width() + 13, b.height() + 13);
    ComputeHandles();
}

void TSelectionObj::ComputeHandles() {
    const int w = FBounds.width();
    const int h = FBounds.height();
    FLineOnly = FObject.IsLine() ? 1 : 0;
    FLineDir = FObject.LineDirection();
    // Index 8, the rotation handle, starts empty and is only filled for rotatable non-line
    // objects.
    FHandles = {
        edges(0, 0, 6, 6),
        edges(w - 7, 0, w - 1, 6),
        edges(0, h - 7, 6, h - 1),
        edges(w - 7, h - 7, w - 1, h - 1),
        edges(w / 2 - 3, 0, w / 2 + 3, 6),
        edges(w / 2 - 3, h - 7, w / 2 + 3, h - 1),
        edges(0, h / 2 - 3, 6, h / 2 + 3),
        edges(w - 7, h / 2 - 3, w - 1, h / 2 + 3),
        QRect(),
    };
    FRotationOutline.clear();
    if (FLineOnly) {
        // The loop stops before the rotation handle, which stays empty for lines.
        for (int i = 0; i < RotationHandle; ++i)
            if (!lineShowsHandle(FLineDir, i))
                FHandles[i] = QRect();
        return;
    }
    const TObj_Data *data = FObject.Data();
    if (!data || !data->Rotatable())
        return;
    const QRect content = FObject.ContentRect();
    QPolygon points = geometry::corners(content.translated(-content.topLeft()));
    points[1].rx() -= 7;
    points[2].rx() -= 7;
    for (QPoint &p : points)
        p = geometry::rotatePoint(p, FObject.Angle(), content.width(), content.height()) + content.topLeft() +
            QPoint(Margin, Margin);
    FRotationOutline = points;
    // The rotation handle is a 12 by 12 box centred between outline points 1 and 2.
    const QPoint mid((points[1].x() + points[2].x()) / 2, (points[1].y() + points[2].y()) / 2);
    FHandles[RotationHandle] = edges(mid.x() - 6, mid.y() - 6, mid.x() + 6, mid.y() + 6);
}

QRect TSelectionObj::PaintedRect() const {
    QRect painted(QPoint(), FBounds.size());
    // Uniting with an empty rectangle leaves the other unchanged, so objects without a rotation
    // handle add nothing here.
    painted |= FHandles[RotationHandle];
    if (!FRotationOutline.isEmpty())
        painted |= FRotationOutline.boundingRect();
    // The marker's arrow head and antialiased arc reach a pixel or two past its box.
    return painted.adjusted(-2, -2, 2, 2).translated(FBounds.topLeft());
}

int TSelectionObj::HandleAt(QPoint pos) const {
    for (int i = 0; i < HandleCount; ++i)
        if (!FHandles[i].isEmpty() && FHandles[i].contains(pos))
            return i;
    return NoHandle;
}

int TSelectionObj::AngleAt(QPoint pos) const {
    // Offsets are measured from the frame's centre; screen y grows downward, which makes the angle
    // clockwise. For example, dx = 10, dy = 10 gives atan 45, then shifts to -315, then 45.
    const int dx = pos.x() - FBounds.width() / 2;
    const int dy = pos.y() - FBounds.height() / 2;
    if (dx == 0)
        return dy <= 0 ? 270 : 90;
    double g = std::atan(static_cast<double>(dy) / dx) * 180.0 / std::numbers::pi;
    if (dx < 0)
        g -= 180;
    else if (dy > 0)
        g -= 360;
    // A raw 359.6 rounds to 360, which wraps to 0.
    const int result = plat::roundInt(g + 360);
    return result == 360 ? 0 : result;
}

bool TSelectionObj::ShowsRotationMarker() const {
    const TTextEditor *editor = FObject.Manager()->Editor();
    return !FLineOnly && !FHandles[RotationHandle].isEmpty() && !(editor && editor->IsShowing());
}

bool TSelectionObj::TakeAngle(QPoint pos, Qt::KeyboardModifiers modifiers) {
    int angle = AngleAt(pos);
    if (modifiers & Qt::ControlModifier)
        angle = plat::roundInt(angle / 30.0) * 30 % 360;
    // An unchanged angle skips redrawing the outline.
    if (angle == FObject.FDragAngle)
        return false;
    FObject.FDragAngle = angle;
    return true;
}

void TSelectionObj::ShowRotatedOutline() {
    const QRect content = FObject.ContentRect();
    QPolygon points;
    for (const QPoint &p : geometry::corners(content.translated(-content.topLeft())))
        points << geometry::rotatePoint(p, FObject.FDragAngle, content.width(), content.height()) +
                      content.topLeft() + FObject.BoundsRect().topLeft();
    FObject.FDragPolygon = points;
    FObject.Manager()->Surface().ShowOutline(&FObject, points, true);
    FObject.FOutlineShown = true;
}

void TSelectionObj::MouseDown(QPoint pos, Qt::KeyboardModifiers modifiers) {
    TObjectManager &manager = *FObject.Manager();
    manager.SetMouseObject(&FObject);
    FDragging = true;
    // A cancel left over from an earlier drag is cleared before this one starts.
    manager.SetCancelDrag(0);
    if (!manager.Editable()) {
        manager.Surface().PassMouse(TMouseAction::Down, pos + FBounds.topLeft(), modifiers);
        return;
    }
    // A click on the frame away from every handle stores NoHandle (9). Move and release then
    // change nothing.
    FObject.FDragHandle = static_cast<uint8_t>(HandleAt(pos));
    // -1 lies outside 0–359, so the first TakeAngle of a drag always reports a change.
    FObject.FDragAngle = -1;
    FObject.FDragging = 1;
    FObject.FDragPolygon.clear();
    if (FObject.FDragHandle == RotationHandle) {
        if (TakeAngle(pos, modifiers))
            ShowRotatedOutline();
    } else if (FObject.FDragHandle < RotationHandle) {
        FObject.StartOutline(ToObject(pos));
    }
    FObject.FMouseDown = pos;
    // The cursor stays confined until MouseUp releases it.
    manager.Surface().ConfineCursor(true);
}

void TSelectionObj::MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
    TObjectManager &manager = *FObject.Manager();
    if (!manager.Editable()) {
        manager.Surface().PassMouse(TMouseAction::Move, pos + FBounds.topLeft(), modifiers);
        return;
    }
    if (!FDragging) {
        manager.Surface().SetCursorShape(TCursorShape::Cross);
        return;
    }
    // A cancel during the drag ends it through MouseUp, which then skips applying.
    if (manager.CancelDrag()) {
        MouseUp(pos, modifiers);
        return;
    }
    const uint8_t handle = FObject.FDragHandle;
    if (handle == RotationHandle) {
        if (TakeAngle(pos, modifiers))
            ShowRotatedOutline();
    } else if (handle < RotationHandle) {
        const QPoint client = ToObject(pos);
        // Edges that follow the mouse keep the distance they had from it at button down; the right
        // and bottom edges move by the mouse's travel.
        const int left = client.x() - FObject.FDragOffsetX;
        const int top = client.y() - FObject.FDragOffsetY;
        // For example, with width 100, a button-down x of 80 and a current x of 95, right is 115.
        const int right = FObject.BoundsRect().width() + pos.x() - FObject.FMouseDown.x();
        const int bottom = FObject.BoundsRect().height() + pos.y() - FObject.FMouseDown.y();
        TEdges &r = FObject.FDragRect;
        // These index sets match the handle layout: each handle moves only the edges it sits on.
        if (handle == 0 || handle == 2 || handle == 6)
            r.Left = left;
        if (handle == 0 || handle == 1 || handle == 4)
            r.Top = top;
        if (handle == 1 || handle == 3 || handle == 7)
            r.Right = right;
        if (handle == 2 || handle == 3 || handle == 5)
            r.Bottom = bottom;
        FObject.SnapResize(handle, modifiers);
        FObject.ShowOutline();
    }
    // The bounds are reported after rotation moves and no-handle moves too.
    FObject.ReportSelectionBounds();
}

void TSelectionObj::MouseUp(QPoint pos, Qt::KeyboardModifiers modifiers) {
    TObjectManager &manager = *FObject.Manager();
    FDragging = false;
    if (!manager.Editable()) {
        manager.Surface().PassMouse(TMouseAction::Up, pos + FBounds.topLeft(), modifiers);
        return;
    }
    // Only a drag begun by MouseDown in editable mode reaches the apply step.
    if (!FObject.FDragging)
        return;
    // The frame may go away while the outline is applied (the selection changes): keep what is needed.
    TDragObj &object = FObject;
    const uint8_t handle = object.FDragHandle;
    // The outline is erased and painted away at once, before the object changes.
    object.EraseOutline();
    manager.Surface().ConfineCursor(false);
    manager.Surface().UpdateNow();
    const bool apply = !manager.CancelDrag();
    if (apply) {
        // Line direction is settled for resize handles before the outline is applied.
        if (handle < RotationHandle && object.IsLine())
            object.FixLineDirection(handle);
        if (handle == RotationHandle) {
            if (!object.FDragPolygon.isEmpty())
                object.ApplyRotation();
        } else if (handle < RotationHandle) {
            object.ApplyOutline();
        }
    }
    // The frame is placed again whether or not the drag was applied.
    object.PlaceFrame();
    object.FDragging = 0;
    manager.EndTextEdit();
    manager.Surface().ReleaseMouse();
    manager.SetMouseObject(nullptr);
    // The callback comes last, after the mouse is released and no object holds it.
    if (manager.OnObjectMouseUp)
        manager.OnObjectMouseUp(object);
}

}  // namespace veltora
