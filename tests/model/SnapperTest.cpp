// Where moved and sized rectangles snap: the grid, the edges and centres of other objects and of
// the label, within a reach of screen pixels at any zoom; and drags that snap through the
// objects' own mouse handling land exactly on their targets.
#include "designer/model/TSelectionObj.h"
#include "designer/model/TSnapper.h"
#include "tests/model/ModelFixture.h"

#include <optional>

using namespace veltora;

namespace {

constexpr double PxPerMm = 4.0;  // 1 pixel = 25/100 mm at 100 %; the reach of 5 pixels is 125
const QRect Label(0, 0, 10000, 8000);
const QRect Other(2000, 3000, 1000, 1000);  // edges 2000, 2500, 3000 across; 3000, 3500, 4000 down

TGridSettings settings(bool grid, bool guides, int32_t spacing = 500) {
    TGridSettings s;
    s.SnapToGrid = grid;
    s.SmartGuides = guides;
    s.Spacing = spacing;
    return s;
}

using Edge = std::optional<int32_t>;
constexpr Edge none = std::nullopt;

struct SnapCase {
    const char *what;
    TGridSettings settings;
    double zoom;
    TSnapper::Box proposed;
    int edges;  // 0: a move; else the edges a resize drags
    Edge left, top, right, bottom;
};

const SnapCase cases[] = {
    {"nothing snaps with everything off", settings(false, false), 1.0, {3080, 6500, 4080, 7000}, 0, none, none,
     none, none},
    {"a move puts the top-left corner on the nearest grid point", settings(true, false), 1.0,
     {1230, 740, 2230, 1240}, 0, 1000, 500, 2000, 1000},
    {"far from any guide the grid holds", settings(true, true), 1.0,
     {6730, 6240, 7730, 6740}, 0, 6500, 6000, 7500, 6500},
    {"left edge onto another's right edge", settings(false, true), 1.0, {3080, 6500, 4080, 7000}, 0, 3000, none,
     4000, none},
    {"right edge onto another's left edge", settings(false, true), 1.0, {900, 6500, 1900, 7000}, 0, 1000, none,
     2000, none},
    {"centre onto another's centre", settings(false, true), 1.0, {2240, 6500, 2840, 7000}, 0, 2200, none, 2800,
     none},
    {"centre onto the label's centre", settings(false, true), 1.0, {4440, 6500, 5440, 7000}, 0, 4500, none, 5500,
     none},
    {"top edge onto the label's bottom edge", settings(false, true), 1.0, {6500, 7950, 7000, 8450}, 0, none, 8000,
     none, 8500},
    {"a guide in reach wins over the grid", settings(true, true), 1.0, {3080, 6240, 4080, 6740}, 0, 3000, 6000,
     4000, 6500},
    {"out of reach at 100 %", settings(false, true), 1.0, {3400, 6500, 4400, 7000}, 0, none, none, none, none},
    {"in reach at 25 %: five pixels are 5 mm", settings(false, true), 0.25, {3400, 6500, 4400, 7000}, 0, 3000,
     none, 4000, none},
    {"out of reach at 400 %: five pixels are 0,31 mm", settings(false, true), 4.0, {3040, 6500, 4040, 7000}, 0,
     none, none, none, none},
    {"in reach at 400 %", settings(false, true), 4.0, {3020, 6500, 4020, 7000}, 0, 3000, none, 4000, none},
    {"the nearest of two targets wins", settings(false, true), 1.0, {2450, 6500, 2970, 7000}, 0, 2480, none, 3000,
     none},
    {"a resize moves only the dragged edge onto the grid", settings(true, false), 1.0, {1000, 1000, 2380, 1500},
     TSnapper::RightEdge, none, none, 2500, none},
    {"a resized edge snaps to another's centre", settings(false, true), 1.0, {1000, 3460, 1500, 6000},
     TSnapper::TopEdge, none, 3500, none, none},
    {"each dragged edge snaps by itself", settings(true, false), 1.0, {1100, 1100, 2380, 1380},
     TSnapper::LeftEdge | TSnapper::BottomEdge, 1000, none, none, 1500},
};

}  // namespace

