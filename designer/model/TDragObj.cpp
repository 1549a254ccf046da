/*
 * A single object on the design surface. It keeps its geometry in hundredths of a millimetre
 * (FMm*) and in pixels at its zoom, along with its pen, brush, font, shadow and angle, and
 * kind-specific data in FData that draws the content and reads and writes its own part of a
 * document record. UpdatePixelGeometry turns millimetres into pixels with FLockGeometry set, so
 * the SetBounds it calls keeps the millimetres; any other SetBounds derives them from the pixels.
 * A body drag runs MouseDown, MouseMove and EndDrag: every selected object shows an outline and
 * moves with one shared snap, then ApplyOutline sets its bounds while SnappedMm and
 * ApplySnappedEdges put snapped edges exactly on their millimetres.
 */
#include "designer/model/TDragObj.h"

#include "designer/model/CanvasGeometry.h"
#include "designer/model/CanvasTools.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Ole.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TSelectionObj.h"
#include "designer/model/TSurface.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/BinaryReader.h"
#include "platform/Error.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <cmath>
#include <exception>

namespace veltora {

using geometry::mmToPixels;
using geometry::pixelsToMm;

namespace {

// Angles at which a change of width shows as a change of the content's height.
bool turnedQuarter(double angle) {
    // Near 90 or 270 degrees the content lies across the bounds, so width and height swap: 90 and
    // 270 give true, while 45, 180 and 315 give false.
    return (angle >= 225 && angle < 315) || (angle > 45 && angle <= 135);
}

}  // namespace

// The manager is dereferenced here, so it must not be null; each object takes a new id and the top
// stacking order.
TDragObj::TDragObj(TObjectManager *manager)
    : FManager(manager), FId(manager->TakeId()), FOrder(manager->TakeTopOrder()), FZoom(manager->Zoom()) {}

TDragObj::~TDragObj() = default;

void TDragObj::SetKind(uint8_t kind) {
    switch (kind) {
    case okLine:
    case okRoundRect:
    case okRectangle:
    case okEllipse: {
        auto shape = std::make_unique<TObj_Shape>(this);
        static constexpr uint8_t shapes[] = {TObj_Shape::shLine, TObj_Shape::shRoundRect, TObj_Shape::shRectangle,
                                             TObj_Shape::shEllipse};
        // The kind itself indexes shapes, so the four shape kinds must be the values 0 to 3 in the
        // order listed.
        shape->SetShape(shapes[kind]);
        FData = std::move(shape);
        break;
    }
    case okTextBox:
    case okArtText:
    case okSimpleText:
        FData = std::make_unique<TObj_Text>(this);
        break;
    case okPicture:
        FData = std::make_unique<TObj_Image>(this);
        break;
    case okBarcode:
        FData = std::make_unique<TObj_Barcode>(this);
        break;
    case okRiskMap:
        FData = std::make_unique<TObj_MapaRisc>(this);
        break;
    case okOle:
        FData = std::make_unique<TObj_Ole>(this);
        break;
    case okFileMan:
        FData = std::make_unique<TObj_FileMan>(this);
        break;
    default:
        // An unknown kind throws before FData or FKind change, so the object keeps what it had.
        throw plat::Error(QStringLiteral("Tipo de Dados de Objeto desconhecido"));
    }
    FKind = kind;
}

void TDragObj::SetData(std::unique_ptr<TObj_Data> data) { FData = std::move(data); }

// The top bit is masked off, so a kind with bit 7 set still counts as a line.
bool TDragObj::IsLine() const { return (FKind & 0x7F) == okLine; }

uint8_t TDragObj::LineDirection() const {
    const auto *shape = dynamic_cast<const TObj_Shape *>(FData.get());
    // Data that is not a shape answers horizontal.
    return shape ? shape->LineDir() : static_cast<uint8_t>(TObj_Shape::ldHorizontal);
}

// ---- geometry ----

void TDragObj::SetMmBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    FMmLeft = left;
    FMmTop = top;
    FMmWidth = width;
    FMmHeight = height;
    UpdatePixelGeometry();
}

void TDragObj::SetMmBaseSize(int32_t width, int32_t height) {
    // Zero means as big as the bounds, so the bounds must be set first, as ReadCommonPart does
    // before LoadFromStreamV1 passes 0, 0.
    FMmBaseWidth = width ? width : FMmWidth;
    FMmBaseHeight = height ? height : FMmHeight;
    UpdatePixelGeometry();
}

void TDragObj::SetZoom(double zoom) {
    FZoom = zoom;
    UpdatePixelGeometry();
}

