// Conversions between document lengths and surface pixels, the selection frame's handles, angles
// and point rotation.
#include "designer/model/CanvasGeometry.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TSelectionObj.h"
#include "tests/model/ModelFixture.h"

using namespace veltora;

namespace {

// One row of the length table: a length in hundredths of a millimetre, the zoom as a factor, the
// screen density and the pixel count expected; 1000 at zoom 1 and 3.7795 px/mm is 10 mm × 3.7795 =
// 37.795, so 38.
struct LengthCase {
    int32_t mm;
    double zoom;
    double pxPerMm;
    int pixels;
};

// Ties go to the even neighbour: 2.5 → 2, 7.5 → 8.
const LengthCase lengthCases[] = {
    {100, 0.5, 5.0, 2},  {300, 0.5, 5.0, 8},   {100, 1.0, 2.5, 2},    {300, 1.0, 2.5, 8},
    {100, 2.0, 1.25, 2}, {300, 2.0, 1.25, 8},  {1000, 1.0, 3.7795, 38}, {-100, 1.0, 2.5, -2},
    {1234, 0.5, 3.5, 22}, {1234, 2.0, 4.5, 111},
};

}  // namespace

// Each row expects mm / 100 × zoom × pxPerMm: 300 at zoom 0.5 and 5 px/mm gives 7.5, the even 8;
// -100 at 2.5 px/mm gives -2.5, which rounds to -2 just as 2.5 rounds to 2.
TEST(CanvasGeometry, MillimetresToPixelsRoundHalfToEven) {
    for (const LengthCase &c : lengthCases)
        EXPECT_EQ(geometry::mmToPixels(c.mm, c.zoom, c.pxPerMm), c.pixels)
            << c.mm << " at zoom " << c.zoom << ", " << c.pxPerMm << " px/mm";
}

TEST(CanvasGeometry, PixelsToMillimetresRoundHalfToEven) {
    // 1 pixel is 12.5/100 mm at 8 px/mm and zoom 1, likewise at 16 px/mm and 0.5 or 4 px/mm and 2.
    for (auto [zoom, px] : {std::pair{1.0, 8.0}, {0.5, 16.0}, {2.0, 4.0}}) {
        EXPECT_EQ(geometry::pixelsToMm(1, zoom, px), 12);
        // 3 pixels is 37.5 hundredths, which rounds up to the even 38, while 5 pixels is 62.5,
        // which rounds down to 62.
        EXPECT_EQ(geometry::pixelsToMm(3, zoom, px), 38);
        EXPECT_EQ(geometry::pixelsToMm(5, zoom, px), 62);
    }
}

TEST(CanvasGeometry, ContentRectIsCentredCuttingHalvesTowardsZero) {
    // The offset is half the spare room, cut towards zero: (10 - 5) / 2 = 2.5 gives 2; in the
    // second case (5 - 10) / 2 = -2.5 gives -2 and not the -3 that flooring would give.
    EXPECT_EQ(geometry::centredRect(QSize(10, 10), QSize(5, 6)), QRect(2, 2, 5, 6));
    EXPECT_EQ(geometry::centredRect(QSize(5, 6), QSize(10, 10)), QRect(-2, -2, 10, 10));
}

TEST(CanvasGeometry, RotationTurnsClockwiseAboutTheCentre) {
    // The centre of a 100 × 40 content is (50, 20); (100, 20) lies 50 to its right, and a quarter
    // turn clockwise on a y-down surface puts it 50 below, at (50, 70).
    EXPECT_EQ(geometry::rotatePoint(QPoint(100, 20), 90, 100, 40), QPoint(50, 70));
    // (100, 0) is (50, -20) from the centre; turned clockwise it becomes (20, 50), so (70, 70).
    EXPECT_EQ(geometry::rotatePoint(QPoint(100, 0), 90, 100, 40), QPoint(70, 70));
    EXPECT_EQ(geometry::rotatePoint(QPoint(0, 0), 180, 100, 40), QPoint(100, 40));
    // An angle of 0 gives the point back unchanged, even with odd sizes whose centre is not a
    // whole pixel.
    EXPECT_EQ(geometry::rotatePoint(QPoint(10, 10), 0, 7, 3), QPoint(10, 10));
}

