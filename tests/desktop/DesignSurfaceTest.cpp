// The design surface with a real mouse: selecting, dragging bodies, handles and the rotation
// handle, Alt, double click, cancelling, and what the surface paints.
#include "designer/desktop/TDesignSurface.h"
#include "designer/desktop/TDragOverlay.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TSelectionObj.h"
#include "platform/rtf/Rtf.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;

class DesignSurfaceTest : public ::testing::Test {
protected:
    // Fixing 4 pixels per mm makes conversions predictable. 70 pixels is 17.5 mm, which MmLeft
    // reports as 1750.
    void SetUp() override {
        TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        surface.resize(500, 400);
        surface.show();
        // The manager is built with the surface it draws on. Declared after the surface, it is
        // destroyed first.
        manager = std::make_unique<TObjectManager>(&surface);
        surface.SetManager(manager.get());
        manager->SetEditable(true);
    }

    TDragObj *rect(int x, int y, int w, int h) {
        return manager->CreateObject(okRectangle, QRect(x, y, w, h), QString(), false);
    }

    // Surface coordinates of a handle's centre.
    static QPoint handle(const TDragObj *object, int index) {
        const QRect r = object->Frame()->Handles()[index];
        return object->Frame()->BoundsRect().topLeft() + QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
    }

    // Built by hand so the move reports the left button as held in buttons(), while button() is
    // NoButton as Qt requires for moves.
    void move(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(QEvent::MouseMove, pos, surface.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&surface, &event);
    }

    // Two moves, via the midpoint, so the drag passes an intermediate position before the release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(&surface, Qt::LeftButton, modifiers, from);
        move((from + to) / 2, modifiers);
        move(to, modifiers);
        QTest::mouseRelease(&surface, Qt::LeftButton, modifiers, to);
    }

    TDesignSurface surface;
    std::unique_ptr<TObjectManager> manager;
};

TEST_F(DesignSurfaceTest, DraggingTheBodyShowsAnOutlineAndMoves) {
    TDragObj *a = rect(50, 50, 100, 40);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{a});
    move(QPoint(80, 70));
    ASSERT_EQ(surface.Overlay()->Outlines().size(), 1u);
    // The outline is offset by (20, 10), and its bounding rect spans 70..170 inclusive, one more
    // than the width.
    EXPECT_EQ(surface.Overlay()->Outlines().begin()->second.points.boundingRect(), QRect(70, 60, 101, 41));
    EXPECT_EQ(a->BoundsRect(), QRect(50, 50, 100, 40));  // nothing moves before the button is up
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(80, 70));
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
    EXPECT_EQ(a->BoundsRect(), QRect(70, 60, 100, 40));
    EXPECT_EQ(a->MmLeft(), 1750);
}

TEST_F(DesignSurfaceTest, ResizingByEachHandle) {
    // From the expectations: handles 0 to 3 are the top-left, top-right, bottom-left and
    // bottom-right corners; 4 and 5 are top and bottom middle; 6 and 7 are left and right middle.
    // Each is dragged by (10, 5).
    const std::pair<int, QRect> cases[] = {
        {0, QRect(60, 55, 90, 35)}, {1, QRect(50, 55, 110, 35)}, {2, QRect(60, 50, 90, 45)},
        {3, QRect(50, 50, 110, 45)}, {4, QRect(50, 55, 100, 35)}, {5, QRect(50, 50, 100, 45)},
        {6, QRect(60, 50, 90, 40)},  {7, QRect(50, 50, 110, 40)},
    };
    for (const auto &[index, expected] : cases) {
        // Each case starts from a single fresh object.
        manager->Clear();
        TDragObj *object = rect(50, 50, 100, 40);
        manager->Select(object);
        const QPoint from = handle(object, index);
        drag(from, from + QPoint(10, 5));
        EXPECT_EQ(object->BoundsRect(), expected) << "handle " << index;
        // Resizing also resets the base size to the new size.
        EXPECT_EQ(object->PixelBaseSize(), expected.size()) << "handle " << index;
    }
}

// Handle 8 rotates. The centre of (100, 100, 100, 40) is (150, 120), and rotated by 90 the 40x100
// box centred there starts at (130, 70).
TEST_F(DesignSurfaceTest, RotatingWithAndWithoutControl) {
    TDragObj *text = manager->CreateObject(okTextBox, QRect(100, 100, 100, 40), QStringLiteral("x"), true);
    const QPoint centre = text->Frame()->BoundsRect().topLeft() +
                          QPoint(text->Frame()->BoundsRect().width() / 2, text->Frame()->BoundsRect().height() / 2);
    // Dragging to a point straight below the centre gives 90 degrees.
    drag(handle(text, 8), centre + QPoint(0, 80));
    EXPECT_EQ(text->Angle(), 90);
    EXPECT_EQ(text->BoundsRect(), QRect(130, 70, 40, 100));

    drag(handle(text, 8), centre + QPoint(60, 10), Qt::ControlModifier);  // 9.5° from the new centre → 0
    // With Control held the angle snaps to a multiple of 30.
    EXPECT_EQ(static_cast<int>(text->Angle()) % 30, 0);
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
}

// Shift toggles membership. A plain click on an already selected object keeps the selection and
// moves nothing.
TEST_F(DesignSurfaceTest, ShiftClickAddsAndRemoves) {
    TDragObj *a = rect(10, 10, 40, 40), *b = rect(100, 10, 40, 40);
    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(110, 20));
    EXPECT_EQ(manager->SelectionList(), (TObjectManager::Selection{a, b}));
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{b});
    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(120, 30));
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{b});
    EXPECT_EQ(b->BoundsRect(), QRect(100, 10, 40, 40));
}

