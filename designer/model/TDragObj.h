#pragma once
#include "designer/model/TEdges.h"
#include "designer/model/TObjBrush.h"
#include "designer/model/TObjFont.h"
#include "designer/model/TObjPen.h"
#include "designer/model/TObj_Data.h"
#include "designer/model/TSnapper.h"
#include "designer/model/TSurface.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <memory>
#include <optional>

class QPainter;

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

namespace veltora {

class TObjectManager;
class TSelectionObj;

// A document object as it sits on the design surface: the attributes every kind shares, its pixel
// geometry at the document's zoom, and what the mouse does to it. The kind-specific half is FData.
class TDragObj {
public:
    // What a drag moves: a sizing handle 0–7, the rotation handle, or the body.
    static constexpr uint8_t RotationHandle = 8;
    static constexpr uint8_t BodyHandle = 10;

    // Takes its id and stacking key from the manager's counters.
    explicit TDragObj(TObjectManager *manager);
    ~TDragObj();
    TDragObj(const TDragObj &) = delete;
    TDragObj &operator=(const TDragObj &) = delete;

    // Persistent attributes.
    int32_t GroupId() const { return FGroupId; }
    void SetGroupId(int32_t value) { FGroupId = value; }
    int32_t MmLeft() const { return FMmLeft; }
    int32_t MmTop() const { return FMmTop; }
    int32_t MmWidth() const { return FMmWidth; }
    int32_t MmHeight() const { return FMmHeight; }
    int32_t MmBaseWidth() const { return FMmBaseWidth; }
    int32_t MmBaseHeight() const { return FMmBaseHeight; }
    // Stores the bounding box (1/100 mm) and places the object from it at the current zoom.
    void SetMmBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    // Unrotated content size (1/100 mm); 0 means the same as the bounding box.
    void SetMmBaseSize(int32_t width, int32_t height);
    uint8_t Kind() const { return FKind; }
    // Replaces the data object by a new one of the kind's class; throws plat::Error for unknown kinds.
    void SetKind(uint8_t kind);
    uint8_t Shadow() const { return FShadow; }
    void SetShadow(uint8_t value) { FShadow = value; }
    TObjPen &Pen() { return FPen; }
    const TObjPen &Pen() const { return FPen; }
    TObjBrush &Brush() { return FBrush; }
    const TObjBrush &Brush() const { return FBrush; }
    TObjFont &Font() { return FFont; }
    const TObjFont &Font() const { return FFont; }
    double Angle() const { return FAngle; }
    void SetAngle(double value) { FAngle = value; }
    TObj_Data *Data() const { return FData.get(); }
    void SetData(std::unique_ptr<TObj_Data> data);

    // The object's record of the document file: the common part and its kind record. Version is
    // the file's format version number; the reader creates the data object of the kind read.
    // The group id is read but joining the group is left to the document.
    void LoadFromStream(plat::BinaryReader &stream, int32_t version);
    void LoadFromStreamV1(plat::BinaryReader &stream, int32_t version);
    void SaveToStream(plat::BinaryWriter &stream) const;

    // Place in the document.
    TObjectManager *Manager() const { return FManager; }
    int32_t Id() const { return FId; }
    int32_t Order() const { return FOrder; }
    void SetOrder(int32_t value) { FOrder = value; }

    // Pixel geometry on the surface.
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    QRect BoundsRect() const { return FBounds; }
    // Places the object (surface pixels); derives the millimetre geometry from it.
    void SetBounds(const QRect &bounds);
    QSize PixelBaseSize() const { return QSize(FPixelBaseWidth, FPixelBaseHeight); }
    void SetPixelBaseSize(QSize size);
    QRect ClientRect() const { return QRect(QPoint(0, 0), FBounds.size()); }
    // The unrotated content, centred in the client area.
    QRect ContentRect() const;
    // The content in surface pixels, where the in-place editor goes.
    QRect EditRect() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Asks the surface to repaint the object.
    void Invalidate() const;
    // Everything drawn for the object, in surface pixels: its content (a turned content rectangle
    // may stand out of the bounds), the shadow beside it, and its selection frame with the handles
    // and the rotation handle.
    QRect PaintedRect() const;

    // Selection.
    bool Selected() const { return FSelected; }
    void SetSelected(bool value);
    TSelectionObj *Frame() const { return FFrame.get(); }
    void PlaceFrame();

