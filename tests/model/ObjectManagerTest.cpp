// The document's operations: creation by kind, selection and groups, stacking, moving, resizing,
// aligning, zoom, drawing the whole document and in-place editing.
#include "designer/model/CanvasGeometry.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TTextEditor.h"
#include "platform/Error.h"
#include "tests/model/ModelFixture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace veltora;

namespace {

// Objects() is held bottom first (raised objects move to its end), so this copy gives the stacking
// order for comparing with expected vectors.
std::vector<TDragObj *> stacking(const TObjectManager &manager) {
    std::vector<TDragObj *> order;
    for (const auto &object : manager.Objects())
        order.push_back(object.get());
    return order;
}

}  // namespace

class ObjectManagerTest : public ModelTest {};

// ---- creation ----

TEST_F(ObjectManagerTest, LineDataGivesDirectionAndPenWidth) {
    // The first character picks the direction ('|', '\\', '/', anything else horizontal) and the
    // rest is the pen width; no rest gives width 1, and "x2" still gives width 2.
    const std::tuple<const char *, uint8_t, int16_t> cases[] = {
        {"", TObj_Shape::ldHorizontal, 1}, {"|3", TObj_Shape::ldVertical, 3},  {"\\", TObj_Shape::ldDiagonalDown, 1},
        {"/12", TObj_Shape::ldDiagonalUp, 12}, {"-0", TObj_Shape::ldHorizontal, 0}, {"x2", TObj_Shape::ldHorizontal, 2},
    };
    for (const auto &[data, dir, width] : cases) {
        TDragObj *line = manager->CreateObject(okLine, QRect(0, 0, 40, 10), QString::fromLatin1(data), true);
        auto *shape = dynamic_cast<TObj_Shape *>(line->Data());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Shape(), TObj_Shape::shLine);
        EXPECT_EQ(shape->LineDir(), dir) << data;
        EXPECT_EQ(line->Pen().Width, width) << data;
        EXPECT_EQ(line->Pen().Color, 0);
    }
}

TEST_F(ObjectManagerTest, LineWidthThatIsNoNumberAddsNoObject) {
    // A width that is not a number and the unknown kind 12 both throw.
    EXPECT_THROW(manager->CreateObject(okLine, QRect(0, 0, 40, 10), QStringLiteral("|x"), true), plat::Error);
    EXPECT_THROW(manager->CreateObject(12, QRect(0, 0, 40, 10), QString(), true), plat::Error);
    // Neither failed creation leaves an object or a selection entry behind.
    EXPECT_TRUE(manager->Objects().empty());
    EXPECT_TRUE(manager->SelectionList().empty());
}

TEST_F(ObjectManagerTest, KindsGetTheirDataAndDefaults) {
    TDragObj *box = manager->CreateObject(okTextBox, QRect(0, 0, 40, 10), QStringLiteral("Olá"), false);
    TDragObj *art = manager->CreateObject(okArtText, QRect(0, 0, 40, 10), QStringLiteral("Arte"), false);
    TDragObj *simple = manager->CreateObject(okSimpleText, QRect(0, 0, 40, 10), QStringLiteral("Simples"), false);
    TDragObj *ellipse = manager->CreateObject(okEllipse, QRect(0, 0, 40, 10), QString(), false);
    TDragObj *barcode = manager->CreateObject(okBarcode, QRect(0, 0, 40, 10), QStringLiteral("7891234"), false);
    TDragObj *risk = manager->CreateObject(0x80 | okRiskMap, QRect(0, 0, 40, 10), QString(), false);

    auto *boxText = dynamic_cast<TObj_Text *>(box->Data());
    ASSERT_NE(boxText, nullptr);
    EXPECT_TRUE(boxText->IsTextBox());
    EXPECT_EQ(boxText->RichText(), QByteArray("Ol\xE1"));
    EXPECT_EQ(boxText->Rotatable(), 1);
    EXPECT_EQ(box->Font().Name, "Arial");

    auto *artText = dynamic_cast<TObj_Text *>(art->Data());
    // Art text is marked by Option 1 and simple text by Simple 1; only the text box is rotatable.
    EXPECT_EQ(artText->Option(), 1);
    EXPECT_EQ(artText->Text(), "Arte");
    EXPECT_EQ(artText->Rotatable(), 0);
    auto *simpleText = dynamic_cast<TObj_Text *>(simple->Data());
    EXPECT_EQ(simpleText->Simple(), 1);
    EXPECT_EQ(simpleText->Option(), 0);
    EXPECT_EQ(simpleText->Rotatable(), 0);
    EXPECT_FALSE(simpleText->IsTextBox());

    EXPECT_EQ(dynamic_cast<TObj_Shape *>(ellipse->Data())->Shape(), TObj_Shape::shEllipse);
    EXPECT_EQ(ellipse->Brush().Color, 0xFFFFFF);

    auto *code = dynamic_cast<TObj_Barcode *>(barcode->Data());
    EXPECT_EQ(code->Code(), "7891234");
    EXPECT_EQ(code->Symbology(), 0);
    // A new barcode starts at scale 2 and 100 % height, unrotated.
    EXPECT_EQ(code->Scale(), 2.0);
    EXPECT_EQ(code->HeightPercent(), 100);
    EXPECT_EQ(code->Rotation(), 0);
    EXPECT_EQ(risk->Kind(), okRiskMap);  // only the low seven bits count

    EXPECT_EQ(box->GroupId(), -1);
    // Ids rise by one in creation order, and each new object goes on top of the stack.
    EXPECT_EQ(box->Id() + 1, art->Id());
    EXPECT_EQ(stacking(*manager).back(), risk);
}