class ObjectGeometryTest : public ModelTest {};

TEST_F(ObjectGeometryTest, PixelBoundsFollowMillimetresAtEveryZoom) {
    // Horizontal and vertical densities differ, so x and y values must each use their own axis.
    TScreenMetrics::SetPixelsPerMm(3.5, 4.5);
    TDragObj *object = rect(0, 0, 10, 10);
    // Left, top, width and height in hundredths of a millimetre, as MmLeft, MmWidth and
    // MmBaseHeight read back.
    object->SetMmBounds(1000, 1000, 2000, 1000);
    // With a zero base size the assertions expect the pixel base size to equal the bounds and
    // MmBaseHeight to be 1000.
    object->SetMmBaseSize(0, 0);
    struct Case {
        double zoom;
        QRect bounds;
    } cases[] = {{0.5, QRect(18, 22, 35, 22)}, {1.0, QRect(35, 45, 70, 45)}, {2.0, QRect(70, 90, 140, 90)}};
    for (const Case &c : cases) {
        // SetZoom takes a percentage, so the factor is scaled by 100.
        manager->SetZoom(c.zoom * 100);
        EXPECT_EQ(object->BoundsRect(), c.bounds) << c.zoom;
        EXPECT_EQ(object->PixelBaseSize(), c.bounds.size()) << c.zoom;
        // The millimetres stay as they were: zooming never drifts the document.
        EXPECT_EQ(object->MmLeft(), 1000);
        EXPECT_EQ(object->MmWidth(), 2000);
        EXPECT_EQ(object->MmBaseHeight(), 1000);
    }
}

TEST_F(ObjectGeometryTest, MillimetresFollowPixelBounds) {
    TScreenMetrics::SetPixelsPerMm(8.0, 4.0);
    manager->SetZoom(50);
    TDragObj *object = rect(3, 5, 7, 9);
    EXPECT_EQ(object->MmLeft(), 75);     // 3 / 0.5 / 8 × 100
    EXPECT_EQ(object->MmTop(), 250);     // 5 / 0.5 / 4 × 100
    // 7 / 0.5 / 8 × 100 = 175 and 9 / 0.5 / 4 × 100 = 450; the base width follows the new width.
    EXPECT_EQ(object->MmWidth(), 175);
    EXPECT_EQ(object->MmHeight(), 450);
    EXPECT_EQ(object->MmBaseWidth(), 175);
    manager->SetZoom(100);
    TDragObj *tie = rect(1, 1, 1, 3);    // 12.5 → 12, 75 exactly
    EXPECT_EQ(tie->MmLeft(), 12);
    EXPECT_EQ(tie->MmHeight(), 75);
}

