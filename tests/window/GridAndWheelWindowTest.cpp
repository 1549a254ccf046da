// The designer window with the grid preferences, the wheel and the tools' letters, as a user
// meets them: "Preferências" turns the grid on, drags snap to it and the page shows it; Ctrl+wheel
// zooms through the zoom list about the pointer; the tools' hints name their letters.
#include "designer/model/CanvasGeometry.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

using namespace testing_support;

namespace {

// The helpers find the window's widgets by object name. documentFile is one fixed path, used both
// to create the document and to read it back after saving.
class GridAndWheelWindowTest : public DesignerTest {
protected:
    void newDocument() { newNamedDocument(documentFile()); }
    QString documentFile() const { return tempFile(QStringLiteral("grid.etq")); }
    QWidget *page() const { return desktop()->findChild<QWidget *>(QStringLiteral("Panel3")); }
    // Wheel events go to the scroll area's viewport, so pointer positions are in viewport
    // coordinates.
    QWidget *viewport() const {
        return desktop()->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"))->viewport();
    }
    QComboBox *zoomList() const { return desktop()->findChild<QComboBox *>(QStringLiteral("ComboBox1")); }
    // This builds one Ctrl wheel event with the given vertical angle delta, where 120 is one
    // notch, and sends it synchronously. The event carries both the viewport position and its
    // global position.
    void ctrlWheel(QPoint pointer, int angle) {
        QWheelEvent event(pointer, viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }
    // Press, one move with the left button held, then release, so the designer sees the whole drag
    // as a single jump.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(page(), Qt::LeftButton, {}, from);
        QMouseEvent event(QEvent::MouseMove, to, page()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(page(), &event);
        QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    }
    // The document is saved through the window's action, then read back from disk into a separate
    // manager, so the checks see what was written rather than the window's state.
    std::unique_ptr<veltora::TObjectManager> saved() {
        trigger(QStringLiteral("Save"));
        auto document = std::make_unique<veltora::TObjectManager>();
        document->LoadFromFile(documentFile(), false, false, false);
        return document;
    }
    // This converts hundredths of a millimetre to pixels at zoom 1.0. The horizontal density is
    // used for both axes, so 1000 gives the pixel width of 10 mm.
    static int pixels(int32_t hundredths) {
        return veltora::geometry::mmToPixels(hundredths, 1.0, veltora::TScreenMetrics::PixelsPerMmX());
    }
};

}  // namespace

TEST_F(GridAndWheelWindowTest, GridTurnedOnInThePreferencesShowsAndSnapsDrags) {
    newDocument();
    // Between two grid lines, clear of every object: what the grid would colour.
    const QPoint onLine(pixels(1000), pixels(2250));
    EXPECT_EQ(page()->grab().toImage().pixelColor(onLine), QColor(Qt::white)) << "no grid by default";

    // The handler is registered before the action because the preferences dialog is modal. It
    // turns on both showing the grid and snapping to it.
    onNextModal([](QDialog *dialog) {
        child<QCheckBox>(dialog, QStringLiteral("chkMostrarGrade"))->setChecked(true);
        child<QCheckBox>(dialog, QStringLiteral("chkAjustarGrade"))->setChecked(true);
        pressOk(dialog);
    });
    trigger(QStringLiteral("Preferncias1"));
    // This confirms that the handler actually ran, which means the dialog opened.
    ASSERT_TRUE(modalActionsDone());
    EXPECT_NE(page()->grab().toImage().pixelColor(onLine), QColor(Qt::white)) << "the grid shows";

    // The first drag draws a rectangle from (203,301) to (283,341). The second starts inside it at
    // (223,311) and moves it by (27,29), a move that snapping must round.
    trigger(QStringLiteral("btnRect"));
    drag(QPoint(203, 301), QPoint(283, 341));
    drag(QPoint(223, 311), QPoint(250, 340));
    const auto document = saved();
    ASSERT_EQ(document->Objects().size(), 1u);
    const veltora::TDragObj &moved = *document->Objects().front();
    // Positions read back are in hundredths of a millimetre, so a snapped object sits on a
    // multiple of 500.
    EXPECT_EQ(moved.MmLeft() % 500, 0) << moved.MmLeft();
    EXPECT_EQ(moved.MmTop() % 500, 0) << moved.MmTop();
}

TEST_F(GridAndWheelWindowTest, CtrlWheelZoomsThroughTheListAboutThePointer) {
    newDocument();
    const QPoint inPage(150, 120);
    // The page point is mapped into the viewport so the same pointer can be tracked across the
    // zoom.
    const QPoint pointer = page()->mapTo(viewport(), inPage);
    ctrlWheel(pointer, 120);
    EXPECT_EQ(zoomList()->currentText(), QStringLiteral("150%"));
    // After zooming to 150% the viewport point maps back to 1.5 times the old page coordinates.
    // This means the page is scaled about the pointer, within two pixels of rounding.
    const QPoint after = page()->mapFrom(viewport(), pointer);
    EXPECT_NEAR(after.x(), inPage.x() * 1.5, 2);
    EXPECT_NEAR(after.y(), inPage.y() * 1.5, 2);

    // A touchpad's half notches make one step; down goes back through the list.
    ctrlWheel(pointer, 60);
    EXPECT_EQ(zoomList()->currentText(), QStringLiteral("150%"));
    ctrlWheel(pointer, 60);
    EXPECT_EQ(zoomList()->currentText(), QStringLiteral("200%"));
    // Minus 240 is two notches down, from 200% through 150% to 100%. The Zoom100 action must
    // follow the list.
    ctrlWheel(pointer, -240);
    EXPECT_EQ(zoomList()->currentText(), QStringLiteral("100%"));
    EXPECT_TRUE(action(QStringLiteral("Zoom100"))->isChecked());
}

TEST_F(GridAndWheelWindowTest, ToolHintsNameTheirLetters) {
    EXPECT_EQ(action(QStringLiteral("btnLine"))->toolTip(), QStringLiteral("Linha (L)"));
    EXPECT_EQ(action(QStringLiteral("btnPointer"))->toolTip(), QStringLiteral("Apontador (V)"));
    EXPECT_EQ(action(QStringLiteral("btnBarcode"))->toolTip(), QStringLiteral("Código de Barras (B)"));
    newDocument();
    // Letter keys reach the page only once a document is open and the page has focus.
    page()->setFocus();
    QTest::keyClick(page(), Qt::Key_Q);
    EXPECT_TRUE(action(QStringLiteral("btnRect"))->isChecked());
    QTest::keyClick(page(), Qt::Key_V);
    EXPECT_TRUE(action(QStringLiteral("btnPointer"))->isChecked());
}
