// Drawing on the page with the mouse and the keys: rubber bands that create or select, the line
// rules, the properties dialog after creating, in-place editing, nudges, Delete, Esc, the context
// menu and dropped picture files.
#include "designer/desktop/TDesignSurface.h"
#include "designer/desktop/TDragOverlay.h"
#include "designer/desktop/TDrawingTools.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/dialogs/TObjProperties.h"
#include "designer/model/PictureFile.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TGridSettings.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace veltora;
using Tool = TDrawingTools::Tool;

namespace {

// Each test gets a shown 600 by 400 design surface with its own object manager and hooked drawing
// tools. OnProperties is a counting stub in place of the properties dialog, so tests can check how
// often it opened and steer OK or Cancel through propertiesAnswer.
class DrawingToolsTest : public ::testing::Test {
protected:
    // Screen metrics are fixed at 4 pixels per millimetre and a scripted user interaction is
    // installed before anything is built. Later tests can then cast plat::ui() back to
    // ScriptedUserInteraction and read the messages it recorded.
    void SetUp() override {
        TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
        surface.resize(600, 400);
        surface.show();
        // The order is surface, then manager (handed back to the surface), then tools hooked to
        // the manager. OnProperties is assigned last, so every test starts with the stub rather
        // than a real dialog.
        manager = std::make_unique<TObjectManager>(&surface);
        surface.SetManager(manager.get());
        tools = std::make_unique<TDrawingTools>(surface);
        tools->HookManager();
        // Each opening is counted, and the stub returns propertiesAnswer: true acts as OK, false
        // as Cancel.
        tools->OnProperties = [this] {
            ++propertiesShown;
            return propertiesAnswer;
        };
    }

    // The move event is built by hand so that it carries Qt::LeftButton among the held buttons.
    // The surface then sees a drag in progress rather than a plain hover.
    void move(QPoint pos) {
        QMouseEvent event(QEvent::MouseMove, pos, surface.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &event);
    }

    // Press, two moves, release. For example, (100,100) to (160,140) passes through (130,120). A
    // click (to == from) sends no move at all, which the line rules rely on for their "a click"
    // case.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&surface, Qt::LeftButton, {}, from);
        if (to != from) {
            move((from + to) / 2);
            move(to);
        }
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, to);
    }

    // Returns the newest object only if the object count grew. Creations that are cancelled,
    // refused or never happen give nullptr. This relies on new objects being appended at the back
    // of Objects().
    TDragObj *draw(Tool tool, QPoint from, QPoint to) {
        const size_t before = manager->Objects().size();
        tools->SetTool(tool);
        drag(from, to);
        return manager->Objects().size() > before ? manager->Objects().back().get() : nullptr;
    }

    // Places a rectangle straight through the manager, bypassing the tools, so tests can set up a
    // page without drawing.
    TDragObj *rect(int x, int y, int w, int h) {
        return manager->CreateObject(okRectangle, QRect(x, y, w, h), QString(), false);
    }

    TDesignSurface surface;
    std::unique_ptr<TObjectManager> manager;
    std::unique_ptr<TDrawingTools> tools;
    int propertiesShown = 0;
    // Read by the OnProperties stub at each call, so a test can change it between drawings.
    bool propertiesAnswer = true;
};

}  // namespace

// Each band starts at the press point and only grows right and down, with at least 10 pixels a
// side. In the "left and down" case, from (300,100) to (200,180), the x movement is leftward, so
// the width falls to 10, while the y movement of 80 is kept.
TEST_F(DrawingToolsTest, DrawingToolBandGrowsRightAndDownWithTheMinimumSize) {
    struct Case {
        const char *name;
        QPoint from, to;
        QRect bounds;
    };
    const Case cases[] = {
        {"right and down", {100, 100}, {160, 140}, {100, 100, 60, 40}},
        {"up and left", {100, 100}, {40, 30}, {100, 100, 10, 10}},
        {"thin", {100, 100}, {103, 250}, {100, 100, 10, 150}},
        {"left and down", {300, 100}, {200, 180}, {300, 100, 10, 80}},
    };
    // All cases share one fixture, so objects accumulate. Each check still looks only at the
    // object returned by draw, which must be the sole selection, with the tool back on Pointer.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDragObj *object = draw(TDrawingTools::Rect, c.from, c.to);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Kind(), okRectangle);
        EXPECT_EQ(object->BoundsRect(), c.bounds);
        EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{object});
        EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
        EXPECT_TRUE(manager->Editable());
        EXPECT_TRUE(surface.Overlay()->Outlines().empty()) << "the band is erased";
    }
    // Checked once after all four cases, so none of the rectangles may have opened the dialog.
    EXPECT_EQ(propertiesShown, 0) << "shapes open no dialog";
}