TEST_F(ObjectManagerTest, PictureDataEndingInDollarKeepsProportion) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("foto.bmp"));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file, "BMP"));
    // The trailing '$' is not part of the file name, since both objects load the same 7 × 5
    // picture; it only sets Option to 1.
    TDragObj *kept = manager->CreateObject(okPicture, QRect(0, 0, 40, 10), file + u'$', true);
    TDragObj *plain = manager->CreateObject(okPicture, QRect(0, 0, 40, 10), file, true);
    for (TDragObj *object : {kept, plain}) {
        auto *picture = dynamic_cast<TObj_Image *>(object->Data());
        EXPECT_TRUE(picture->HasGraphic());
        EXPECT_EQ(picture->NaturalWidth(), 7);
        EXPECT_EQ(picture->NaturalHeight(), 5);
    }
    EXPECT_EQ(kept->Data()->Option(), 1);
    EXPECT_EQ(plain->Data()->Option(), 0);
}

// ---- selection and groups ----

TEST_F(ObjectManagerTest, GroupMembersAreSelectedAndDeselectedTogether) {
    TDragObj *a = rect(0, 0, 10, 10), *b = rect(20, 0, 10, 10), *c = rect(40, 0, 10, 10), *d = rect(60, 0, 10, 10);
    for (TDragObj *o : {a, b, c})
        manager->Select(o);
    manager->GroupSelection();
    manager->DeselectAll();
    EXPECT_TRUE(manager->SelectionList().empty());

    // Selecting one member pulls in the whole group.
    manager->Select(b);
    EXPECT_EQ(manager->SelectionList().size(), 3u);
    EXPECT_TRUE(a->Selected() && b->Selected() && c->Selected());
    manager->Select(d);
    // Deselecting one member drops the whole group, which leaves only d selected and removes a's
    // selection frame.
    manager->Deselect(c);
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{d});
    EXPECT_EQ(a->Frame(), nullptr);

    // SelectOnly still widens to the group but drops everything else.
    manager->SelectOnly(a);
    EXPECT_EQ(manager->SelectionList().size(), 3u);
    EXPECT_FALSE(d->Selected());
}

