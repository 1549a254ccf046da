#pragma once
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <Qt>
#include <array>
#include <cstdint>

namespace veltora {

class TDragObj;

// The frame around a selected object: eight sizing handles and, for rotatable objects, a rotation
// handle. It covers the object's bounds grown by 6 pixels left and top and 7 right and bottom.
class TSelectionObj {
public:
    static constexpr int HandleCount = 9;
    static constexpr int NoHandle = 9;
    static constexpr int RotationHandle = 8;

    explicit TSelectionObj(TDragObj &object);

    TDragObj &Object() const { return FObject; }
    // Surface coordinates of the frame.
    QRect BoundsRect() const { return FBounds; }
    // What the frame paints, in surface coordinates: the bounds, and the rotation handle and
    // outline wherever a turned object puts them.
    QRect PaintedRect() const;
    // Follows the object: bounds and handles.
    void Place();

    // Frame coordinates; an empty rectangle is a handle the object does not have.
    const std::array<QRect, HandleCount> &Handles() const { return FHandles; }
    uint8_t LineOnly() const { return FLineOnly; }
    uint8_t LineDir() const { return FLineDir; }
    bool Dragging() const { return FDragging; }

    // The first handle holding the point (frame coordinates); NoHandle when none does.
    int HandleAt(QPoint pos) const;
    // Direction of the point from the frame's centre, 0–359, clockwise from the positive x axis.
    int AngleAt(QPoint pos) const;
    // The rotated content outline drawn with the rotation marker, frame coordinates.
    const QPolygon &RotationOutline() const { return FRotationOutline; }
    // The rotation marker shows unless the object is a line, has no rotation handle or is being
    // edited in place.
    bool ShowsRotationMarker() const;

    // Mouse, in frame coordinates.
    bool HitTest(QPoint pos) const { return HandleAt(pos) != NoHandle; }
    void MouseDown(QPoint pos, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint pos, Qt::KeyboardModifiers modifiers);

private:
    void ComputeHandles();
    // Angle at the point, rounded to 30° with Ctrl; false when it equals the angle already shown.
    bool TakeAngle(QPoint pos, Qt::KeyboardModifiers modifiers);
    void ShowRotatedOutline();
    QPoint ToObject(QPoint pos) const { return pos - QPoint(6, 6); }

    TDragObj &FObject;
    QRect FBounds;
    std::array<QRect, HandleCount> FHandles;
    QPolygon FRotationOutline;
    uint8_t FLineOnly = 0;
    uint8_t FLineDir = 0;
    bool FDragging = false;
};

}  // namespace veltora