// A drag from (50,60) to (20,200) moves left, so the band is clamped to 10 wide and 140 tall.
// QPolygon::boundingRect counts end pixels inclusively, which gives the 11 by 141 expected below.
TEST_F(DrawingToolsTest, BandShowsOnTheOverlayWhileDrawing) {
    tools->SetTool(TDrawingTools::Ellipse);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 60));
    move(QPoint(20, 200));
    // Exactly one outline exists while the button is down and the pointer has moved.
    ASSERT_EQ(surface.Overlay()->Outlines().size(), 1u);
    EXPECT_EQ(surface.Overlay()->Outlines().begin()->second.points.boundingRect(), QRect(50, 60, 11, 141));
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(20, 200));
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
}

TEST_F(DrawingToolsTest, LineRules) {
    struct Case {
        const char *name;
        QPoint from, to;
        QRect bounds;
        uint8_t direction;
    };
    const Case cases[] = {
        {"a click: vertical, 20 wide, 0 high", {100, 100}, {100, 100}, {100, 100, 20, 0}, TObj_Shape::ldVertical},
        {"flat: horizontal, 20 high", {100, 100}, {200, 105}, {100, 100, 100, 20}, TObj_Shape::ldHorizontal},
        {"wide and tall: diagonal", {100, 100}, {180, 150}, {100, 100, 80, 50}, TObj_Shape::ldDiagonalDown},
        {"narrow: vertical", {100, 100}, {104, 200}, {100, 100, 20, 100}, TObj_Shape::ldVertical},
        {"square minimum: vertical", {100, 100}, {90, 90}, {100, 100, 20, 10}, TObj_Shape::ldVertical},
    };
    // Set once before the loop, so every line drawn below must carry a pen width of 3.
    tools->SetDefaultLinePoints(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDragObj *line = draw(TDrawingTools::Line, c.from, c.to);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Kind(), okLine);
        EXPECT_EQ(line->BoundsRect(), c.bounds);
        EXPECT_EQ(static_cast<TObj_Shape *>(line->Data())->LineDir(), c.direction);
        EXPECT_EQ(line->Pen().Width, 3);
    }
}

// The band from (120,350) to (10,120) covers x 10 to 120 and y 120 to 350. It overlaps the first
// rectangle's corner (100–120, 120–150) and encloses the third, while the one at x 300 lies
// outside. That rectangle was selected beforehand, so the band replaces the selection rather than
// adding to it.
TEST_F(DrawingToolsTest, PointerBandSelectsWhatItTouches) {
    TDragObj *touched = rect(100, 100, 50, 50);
    TDragObj *missed = rect(300, 100, 50, 50);
    TDragObj *inside = rect(20, 300, 10, 10);
    manager->SetEditable(true);
    manager->SelectOnly(missed);
    // From the empty page up and left across a corner of the first and around the third.
    drag(QPoint(120, 350), QPoint(10, 120));
    EXPECT_EQ(manager->SelectionList().size(), 2u);
    EXPECT_TRUE(touched->Selected());
    EXPECT_TRUE(inside->Selected());
    EXPECT_FALSE(missed->Selected());
    // A pointer band creates nothing.
    EXPECT_EQ(manager->Objects().size(), 3u);
}