TEST_F(ObjectManagerTest, GroupingAcrossTwoGroupsLeavesOneGroup) {
    TDragObj *a = rect(0, 0, 10, 10), *b = rect(20, 0, 10, 10), *c = rect(40, 0, 10, 10), *d = rect(60, 0, 10, 10);
    manager->Select(a);
    manager->Select(b);
    manager->GroupSelection();
    manager->SelectOnly(c);
    manager->Select(d);
    manager->GroupSelection();
    ASSERT_EQ(manager->Groups().size(), 2u);

    manager->SelectOnly(a);
    manager->Select(c);
    // a brings b and c brings d, so two picks select four objects.
    ASSERT_EQ(manager->SelectionList().size(), 4u);
    manager->GroupSelection();
    // The two old groups are merged into one, not nested in a new group.
    ASSERT_EQ(manager->Groups().size(), 1u);
    const TGroup &group = *manager->Groups().front();
    EXPECT_EQ(group.FMembers.size(), 4u);
    for (TDragObj *o : {a, b, c, d})
        EXPECT_EQ(o->GroupId(), group.FId);
    manager->DeselectAll();
    manager->Select(d);
    EXPECT_EQ(manager->SelectionList().size(), 4u);
}

TEST_F(ObjectManagerTest, NewGroupIdNeverRepeatsOneInUse) {
    TDragObj *a = rect(0, 0, 10, 10), *b = rect(20, 0, 10, 10), *c = rect(40, 0, 10, 10), *d = rect(60, 0, 10, 10);
    manager->SelectOnly(a);
    manager->Select(b);
    manager->GroupSelection();  // id 0
    manager->SelectOnly(c);
    manager->Select(d);
    manager->GroupSelection();  // id 1
    manager->SelectOnly(a);
    manager->UngroupSelection();  // one group left, id 1
    ASSERT_EQ(manager->Groups().size(), 1u);
    manager->SelectOnly(a);
    manager->Select(b);
    manager->GroupSelection();  // the count of groups is 1, which c and d still use
    // Had the new group reused id 1, a and b would share c and d's group; selecting a then yields
    // only a and b.
    EXPECT_NE(a->GroupId(), c->GroupId());
    manager->SelectOnly(a);
    EXPECT_EQ(manager->SelectionList(), (TObjectManager::Selection{a, b}));
}

TEST_F(ObjectManagerTest, DeletedObjectsLeaveTheirGroup) {
    TDragObj *a = rect(0, 0, 10, 10), *b = rect(20, 0, 10, 10);
    TDragObj *c = rect(40, 0, 10, 10);
    manager->Select(a);
    manager->Select(b);
    manager->Select(c);
    manager->GroupSelection();
    manager->DeselectAll();
    // Delete one member outside its group's selection, as a pasted copy or an emptied text box goes.
    manager->DeleteObject(c);
    const TGroup *group = manager->FindGroup(a->GroupId());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->FMembers, (std::vector<TDragObj *>{a, b}));
    manager->Select(a);
    // Selecting a brings b, so deleting the selection empties both the objects and the groups.
    manager->DeleteSelection();
    EXPECT_TRUE(manager->Objects().empty());
    EXPECT_TRUE(manager->Groups().empty());
}

TEST_F(ObjectManagerTest, SelectInRectTakesWhatIntersects) {
    TDragObj *a = rect(0, 0, 10, 10), *b = rect(20, 0, 10, 10);
    rect(40, 0, 10, 10);
    // This spans x 5 to 24: it crosses a (0 to 9) and b (20 to 29) without containing either, and
    // misses the third rectangle at 40.
    manager->SelectInRect(QRect(5, 5, 20, 2));
    EXPECT_EQ(manager->SelectionList(), (TObjectManager::Selection{a, b}));
}

TEST_F(ObjectManagerTest, SelectionPagesPerKind) {
    // Each kind maps to one selection page and to the four property pages it offers.
    const std::tuple<uint8_t, int, std::array<bool, 4>> cases[] = {
        {okBarcode, 0, {false, false, false, true}}, {okArtText, 1, {false, false, true, true}},
        {okTextBox, 2, {false, false, false, true}}, {okPicture, 3, {false, false, false, true}},
        {okLine, 4, {true, false, false, true}},     {okEllipse, 5, {true, true, false, false}},
        {okOle, 6, {true, false, false, true}},      {okFileMan, 7, {true, true, true, true}},
    };
    for (const auto &[kind, page, pages] : cases) {
        // Each case is cleared first, so only its own object is present.
        manager->Clear();
        manager->CreateObject(kind, QRect(0, 0, 10, 10), QStringLiteral("x"), true);
        EXPECT_EQ(manager->SelectionPage(), page) << int(kind);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(manager->SelectionHasPage(p), pages[p]) << int(kind) << " page " << p;
    }
    rect(0, 0, 5, 5);
    // A mixed selection has no single page, and page 3 is not offered for it.
    manager->SelectInRect(QRect(0, 0, 100, 100));
    EXPECT_EQ(manager->SelectionPage(), -1);
    EXPECT_FALSE(manager->SelectionHasPage(3));
}