// Pixel bounds and base size from the millimetre geometry, which stays as it is.
void TDragObj::UpdatePixelGeometry() {
    const double px = TScreenMetrics::PixelsPerMmX();
    const double py = TScreenMetrics::PixelsPerMmY();
    // With the lock set, SetBounds keeps the millimetres instead of deriving them back from
    // rounded pixels, which would drift with each zoom change.
    FLockGeometry = 1;
    FPixelBaseWidth = mmToPixels(FMmBaseWidth, FZoom, px);
    FPixelBaseHeight = mmToPixels(FMmBaseHeight, FZoom, py);
    SetBounds(QRect(mmToPixels(FMmLeft, FZoom, px), mmToPixels(FMmTop, FZoom, py), mmToPixels(FMmWidth, FZoom, px),
                    mmToPixels(FMmHeight, FZoom, py)));
    FLockGeometry = 0;
}

void TDragObj::SetBounds(const QRect &bounds) {
    // Invalidated both before and after the change, so the old area and the new one repaint.
    Invalidate();
    FBounds = bounds;
    if (!FLockGeometry) {
        const double px = TScreenMetrics::PixelsPerMmX();
        const double py = TScreenMetrics::PixelsPerMmY();
        FMmLeft = pixelsToMm(bounds.x(), FZoom, px);
        FMmTop = pixelsToMm(bounds.y(), FZoom, py);
        FMmWidth = pixelsToMm(bounds.width(), FZoom, px);
        FMmHeight = pixelsToMm(bounds.height(), FZoom, py);
        // The base size in millimetres follows the pixel base, which SetPixelBaseSize or
        // ApplyOutline may have changed.
        FMmBaseWidth = pixelsToMm(FPixelBaseWidth, FZoom, px);
        FMmBaseHeight = pixelsToMm(FPixelBaseHeight, FZoom, py);
    }
    PlaceFrame();
    Invalidate();
}

void TDragObj::SetPixelBaseSize(QSize size) {
    // Only pixels change here; the millimetres follow at the next unlocked SetBounds.
    FPixelBaseWidth = size.width();
    FPixelBaseHeight = size.height();
}

QRect TDragObj::ContentRect() const {
    // The content, base size centred in the bounds, in the object's own coordinates; EditRect
    // moves it to surface coordinates.
    return geometry::centredRect(FBounds.size(), QSize(FPixelBaseWidth, FPixelBaseHeight));
}

QRect TDragObj::EditRect() const { return ContentRect().translated(FBounds.topLeft()); }

void TDragObj::SetVisible(bool value) {
    FVisible = value;
    Invalidate();
}

void TDragObj::Invalidate() const {
    // Hidden objects ask for no repaint.
    if (FVisible)
        FManager->Surface().Invalidate(PaintedRect());
}

QRect TDragObj::PaintedRect() const {
    const int shadow = canvas::shadowOffset(FZoom);
    const int pen = std::max(1, plat::roundInt(FPen.Width * FZoom));
    // Grown by at least one pixel of pen on every side, plus the shadow offset to the right and
    // bottom, and joined with the selection frame so its handles repaint too.
    QRect painted = FBounds.united(EditRect()).adjusted(-pen, -pen, pen + shadow, pen + shadow);
    if (FFrame)
        painted |= FFrame->PaintedRect();
    return painted;
}

// ---- document file ----

namespace {

// A position or size in hundredths of a millimetre that a document may hold.
bool inRange(int32_t hundredths) { return std::abs(hundredths / 100.0) <= TLayoutManager::MaxMeasure; }

}  // namespace

void TDragObj::ReadCommonPart(plat::BinaryReader &stream) {
    // Fields are read in the order SaveToStream writes them; a change must be made on both sides.
    FGroupId = stream.readInt32();
    const int32_t left = stream.readInt32();
    const int32_t top = stream.readInt32();
    const int32_t width = stream.readInt32();
    const int32_t height = stream.readInt32();
    const uint8_t kind = stream.readUInt8();
    FShadow = stream.readUInt8();
    FBrush.Color = stream.readInt32();
    // Brush style is stored in 32 bits and pen style in 16, of which only the low byte is kept.
    FBrush.Style = static_cast<uint8_t>(stream.readUInt32() & 0xFF);
    FPen.Color = stream.readInt32();
    FPen.Style = static_cast<uint8_t>(stream.readUInt16() & 0xFF);
    FPen.Width = stream.readInt16();
    FFont = TObjFont();
    FFont.Name = docstream::readFontName(stream);
    FFont.Size = stream.readInt16();
    FFont.Color = stream.readInt32();
    // Only the byte value 1 counts as set.
    FFont.Bold = stream.readUInt8() == 1;
    FFont.Italic = stream.readUInt8() == 1;
    FFont.Underline = stream.readUInt8() == 1;
    FFont.StrikeOut = stream.readUInt8() == 1;
    // Each bound is in hundredths of a millimetre and must lie within MaxMeasure millimetres; e.g.
    // 123456 is 1234.56 mm.
    for (const int32_t measure : {left, top, width, height})
        if (!inRange(measure))
            stream.fail();
    // The kind's data is created only after the measures were checked.
    SetKind(kind);
    // Stored without UpdatePixelGeometry; both loaders set the base size next, which computes the
    // pixels.
    FMmLeft = left;
    FMmTop = top;
    FMmWidth = width;
    FMmHeight = height;
}