// The press lands on the empty page, so the band keeps following the pointer across objects
// instead of turning into an object drag. The final band, (100,80) to (390,290), overlaps the
// first and second rectangles, and the third lies beyond x 500.
TEST_F(DrawingToolsTest, PointerBandFollowsThePointerOverObjectsToItsEnd) {
    TDragObj *crossed = rect(200, 100, 60, 60);
    TDragObj *under = rect(350, 250, 80, 80);
    TDragObj *missed = rect(500, 20, 40, 40);
    manager->SetEditable(true);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(100, 80));
    // Across the first object and on to the second, where the button comes up.
    for (const QPoint pos : {QPoint(230, 130), QPoint(300, 200), QPoint(390, 290)}) {
        move(pos);
        // RubberEnd tracks every move, including ones made over an object.
        EXPECT_EQ(tools->RubberEnd(), pos);
    }
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_FALSE(tools->RubberActive());
    EXPECT_TRUE(crossed->Selected());
    EXPECT_TRUE(under->Selected());
    EXPECT_FALSE(missed->Selected());
    // The release lands on this object; its unchanged bounds show it was selected, not moved.
    EXPECT_EQ(under->BoundsRect(), QRect(350, 250, 80, 80)) << "the object under the pointer was not dragged";
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
}

// Objects accumulate across cases. Barcode and ArtText are cancelled and leave none, SimpleText
// and FileMan are accepted for 1 and then 2, and Image is cancelled and leaves 2. Each tool opens
// the dialog exactly once.
TEST_F(DrawingToolsTest, CancelledPropertiesDeleteTheNewObject) {
    struct Case {
        Tool tool;
        bool answer;
        size_t objectsAfter;
    };
    const Case cases[] = {
        {TDrawingTools::Barcode, false, 0},  {TDrawingTools::ArtText, false, 0}, {TDrawingTools::SimpleText, true, 1},
        {TDrawingTools::FileMan, true, 2},  {TDrawingTools::Image, false, 2},
    };
    for (const Case &c : cases) {
        // Labels each case with the tool's button text from Info.
        SCOPED_TRACE(TDrawingTools::Info(c.tool).button);
        propertiesAnswer = c.answer;
        const int shownBefore = propertiesShown;
        draw(c.tool, QPoint(50, 50), QPoint(150, 120));
        EXPECT_EQ(propertiesShown, shownBefore + 1);
        EXPECT_EQ(manager->Objects().size(), c.objectsAfter);
        EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
    }
    // The last object left is FileMan's, since the cancelled Image object was removed.
    EXPECT_EQ(manager->Objects().back()->Font().Name, "Arial");
}

// The stub is replaced by the real dialog, returning true only when Execute succeeds and the
// result is Accepted.
TEST_F(DrawingToolsTest, CancellingTheRealDialogLeavesThePageUnchanged) {
    TObjProperties dialog;
    tools->OnProperties = [&] {
        return dialog.Execute(*manager, TObjProperties::ObjectPage) && dialog.result() == QDialog::Accepted;
    };
    rect(10, 10, 40, 40);
    // The snapshot includes one rectangle, so an unchanged non-empty page is compared, not just an
    // empty one.
    const QByteArray before = manager->SaveToBytes(false);
    // Registered before draw because the modal dialog blocks inside draw. modalActionsDone
    // afterwards confirms the Cancel click really happened.
    testing_support::onNextModal([](QDialog *shown) {
        testing_support::child<QPushButton>(shown, "btnCancel")->click();
    });
    draw(TDrawingTools::Barcode, QPoint(100, 100), QPoint(250, 160));
    EXPECT_TRUE(testing_support::modalActionsDone());
    EXPECT_EQ(manager->SaveToBytes(false), before);
}

// At the starting zoom a new text box goes straight to in-place editing without the dialog. At 200
// the dialog opens instead and the editor stays hidden.
TEST_F(DrawingToolsTest, TextBoxIsEditedInPlaceAtOneHundredPercentOnly) {
    TDragObj *box = draw(TDrawingTools::TextBox, QPoint(100, 100), QPoint(200, 150));
    ASSERT_TRUE(box);
    EXPECT_EQ(propertiesShown, 0);
    EXPECT_EQ(manager->EditObject(), box);
    EXPECT_TRUE(surface.Editor()->IsShowing());
    // Closes the first edit so the editor's state at zoom 200 reflects only the second drawing.
    manager->EndTextEdit();

    manager->SetZoom(200);
    TDragObj *zoomed = draw(TDrawingTools::TextBox, QPoint(100, 300), QPoint(200, 350));
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(propertiesShown, 1);
    EXPECT_FALSE(surface.Editor()->IsShowing());
}