TEST_F(ObjectGeometryTest, SelectionFrameHandles) {
    TDragObj *object = rect(50, 50, 100, 40);
    manager->Select(object);
    const TSelectionObj *frame = object->Frame();
    ASSERT_NE(frame, nullptr);
    // The frame reaches 6 pixels beyond the object on the left and top and is 13 wider and taller:
    // 100 + 13 = 113, 40 + 13 = 53.
    EXPECT_EQ(frame->BoundsRect(), QRect(44, 44, 113, 53));
    const int w = 113, h = 53;
    // Handle rectangles are in the frame's own coordinates, with the frame's top-left at (0, 0).
    const auto &handles = frame->Handles();
    EXPECT_EQ(handles[0], QRect(0, 0, 6, 6));
    EXPECT_EQ(handles[3], QRect(w - 7, h - 7, 6, 6));
    EXPECT_EQ(handles[4], QRect(w / 2 - 3, 0, 6, 6));
    EXPECT_EQ(handles[7], QRect(w - 7, h / 2 - 3, 6, 6));
    EXPECT_TRUE(handles[8].isEmpty());  // rectangles do not rotate
    EXPECT_EQ(frame->HandleAt(QPoint(0, 0)), 0);
    EXPECT_EQ(frame->HandleAt(QPoint(5, 5)), 0);
    // A 6 × 6 handle at (0, 0) covers pixels 0 to 5, so (6, 6) lies just outside it.
    EXPECT_EQ(frame->HandleAt(QPoint(6, 6)), TSelectionObj::NoHandle);
    // (111, 51) lies inside the bottom-right handle, which spans 106 to 111 across and 46 to 51
    // down.
    EXPECT_EQ(frame->HandleAt(QPoint(w - 2, h - 2)), 3);
    EXPECT_EQ(frame->HandleAt(QPoint(w / 2, h / 2)), TSelectionObj::NoHandle);
}

TEST_F(ObjectGeometryTest, LinesShowOnlyTheHandlesOfTheirEnds) {
    // The data string gives the line's direction; each list names the only handles expected to be
    // non-empty for that direction.
    const std::pair<const char *, std::vector<int>> cases[] = {
        {"-", {6, 7}}, {"|", {4, 5}}, {"\\", {0, 3}}, {"/", {1, 2}}};
    for (const auto &[data, shown] : cases) {
        TDragObj *line = manager->CreateObject(okLine, QRect(10, 10, 60, 30), QString::fromLatin1(data), true);
        const auto &handles = line->Frame()->Handles();
        for (int i = 0; i < TSelectionObj::HandleCount; ++i) {
            const bool expected = std::find(shown.begin(), shown.end(), i) != shown.end();
            // Every other handle, the rotation handle 8 included, must be empty.
            EXPECT_EQ(!handles[i].isEmpty(), expected) << data << " handle " << i;
        }
        // The selection is cleared before the next line is created.
        manager->DeselectAll();
    }
}

TEST_F(ObjectGeometryTest, RotationHandleSitsOnTheRotatedRightEdge) {
    TDragObj *text = manager->CreateObject(okTextBox, QRect(50, 50, 100, 40), QStringLiteral("x"), true);
    const TSelectionObj *frame = text->Frame();
    // Right-hand corners moved 7 to the left: (93, 0) and (93, 40), +6 into the frame: midpoint (99, 26).
    EXPECT_EQ(frame->Handles()[8], QRect(93, 20, 12, 12));
    EXPECT_TRUE(frame->ShowsRotationMarker());
    text->SetAngle(90);
    // The handles are read again only after PlaceFrame, so the second assertion checks the frame
    // as placed after the angle changed.
    text->PlaceFrame();
    // Turned a quarter clockwise about the content's centre (50, 20): the right edge now faces down,
    // its ends at (70, 63) and (30, 63), + 6 into the frame: midpoint (56, 69).
    EXPECT_EQ(frame->Handles()[8], QRect(50, 63, 12, 12));
}

TEST_F(ObjectGeometryTest, AngleAtGrowsClockwiseFromTheRight) {
    // 87 + 13 makes the frame 100 square, as in the handle test.
    TDragObj *object = rect(0, 0, 87, 87);  // frame 100 × 100, centre (50, 50)
    manager->Select(object);
    const TSelectionObj *frame = object->Frame();
    const std::pair<QPoint, int> cases[] = {
        {{90, 50}, 0},   {{90, 90}, 45},  {{50, 90}, 90},  {{10, 90}, 135}, {{10, 50}, 180},
        {{10, 10}, 225}, {{50, 10}, 270}, {{90, 10}, 315}, {{50, 50}, 270}, {{100, 49}, 359},
    };
    for (const auto &[point, angle] : cases)
        EXPECT_EQ(frame->AngleAt(point), angle) << point.x() << "," << point.y();
}
