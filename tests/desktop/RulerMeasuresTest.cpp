// Ruler ticks per zoom band, the numbers they show, the indent markers, the measures of the position
// panel and the area a fit zoom fills.
#include "designer/desktop/TMeasures.h"
#include "designer/desktop/TPositionPanel.h"
#include "designer/desktop/TRuler.h"
#include "designer/desktop/TRulerBar.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;
using Tick = TRuler::Tick;

namespace veltora {
void PrintTo(const TRuler::Tick &t, std::ostream *os) {
    *os << "(" << int(t.kind) << "," << t.value << "," << t.position << ")";
}
}  // namespace veltora

TEST(RulerTest, TicksPerZoomBand) {
    struct Case {
        const char *name;
        double zoom;
        int extent;
        bool horizontal;
        std::vector<Tick> expected;
    };
    // 4 pixels per millimetre; the page's origin 28 pixels (at 100 %) into the ruler.
    const Case cases[] = {
        {"100 %: a line every 2 mm", 1.0, 60, true, {{1, 0, 27}, {3, 0, 36}, {3, 0, 44}, {3, 0, 52}, {3, 0, 60}}},
        {"100 % vertical: not shifted", 1.0, 40, false, {{1, 0, 28}, {3, 0, 36}, {3, 0, 44}}},
        {"400 %: a digit every millimetre", 4.0, 150, true, {{1, 0, 111}, {2, 1, 127}, {2, 2, 143}, {2, 3, 159}}},
        {"200 %: a digit every 2 mm", 2.0, 80, true, {{1, 0, 55}, {2, 2, 71}, {2, 4, 87}}},
        {"50 %: only even centimetres", 0.5, 54, true, {{1, 0, 13}, {1, 2, 53}}},
        {"25 %", 0.25, 27, false, {{1, 0, 7}, {1, 2, 27}}},
        {"no resolution", 1.0, 100, true, {}},
        {"no zoom", 0.0, 100, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double pxPerMm = std::string(c.name) == "no resolution" ? 0.0 : 4.0;
        EXPECT_EQ(TRuler::Ticks(c.zoom, pxPerMm, c.extent, c.horizontal), c.expected);
    }
}

TEST(RulerTest, CentimetresAreMajorAndNumbered) {
    struct Case {
        double zoom;
        int everyMm;
    };
    for (const Case c : {Case{0.25, 20}, Case{0.5, 20}, Case{0.75, 10}, Case{1.0, 10}, Case{1.5, 10}, Case{3.0, 10},
                         Case{4.0, 10}}) {
        SCOPED_TRACE(c.zoom);
        // An uneven resolution, as a real screen has.
        const double pxPerMm = 96 / 25.4;
        const auto ticks = TRuler::Ticks(c.zoom, pxPerMm, 2000, true);
        std::vector<int> numbers;
        for (const Tick &t : ticks)
            if (t.kind == TRuler::Major)
                numbers.push_back(t.value);
        ASSERT_GE(numbers.size(), 3u);
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], int(i) * c.everyMm / 10);
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GT(ticks[i].position, ticks[i - 1].position);
        // The list runs to the end of the paint box: its last tick lies within one major step of it.
        EXPECT_GT(ticks.back().position, 2000 - 20 * pxPerMm * c.zoom - 2);
    }
}

TEST(RulerTest, MinorDigitsNameTheirMillimetreAtEveryZoom) {
    struct Case {
        double zoom;
        std::vector<int> digits;  // between two centimetre numbers
    };
    const Case cases[] = {
        {1.5, {2, 4, 6, 8}},
        {2.0, {2, 4, 6, 8}},
        {3.0, {2, 4, 6, 8}},
        {4.0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // Screen resolutions whose millimetre is no exact number of pixels.
    for (const double pxPerMm : {96 / 25.4, 120 / 25.4, 3.78}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.zoom << " at " << pxPerMm << " px/mm");
            std::vector<int> digits;
            int centimetres = 0;
            for (const Tick &t : TRuler::Ticks(c.zoom, pxPerMm, 6000, true)) {
                if (t.kind == TRuler::MinorDigit) {
                    digits.push_back(t.value);
                    continue;
                }
                if (centimetres++ > 0) {
                    ASSERT_EQ(digits, c.digits) << "after centimetre " << t.value - 1;
                }
                digits.clear();
            }
            EXPECT_GT(centimetres, 10);
        }
    }
}