// SetNudge(130, 70) sets the horizontal and vertical steps in the units MmLeft and MmTop report.
// Two Rights and an Up give +260 and −70; a Left and a Down then bring it to +130 and back to the
// starting top.
TEST_F(DrawingToolsTest, ArrowsNudgeByThePreferenceStepAndDeleteRemoves) {
    TDragObj *a = rect(100, 100, 40, 40);
    manager->SetEditable(true);
    manager->SelectOnly(a);
    tools->SetNudge(130, 70);
    // Key clicks go to the focused widget, so the surface needs the focus for the arrows to reach
    // it.
    surface.setFocus();
    const int32_t left = a->MmLeft(), top = a->MmTop();
    QTest::keyClick(&surface, Qt::Key_Right);
    QTest::keyClick(&surface, Qt::Key_Right);
    QTest::keyClick(&surface, Qt::Key_Up);
    EXPECT_EQ(a->MmLeft(), left + 260);
    EXPECT_EQ(a->MmTop(), top - 70);
    QTest::keyClick(&surface, Qt::Key_Left);
    QTest::keyClick(&surface, Qt::Key_Down);
    EXPECT_EQ(a->MmLeft(), left + 130);
    EXPECT_EQ(a->MmTop(), top);

    // Delete removes the selected object, leaving the page empty.
    QTest::keyClick(&surface, Qt::Key_Delete);
    EXPECT_TRUE(manager->Objects().empty());
}

// Keys are sent straight to the surface with sendEvent, bypassing focus. This shows that the
// surface itself ignores arrows and Delete while the in-place editor is showing: no move, no
// OnDelete call, and the object stays.
TEST_F(DrawingToolsTest, KeysAreIgnoredWhileEditingInPlace) {
    TDragObj *box = manager->CreateObject(okTextBox, QRect(100, 100, 120, 60), QString(), false);
    manager->SetEditable(true);
    manager->SelectOnly(box);
    manager->BeginTextEdit(box);
    ASSERT_TRUE(surface.Editor()->IsShowing());
    bool deleted = false;
    tools->OnDelete = [&] { deleted = true; };
    const int32_t left = box->MmLeft();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Delete}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&surface, &press);
    }
    EXPECT_EQ(box->MmLeft(), left);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(manager->Objects().size(), 1u);
}

// Esc while the band is drawn ends it and clears the overlay. The later release then finds no band
// and creates no rectangle.
TEST_F(DrawingToolsTest, EscAbandonsTheBand) {
    tools->SetTool(TDrawingTools::Rect);
    surface.setFocus();
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    move(QPoint(150, 150));
    QTest::keyClick(&surface, Qt::Key_Escape);
    EXPECT_FALSE(tools->RubberActive());
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_TRUE(manager->Objects().empty());
}

// The hook receives the click position in global coordinates, and the click selects nothing.
TEST_F(DrawingToolsTest, RightClickOnTheEmptyPageOpensTheContextMenu) {
    std::vector<QPoint> menus;
    tools->OnContextMenu = [&](QPoint global) { menus.push_back(global); };
    QTest::mouseClick(&surface, Qt::RightButton, {}, QPoint(300, 200));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front(), surface.mapToGlobal(QPoint(300, 200)));
    EXPECT_TRUE(manager->SelectionList().empty());
}

