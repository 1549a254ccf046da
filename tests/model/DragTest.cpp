// What the mouse does to objects and their selection frames, driven through the model's own
// mouse entry points (client coordinates of the object or frame).
#include "designer/model/TObj_Shape.h"
#include "designer/model/TSelectionObj.h"
#include "tests/model/ModelFixture.h"

using namespace veltora;

namespace {
// Shorthand for the modifier argument in the mouse calls below.
constexpr auto none = Qt::NoModifier;

// Frame coordinates of a handle's centre.
QPoint handleCentre(const TDragObj *object, int handle) {
    // Handles are rectangles in the frame's own coordinates, indexed by handle number.
    const QRect r = object->Frame()->Handles()[handle];
    return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

// Drives a frame handle through a press, a move to half the delta, a move to the full delta and a
// release, all with the same modifiers.
void dragHandle(TDragObj *object, int handle, QPoint delta, Qt::KeyboardModifiers mods = none) {
    TSelectionObj *frame = object->Frame();
    const QPoint start = handleCentre(object, handle);
    frame->MouseDown(start, mods);
    frame->MouseMove(start + delta / 2, mods);
    frame->MouseMove(start + delta, mods);
    frame->MouseUp(start + delta, mods);
}
}  // namespace

class DragTest : public ModelTest {};

TEST_F(DragTest, BodyDragMovesEverySelectedObject) {
    TDragObj *a = rect(10, 10, 20, 20), *b = rect(100, 50, 30, 10);
    int mouseUps = 0;
    QRect reported;
    manager->OnObjectMouseUp = [&](TDragObj &) { ++mouseUps; };
    manager->OnSelectionBounds = [&](TObjectManager &, const TObjectManager::Selection &, const QRect &r) {
        reported = r;
    };
    manager->Select(a);
    manager->Select(b);
    a->MouseDown(QPoint(5, 5), none);  // already selected: the selection stays
    EXPECT_EQ(manager->SelectionList().size(), 2u);
    EXPECT_EQ(surface.outlines.size(), 2u);
    a->MouseMove(QPoint(25, 10), none);
    // Moving from (5, 5) to (25, 10) shifts a by (20, 5) to (30, 15); at 25 units per pixel that
    // gives 750 and 375, and a size of 500 by 500.
    EXPECT_EQ(reported, QRect(750, 375, 500, 500));  // a's outline at (30, 15), in 1/100 mm
    // Only a gets the release, which is why one mouse-up is reported even though both objects
    // move.
    a->MouseUp(QPoint(25, 10), none);
    EXPECT_TRUE(surface.outlines.empty());
    EXPECT_EQ(a->BoundsRect(), QRect(30, 15, 20, 20));
    // b moves by the same (20, 5) as the object under the mouse.
    EXPECT_EQ(b->BoundsRect(), QRect(120, 55, 30, 10));
    EXPECT_EQ(a->MmLeft(), 750);
    EXPECT_EQ(mouseUps, 1);
    EXPECT_FALSE(a->Dragging());
}

TEST_F(DragTest, ShiftClickTogglesSelection) {
    TDragObj *a = rect(10, 10, 20, 20), *b = rect(100, 50, 30, 10);
    // A plain click selects a alone.
    a->MouseDown(QPoint(1, 1), none);
    a->MouseUp(QPoint(1, 1), none);
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{a});
    b->MouseDown(QPoint(1, 1), Qt::ShiftModifier);
    b->MouseUp(QPoint(1, 1), Qt::ShiftModifier);
    EXPECT_EQ(manager->SelectionList(), (TObjectManager::Selection{a, b}));
    a->MouseDown(QPoint(1, 1), Qt::ShiftModifier);
    a->MouseUp(QPoint(1, 1), Qt::ShiftModifier);
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{b});
    b->MouseDown(QPoint(1, 1), Qt::ShiftModifier);  // the only selected one
    b->MouseUp(QPoint(1, 1), Qt::ShiftModifier);
    EXPECT_TRUE(manager->SelectionList().empty());
    // Clicks without a drag leave the object in place.
    EXPECT_EQ(b->BoundsRect(), QRect(100, 50, 30, 10));
}