TEST(RulerTest, MajorLabelsInTheUsersUnit) {
    const char *half[] = {"0", "0", "1", "1", "2"};
    for (int cm = 0; cm < 5; ++cm)
        EXPECT_EQ(TRuler::MajorLabel(cm, 0.5), half[cm]);
    EXPECT_EQ(TRuler::MajorLabel(7, 1.0), "7");
    EXPECT_EQ(TRuler::MajorLabel(3, 2.54), "7");
}

TEST(RulerTest, FirstDecimalOfFifteenDigits) {
    struct Case {
        double value;
        int digit;
    };
    for (const Case c : {Case{1.3, 3}, Case{2.0, 0}, Case{0.1, 1}, Case{1.2999999999999998, 3}, Case{12.75, 7},
                         Case{0.0, 0}}) {
        EXPECT_EQ(TRuler::FirstDecimal(c.value), c.digit) << c.value;
    }
}

TEST(MeasuresTest, LengthsWithTwoDecimalsAndAComma) {
    struct Case {
        int32_t hundredths;
        double scale;
        const char *text;
    };
    for (const Case c : {Case{2500, 0.5, "1,25"}, Case{2500, 10, "25,00"}, Case{-150, 10, "-1,50"},
                         Case{123456789, 10, "1234567,89"}, Case{1, 10, "0,01"}, Case{2500, 25.4, "63,50"}}) {
        EXPECT_EQ(TMeasures::Length(c.hundredths, c.scale), c.text) << c.hundredths << " x " << c.scale;
    }
    const TMeasures::Texts texts = TMeasures::Of(QRect(1000, 2050, 2500, 500), 10);
    EXPECT_EQ(texts.left, "10,00");
    EXPECT_EQ(texts.top, "20,50");
    EXPECT_EQ(texts.width, "25,00");
    EXPECT_EQ(texts.height, "5,00");
}

TEST(MeasuresTest, FitAreaLeavesMarginsAndSkipsAMinimisedWorkArea) {
    const auto full = TMeasures::FitArea(QRect(0, 0, 800, 600), true);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), QSize(780, 580));
    const auto width = TMeasures::FitArea(QRect(0, 0, 800, 600), false);
    ASSERT_TRUE(width);
    EXPECT_EQ(width->width(), 780);
    EXPECT_GT(width->height(), 1000000);
    EXPECT_TRUE(TMeasures::FitArea(QRect(0, 0, 800, 0), false)) << "only the width counts";

    EXPECT_FALSE(TMeasures::FitArea(QRect(), true));
    EXPECT_FALSE(TMeasures::FitArea(QRect(0, 0, 15, 300), false));
    EXPECT_FALSE(TMeasures::FitArea(QRect(0, 0, 500, 20), true));
}

TEST(RulerTest, IndentMarkersAndIndentsConvertBothWays) {
    struct Case {
        double points;
        int marker;  // left edge with the editor's edge at 40
        int back;    // the indent read back from that marker
    };
    for (const Case c : {Case{0, 36, 0}, Case{36, 84, 36}, Case{12.75, 53, 12}, Case{-3, 32, -3}}) {
        EXPECT_EQ(TRuler::IndentMarkerLeft(c.points, 40), c.marker) << c.points;
        EXPECT_EQ(TRuler::IndentFromMarker(c.marker, 40), c.back) << c.points;
    }
}

TEST(RulerBarTest, IndentMarkersAreDraggedOnlyWhileEditing) {
    TRulerBar ruler(Qt::Horizontal);
    ruler.resize(400, TRulerBar::Thickness);
    ruler.SetPaintBoxLeft(-10);  // scrolled by 10 pixels
    ruler.show();
    QSignalSpy moved(&ruler, &TRulerBar::IndentsMoved);
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&ruler, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, ruler.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&ruler, &move);
        QTest::mouseRelease(&ruler, Qt::LeftButton, {}, to);
    };

    drag(QPoint(54, 5), QPoint(80, 5));
    EXPECT_EQ(moved.count(), 0) << "no markers while nothing is edited";

    ruler.SetIndentMarkers(true, 60, 80);
    EXPECT_EQ(ruler.FirstIndentMarker(), QRect(60, 2, 9, 7));
    drag(QPoint(54, 5), QPoint(74, 5));  // the first-line marker, 20 pixels right
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 80);
    EXPECT_EQ(moved[0][1].toInt(), 80);
    drag(QPoint(74, 15), QPoint(64, 15));  // the left-indent marker, 10 pixels left
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved[1][0].toInt(), 80);
    EXPECT_EQ(moved[1][1].toInt(), 70);
    drag(QPoint(200, 5), QPoint(250, 5));  // on no marker
    EXPECT_EQ(moved.count(), 2);

    ruler.SetIndentMarkers(false, 0, 0);
    EXPECT_FALSE(ruler.EditingText());
    EXPECT_EQ(ruler.FirstIndentLeft(), -1);
}