    // Drawing: the content at the object's zoom on the surface, or into rect at any scale.
    void Paint(QPainter &painter);
    void DrawContent(QPainter &painter, const QRect &rect, double scale);
    int32_t PenPixels() const { return FPenPixels; }
    void SetPenPixels(int32_t value) { FPenPixels = value; }

    void BeginTextEdit();

    // Mouse, in client coordinates.
    void MouseDown(QPoint pos, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint pos, Qt::KeyboardModifiers modifiers);
    void DoubleClick();
    void RightButtonUp(QPoint pos, Qt::KeyboardModifiers modifiers);
    // Whether the point belongs to the object. With Alt held the object declines, so that the
    // surface gets the click.
    bool HitTest(QPoint pos, bool altDown, bool leftButtonDown);

    // Drag state.
    bool Dragging() const { return FDragging; }
    uint8_t DragHandle() const { return FDragHandle; }
    double DragAngle() const { return FDragAngle; }
    const TEdges &DragRect() const { return FDragRect; }
    const QPolygon &DragPolygon() const { return FDragPolygon; }
    bool OutlineShown() const { return FOutlineShown; }

private:
    friend class TSelectionObj;

    void UpdatePixelGeometry();
    // The common part up to the font's style bytes, which both generations share.
    void ReadCommonPart(plat::BinaryReader &stream);
    bool IsLine() const;
    uint8_t LineDirection() const;
    // Drag outlines: start at the mouse (client coordinates), follow it, show on the overlay.
    void StartOutline(QPoint pos);
    // How a body drag snaps: whether it does at all, and the shift of the dragged objects on each
    // axis where they snapped (1/100 mm), which puts each outline exactly.
    struct TMoveSnap {
        bool Active = false;
        std::optional<int32_t> Dx, Dy;
    };
    void MoveOutline(QPoint pos, const TMoveSnap &snap);
    // Snapping: the shift of a body drag of travel pixels, and the dragged edges of a handle drag.
    TMoveSnap SnapMove(QPoint travel, Qt::KeyboardModifiers modifiers) const;
    void SnapResize(uint8_t handle, Qt::KeyboardModifiers modifiers);
    // The millimetre geometry an outline of these surface pixels gives. Without snapping it is
    // derived from the pixels. With snapping, snapped edges are exact, a move keeps the size, and
    // edges a resize did not move keep their millimetres.
    QRect SnappedMm(const QRect &pixels) const;
    void ApplySnappedEdges(const QRect &target);
    void ShowOutline();
    void EraseOutline();
    void ApplyOutline();
    void ApplyRotation();
    // Lines: the direction and outline after a handle drag, from the outline before normalising.
    void FixLineDirection(uint8_t handle);
    void EndDrag(bool apply);
    void PassMouse(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers) const;
    void ReportSelectionBounds() const;

    TObjectManager *FManager;
    int32_t FId;
    int32_t FOrder;

    int32_t FGroupId = -1;
    int32_t FMmLeft = 0;
    int32_t FMmTop = 0;
    int32_t FMmWidth = 0;
    int32_t FMmHeight = 0;
    int32_t FMmBaseWidth = 0;
    int32_t FMmBaseHeight = 0;
    uint8_t FKind = 0;
    uint8_t FShadow = 0;
    TObjBrush FBrush;
    TObjPen FPen;
    TObjFont FFont;
    double FAngle = 0.0;
    std::unique_ptr<TObj_Data> FData;

    double FZoom = 1.0;
    QRect FBounds;
    int32_t FPixelBaseWidth = 0;
    int32_t FPixelBaseHeight = 0;
    uint8_t FLockGeometry = 0;
    bool FVisible = true;
    uint8_t FSelected = 0;
    std::unique_ptr<TSelectionObj> FFrame;
    uint8_t FDragging = 0;
    uint8_t FDragHandle = BodyHandle;
    double FDragAngle = -1.0;
    TEdges FDragRect;
    QPolygon FDragPolygon;  // the rotated outline, surface coordinates
    bool FOutlineShown = false;
    int16_t FDragOffsetX = 0;
    int16_t FDragOffsetY = 0;
    QPoint FMouseDown;
    int32_t FPenPixels = 1;
    bool FAltDeclined = false;  // declined a point with Alt while the button was down
    // Snapping of the drag under way: how, the edges that snapped, and the object at its start.
    enum class TSnapMode : uint8_t { None, Move, Resize };
    TSnapMode FSnapMode = TSnapMode::None;
    TSnapEdges FSnapped;
    QRect FSnapFromPixels;
    QRect FSnapFromMm;
    QSize FSnapFromBase;
};

}  // namespace veltora