TEST(Snapper, SnapTargets) {
    for (const SnapCase &c : cases) {
        TSnapper snapper(c.settings, c.zoom, PxPerMm, PxPerMm);
        snapper.AddLabel(Label);
        snapper.AddObject(Other);
        const TSnapper::Result r = c.edges ? snapper.Resize(c.proposed, c.edges) : snapper.Move(c.proposed);
        EXPECT_EQ(r.Edges.Left, c.left) << c.what;
        EXPECT_EQ(r.Edges.Top, c.top) << c.what;
        EXPECT_EQ(r.Edges.Right, c.right) << c.what;
        EXPECT_EQ(r.Edges.Bottom, c.bottom) << c.what;
    }
}

TEST(Snapper, GuidesShowEveryLineTheSnappedRectangleLiesOn) {
    TSnapper snapper(settings(false, true), 1.0, PxPerMm, PxPerMm);
    snapper.AddObject(Other);
    snapper.AddObject(QRect(3000, 100, 400, 500));  // its left edge on the same line as Other's right
    const TSnapper::Result r = snapper.Move({3050, 6500, 4050, 7000});
    ASSERT_EQ(r.Edges.Left, 3000);
    // One vertical guide at x = 30 mm from the top of the highest object to the moved one's bottom.
    ASSERT_EQ(r.Guides.size(), 1u);
    EXPECT_EQ(r.Guides[0], (TSnapper::Guide{Qt::Vertical, 3000, 100, 7000}));
    // In surface pixels at the zoom: 30 mm is 120 pixels at 4 pixels per millimetre.
    EXPECT_EQ(snapper.PixelLines(r.Guides), (std::vector<QLine>{QLine(120, 4, 120, 280)}));
    // The grid draws no guide.
    TSnapper grid(settings(true, false), 1.0, PxPerMm, PxPerMm);
    grid.AddObject(Other);
    EXPECT_TRUE(grid.Move({3050, 6500, 4050, 7000}).Guides.empty());
}

// Drags through the objects' own mouse handling, at 96 dots per inch, where a millimetre is no
// whole number of pixels: the pixels only show where the object goes, its millimetres are exact.
class SnapDragTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        TScreenMetrics::SetPixelsPerMm(96 / 25.4, 96 / 25.4);
        setLabelSize(100, 80);
    }
    TDragObj *placed(int32_t left, int32_t top, int32_t width, int32_t height) {
        TDragObj *object = rect(0, 0, 10, 10);
        object->SetMmBounds(left, top, width, height);
        object->SetMmBaseSize(width, height);
        return object;
    }
    QRect mm(const TDragObj *o) const { return QRect(o->MmLeft(), o->MmTop(), o->MmWidth(), o->MmHeight()); }
};

TEST_F(SnapDragTest, BodyDragLandsExactlyOnTheGridAndReportsIt) {
    surface.grid = settings(true, false);
    TDragObj *a = placed(1000, 1000, 2000, 1000);
    QRect reported;
    manager->OnSelectionBounds = [&](TObjectManager &, const TObjectManager::Selection &, const QRect &r) {
        reported = r;
    };
    a->MouseDown(QPoint(5, 5), Qt::NoModifier);
    a->MouseMove(QPoint(23, 24), Qt::NoModifier);  // 18 and 19 pixels: about 4,8 and 5,0 mm
    EXPECT_EQ(reported, QRect(1500, 1500, 2000, 1000));
    a->MouseUp(QPoint(23, 24), Qt::NoModifier);
    EXPECT_EQ(mm(a), QRect(1500, 1500, 2000, 1000));
    EXPECT_EQ(a->MmBaseWidth(), 2000);
}

TEST_F(SnapDragTest, EverySelectedObjectMovesByTheSnappedShift) {
    surface.grid = settings(true, false);
    TDragObj *a = placed(1000, 1000, 2000, 1000);
    TDragObj *b = placed(4130, 2270, 500, 700);
    manager->Select(a);
    manager->Select(b);
    a->MouseDown(QPoint(5, 5), Qt::NoModifier);
    a->MouseMove(QPoint(23, 5), Qt::NoModifier);
    a->MouseUp(QPoint(23, 5), Qt::NoModifier);
    EXPECT_EQ(mm(a), QRect(1500, 1000, 2000, 1000));
    EXPECT_EQ(mm(b), QRect(4630, 2270, 500, 700));
}