void TDragObj::LoadFromStream(plat::BinaryReader &stream, int32_t version) {
    ReadCommonPart(stream);
    const int32_t baseWidth = stream.readInt32();
    const int32_t baseHeight = stream.readInt32();
    FAngle = stream.readDouble();
    if (!inRange(baseWidth) || !inRange(baseHeight) || !std::isfinite(FAngle))
        stream.fail();
    SetMmBaseSize(baseWidth, baseHeight);
    // The data learns the record version before it reads its own part, which follows the common
    // fields.
    FData->SetRecordVersion(version);
    FData->LoadFromStream(stream);
}

void TDragObj::LoadFromStreamV1(plat::BinaryReader &stream, int32_t version) {
    ReadCommonPart(stream);
    // Older records have no base size or angle: no turn, and a base as big as the bounds.
    FAngle = 0;
    SetMmBaseSize(0, 0);
    FData->SetRecordVersion(version);
    FData->LoadFromStreamV1(stream);
}

void TDragObj::SaveToStream(plat::BinaryWriter &stream) const {
    // Always the newer layout with base size and angle, so an older record is saved in the form
    // LoadFromStream reads.
    stream.writeInt32(FGroupId);
    stream.writeInt32(FMmLeft);
    stream.writeInt32(FMmTop);
    stream.writeInt32(FMmWidth);
    stream.writeInt32(FMmHeight);
    stream.writeUInt8(FKind);
    stream.writeUInt8(FShadow);
    stream.writeInt32(FBrush.Color);
    stream.writeUInt32(FBrush.Style);
    stream.writeInt32(FPen.Color);
    stream.writeInt16(FPen.Style);
    stream.writeInt16(FPen.Width);
    docstream::writeFontName(stream, FFont.Name);
    stream.writeInt16(FFont.Size);
    stream.writeInt32(FFont.Color);
    for (bool style : {FFont.Bold, FFont.Italic, FFont.Underline, FFont.StrikeOut})
        stream.writeUInt8(style ? 1 : 0);
    stream.writeInt32(FMmBaseWidth);
    stream.writeInt32(FMmBaseHeight);
    stream.writeDouble(FAngle);
    // Without data, nothing follows the angle.
    if (FData)
        FData->SaveToStream(stream);
}

// ---- selection ----

void TDragObj::SetSelected(bool value) {
    // An unchanged value does nothing.
    if (FSelected == uint8_t(value))
        return;
    FSelected = value;
    if (value) {
        // The frame exists only while selected; its area is invalidated when it appears and before
        // it goes, so handles are drawn and erased.
        if (!FFrame)
            FFrame = std::make_unique<TSelectionObj>(*this);
        FFrame->Place();
        FManager->Surface().Invalidate(FFrame->PaintedRect());
    } else if (FFrame) {
        FManager->Surface().Invalidate(FFrame->PaintedRect());
        FFrame.reset();
    }
}

void TDragObj::PlaceFrame() {
    if (!FFrame)
        return;
    // Old frame area before Place and new area after, so both repaint.
    FManager->Surface().Invalidate(FFrame->PaintedRect());
    FFrame->Place();
    FManager->Surface().Invalidate(FFrame->PaintedRect());
}

// ---- drawing ----

void TDragObj::Paint(QPainter &painter) { DrawContent(painter, EditRect(), FZoom); }

