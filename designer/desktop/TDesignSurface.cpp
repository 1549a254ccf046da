/*
 * Paints the document's objects, then the selection frames over them, on a white background, and
 * routes mouse input. A left press is offered first to a selection frame under the pointer, then
 * to the frontmost object hit, and otherwise to OnSurfaceMouse. Whoever takes the press is held in
 * FTarget, or in FSurfaceHolds for the surface. The later moves and the release go to it alone
 * until the release, Escape or ReleaseMouse ends the capture. Frames and objects get points
 * relative to their BoundsRect's top-left. The overlay child covers the whole surface for outlines
 * and guides.
 */
#include "designer/desktop/TDesignSurface.h"

#include "designer/desktop/TDragOverlay.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TSelectionObj.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace veltora {

namespace {

// The rotation marker: a 12 × 12 circular arrow.
void drawRotationMarker(QPainter &painter, const QRect &box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Insetting a 12-pixel box by 2 on each side leaves an 8-pixel circle. Qt counts arc angles in
    // sixteenths of a degree, counterclockwise. The arc starts at twelve o'clock and sweeps 270
    // degrees, and the arrowhead sits at the circle's top.
    const QRectF circle = QRectF(box).adjusted(2, 2, -2, -2);
    painter.drawArc(circle, 90 * 16, 270 * 16);
    QPainterPath head;
    const QPointF tip(circle.center().x(), circle.top());
    head.moveTo(tip + QPointF(-3, -2.5));
    head.lineTo(tip + QPointF(1, 0));
    head.lineTo(tip + QPointF(-3, 2.5));
    painter.setBrush(Qt::black);
    painter.drawPath(head);
    painter.restore();
}

}  // namespace

TDesignSurface::TDesignSurface(QWidget *parent)
    : QWidget(parent), FEditor(new TInPlaceEditor(this)), FOverlay(new TDragOverlay(this)) {
    setObjectName(QStringLiteral("Surface"));
    // Tracking delivers moves with no button held, so hover reaches frames and objects through
    // mouseMoveEvent.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
    // The overlay must cover the surface from the start; resizeEvent keeps it matched afterwards.
    FOverlay->setGeometry(rect());
}

TDesignSurface::~TDesignSurface() = default;

void TDesignSurface::SetManager(TObjectManager *manager) {
    FManager = manager;
    // A held target belongs to the previous document's objects, so it is dropped with the switch.
    FTarget = nullptr;
    if (FManager)
        FManager->SetEditor(FEditor);
    update();
}

void TDesignSurface::ShowOutline(const void *owner, const QPolygon &points, bool closed) {
    // Raised before each use, so it stays in front of any sibling widget raised in the meantime.
    FOverlay->raise();
    FOverlay->ShowOutline(owner, points, closed);
}

void TDesignSurface::HideOutline(const void *owner) { FOverlay->HideOutline(owner); }

void TDesignSurface::ShowGuides(const std::vector<QLine> &lines) {
    // Only a non-empty set of guides needs the overlay brought to the front.
    if (!lines.empty())
        FOverlay->raise();
    FOverlay->ShowGuides(lines);
}

void TDesignSurface::SetCursorShape(TCursorShape shape) {
    switch (shape) {
    case TCursorShape::SizeAll:
        setCursor(Qt::SizeAllCursor);
        break;
    case TCursorShape::Cross:
        setCursor(Qt::CrossCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void TDesignSurface::PassMouse(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers) {
    if (OnSurfaceMouse)
        OnSurfaceMouse(action, pos, modifiers);
}

// ---- painting ----

void TDesignSurface::PaintBackground(QPainter &painter, const QRect &area) { painter.fillRect(area, Qt::white); }

void TDesignSurface::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    PaintBackground(painter, event->rect());
    if (!FManager)
        return;
    // Objects are painted in list order, so later ones cover earlier ones. Only those that are
    // visible and touch the dirty rectangle are drawn. Frames come after every object, so handles
    // are never covered.
    for (const auto &object : FManager->Objects())
        if (object->Visible() && object->PaintedRect().intersects(event->rect()))
            object->Paint(painter);
    for (const TDragObj *object : FManager->SelectionList())
        if (const TSelectionObj *frame = object->Frame())
            PaintFrame(painter, *frame);
}

void TDesignSurface::PaintFrame(QPainter &painter, const TSelectionObj &frame) const {
    painter.save();
    // Handles and the rotation outline are in frame-local coordinates, hence the translation.
    painter.translate(frame.BoundsRect().topLeft());
    painter.setPen(Qt::black);
    // Indexes below RotationHandle are the sizing handles, and empty ones are skipped. The
    // one-pixel shrink keeps a 1-pixel pen outline inside the filled square.
    for (int i = 0; i < TSelectionObj::RotationHandle; ++i) {
        const QRect handle = frame.Handles()[i];
        if (handle.isEmpty())
            continue;
        painter.fillRect(handle, Qt::white);
        painter.drawRect(handle.adjusted(0, 0, -1, -1));
    }
    if (frame.ShowsRotationMarker()) {
        drawRotationMarker(painter, frame.Handles()[TSelectionObj::RotationHandle]);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
        QPolygon outline = frame.RotationOutline();
        // Repeating the first point closes the dotted polygon.
        outline << outline.front();
        painter.drawPolyline(outline);
    }
    painter.restore();
}

void TDesignSurface::resizeEvent(QResizeEvent *) { FOverlay->setGeometry(rect()); }

// ---- mouse ----

TSelectionObj *TDesignSurface::FrameAt(QPoint pos) const {
    const TObjectManager::Selection &selection = FManager->SelectionList();
    // Walks the selection backwards, so where frames overlap the frame of the last selected object
    // wins. The bounds test screens points before the frame's own HitTest, which takes local
    // coordinates.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        TSelectionObj *frame = (*it)->Frame();
        if (frame && frame->BoundsRect().contains(pos) && frame->HitTest(pos - frame->BoundsRect().topLeft()))
            return frame;
    }
    return nullptr;
}

TDragObj *TDesignSurface::ObjectAt(QPoint pos, bool altDown, bool leftDown) const {
    const auto &objects = FManager->Objects();
    // The last object is painted topmost, so walking backwards tests it first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TDragObj *object = it->get();
        if (object->Visible() && object->BoundsRect().contains(pos) &&
            object->HitTest(pos - object->BoundsRect().topLeft(), altDown, leftDown))
            return object;
    }
    return nullptr;
}