// Double-clicking the rectangle opens properties. Double-clicking the text box starts an in-place
// edit without a second dialog. The refresh hook is set before both selections so every call
// during the test is counted, and two are expected in all.
TEST_F(DrawingToolsTest, DoubleClickEditsATextBoxAndOpensPropertiesForOthers) {
    manager->SetEditable(true);
    TDragObj *shape = rect(50, 50, 60, 60);
    TDragObj *box = manager->CreateObject(okTextBox, QRect(200, 50, 120, 60), QString(), false);
    int refreshed = 0;
    tools->OnSelectionRefresh = [&] { ++refreshed; };
    manager->SelectOnly(shape);
    QTest::mouseDClick(&surface, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(propertiesShown, 1);
    manager->SelectOnly(box);
    QTest::mouseDClick(&surface, Qt::LeftButton, {}, QPoint(250, 80));
    EXPECT_EQ(propertiesShown, 1);
    EXPECT_EQ(manager->EditObject(), box);
    EXPECT_EQ(refreshed, 2);
}

// A .bmp holding text, a .txt file and a missing file are all refused and create nothing. The real
// 31 by 20 image dropped at (200,150) comes out 30 by 20, centred on the drop point: 185 + 15 =
// 200 and 140 + 10 = 150.
TEST_F(DrawingToolsTest, DroppedPictureFilesAreCentredAndUnreadableOnesCreateNothing) {
    QTemporaryDir dir;
    QImage image(31, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.filePath("verde.bmp"), "BMP"));
    testing_support::writeFile(dir.filePath("falso.bmp"), "not a bitmap");
    testing_support::writeFile(dir.filePath("texto.txt"), "text");
    // Sends a drag-enter before the drop, as a real drag would, and reports whether the drop was
    // accepted.
    auto dropFile = [&](const QString &file, QPoint pos) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &enter);
        QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &drop);
        return drop.isAccepted();
    };
    EXPECT_FALSE(dropFile(dir.filePath("falso.bmp"), QPoint(200, 150)));
    EXPECT_FALSE(dropFile(dir.filePath("texto.txt"), QPoint(200, 150)));
    EXPECT_FALSE(dropFile(dir.filePath("nenhum.bmp"), QPoint(200, 150)));
    EXPECT_TRUE(manager->Objects().empty());

    EXPECT_TRUE(dropFile(dir.filePath("verde.bmp"), QPoint(200, 150)));
    ASSERT_EQ(manager->Objects().size(), 1u);
    TDragObj *picture = manager->Objects().front().get();
    EXPECT_EQ(picture->BoundsRect(), QRect(185, 140, 30, 20));
    // The dropped picture ends up selected.
    EXPECT_TRUE(picture->Selected());
    auto *data = static_cast<TObj_Image *>(picture->Data());
    EXPECT_TRUE(data->HasGraphic());
    EXPECT_EQ(data->Option(), 1) << "keeps its proportions";
}

// Each letter picks its tool while the surface has the focus. The list ends with V, so the tool is
// Pointer before the checks below, which expect Pointer to stay.
TEST_F(DrawingToolsTest, ToolLettersChooseToolsWhileThePageHasTheFocus) {
    const std::pair<Qt::Key, Tool> letters[] = {
        {Qt::Key_L, TDrawingTools::Line},       {Qt::Key_R, TDrawingTools::RoundRect},
        {Qt::Key_Q, TDrawingTools::Rect},       {Qt::Key_O, TDrawingTools::Ellipse},
        {Qt::Key_S, TDrawingTools::SimpleText}, {Qt::Key_C, TDrawingTools::TextBox},
        {Qt::Key_T, TDrawingTools::ArtText},    {Qt::Key_B, TDrawingTools::Barcode},
        {Qt::Key_F, TDrawingTools::Image},      {Qt::Key_M, TDrawingTools::MapaRisc},
        {Qt::Key_J, TDrawingTools::Ole},        {Qt::Key_E, TDrawingTools::FileMan},
        {Qt::Key_V, TDrawingTools::Pointer},
    };
    surface.setFocus();
    for (const auto &[key, tool] : letters) {
        QTest::keyClick(&surface, key);
        EXPECT_EQ(tools->CurrentTool(), tool) << QKeySequence(key).toString().toStdString();
    }
    // With Ctrl the letters stay the menus' shortcuts.
    QTest::keyClick(&surface, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
    // A tool the host hides is not chosen.
    tools->IsToolOffered = [](Tool tool) { return tool != TDrawingTools::MapaRisc; };
    QTest::keyClick(&surface, Qt::Key_M);
    EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
    // Nor while a rubber band is drawn.
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    move(QPoint(80, 80));
    QTest::keyClick(&surface, Qt::Key_L);
    EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(80, 80));
}

// While editing in place, typed letters become text, and the tool stays unchanged.
TEST_F(DrawingToolsTest, ToolLettersAreTextWhileEditingInPlace) {
    TDragObj *box = manager->CreateObject(okTextBox, QRect(100, 100, 120, 60), QString(), false);
    manager->SetEditable(true);
    manager->SelectOnly(box);
    manager->BeginTextEdit(box);
    ASSERT_TRUE(surface.Editor()->IsShowing());
    QTest::keyClicks(surface.Editor(), QStringLiteral("Lq"));
    EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
    EXPECT_EQ(surface.Editor()->toPlainText(), QStringLiteral("Lq"));
    // A letter that reaches the page while the editor is open does nothing either.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QApplication::sendEvent(&surface, &press);
    EXPECT_EQ(tools->CurrentTool(), TDrawingTools::Pointer);
}