void TDragObj::DrawContent(QPainter &painter, const QRect &rect, double scale) {
    // The object the manager is text-editing draws nothing here.
    if (!FData || FManager->EditObject() == this)
        return;
    // The data gets base size and angle before drawing.
    FData->SetDrawingState(FPixelBaseWidth, FPixelBaseHeight, FAngle);
    painter.save();
    // Pen width at this scale, kept in FPenPixels.
    FPenPixels = plat::roundInt(FPen.Width * scale);
    painter.setPen(canvas::penOf(FPen, FPenPixels));
    painter.setBrush(canvas::brushOf(FBrush));
    painter.setFont(canvas::fontOf(FFont, canvas::fontPixelHeight(FFont.Size, scale)));
    try {
        FData->Draw(painter, rect, FData->Option(), scale, FShadow);
    } catch (const std::exception &) {
        // A failing object draws nothing more; the others still draw.
    }
    painter.restore();
}

void TDragObj::BeginTextEdit() { FManager->BeginTextEdit(this); }

// ---- mouse ----

void TDragObj::PassMouse(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers) const {
    // pos is in object coordinates; adding the top-left makes it surface coordinates.
    FManager->Surface().PassMouse(action, pos + FBounds.topLeft(), modifiers);
}

void TDragObj::MouseDown(QPoint pos, Qt::KeyboardModifiers modifiers) {
    // Cleared at each press, so an earlier cancel does not end this drag.
    FManager->SetCancelDrag(0);
    if (!FManager->Editable()) {
        PassMouse(TMouseAction::Down, pos, modifiers);
        return;
    }
    // Shift toggles this object. A plain press on an unselected object selects only it, and one on
    // a selected object keeps the whole selection so it all moves together.
    if (modifiers & Qt::ShiftModifier) {
        if (FSelected)
            FManager->Deselect(this);
        else
            FManager->Select(this);
    } else if (!FSelected) {
        FManager->SelectOnly(this);
    }
    FMouseDown = pos;
    FDragging = 1;
    FDragHandle = BodyHandle;
    if (FSelected) {
        // Each other selected object starts its outline at the press point in its own coordinates,
        // so all outlines keep their distances.
        const QPoint surfacePos = pos + FBounds.topLeft();
        for (TDragObj *other : FManager->SelectionList())
            if (other != this)
                other->StartOutline(surfacePos - other->FBounds.topLeft());
    }
    FManager->Surface().UpdateNow();
    StartOutline(pos);
    // Confined until EndDrag releases it.
    FManager->Surface().ConfineCursor(true);
    FManager->SetMouseObject(this);
}

void TDragObj::MouseMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
    if (!FManager->Editable()) {
        PassMouse(TMouseAction::Move, pos, modifiers);
        return;
    }
    if (!FDragging) {
        // Hovering without a drag only sets the cursor.
        FManager->Surface().SetCursorShape(FSelected ? TCursorShape::SizeAll : TCursorShape::Arrow);
        return;
    }
    // A cancel asked for during the drag ends it without applying.
    if (FManager->CancelDrag()) {
        EndDrag(false);
        return;
    }
    const QPoint surfacePos = pos + FBounds.topLeft();
    // One snap, from this object's travel, serves every outline.
    const TMoveSnap snap = SnapMove(pos - FMouseDown, modifiers);
    for (TDragObj *other : FManager->SelectionList())
        if (other != this && other->FOutlineShown)
            other->MoveOutline(surfacePos - other->FBounds.topLeft(), snap);
    MoveOutline(pos, snap);
    ReportSelectionBounds();
}

void TDragObj::MouseUp(QPoint pos, Qt::KeyboardModifiers modifiers) {
    if (!FManager->Editable()) {
        PassMouse(TMouseAction::Up, pos, modifiers);
        return;
    }
    // On release the drag is applied unless cancelled.
    if (FDragging)
        EndDrag(!FManager->CancelDrag());
}

// Ends a body drag: outlines erased, and applied unless the drag was cancelled.
void TDragObj::EndDrag(bool apply) {
    // This outline goes before the surface repaints; each other outlined object is then erased and
    // applied, and this one is applied last.
    EraseOutline();
    FManager->Surface().ConfineCursor(false);
    FManager->Surface().UpdateNow();
    const TObjectManager::Selection others = FManager->SelectionList();
    for (TDragObj *other : others) {
        if (other == this || !other->FOutlineShown)
            continue;
        other->EraseOutline();
        if (apply)
            other->ApplyOutline();
    }
    if (apply)
        ApplyOutline();
    FDragging = 0;
    FManager->EndTextEdit();
    FManager->Surface().ReleaseMouse();
    FManager->SetMouseObject(nullptr);
    // The manager's handler hears of the finished drag.
    if (FManager->OnObjectMouseUp)
        FManager->OnObjectMouseUp(*this);
}

