#pragma once
#include "designer/model/TSurface.h"

#include <QWidget>
#include <functional>

class QPainter;

namespace veltora {

class TDragObj;
class TDragOverlay;
class TInPlaceEditor;
class TObjectManager;
class TSelectionObj;

// The design surface: shows the document's objects and their selection frames, and hands the mouse
// to the object or frame under it, which hold the behaviour. Clicks on no object (or with Alt held)
// go to OnSurfaceMouse.
class TDesignSurface : public QWidget, public TSurface {
    Q_OBJECT
public:
    explicit TDesignSurface(QWidget *parent = nullptr);
    ~TDesignSurface() override;

    // The document shown; the surface gives it its in-place editor.
    void SetManager(TObjectManager *manager);
    TObjectManager *Manager() const { return FManager; }
    TInPlaceEditor *Editor() const { return FEditor; }
    TDragOverlay *Overlay() const { return FOverlay; }

    // Mouse messages for the surface itself (Part of the designer's canvas handling), in surface pixels.
    std::function<void(TMouseAction, QPoint, Qt::KeyboardModifiers)> OnSurfaceMouse;

    // TSurface
    QPoint Position() const override { return pos(); }
    void SetGeometry(const QRect &rect) override { setGeometry(rect); }
    void SetUpdatesEnabled(bool value) override { setUpdatesEnabled(value); }
    void Invalidate(const QRect &rect) override { update(rect.adjusted(-1, -1, 1, 1)); }
    void InvalidateAll() override { update(); }
    void UpdateNow() override { repaint(); }
    void ShowOutline(const void *owner, const QPolygon &points, bool closed) override;
    void HideOutline(const void *owner) override;
    TGridSettings SnapSettings() const override { return FGrid; }
    void ShowGuides(const std::vector<QLine> &lines) override;
    // The grid shown on the page and how drags snap.
    void SetSnapSettings(const TGridSettings &settings) { FGrid = settings; }
    void ConfineCursor(bool on) override { FConfined = on; }
    void ReleaseMouse() override {
        FTarget = nullptr;
        FSurfaceHolds = false;
    }
    void SetCursorShape(TCursorShape shape) override;
    void PassMouse(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers) override;

protected:
    // What lies under the objects: a plain white area unless a subclass draws the page.
    virtual void PaintBackground(QPainter &painter, const QRect &area);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What is under a point: a selection frame's handle first, then objects front to back.
    TSelectionObj *FrameAt(QPoint pos) const;
    TDragObj *ObjectAt(QPoint pos, bool altDown, bool leftDown) const;
    void Dispatch(TMouseAction action, QPoint pos, Qt::KeyboardModifiers modifiers);
    void PaintFrame(QPainter &painter, const TSelectionObj &frame) const;

    TObjectManager *FManager = nullptr;
    TInPlaceEditor *FEditor;
    TDragOverlay *FOverlay;
    // The object holding the mouse during a drag, through its frame or its body.
    TDragObj *FTarget = nullptr;
    bool FTargetIsFrame = false;
    // The button went down on no object: the surface itself holds the mouse until it is released.
    bool FSurfaceHolds = false;
    bool FConfined = false;
    TGridSettings FGrid;
    QPoint FLastPos;
};

}  // namespace veltora
