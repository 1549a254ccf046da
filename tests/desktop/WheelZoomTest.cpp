// The wheel on the work area: it scrolls, with Shift across, with Ctrl it zooms through the zoom
// list's steps, a notch at a time however a touchpad splits the turn.
#include "designer/desktop/TScrollBoxEx.h"
#include "designer/desktop/TWheelZoom.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

const std::vector<int> Percents{25, 50, 75, 100, 150, 200, 300, 400};

class WheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(300, 200);
        auto *page = new QWidget(box.Content());
        page->setGeometry(0, 0, 2000, 2000);
        box.show();
        box.UpdateContentSize();
        box.OnZoomWheel = [this](int notches, QPoint pointer) { zooms.emplace_back(notches, pointer); };
    }
    void wheel(QPoint angle, QPoint pixels = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at(40, 30);
        QWheelEvent event(at, box.viewport()->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &event);
    }
    int h() const { return box.horizontalScrollBar()->value(); }
    int v() const { return box.verticalScrollBar()->value(); }

    TScrollBoxEx box;
    std::vector<std::pair<int, QPoint>> zooms;
};

}  // namespace

TEST(WheelZoom, StepsThroughTheZoomList) {
    struct Case {
        double current;
        int notches;
        int expected;
    };
    const Case cases[] = {
        {100, 1, 150}, {100, -1, 75}, {100, 2, 200}, {75, -3, 25},  // through the list
        {400, 1, 400}, {25, -1, 25},  {300, 5, 400},                // the ends hold
        {83.3, 1, 100}, {83.3, -1, 75}, {470, -1, 400},             // from a fitted zoom
    };
    for (const Case &c : cases)
        EXPECT_EQ(TWheelZoom::Step(Percents, c.current, c.notches), c.expected) << c.current << " " << c.notches;
}

TEST(WheelZoom, ThePointUnderThePointerStaysUnderIt) {
    // 150 pixels into the page at 100 % are 300 at 200 %; the page at 20 in the content and the
    // pointer at 100 in view: the view scrolls to 20 + 300 - 100.
    EXPECT_EQ(TWheelZoom::ScrollFor(QPointF(150, 60), 1.0, 2.0, QPoint(20, 10), QPoint(100, 50)), QPoint(220, 80));
    EXPECT_EQ(TWheelZoom::ScrollFor(QPointF(150, 60), 1.0, 0.5, QPoint(20, 10), QPoint(100, 50)), QPoint(-5, -10));
}

TEST_F(WheelTest, WheelScrollsDownAndShiftWheelAcross) {
    const int step = QApplication::wheelScrollLines() * box.verticalScrollBar()->singleStep();
    wheel(QPoint(0, -120));
    EXPECT_EQ(v(), step);
    EXPECT_EQ(h(), 0);
    wheel(QPoint(0, -120), {}, Qt::ShiftModifier);
    EXPECT_EQ(h(), step);
    EXPECT_EQ(v(), step);
    wheel(QPoint(0, 120), {}, Qt::ShiftModifier);
    EXPECT_EQ(h(), 0);
    EXPECT_TRUE(zooms.empty());
}

TEST_F(WheelTest, TouchpadsScrollByTheirPixelsAndSmallTurnsAddUp) {
    wheel(QPoint(0, -24), QPoint(7, -13));
    EXPECT_EQ(v(), 13);
    EXPECT_EQ(h(), 0) << "leftwards motion at the left end";
    wheel(QPoint(-24, 0), QPoint(-9, 0));
    EXPECT_EQ(h(), 9);
    // A fine wheel without pixels: eighth notches add up to the lines of a whole notch.
    const int step = QApplication::wheelScrollLines() * box.verticalScrollBar()->singleStep();
    for (int i = 0; i < 8; ++i)
        wheel(QPoint(0, -15));
    EXPECT_EQ(v(), 13 + step);
}

TEST_F(WheelTest, CtrlWheelZoomsByWholeNotches) {
    wheel(QPoint(0, 120), {}, Qt::ControlModifier);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0], (std::pair{1, QPoint(40, 30)}));
    // A touchpad's turn in small parts: one notch once they add up to it.
    wheel(QPoint(0, -50), QPoint(0, -20), Qt::ControlModifier);
    wheel(QPoint(0, -50), QPoint(0, -20), Qt::ControlModifier);
    EXPECT_EQ(zooms.size(), 1u);
    wheel(QPoint(0, -40), QPoint(0, -16), Qt::ControlModifier);
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_EQ(zooms[1].first, -1);
    EXPECT_EQ(v(), 0) << "zooming does not scroll";
}