void TDragObj::DoubleClick() {
    // Reported only when exactly one object is selected.
    if (FManager->SelectionList().size() == 1 && FManager->OnObjectDblClick)
        FManager->OnObjectDblClick(*FManager, *this);
}

void TDragObj::RightButtonUp(QPoint pos, Qt::KeyboardModifiers modifiers) {
    PassMouse(TMouseAction::RightUp, pos, modifiers);
}

bool TDragObj::HitTest(QPoint pos, bool altDown, bool leftButtonDown) {
    // Without a manager only the rectangle counts.
    if (!FManager)
        return ClientRect().contains(pos);
    // Alt lets a click on an object reach the surface; a selected object keeps it, so that Alt
    // held before the press still moves the selection (without snapping).
    if (altDown && !FAltDeclined && !FSelected) {
        // Declining one press with the button down sets the flag, so the next test goes through
        // and clears it.
        if (leftButtonDown)
            FAltDeclined = true;
        return false;
    }
    FAltDeclined = false;
    if (!ClientRect().contains(pos))
        return false;
    const uint8_t dir = LineDirection();
    // Everything but a diagonal line is hit anywhere in its bounds.
    if (!IsLine() || dir == TObj_Shape::ldHorizontal || dir == TObj_Shape::ldVertical)
        return true;
    // Width at least 1, so the slope has no division by zero.
    const double w = std::max(1, FBounds.width());
    const double h = FBounds.height();
    const double x = pos.x();
    const double y = pos.y();
    // Vertical pixel distance from the diagonal; ldDiagonalUp runs from bottom-left to top-right.
    // With 100×50 bounds, point (40, 30) gives 40·50/100 − (50 − 30) = 0, a hit; point (40, 10)
    // gives 20 − 40 = −20, a miss with a 1-pixel pen.
    const double distance = dir == TObj_Shape::ldDiagonalUp ? x * h / w - (h - y) : h - x * h / w - (h - y);
    // Pen width plus 4 pixels on either side of the line.
    const double reach = FPen.Width + 4;
    return -reach <= distance && distance <= reach;
}

// ---- drag outlines ----

void TDragObj::StartOutline(QPoint pos) {
    FSnapMode = TSnapMode::None;
    FSnapped = {};
    // The starting pixels, millimetres and base size that SnappedMm and ApplySnappedEdges go back
    // to.
    FSnapFromPixels = FBounds;
    FSnapFromMm = QRect(FMmLeft, FMmTop, FMmWidth, FMmHeight);
    FSnapFromBase = QSize(FMmBaseWidth, FMmBaseHeight);
    FDragRect = TEdges::of(ClientRect());
    // Offset of the press from the outline's top-left, e.g. a press at (10, 5) on a rectangle at
    // (0, 0) gives (10, 5).
    FDragOffsetX = static_cast<int16_t>(pos.x() - FDragRect.Left);
    FDragOffsetY = static_cast<int16_t>(pos.y() - FDragRect.Top);
    ShowOutline();
}

void TDragObj::MoveOutline(QPoint pos, const TMoveSnap &snap) {
    // The outline's top-left trails the pointer by that offset: a pointer at (30, 25) puts it at
    // (20, 20).
    QPoint topLeft(pos.x() - FDragOffsetX, pos.y() - FDragOffsetY);
    FSnapMode = snap.Active ? TSnapMode::Move : TSnapMode::None;
    FSnapped = {};
    if (snap.Dx) {
        // A snapped edge overrides the pointer: the start plus the shared shift, in millimetres,
        // turned into object pixels.
        FSnapped.Left = FMmLeft + *snap.Dx;
        topLeft.setX(mmToPixels(*FSnapped.Left, FZoom, TScreenMetrics::PixelsPerMmX()) - FBounds.x());
    }
    if (snap.Dy) {
        FSnapped.Top = FMmTop + *snap.Dy;
        topLeft.setY(mmToPixels(*FSnapped.Top, FZoom, TScreenMetrics::PixelsPerMmY()) - FBounds.y());
    }
    // Translation keeps the outline's size.
    FDragRect = FDragRect.translated(topLeft - QPoint(FDragRect.Left, FDragRect.Top));
    ShowOutline();
}