TEST(RulerBarTest, VerticalRulerHasItsEdgeAndNumbersOnThePagesSide) {
    // The vertical ruler stands left of the page: its edge line is its right column, and its
    // numbers stand whole inside it, clear of the edge line.
    TRulerBar ruler(Qt::Vertical);
    ruler.resize(TRulerBar::Thickness, 400);
    ruler.Rebuild(1.0, 4.0, 400);
    ruler.SetPage(28, 300);
    const QImage image = ruler.grab().toImage();
    const int w = image.width();
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    // The edge line, where the grey tick marks end on it.
    const auto line = [&](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
    for (int y = 10; y < 390; y += 7) {
        EXPECT_TRUE(line(w - 1, y)) << "edge line at row " << y;
        EXPECT_FALSE(line(0, y) || line(1, y)) << "nothing on the far side at row " << y;
    }
    // The number "1" of the first centimetre, 40 pixels below the origin.
    const int tick = 28 + 40;
    int left = w, right = -1;
    for (int y = tick - 6; y < tick + 7; ++y)
        for (int x = 0; x < w - 3; ++x)
            if (dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "the number is drawn";
    EXPECT_GE(left, 3);
    EXPECT_LE(right, w - 5);
    EXPECT_NEAR((left + right) / 2.0, w - 12, 3);
}

TEST(RulerBarTest, NumbersAtEitherEndOfTheRulerShowWhole) {
    // At 200 % with the page's origin scrolled to the panel's edge, centimetre numbers fall on the
    // first and last pixel of each ruler; they move inwards instead of being cut by the edge.
    struct Case {
        Qt::Orientation orientation;
        int length;  // puts a centimetre tick on the last pixel
    };
    for (const Case &c : {Case{Qt::Horizontal, 240}, Case{Qt::Vertical, 161}}) {
        const bool horizontal = c.orientation == Qt::Horizontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        TRulerBar ruler(c.orientation);
        ruler.resize(horizontal ? c.length : TRulerBar::Thickness, horizontal ? TRulerBar::Thickness : c.length);
        ruler.Rebuild(2.0, 4.0, 1000);
        ruler.SetPage(56, 1000);
        ruler.SetPaintBoxLeft(-56);
        const QImage image = ruler.grab().toImage();
        // Along and across the ruler; across leaves out the edge line and the tick marks on it.
        const auto dark = [&](int along, int across) {
            return qGray(horizontal ? image.pixel(along, across) : image.pixel(across, along)) < 100;
        };
        const auto inkAt = [&](int along) {
            for (int across = 0; across < TRulerBar::Thickness - 4; ++across)
                if (dark(along, across))
                    return true;
            return false;
        };
        const auto inkWithin = [&](int from, int to) {
            for (int along = from; along <= to; ++along)
                if (inkAt(along))
                    return true;
            return false;
        };
        EXPECT_FALSE(inkAt(0)) << "the first number is cut by the near edge";
        EXPECT_TRUE(inkWithin(1, 10)) << "the first number is drawn";
        EXPECT_FALSE(inkAt(c.length - 1)) << "the last number is cut by the far edge";
        EXPECT_TRUE(inkWithin(c.length - 14, c.length - 2)) << "the last number is drawn";
    }
}

TEST(PositionPanelTest, ShowsTheBoundsInTheUsersUnit) {
    TPositionPanel panel;
    panel.SetUnit(0.5, "Polegada");
    panel.ShowMeasures(QRect(1000, 250, 2500, 75));
    EXPECT_EQ(panel.Text(0), "0,50");
    EXPECT_EQ(panel.Text(1), "0,13");
    EXPECT_EQ(panel.Text(2), "1,25");
    EXPECT_EQ(panel.Text(3), "0,04");
    EXPECT_EQ(testing_support::child<QLabel>(&panel, "lblUnit")->text(), "Polegada");
}