// ---- stacking ----

TEST_F(ObjectManagerTest, BringToFrontKeepsRelativeOrder) {
    std::vector<TDragObj *> o;
    for (int i = 0; i < 7; ++i)
        o.push_back(rect(i, 0, 10, 10));
    for (int i : {5, 1, 3})
        manager->Select(o[i]);
    manager->BringToFront();
    // The raised objects keep their old relative order (1, 3, 5), not the order they were selected
    // in (5, 1, 3).
    EXPECT_EQ(stacking(*manager), (std::vector<TDragObj *>{o[0], o[2], o[4], o[6], o[1], o[3], o[5]}));
    EXPECT_EQ(o[1]->Order(), 7);
    EXPECT_EQ(o[5]->Order(), 9);
    // Orders started at 0 to 6, the raised ones took 7 to 9, and TopOrder is the next free value.
    EXPECT_EQ(manager->TopOrder(), 10);
}

TEST_F(ObjectManagerTest, SendToBackKeepsRelativeOrder) {
    std::vector<TDragObj *> o;
    for (int i = 0; i < 5; ++i)
        o.push_back(rect(i, 0, 10, 10));
    for (int i : {4, 2})
        manager->Select(o[i]);
    manager->SendToBack();
    // As with raising, o[2] stays below o[4] whatever the selection order.
    EXPECT_EQ(stacking(*manager), (std::vector<TDragObj *>{o[2], o[4], o[0], o[1], o[3]}));
    EXPECT_EQ(o[2]->Order(), -1);
    EXPECT_EQ(o[4]->Order(), 0);
    // BottomOrder is the next free value below, so sending o[3] back on its own takes -2.
    EXPECT_EQ(manager->BottomOrder(), -2);
    manager->SelectOnly(o[3]);
    manager->SendToBack();
    EXPECT_EQ(stacking(*manager).front(), o[3]);
    EXPECT_EQ(o[3]->Order(), -2);
}

// ---- move, resize, align ----

TEST_F(ObjectManagerTest, MoveSelectionMovesByHundredthsWhateverTheZoom) {
    // A scale that is not a whole number and a zoom of 137 make pixel rounding uneven, which is
    // what this checks against.
    TScreenMetrics::SetPixelsPerMm(3.7795, 3.7795);
    for (double zoom : {50.0, 100.0, 200.0, 137.0}) {
        manager->Clear();
        manager->SetZoom(zoom);
        TDragObj *a = rect(13, 17, 31, 29), *b = rect(50, 3, 7, 11);
        manager->Select(a);
        manager->Select(b);
        const int32_t leftA = a->MmLeft(), leftB = b->MmLeft(), widthA = a->MmWidth(), topB = b->MmTop();
        // 100 hundredths is 1 mm; moving is done in millimetres, so only the left edges change,
        // each by exactly 100.
        manager->MoveSelection(100, 0);
        EXPECT_EQ(a->MmLeft(), leftA + 100) << zoom;
        EXPECT_EQ(b->MmLeft(), leftB + 100) << zoom;
        EXPECT_EQ(a->MmWidth(), widthA) << zoom;
        EXPECT_EQ(b->MmTop(), topB) << zoom;
        // The pixel position is computed again from the millimetres, with the zoom as a factor
        // (137 % is 1.37).
        EXPECT_EQ(a->BoundsRect().x(), geometry::mmToPixels(leftA + 100, zoom / 100, 3.7795));
    }
}