TDragObj::TMoveSnap TDragObj::SnapMove(QPoint travel, Qt::KeyboardModifiers modifiers) const {
    const std::optional<TSnapper> snapper = TSnapper::ForDrag(*FManager, modifiers);
    // No snapper for these modifiers: guides cleared and an inactive snap returned.
    if (!snapper) {
        FManager->Surface().ShowGuides({});
        return {};
    }
    // Everything dragged moves as one rectangle.
    TSnapper::Box moved{double(FMmLeft), double(FMmTop), double(FMmLeft) + FMmWidth, double(FMmTop) + FMmHeight};
    // The union of this object and every outlined selected object.
    for (const TDragObj *other : FManager->SelectionList()) {
        if (other == this || !other->FOutlineShown)
            continue;
        moved.Left = std::min(moved.Left, double(other->FMmLeft));
        moved.Top = std::min(moved.Top, double(other->FMmTop));
        moved.Right = std::max(moved.Right, double(other->FMmLeft) + other->FMmWidth);
        moved.Bottom = std::max(moved.Bottom, double(other->FMmTop) + other->FMmHeight);
    }
    // Pixels to hundredths of a millimetre: 40 pixels at zoom 1 and 4 pixels per mm give 40·100/4
    // = 1000, i.e. 10 mm.
    const double shiftX = travel.x() * 100 / (FZoom * TScreenMetrics::PixelsPerMmX());
    const double shiftY = travel.y() * 100 / (FZoom * TScreenMetrics::PixelsPerMmY());
    const TSnapper::Result snapped =
        snapper->Move({moved.Left + shiftX, moved.Top + shiftY, moved.Right + shiftX, moved.Bottom + shiftY});
    FManager->Surface().ShowGuides(snapper->PixelLines(snapped.Guides));
    TMoveSnap snap{true, {}, {}};
    // Dx is how far the union's left edge snapped from where it began; each object adds it to its
    // own FMmLeft.
    if (snapped.Edges.Left)
        snap.Dx = *snapped.Edges.Left - int32_t(moved.Left);
    if (snapped.Edges.Top)
        snap.Dy = *snapped.Edges.Top - int32_t(moved.Top);
    return snap;
}

void TDragObj::SnapResize(uint8_t handle, Qt::KeyboardModifiers modifiers) {
    FSnapMode = TSnapMode::None;
    FSnapped = {};
    // A turned object's bounds after sizing come from its turned content, not from the outline.
    const std::optional<TSnapper> snapper = FAngle == 0 ? TSnapper::ForDrag(*FManager, modifiers) : std::nullopt;
    if (!snapper) {
        FManager->Surface().ShowGuides({});
        return;
    }
    // The edges each sizing handle drags.
    static constexpr int edges[] = {
        TSnapper::LeftEdge | TSnapper::TopEdge,    TSnapper::RightEdge | TSnapper::TopEdge,
        TSnapper::LeftEdge | TSnapper::BottomEdge, TSnapper::RightEdge | TSnapper::BottomEdge,
        TSnapper::TopEdge,                         TSnapper::BottomEdge,
        TSnapper::LeftEdge,                        TSnapper::RightEdge,
    };
    const double px = TScreenMetrics::PixelsPerMmX();
    const double py = TScreenMetrics::PixelsPerMmY();
    // Pixels per hundredth of a millimetre.
    const double unitX = FZoom * px / 100;
    const double unitY = FZoom * py / 100;
    // The outline's edges in object pixels, as millimetre offsets from the object's edges; right
    // and bottom are measured from the current width and height.
    const TSnapper::Box proposed{FMmLeft + FDragRect.Left / unitX, FMmTop + FDragRect.Top / unitY,
                                 FMmLeft + FMmWidth + (FDragRect.Right - FBounds.width()) / unitX,
                                 FMmTop + FMmHeight + (FDragRect.Bottom - FBounds.height()) / unitY};
    // handle indexes edges, so it must be 0 to 7: the four corners first, then top, bottom, left
    // and right.
    const TSnapper::Result snapped = snapper->Resize(proposed, edges[handle]);
    FSnapMode = TSnapMode::Resize;
    FSnapped = snapped.Edges;
    // Snapped edges move the outline to their pixels.
    if (FSnapped.Left)
        FDragRect.Left = mmToPixels(*FSnapped.Left, FZoom, px) - FBounds.x();
    if (FSnapped.Right)
        FDragRect.Right = mmToPixels(*FSnapped.Right, FZoom, px) - FBounds.x();
    if (FSnapped.Top)
        FDragRect.Top = mmToPixels(*FSnapped.Top, FZoom, py) - FBounds.y();
    if (FSnapped.Bottom)
        FDragRect.Bottom = mmToPixels(*FSnapped.Bottom, FZoom, py) - FBounds.y();
    FManager->Surface().ShowGuides(snapper->PixelLines(snapped.Guides));
}