// The other rectangle sits at x 300 and a at (100,200). Pressing at (110,210) and moving to
// (308,212) shifts a by (198,2), putting its left edge at 298. It snaps to 300, with the top at
// 202. The guide runs from the other's top, 100, down to a's bottom, 202 + 40 = 242.
TEST_F(DrawingToolsTest, SnappingDragsShowTheirGuidesOnTheOverlayUntilTheDrop) {
    TGridSettings grid;
    grid.SmartGuides = true;
    surface.SetSnapSettings(grid);
    rect(300, 100, 40, 40);
    TDragObj *a = rect(100, 200, 60, 40);
    manager->SetEditable(true);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(110, 210));
    move(QPoint(308, 212));  // a's left edge 2 pixels from the other's
    ASSERT_EQ(surface.Overlay()->Guides().size(), 1u);
    EXPECT_EQ(surface.Overlay()->Guides().front(), QLine(300, 100, 300, 242));
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(308, 212));
    // The guide is cleared at the drop.
    EXPECT_TRUE(surface.Overlay()->Guides().empty());
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(300, 202));

    // Alt held during the drag: the pixels decide.
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(310, 210));
    QMouseEvent alt(QEvent::MouseMove, QPoint(312, 310), surface.mapToGlobal(QPoint(312, 310)), Qt::NoButton,
                    Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&surface, &alt);
    EXPECT_TRUE(surface.Overlay()->Guides().empty());
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::AltModifier, QPoint(312, 310));
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(302, 302));

    // Alt held from before the press: the selected object still moves, and its left edge stays 2
    // pixels from the other's.
    ASSERT_EQ(manager->SelectionList(), TObjectManager::Selection{a});
    // The press at (310,310) lands on a at (302,302). Moving to (310,350) shifts it by (0,40) to
    // (302,342), and the 2-pixel gap is kept.
    QTest::mousePress(&surface, Qt::LeftButton, Qt::AltModifier, QPoint(310, 310));
    QMouseEvent altFirst(QEvent::MouseMove, QPoint(310, 350), surface.mapToGlobal(QPoint(310, 350)), Qt::NoButton,
                         Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&surface, &altFirst);
    EXPECT_TRUE(surface.Overlay()->Guides().empty());
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::AltModifier, QPoint(310, 350));
    EXPECT_EQ(a->BoundsRect().topLeft(), QPoint(302, 342));
}

// A PNG and an SVG are placed with picture types bitmap and metafile. The 90000 by 90000 SVG is
// refused with a single PictureTooLarge message and creates nothing.
TEST_F(DrawingToolsTest, DroppedPicturesOfTodaysFormatsArePlacedAndTooLargeOnesRefused) {
    QTemporaryDir dir;
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(5, 5, Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("ponto.png"), "PNG"));
    testing_support::writeFile(dir.filePath("desenho.svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><circle cx="10" cy="10" r="9"/></svg>)");
    testing_support::writeFile(dir.filePath("enorme.svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="90000" height="90000"><rect width="5" height="5"/></svg>)");
    auto dropFile = [&](const char *name) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir.filePath(QLatin1String(name)))});
        QDragEnterEvent enter(QPoint(200, 150), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &enter);
        QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &drop);
        return drop.isAccepted();
    };
    // This cast holds because SetUp installed ScriptedUserInteraction.
    auto &ui = static_cast<plat::ScriptedUserInteraction &>(plat::ui());

    EXPECT_FALSE(dropFile("enorme.svg"));
    EXPECT_TRUE(manager->Objects().empty());
    EXPECT_EQ(ui.messages(), QStringList{PictureTooLarge().message()});

    const std::pair<const char *, uint8_t> accepted[] = {{"ponto.png", TObj_Image::ptBitmap},
                                                         {"desenho.svg", TObj_Image::ptMetafile}};
    for (const auto &[name, type] : accepted) {
        ASSERT_TRUE(dropFile(name)) << name;
        auto *data = static_cast<TObj_Image *>(manager->Objects().back()->Data());
        EXPECT_TRUE(data->HasGraphic()) << name;
        EXPECT_EQ(data->PictureType(), type) << name;
    }
    // Still one message: the accepted drops show none.
    EXPECT_EQ(ui.messages().size(), 1);
}