TEST_F(ObjectManagerTest, ResizeSelectionModes) {
    TDragObj *a = rect(40, 10, 40, 20), *b = rect(100, 60, 80, 10);
    manager->Select(a);
    manager->Select(b);
    // Width 40 vs 80 and height 20 vs 10 give 80 × 10 for both; b is unchanged and a's base size
    // follows its new size.
    manager->ResizeSelection(3, 4, 0, 0);  // widest width, lowest height
    EXPECT_EQ(a->BoundsRect(), QRect(40, 10, 80, 10));
    EXPECT_EQ(b->BoundsRect(), QRect(100, 60, 80, 10));
    EXPECT_EQ(a->PixelBaseSize(), QSize(80, 10));

    // a: 40 and 40 become 20 and 20; b: 100 and 80 become 50 and 40; tops and heights stay.
    manager->ResizeSelection(2, 0, 50, 0);  // halves widths and lefts
    EXPECT_EQ(a->BoundsRect(), QRect(20, 10, 40, 10));
    EXPECT_EQ(b->BoundsRect(), QRect(50, 60, 40, 10));

    manager->SetZoom(200);
    manager->ResizeSelection(1, 1, 12.5, 3);  // millimetres: round(12.5 × 4) × 2, round(3 × 4) × 2
    EXPECT_EQ(a->BoundsRect().size(), QSize(100, 24));
    // Sizes are stored in hundredths of a millimetre, so 12.5 mm is 1250.
    EXPECT_EQ(a->MmWidth(), 1250);
    EXPECT_EQ(b->MmHeight(), 300);
}

TEST_F(ObjectManagerTest, AlignSelectionModes) {
    TDragObj *a = rect(40, 10, 20, 20), *b = rect(100, 60, 40, 10);  // box 40..140 × 10..70
    manager->Select(a);
    manager->Select(b);
    // Modes mean the same on both axes: 1 centre, 2 the near edge, 3 the far edge. Here lefts go
    // to 40 and bottoms to 70 (a 50 + 20, b 60 + 10).
    manager->AlignSelection(2, 3);
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(40, 50));
    EXPECT_EQ(b->BoundsRect().topLeft(), QPoint(40, 60));
    // Rights go to 80 (a 60 + 20, b 40 + 40) and tops to the box top 50.
    manager->AlignSelection(3, 2);  // box 40..80 × 50..70
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(60, 50));
    EXPECT_EQ(b->BoundsRect().topLeft(), QPoint(40, 50));
    manager->AlignSelection(1, 1);  // box 40..80 × 50..70: centres 60 and 60
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(50, 50));
    EXPECT_EQ(b->BoundsRect().topLeft(), QPoint(40, 55));
    EXPECT_EQ(b->BoundsRect().size(), QSize(40, 10));
    // 55 pixels at 4 px/mm is 13.75 mm.
    EXPECT_EQ(b->MmTop(), 1375);
}

TEST_F(ObjectManagerTest, AlignToLabelCentre) {
    setLabelSize(100, 60);
    // a spans 2 to 12 mm and b 12 to 22 mm across, 8 and 48 pixels being 2 and 12 mm.
    TDragObj *a = rect(8, 8, 40, 20), *b = rect(48, 40, 40, 20);  // box 20 mm wide at 2 mm
    manager->Select(a);
    manager->Select(b);
    // Mode 4 centres the selection's box in the label: (100 − 20) / 2 = 40 mm for a and 50 mm for
    // b; mode 0 leaves tops alone.
    manager->AlignSelection(4, 0);
    EXPECT_EQ(a->MmLeft(), 4000);
    EXPECT_EQ(b->MmLeft(), 5000);
    EXPECT_EQ(a->MmTop(), 200);
    manager->AlignSelection(0, 4);  // box 13 mm high in a 60 mm label
    // a's top is 2 mm and b ends at 10 + 5 mm, so the box is 2 to 15 mm; (60 − 13) / 2 = 23.5 mm.
    EXPECT_EQ(a->MmTop(), 2350);
}

TEST_F(ObjectManagerTest, FitsInToTheHundredth) {
    TDragObj *a = rect(0, 0, 10, 10);
    a->SetMmBounds(1000, 1000, 2000, 500);
    // FitsIn takes millimetres, a 20 × 5 mm area at (10, 10) mm; an object that fills it exactly
    // fits, and one hundredth wider or further left does not.
    EXPECT_TRUE(manager->FitsIn(10, 10, 20, 5));
    a->SetMmBounds(1000, 1000, 2001, 500);
    EXPECT_FALSE(manager->FitsIn(10, 10, 20, 5));
    a->SetMmBounds(999, 1000, 2000, 500);
    EXPECT_FALSE(manager->FitsIn(10, 10, 20, 5));
}