TEST_F(SnapDragTest, SmartGuidesAlignToAnotherObjectAndShowWhileTheSnapHolds) {
    surface.grid = settings(false, true);
    placed(4000, 5000, 1000, 1000);
    TDragObj *a = placed(1000, 1000, 2000, 1000);
    a->MouseDown(QPoint(5, 5), Qt::NoModifier);
    a->MouseMove(QPoint(5 + 38, 5), Qt::NoModifier);  // 10,05 mm: a's right edge near 40 mm
    EXPECT_FALSE(surface.guides.empty());
    a->MouseMove(QPoint(5 + 100, 5), Qt::NoModifier);  // nowhere near
    EXPECT_TRUE(surface.guides.empty());
    a->MouseMove(QPoint(5 + 38, 5), Qt::NoModifier);
    a->MouseUp(QPoint(5 + 38, 5), Qt::NoModifier);
    EXPECT_TRUE(surface.guides.empty());
    EXPECT_EQ(a->MmLeft() + a->MmWidth(), 4000);
    EXPECT_EQ(a->MmWidth(), 2000);
}

TEST_F(SnapDragTest, TurnedObjectsCountByTheirBounds) {
    surface.grid = settings(false, true);
    TDragObj *turned = manager->CreateObject(okRectangle, QRect(150, 40, 60, 20), QString(), false);
    turned->SetAngle(30);
    turned->SetMmBounds(4000, 1000, 2500, 1800);  // its bounding box
    TDragObj *a = placed(1000, 3000, 1000, 1000);
    a->MouseDown(QPoint(5, 5), Qt::NoModifier);
    a->MouseMove(QPoint(5 + 208, 5), Qt::NoModifier);  // about 65 mm: near the box's right edge
    a->MouseUp(QPoint(5 + 208, 5), Qt::NoModifier);
    EXPECT_EQ(a->MmLeft(), 6500);
}

TEST_F(SnapDragTest, ResizeLandsTheDraggedEdgeExactly) {
    surface.grid = settings(true, false);
    TDragObj *a = placed(1000, 1000, 2000, 1000);
    manager->SelectOnly(a);
    TSelectionObj *frame = a->Frame();
    const QRect handle = frame->Handles()[7];  // right middle
    const QPoint start = handle.center();
    frame->MouseDown(start, Qt::NoModifier);
    frame->MouseMove(start + QPoint(17, 0), Qt::NoModifier);  // about 4,5 mm wider
    frame->MouseUp(start + QPoint(17, 0), Qt::NoModifier);
    EXPECT_EQ(mm(a), QRect(1000, 1000, 2500, 1000));
    EXPECT_EQ(a->MmBaseWidth(), 2500);
}

// Alt during the drag, or every switch off: the drag ends where the pixels put it, as it always
// did, so the document's bytes are those of a drag without any snapping.
TEST_F(SnapDragTest, AltOrEverythingOffLeavesThePixelsAlone) {
    const auto dragged = [this](const TGridSettings &grid, Qt::KeyboardModifiers modifiers) {
        manager->Clear();
        surface.grid = grid;
        TDragObj *a = placed(1000, 1000, 2000, 1000);
        a->MouseDown(QPoint(5, 5), Qt::NoModifier);
        a->MouseMove(QPoint(23, 24), modifiers);
        a->MouseUp(QPoint(23, 24), modifiers);
        EXPECT_TRUE(surface.guides.empty());
        return manager->SaveToBytes(false);
    };
    const QByteArray plain = dragged(TGridSettings(), Qt::NoModifier);
    TGridSettings everything = settings(true, true);
    everything.ShowGrid = true;
    EXPECT_EQ(dragged(everything, Qt::AltModifier), plain);
    TGridSettings off = settings(false, false, 100);
    off.ShowGrid = true;
    EXPECT_EQ(dragged(off, Qt::NoModifier), plain);
    EXPECT_NE(dragged(everything, Qt::NoModifier), plain);
}

TEST(Snapper, ForDragNeedsASwitchOnAndNoAlt) {
    TScreenMetrics::SetPixelsPerMm(PxPerMm, PxPerMm);
    RecordingSurface surface;
    TObjectManager manager(&surface);
    EXPECT_FALSE(TSnapper::ForDrag(manager, Qt::NoModifier));
    surface.grid.ShowGrid = true;
    EXPECT_FALSE(TSnapper::ForDrag(manager, Qt::NoModifier));
    surface.grid.SmartGuides = true;
    EXPECT_TRUE(TSnapper::ForDrag(manager, Qt::NoModifier));
    EXPECT_FALSE(TSnapper::ForDrag(manager, Qt::AltModifier));
    TObjectManager hidden;
    EXPECT_FALSE(TSnapper::ForDrag(hidden, Qt::NoModifier));
}