// Hands a message to the object holding the mouse, through its frame or its body.
void TDesignSurface::Dispatch(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers) {
    TDragObj *object = FTarget;
    // FTargetIsFrame was fixed at the press. If the object no longer has a frame, the message goes
    // to its body instead.
    if (FTargetIsFrame && object->Frame()) {
        TSelectionObj *frame = object->Frame();
        const QPoint local = pos - frame->BoundsRect().topLeft();
        if (action == TMouseAction::Move)
            frame->MouseMove(local, modifiers);
        else
            frame->MouseUp(local, modifiers);
        return;
    }
    const QPoint local = pos - object->BoundsRect().topLeft();
    if (action == TMouseAction::Move)
        object->MouseMove(local, modifiers);
    else
        object->MouseUp(local, modifiers);
}

void TDesignSurface::mousePressEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Recorded for every button, so Escape can replay a move at the last known point.
    FLastPos = pos;
    if (!FManager || event->button() != Qt::LeftButton)
        return;
    if (TSelectionObj *frame = FrameAt(pos)) {
        FTarget = &frame->Object();
        FTargetIsFrame = true;
        frame->MouseDown(pos - frame->BoundsRect().topLeft(), modifiers);
    } else if (TDragObj *object = ObjectAt(pos, modifiers & Qt::AltModifier, true)) {
        FTarget = object;
        FTargetIsFrame = false;
        object->MouseDown(pos - object->BoundsRect().topLeft(), modifiers);
    } else {
        // The surface keeps the mouse until the button is released, over objects too, so a
        // rubber band follows the pointer to its end.
        FSurfaceHolds = true;
        PassMouse(TMouseAction::Down, pos, modifiers);
    }
}

void TDesignSurface::mouseMoveEvent(QMouseEvent *event) {
    QPoint pos = event->position().toPoint();
    if (FConfined)
        pos = QPoint(std::clamp(pos.x(), 0, width() - 1), std::clamp(pos.y(), 0, height() - 1));
    FLastPos = pos;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!FManager)
        return;
    // Order matters: surface capture, then target capture, then hover over frames, then over
    // objects. Only an empty spot resets the cursor to the arrow before the surface sees the move.
    if (FSurfaceHolds) {
        PassMouse(TMouseAction::Move, pos, modifiers);
    } else if (FTarget) {
        Dispatch(TMouseAction::Move, pos, modifiers);
    } else if (TSelectionObj *frame = FrameAt(pos)) {
        frame->MouseMove(pos - frame->BoundsRect().topLeft(), modifiers);
    } else if (TDragObj *object = ObjectAt(pos, modifiers & Qt::AltModifier, event->buttons() & Qt::LeftButton)) {
        object->MouseMove(pos - object->BoundsRect().topLeft(), modifiers);
    } else {
        setCursor(Qt::ArrowCursor);
        PassMouse(TMouseAction::Move, pos, modifiers);
    }
}

void TDesignSurface::mouseReleaseEvent(QMouseEvent *event) {
    QPoint pos = event->position().toPoint();
    if (FConfined)
        pos = QPoint(std::clamp(pos.x(), 0, width() - 1), std::clamp(pos.y(), 0, height() - 1));
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!FManager)
        return;
    // A right release is not captured. It goes to the object under it, or else to the surface, and
    // leaves the left-button capture alone.
    if (event->button() == Qt::RightButton) {
        if (TDragObj *object = ObjectAt(pos, modifiers & Qt::AltModifier, false))
            object->RightButtonUp(pos - object->BoundsRect().topLeft(), modifiers);
        else
            PassMouse(TMouseAction::RightUp, pos, modifiers);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (FSurfaceHolds) {
        FSurfaceHolds = false;
        PassMouse(TMouseAction::Up, pos, modifiers);
    } else if (FTarget) {
        Dispatch(TMouseAction::Up, pos, modifiers);
        // The capture ends only after the target has seen the release.
        FTarget = nullptr;
    } else {
        // A left release with no capture still reaches the surface, for example after
        // ReleaseMouse.
        PassMouse(TMouseAction::Up, pos, modifiers);
    }
}

void TDesignSurface::mouseDoubleClickEvent(QMouseEvent *event) {
    if (!FManager || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (TDragObj *object = ObjectAt(pos, event->modifiers() & Qt::AltModifier, true))
        object->DoubleClick();
}

void TDesignSurface::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && FManager && FTarget) {
        // Abandons the drag: the next mouse message ends it without applying anything.
        FManager->SetCancelDrag(1);
        // This replayed move at the last pointer position is that next message, so the drag ends
        // at once instead of on the next real mouse event.
        Dispatch(TMouseAction::Move, FLastPos, event->modifiers());
        FTarget = nullptr;
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace veltora