TEST_F(DragTest, CancelledDragLeavesEveryObjectWhereItWas) {
    TDragObj *a = rect(10, 10, 20, 20), *b = rect(100, 50, 30, 10);
    manager->Select(a);
    manager->Select(b);
    a->MouseDown(QPoint(5, 5), none);
    a->MouseMove(QPoint(40, 40), none);
    // Set mid-drag: the next move sees it, drops the outlines and leaves both objects where they
    // were, and the release does not apply the drag.
    manager->SetCancelDrag(1);
    a->MouseMove(QPoint(50, 50), none);
    a->MouseUp(QPoint(50, 50), none);
    EXPECT_EQ(a->BoundsRect(), QRect(10, 10, 20, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(100, 50, 30, 10));
    EXPECT_TRUE(surface.outlines.empty());

    manager->SelectOnly(a);
    a->Frame()->MouseDown(handleCentre(a, 3), none);
    a->Frame()->MouseMove(handleCentre(a, 3) + QPoint(30, 30), none);
    // The same holds for a handle drag, where no release is sent and the next move alone must undo
    // it.
    manager->SetCancelDrag(1);
    a->Frame()->MouseMove(handleCentre(a, 3) + QPoint(40, 30), none);
    EXPECT_EQ(a->BoundsRect(), QRect(10, 10, 20, 20));
    EXPECT_TRUE(surface.outlines.empty());
}

TEST_F(DragTest, NotEditablePassesTheMouseToTheSurface) {
    TDragObj *a = rect(10, 10, 20, 20);
    manager->SetEditable(false);
    // Without editing, both press and release go to the surface, shifted by the object's position:
    // (5, 6) inside the object at (10, 10) becomes (15, 16).
    a->MouseDown(QPoint(5, 6), none);
    a->MouseUp(QPoint(5, 6), none);
    ASSERT_EQ(surface.passed.size(), 2u);
    EXPECT_EQ(surface.passed[0].second, QPoint(15, 16));
    EXPECT_TRUE(manager->SelectionList().empty());
}

TEST_F(DragTest, AltLetsTheSurfaceTakeTheClick) {
    TDragObj *a = rect(10, 10, 20, 20);
    // With the first flag set the object declines. With both flags set it declines once, and the
    // identical call that follows takes the point. (25, 5) lies outside the 20-pixel-wide object.
    EXPECT_TRUE(a->HitTest(QPoint(5, 5), false, false));
    EXPECT_FALSE(a->HitTest(QPoint(5, 5), true, false));
    EXPECT_FALSE(a->HitTest(QPoint(5, 5), true, true));
    EXPECT_TRUE(a->HitTest(QPoint(5, 5), true, true));  // the test after declining with the button down
    EXPECT_FALSE(a->HitTest(QPoint(25, 5), false, false));
}

TEST_F(DragTest, DiagonalLinesTakeOnlyPointsNearTheLine) {
    // As the hit tests show, "\\1" makes a line from top-left to bottom-right across 100 by 50,
    // and "/1" one from bottom-left to top-right.
    TDragObj *down = manager->CreateObject(okLine, QRect(0, 0, 100, 50), QStringLiteral("\\1"), false);
    TDragObj *up = manager->CreateObject(okLine, QRect(0, 0, 100, 50), QStringLiteral("/1"), false);
    EXPECT_TRUE(down->HitTest(QPoint(50, 25), false, false));
    EXPECT_TRUE(down->HitTest(QPoint(50, 30), false, false));   // 5 below: within 1 + 4
    // At x = 50 the down line is at y = 25, so y = 31 is six below and out of reach.
    EXPECT_FALSE(down->HitTest(QPoint(50, 31), false, false));
    // At x = 90 the down line is at y = 45, far from 5, while the up line is at y = 5 there.
    EXPECT_FALSE(down->HitTest(QPoint(90, 5), false, false));
    EXPECT_TRUE(up->HitTest(QPoint(90, 5), false, false));
    EXPECT_FALSE(up->HitTest(QPoint(10, 5), false, false));
}

TEST_F(DragTest, EachSizingHandleMovesItsEdges) {
    // Each handle drags the rectangle (50, 50, 100, 40) by (10, 5): 0 moves left and top, 1 right
    // and top, 2 left and bottom, 3 right and bottom, 4 top only, 5 bottom only, 6 left only and 7
    // right only.
    const std::pair<int, QRect> cases[] = {
        {0, QRect(60, 55, 90, 35)}, {1, QRect(50, 55, 110, 35)}, {2, QRect(60, 50, 90, 45)},
        {3, QRect(50, 50, 110, 45)}, {4, QRect(50, 55, 100, 35)}, {5, QRect(50, 50, 100, 45)},
        {6, QRect(60, 50, 90, 40)},  {7, QRect(50, 50, 110, 40)},
    };
    for (const auto &[handle, expected] : cases) {
        // Cleared each time so that every handle starts from the same fresh rectangle.
        manager->Clear();
        TDragObj *object = rect(50, 50, 100, 40);
        manager->Select(object);
        dragHandle(object, handle, QPoint(10, 5));
        EXPECT_EQ(object->BoundsRect(), expected) << "handle " << handle;
        EXPECT_EQ(object->PixelBaseSize(), expected.size()) << "handle " << handle;
        // The millimetre width is 25 units per pixel, so 90 pixels give 2250.
        EXPECT_EQ(object->MmWidth(), expected.width() * 25);
    }
}

TEST_F(DragTest, ResizingAQuarterTurnedObjectChangesTheOtherBaseSide) {
    TDragObj *text = manager->CreateObject(okTextBox, QRect(50, 50, 40, 100), QStringLiteral("x"), true);
    // A base of 100 by 40 turned by 90° fits the 40 by 100 bounds given to CreateObject.
    text->SetPixelBaseSize(QSize(100, 40));
    text->SetAngle(90);
    text->PlaceFrame();
    // Handle 7 widens the screen bounds from 40 to 50, which on a quarter-turned object is the
    // base height: 100 by 40 becomes 100 by 50, and 50 times 25 gives 1250.
    dragHandle(text, 7, QPoint(10, 0));
    EXPECT_EQ(text->PixelBaseSize(), QSize(100, 50));
    EXPECT_EQ(text->BoundsRect(), QRect(50, 50, 50, 100));
    EXPECT_EQ(text->MmBaseHeight(), 1250);
}

TEST_F(DragTest, RotationTurnsTheBoundingBox) {
    TDragObj *text = manager->CreateObject(okTextBox, QRect(50, 50, 100, 40), QStringLiteral("x"), true);
    TSelectionObj *frame = text->Frame();
    // Centre of the frame in frame coordinates, the point the angle is measured around.
    const QPoint centre(frame->BoundsRect().width() / 2, frame->BoundsRect().height() / 2);
    // Handle 8 is the rotation handle.
    frame->MouseDown(handleCentre(text, 8), none);
    frame->MouseMove(centre + QPoint(0, 60), none);  // straight below: 90°
    EXPECT_EQ(text->DragAngle(), 90);
    EXPECT_EQ(surface.outlines.at(text).size(), 4);
    frame->MouseUp(centre + QPoint(0, 60), none);
    EXPECT_EQ(text->Angle(), 90);
    // Turned about its centre (100, 70), the 100 by 40 box becomes 40 wide and 100 tall at (80,
    // 20). The base size stays 100 by 40, so MmBaseWidth is 2500 while MmWidth is 40 times 25,
    // which is 1000.
    EXPECT_EQ(text->BoundsRect(), QRect(80, 20, 40, 100));
    EXPECT_EQ(text->PixelBaseSize(), QSize(100, 40));
    EXPECT_EQ(text->MmBaseWidth(), 2500);
    EXPECT_EQ(text->MmWidth(), 1000);
    EXPECT_TRUE(surface.outlines.empty());
}

TEST_F(DragTest, ControlRoundsRotationToThirtyDegrees) {
    TDragObj *text = manager->CreateObject(okTextBox, QRect(50, 50, 100, 40), QStringLiteral("x"), true);
    TSelectionObj *frame = text->Frame();
    const QPoint centre(frame->BoundsRect().width() / 2, frame->BoundsRect().height() / 2);
    frame->MouseDown(handleCentre(text, 8), Qt::ControlModifier);
    // Directions in all four quarters; each angle reached while Control is held must be a multiple
    // of 30.
    for (const QPoint d : {QPoint(50, 20), QPoint(20, 50), QPoint(-50, 35), QPoint(-10, -60)}) {
        frame->MouseMove(centre + d, Qt::ControlModifier);
        EXPECT_EQ(static_cast<int>(text->DragAngle()) % 30, 0) << text->DragAngle();
    }
    frame->MouseMove(centre + QPoint(50, 33), Qt::ControlModifier);  // 33.4° → 30
    frame->MouseUp(centre + QPoint(50, 33), Qt::ControlModifier);
    EXPECT_EQ(text->Angle(), 30);
}

TEST_F(DragTest, LineDirectionAfterAHandleDrag) {
    // The right end of a horizontal line dragged past its left end: still horizontal.
    TDragObj *line = manager->CreateObject(okLine, QRect(50, 50, 100, 11), QStringLiteral("-"), true);
    // The right end moves from 150 to 0, past the left end at 50, so the bounds run from 0 to 50.
    dragHandle(line, 7, QPoint(-150, 0));
    EXPECT_EQ(dynamic_cast<TObj_Shape *>(line->Data())->LineDir(), TObj_Shape::ldHorizontal);
    EXPECT_EQ(line->BoundsRect(), QRect(0, 50, 50, 11));

    // The bottom-right end of a diagonal-down line dragged left of the other end: diagonal up.
    TDragObj *diagonal = manager->CreateObject(okLine, QRect(50, 50, 100, 50), QStringLiteral("\\"), true);
    // The bottom-right end goes from (150, 100) to (0, 100) while the other end stays at (50, 50).
    // The line now rises from bottom-left to top-right, and the top-right handle is shown.
    dragHandle(diagonal, 3, QPoint(-150, 0));
    EXPECT_EQ(dynamic_cast<TObj_Shape *>(diagonal->Data())->LineDir(), TObj_Shape::ldDiagonalUp);
    EXPECT_EQ(diagonal->BoundsRect(), QRect(0, 50, 50, 50));
    EXPECT_FALSE(diagonal->Frame()->Handles()[1].isEmpty());

    // Dragged up level with the other end: horizontal, 5 pixels above and below.
    TDragObj *flat = manager->CreateObject(okLine, QRect(50, 50, 100, 50), QStringLiteral("\\"), true);
    // The end rises from (150, 100) to (150, 50), level with (50, 50).
    dragHandle(flat, 3, QPoint(0, -50));
    EXPECT_EQ(dynamic_cast<TObj_Shape *>(flat->Data())->LineDir(), TObj_Shape::ldHorizontal);
    EXPECT_EQ(flat->BoundsRect(), QRect(50, 45, 100, 10));
}

TEST_F(DragTest, DoubleClickReportsOnlyASingleSelection) {
    TDragObj *a = rect(10, 10, 20, 20), *b = rect(100, 50, 30, 10);
    int clicks = 0;
    // The sum goes up by one only when the reported object is a.
    manager->OnObjectDblClick = [&](TObjectManager &, TDragObj &o) { clicks += &o == a; };
    manager->Select(a);
    a->DoubleClick();
    manager->Select(b);
    // With b also selected the selection holds two objects, so this double click is not reported.
    a->DoubleClick();
    EXPECT_EQ(clicks, 1);
}