QRect TDragObj::SnappedMm(const QRect &r) const {
    const double px = TScreenMetrics::PixelsPerMmX();
    const double py = TScreenMetrics::PixelsPerMmY();
    const QRect derived(pixelsToMm(r.x(), FZoom, px), pixelsToMm(r.y(), FZoom, py), pixelsToMm(r.width(), FZoom, px),
                        pixelsToMm(r.height(), FZoom, py));
    // True when the pixel is still where the snapped millimetres put it, so nothing moved it
    // afterwards.
    const auto at = [this](const std::optional<int32_t> &edge, int pixel, double ppm) {
        return edge && mmToPixels(*edge, FZoom, ppm) == pixel;
    };
    if (FSnapMode == TSnapMode::Move) {
        const int32_t left = at(FSnapped.Left, r.x(), px) ? *FSnapped.Left : derived.x();
        const int32_t top = at(FSnapped.Top, r.y(), py) ? *FSnapped.Top : derived.y();
        // A move keeps the size the object had at the start.
        return QRect(left, top, FSnapFromMm.width(), FSnapFromMm.height());
    }
    if (FSnapMode != TSnapMode::Resize)
        return derived;
    // Each edge: where it snapped, or where it was when it did not move, or from the pixels.
    const QRect &from = FSnapFromPixels;
    const QRect &fromMm = FSnapFromMm;
    const auto edge = [&](const std::optional<int32_t> &snappedEdge, int pixel, int fromPixel, int32_t fromValue,
                          int32_t derivedValue, double ppm) {
        if (at(snappedEdge, pixel, ppm))
            return *snappedEdge;
        // An edge that did not move keeps its exact starting millimetres instead of a rounded
        // conversion.
        return pixel == fromPixel ? fromValue : derivedValue;
    };
    const int32_t left = edge(FSnapped.Left, r.x(), from.x(), fromMm.x(), derived.x(), px);
    const int32_t top = edge(FSnapped.Top, r.y(), from.y(), fromMm.y(), derived.y(), py);
    const int32_t right = edge(FSnapped.Right, r.x() + r.width(), from.x() + from.width(), fromMm.x() + fromMm.width(),
                               derived.x() + derived.width(), px);
    const int32_t bottom = edge(FSnapped.Bottom, r.y() + r.height(), from.y() + from.height(),
                                fromMm.y() + fromMm.height(), derived.y() + derived.height(), py);
    return QRect(left, top, right - left, bottom - top);
}

// The pixels placed the object next to where it snapped; its millimetres go exactly there.
void TDragObj::ApplySnappedEdges(const QRect &target) {
    // No snap: the millimetres SetBounds derived stay.
    if (FSnapMode == TSnapMode::None)
        return;
    const QRect mm = SnappedMm(target);
    FMmLeft = mm.x();
    FMmTop = mm.y();
    FMmWidth = mm.width();
    FMmHeight = mm.height();
    // Only moves snap a turned object, and a move keeps the content's size.
    FMmBaseWidth = FAngle == 0 ? FMmWidth : FSnapFromBase.width();
    FMmBaseHeight = FAngle == 0 ? FMmHeight : FSnapFromBase.height();
    UpdatePixelGeometry();
}

void TDragObj::ShowOutline() {
    const TEdges r = FDragRect.translated(FBounds.topLeft());
    QPolygon points;
    bool closed = true;
    // A line outline is an open two-point stroke in its direction, across the middle of the
    // rectangle for horizontal and vertical lines.
    if (IsLine()) {
        closed = false;
        const int midX = (r.Left + r.Right) / 2;
        const int midY = (r.Top + r.Bottom) / 2;
        switch (LineDirection()) {
        case TObj_Shape::ldHorizontal:
            points << QPoint(r.Left, midY) << QPoint(r.Right, midY);
            break;
        case TObj_Shape::ldVertical:
            points << QPoint(midX, r.Top) << QPoint(midX, r.Bottom);
            break;
        case TObj_Shape::ldDiagonalDown:
            points << QPoint(r.Left, r.Top) << QPoint(r.Right, r.Bottom);
            break;
        default:
            // ldDiagonalUp and any other direction: bottom-left to top-right.
            points << QPoint(r.Left, r.Bottom) << QPoint(r.Right, r.Top);
            break;
        }
    } else {
        // Normalised, so an outline dragged past its opposite edge still draws as a rectangle.
        points = geometry::corners(r.normalised().toRect());
    }
    FManager->Surface().ShowOutline(this, points, closed);
    FOutlineShown = true;
}