// With Alt the press and release go to OnSurfaceMouse and select nothing; other actions may come
// between Down and Up.
TEST_F(DesignSurfaceTest, AltLetsTheSurfaceTakeTheClick) {
    rect(10, 10, 40, 40);
    std::vector<std::pair<TMouseAction, QPoint>> received;
    surface.OnSurfaceMouse = [&](TMouseAction action, QPoint pos, Qt::KeyboardModifiers) {
        received.emplace_back(action, pos);
    };
    QTest::mousePress(&surface, Qt::LeftButton, Qt::AltModifier, QPoint(20, 20));
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::AltModifier, QPoint(20, 20));
    EXPECT_TRUE(manager->SelectionList().empty());
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received.front(), std::make_pair(TMouseAction::Down, QPoint(20, 20)));
    EXPECT_EQ(received.back(), std::make_pair(TMouseAction::Up, QPoint(20, 20)));
}

// Escape clears the outline, and the later release leaves the object where it was.
TEST_F(DesignSurfaceTest, EscapeAbandonsTheDrag) {
    TDragObj *a = rect(50, 50, 100, 40);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(60, 60));
    move(QPoint(90, 90));
    QTest::keyClick(&surface, Qt::Key_Escape);
    EXPECT_TRUE(surface.Overlay()->Outlines().empty());
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_EQ(a->BoundsRect(), QRect(50, 50, 100, 40));
}

// The first click selects; the double click goes through the hook, which starts the in-place
// editor over the box's bounds.
TEST_F(DesignSurfaceTest, DoubleClickEditsATextBoxInPlace) {
    TDragObj *box = manager->CreateObject(okTextBox, QRect(40, 40, 200, 60), QStringLiteral("Etiqueta"), false);
    manager->OnObjectDblClick = [](TObjectManager &, TDragObj &object) { object.BeginTextEdit(); };
    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(&surface, Qt::LeftButton, {}, QPoint(50, 50));
    TInPlaceEditor *editor = surface.Editor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), QRect(40, 40, 200, 60));
    EXPECT_EQ(editor->toPlainText(), "Etiqueta");
    // The rotation marker is hidden while the text is being edited.
    EXPECT_FALSE(box->Frame()->ShowsRotationMarker());
    // The cursor goes to the end so the typed text is appended.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" nova"));
    manager->EndTextEdit();
    EXPECT_FALSE(editor->isVisible());
    // Ending the edit stores the text back as RTF.
    const QByteArray stored = dynamic_cast<TObj_Text *>(box->Data())->RichText();
    EXPECT_TRUE(stored.startsWith("{\\rtf1"));
    EXPECT_EQ(plat::rtfPlainText(stored), QStringLiteral("Etiqueta nova"));
}

TEST_F(DesignSurfaceTest, SelectedObjectsShowTheirHandles) {
    TDragObj *a = rect(50, 50, 100, 40);
    manager->Select(a);
    const QImage image = surface.grab().toImage();
    // Handle 0 spans (44, 44)–(49, 49): black border, white inside; the object's inside stays white.
    EXPECT_EQ(image.pixelColor(44, 44), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(49, 49), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(46, 46), QColor(Qt::white));
    // Handle 3 is the bottom-right corner, and (2, 2) from its centre lands on its black border.
    const QPoint h3 = handle(a, 3);
    EXPECT_EQ(image.pixelColor(h3 + QPoint(2, 2)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 70), QColor(Qt::white));
    manager->DeselectAll();
    // Deselecting repaints the spot without the handle.
    EXPECT_EQ(surface.grab().toImage().pixelColor(44, 44), QColor(Qt::white));
}

// What the screen shows after moving objects equals the surface drawn afresh: the old place of
// the object, its shadow, its handles and its rotation handle were all repainted.
TEST_F(DesignSurfaceTest, MovingObjectsLeavesNoOldPaintBehind) {
    struct Case {
        const char *name;
        uint8_t kind;
        QRect bounds;
    };
    // The shadow and the 4-pixel pen paint outside the bounds, which is where leftover paint would
    // show.
    const Case cases[] = {
        {"shadowed artistic text", okArtText, QRect(60, 60, 160, 40)},
        {"shadowed simple text", okSimpleText, QRect(60, 60, 160, 40)},
        {"rectangle with a thick pen", okRectangle, QRect(60, 60, 120, 80)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager->Clear();
        TDragObj *object = manager->CreateObject(c.kind, c.bounds, QString(), false);
        // Only text kinds get a caption; for the rectangle the cast yields null.
        if (auto *text = dynamic_cast<TObj_Text *>(object->Data()))
            text->SetText(QStringLiteral("Etiqueta"));
        object->SetShadow(1);
        object->Pen().Width = 4;
        object->Data()->ResetCache();
        manager->SelectOnly(object);
        // The object is painted on screen before the drag, so its old place holds real paint.
        surface.repaint();
        const QPoint grip = c.bounds.center();
        drag(grip, grip + QPoint(130, 90));
        ASSERT_NE(object->BoundsRect(), c.bounds);
        QApplication::processEvents();
        // grabWindow reads what the window has shown, while grab() renders afresh. Both are
        // converted to RGB32 so pixel values compare directly, and any difference is paint left
        // over.
        const QImage shown = surface.screen()->grabWindow(surface.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        int stale = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                stale += shown.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(stale, 0);
    }
}