// ---- zoom ----

TEST_F(ObjectManagerTest, ZoomPlacesSurfaceAndObjects) {
    setLabelSize(99, 49);
    // 99 × 49 mm at 4 px/mm is 396 × 196; the surface is expected at 400 × 200.
    EXPECT_EQ(surface.geometry.size(), QSize(400, 200));  // the layout's change resized the surface
    TDragObj *a = rect(40, 20, 8, 4);
    bool done = false;
    // SetZoom takes a percentage and calls the callback before it returns.
    manager->SetZoom(50, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(surface.geometry, QRect(0, 0, 200, 100));
    EXPECT_EQ(a->BoundsRect(), QRect(20, 10, 4, 2));
    manager->ZoomToRect(QRect(0, 0, 800, 800));  // label 400 × 200 at zoom 1: width decides
    // Zoom() is a factor: 800 / 400 = 2 across and 800 / 200 = 4 down, and the smaller one is
    // used.
    EXPECT_DOUBLE_EQ(manager->Zoom(), 2.0);
    manager->ZoomToRect(QRect(0, 0, 800, 100));
    // 800 / 400 = 2 across but 100 / 200 = 0.5 down, so height decides.
    EXPECT_DOUBLE_EQ(manager->Zoom(), 0.5);
    EXPECT_EQ(manager->FitRect(), QRect(0, 0, 800, 100));
}

// ---- drawing the document ----

namespace {

// Records the target rectangle, the scale and the painter's clip at the moment of each Draw call.
struct DrawCall {
    QRect rect;
    double scale;
    QRect clip;
};

class RecordingData : public TObj_Data {
public:
    RecordingData(TDragObj *owner, std::vector<DrawCall> &calls, bool fail = false)
        : TObj_Data(owner), FCalls(calls), FFail(fail) {}
    void Draw(QPainter &canvas, const QRect &rect, uint8_t, double scale, uint8_t) override {
        FCalls.push_back({rect, scale, canvas.clipBoundingRect().toAlignedRect()});
        // The call is recorded before the throw, so a failing object still shows up in the calls.
        if (FFail)
            throw plat::Error(QStringLiteral("falha"));
    }

private:
    std::vector<DrawCall> &FCalls;
    bool FFail;
};

}  // namespace

TEST_F(ObjectManagerTest, DrawAllPlacesAndScalesEachObjectInItsLabel) {
    setLabelSize(50, 30);
    std::vector<DrawCall> calls;
    TDragObj *failing = rect(0, 0, 4, 4);
    TDragObj *placed = rect(0, 0, 4, 4);
    TDragObj *outside = rect(0, 0, 4, 4);
    failing->SetData(std::make_unique<RecordingData>(failing, calls, true));
    placed->SetData(std::make_unique<RecordingData>(placed, calls));
    outside->SetData(std::make_unique<RecordingData>(outside, calls));
    // At 0 mm in a 50 × 30 mm label; outside starts at 51 mm, beyond the label's width.
    failing->SetMmBounds(0, 0, 100, 100);
    failing->SetMmBaseSize(0, 0);
    placed->SetMmBounds(1025, 550, 2000, 1000);  // rotated content 1000 × 500 centred in it
    placed->SetMmBaseSize(1000, 500);
    outside->SetMmBounds(5100, 0, 100, 100);
    outside->SetMmBaseSize(0, 0);

    QImage page(2000, 2000, QImage::Format_RGB32);
    QPainter painter(&page);
    painter.setClipRect(QRect(0, 0, 1000, 1000));
    // The label is drawn at pixel (100, 40) with 11.8 pixels per mm across and 12 down.
    manager->DrawAll(painter, 100, 40, 11.8, 12.0);

    // calls[0] is the failing object and calls[1] the placed one.
    ASSERT_EQ(calls.size(), 2u);  // the one outside the label is not drawn; a failing one harms none
    // Box: round(10.25 × 11.8) = 121, round(5.5 × 12) = 66, 236 × 120; content 118 × 60 centred.
    EXPECT_EQ(calls[1].rect, QRect(100 + 121 + 59, 40 + 66 + 30, 118, 60));
    // 12 print pixels per mm down, divided by the fixture's 4 screen pixels per mm.
    EXPECT_DOUBLE_EQ(calls[1].scale, 12.0 / 4.0);
    // The label is 50 × 11.8 = 590 by 30 × 12 = 360 pixels at (100, 40), inside the caller's 1000
    // × 1000 clip.
    EXPECT_EQ(calls[1].clip, QRect(100, 40, 590, 360));
    EXPECT_EQ(painter.clipBoundingRect().toAlignedRect(), QRect(100, 40, 590, 360));
    EXPECT_DOUBLE_EQ(TScreenMetrics::PixelsPerMmX(), 4.0);  // restored

    // A caller's region keeps limiting the drawing.
    calls.clear();
    painter.setClipRect(QRect(0, 0, 150, 150));
    manager->DrawAll(painter, 100, 40, 11.8, 12.0);
    ASSERT_EQ(calls.size(), 1u);
    // The label rectangle cut by 0 to 150 is 100 to 150 by 40 to 150; the placed object starts at
    // x 221 and is not drawn.
    EXPECT_EQ(calls[0].clip, QRect(100, 40, 50, 110));
}

// ---- in-place editing ----

namespace {

class FakeEditor : public TTextEditor {
public:
    void Open(const QRect &r, const QByteArray &rtf, double z) override {
        showing = true;
        rect = r;
        content = rtf;
        zoom = z;
    }
    void Close() override { showing = false; }
    bool IsShowing() const override { return showing; }
    // One line when there is content and none when empty.
    int LineCount() const override { return content.isEmpty() ? 0 : 1; }
    // Name and size are joined into one string so a test can compare them at once.
    void SetTypingFont(const QString &name, int size) override { typing = name + QString::number(size); }
    void Focus() override {}
    QByteArray Content() const override { return content; }
    QString PlainText() const override { return QString::fromLatin1(content); }

    bool showing = false;
    QRect rect;
    QByteArray content;
    double zoom = 0;
    QString typing;
};

}  // namespace

TEST_F(ObjectManagerTest, InPlaceEditingStoresTextAndRemovesEmptiedBoxes) {
    FakeEditor editor;
    manager->SetEditor(&editor);
    int notices = 0;
    // Counts the notices that EndTextEdit sends.
    manager->OnSelectionChange = [&](TObjectManager &, const TObjectManager::Selection &) { ++notices; };
    manager->SetZoom(200);
    TDragObj *box = manager->CreateObject(okTextBox, QRect(10, 20, 60, 30), QStringLiteral("abc"), true);
    box->BeginTextEdit();
    EXPECT_TRUE(editor.showing);
    // The editor opens over the object's pixel bounds, with its text and the zoom as a factor of
    // 2.
    EXPECT_EQ(editor.rect, QRect(10, 20, 60, 30));
    EXPECT_EQ(editor.content, "abc");
    EXPECT_EQ(editor.zoom, 2.0);
    EXPECT_EQ(manager->EditObject(), box);

    editor.content = "novo";
    notices = 0;
    manager->EndTextEdit();
    EXPECT_FALSE(editor.showing);
    EXPECT_EQ(dynamic_cast<TObj_Text *>(box->Data())->RichText(), "novo");
    // Storing the edited text sends exactly one selection notice.
    EXPECT_EQ(notices, 1);

    box->BeginTextEdit();
    editor.content.clear();
    // Ending an edit with no text deletes the box and drops it from the selection.
    manager->EndTextEdit();
    EXPECT_TRUE(manager->Objects().empty());
    EXPECT_TRUE(manager->SelectionList().empty());

    TDragObj *empty = manager->CreateObject(okTextBox, QRect(10, 20, 60, 30), QString(), true);
    empty->Font().Size = 12;
    empty->BeginTextEdit();
    // An empty box starts its edit with the object's font name and size as the typing font.
    EXPECT_EQ(editor.typing, "Arial12");
}