void TDragObj::EraseOutline() {
    if (!FOutlineShown)
        return;
    FManager->Surface().HideOutline(this);
    // Guides go with the outline.
    FManager->Surface().ShowGuides({});
    FOutlineShown = false;
}

void TDragObj::ReportSelectionBounds() const {
    const TObjectManager::Selection &selection = FManager->SelectionList();
    if (!FManager->OnSelectionBounds || selection.empty())
        return;
    const TDragObj *first = selection.front();
    // The first selected object's outline in millimetres, with snapped edges exact, goes to the
    // manager's handler.
    const QRect r = first->FDragRect.normalised().toRect().translated(first->FBounds.topLeft());
    FManager->OnSelectionBounds(*FManager, selection, first->SnappedMm(r));
}

void TDragObj::ApplyOutline() {
    const QRect r = FDragRect.normalised().toRect().translated(FBounds.topLeft());
    const QRect b = FBounds;
    // Edge shifts from bounds to outline; e.g. bounds x 0 to 100 and outline x −10 to 100 give dL
    // −10, dR 0, and so dW 10.
    const int dL = r.left() - b.left();
    const int dT = r.top() - b.top();
    const int dR = (r.x() + r.width()) - (b.x() + b.width());
    const int dB = (r.y() + r.height()) - (b.y() + b.height());
    // An unturned object's content fills its bounds, so its base is reset to the bounds before the
    // change is added.
    if (FAngle == 0)
        SetPixelBaseSize(b.size());
    const int dW = dR - dL;
    const int dH = dB - dT;
    // Near a quarter turn a change in width shows as one in the content's height, so the deltas
    // swap.
    if (turnedQuarter(FAngle)) {
        FPixelBaseWidth += dH;
        FPixelBaseHeight += dW;
    } else {
        FPixelBaseWidth += dW;
        FPixelBaseHeight += dH;
    }
    // Neither moved nor sized: only the base was set.
    if (r == b) {
        return;
    }
    QRect target = r;
    // A turned object that changed size gets the bounding box of its turned content at the new
    // size, placed at the outline's new top-left.
    if (FAngle > 0 && (dW != 0 || dH != 0)) {
        const QSize size(b.width() + dW, b.height() + dH);
        const QRect base = geometry::centredRect(size, PixelBaseSize());
        QPolygon turned;
        for (const QPoint &p : geometry::corners(base))
            turned << geometry::rotatePoint(p, FAngle, size.width(), size.height());
        target = geometry::boundingEdges(turned).toRect().translated(dL + b.left(), dT + b.top());
    }
    // Pixels first, which also derive millimetres; snapped edges then overwrite them exactly.
    SetBounds(target);
    ApplySnappedEdges(target);
}

void TDragObj::ApplyRotation() {
    // The new bounds hold the dragged polygon; a negative FDragAngle keeps the angle.
    const QRect r = geometry::boundingEdges(FDragPolygon).toRect();
    if (FDragAngle >= 0)
        FAngle = FDragAngle;
    SetBounds(r);
    Invalidate();
}

void TDragObj::FixLineDirection(uint8_t handle) {
    auto *shape = dynamic_cast<TObj_Shape *>(FData.get());
    // Only shape data has a line direction.
    if (!shape)
        return;
    TEdges &r = FDragRect;
    const bool invertedX = r.Right < r.Left;
    const bool invertedY = r.Bottom < r.Top;
    // A flat line becomes horizontal, and its outline is widened 5 pixels each way so it keeps a
    // height.
    if (r.height() == 0) {
        shape->SetLineDir(TObj_Shape::ldHorizontal);
        r.Top -= 5;
        r.Bottom += 5;
    } else if (r.width() == 0) {
        shape->SetLineDir(TObj_Shape::ldVertical);
        r.Left -= 5;
        r.Right += 5;
    } else if (invertedX && invertedY) {
        // Dragged past the opposite corner on both axes: only handles 2 and 3 change the
        // direction.
        if (handle == 2)
            shape->SetLineDir(TObj_Shape::ldDiagonalUp);
        else if (handle == 3)
            shape->SetLineDir(TObj_Shape::ldDiagonalDown);
    } else if (invertedX != invertedY) {
        // Past one edge only: handles 0 and 3 give ldDiagonalUp, and 1 and 2 give ldDiagonalDown.
        if (handle == 0 || handle == 3)
            shape->SetLineDir(TObj_Shape::ldDiagonalUp);
        else if (handle == 1 || handle == 2)
            shape->SetLineDir(TObj_Shape::ldDiagonalDown);
    }
}

}  // namespace veltora
