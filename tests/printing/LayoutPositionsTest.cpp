// Label rectangles of a sheet, the label under a point, and the sheet and label drawings.
#include "designer/printing/TLayoutManager.h"
#include "tests/printing/LayoutTestFixture.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace layout_test;

namespace {

// One label as ForEachPosition reports it. position is (column, row), and rect is its pixels on
// the drawing surface.
struct Label {
    QPoint position;
    QRect rect;
};

// Collects every label in the order the callback is reached. It never sets the abort flag, so only
// the layout ends the walk. widthPx/heightPx give the surface and widthMm/heightMm the sheet it
// stands for: 2550 x 3300 px for 215.9 x 279.4 mm is 300 dpi.
QList<Label> enumerate(TLayoutManager &layout, int widthPx, int heightPx, double widthMm, double heightMm,
                       bool ignoreMargins = false, const QList<quint32> &selection = {}) {
    QList<Label> labels;
    layout.ForEachPosition(widthPx, heightPx, widthMm, heightMm, ignoreMargins, selection,
                           [&](QPoint p, const QRect &r, bool &) { labels.append({p, r}); });
    return labels;
}

// Avery 5160 geometry on a Letter sheet (215.9 x 279.4 mm), without catalogue.
void letter3x10(TLayoutManager &layout) {
    // The fields are set directly in millimetres, with no catalogue or model selected.
    layout.PageWidth = 215.9;
    layout.PageHeight = 279.4;
    layout.MarginLeft = 3.96875;
    layout.MarginTop = 12.7;
    layout.LabelWidth = 66.675;
    layout.LabelHeight = 25.4;
    layout.ColumnGap = 3.96875;
    // With no row gap the rows abut: 12.7 + 10 x 25.4 = 266.7 mm fits, and an eleventh row would
    // end at 292.1 mm, past 279.4.
    layout.RowGap = 0;
    // Three columns use 3.96875 + 3 x 66.675 + 2 x 3.96875 = 211.93125 mm of the 215.9 mm width.
    layout.Columns = 3;
}

TEST(LayoutPositions, Letter3x10At300DpiGivesThirtyLabelsOnExactPixelEdges) {
    TLayoutManager layout;
    letter3x10(layout);
    const QList<Label> labels = enumerate(layout, 2550, 3300, 215.9, 279.4);
    ASSERT_EQ(labels.size(), 30);
    // 3.96875 mm = 46.875 px, 12.7 mm = 150 px, 25.4 mm = 300 px at 300 dpi.
    const int lefts[] = {46, 881, 1715}, rights[] = {834, 1668, 2503};
    for (int i = 0; i < 30; ++i) {
        const int r = i / 3, c = i % 3;
        SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
        EXPECT_EQ(labels[i].position, QPoint(c, r));  // rows top to bottom, columns left to right
        EXPECT_EQ(labels[i].rect.left(), lefts[c]);
        // x() + width() is the exclusive edge, since QRect::right() is one pixel less.
        EXPECT_EQ(labels[i].rect.x() + labels[i].rect.width(), rights[c]);
        EXPECT_EQ(labels[i].rect.top(), 150 + 300 * r);
        EXPECT_EQ(labels[i].rect.y() + labels[i].rect.height(), 450 + 300 * r);
    }
    // Without margins the grid starts in the sheet's corner (66.675 mm = 787.5 px), and an eleventh
    // row ends exactly on the sheet's bottom edge.
    const QList<Label> bare = enumerate(layout, 2550, 3300, 215.9, 279.4, true);
    ASSERT_EQ(bare.size(), 33);
    // 787.5 px is rounded down to 787 here as well.
    EXPECT_EQ(bare[0].rect, QRect(0, 0, 787, 300));
    EXPECT_EQ(bare.last().rect.y() + bare.last().rect.height(), 3300);
}

TEST(LayoutPositions, SelectionForceItemsAbortAndFailingCallbacksLimitTheLabels) {
    TLayoutManager layout;
    letter3x10(layout);
    // (1, 12) lies beyond the tenth row, so it matches no label and is dropped silently.
    const QList<quint32> selection = {TLayoutManager::PackPosition({2, 0}), TLayoutManager::PackPosition({0, 9}),
                                      TLayoutManager::PackPosition({1, 4}), TLayoutManager::PackPosition({1, 12})};
    QList<QPoint> used;
    for (const Label &l : enumerate(layout, 2550, 3300, 215.9, 279.4, false, selection)) used << l.position;
    EXPECT_EQ(used, QList<QPoint>({{2, 0}, {1, 4}, {0, 9}}));  // in sheet order, not selection order
    // The row sits in the high 16 bits and the column in the low 16.
    EXPECT_EQ(TLayoutManager::PackPosition({1, 4}), 0x00040001u);

    // ForceItems caps the count: 4 of the 30 without a selection. It never adds labels, so the
    // three selected positions stay three.
    layout.ForceItems = 4;
    EXPECT_EQ(enumerate(layout, 2550, 3300, 215.9, 279.4).size(), 4);
    EXPECT_EQ(enumerate(layout, 2550, 3300, 215.9, 279.4, false, selection).size(), 3);
    // Reset so that the walks below cover the whole sheet.
    layout.ForceItems = 0;

    int calls = 0;
    layout.ForEachPosition(2550, 3300, 215.9, 279.4, false, {}, [&](QPoint, const QRect &, bool &abort) {
        // Setting abort on the second call stops the walk right after it, so no third label is
        // reported.
        abort = ++calls == 2;
    });
    EXPECT_EQ(calls, 2);
    calls = 0;
    // An exception from the callback does not leave ForEachPosition. It ends the walk after the
    // first label.
    EXPECT_NO_THROW(layout.ForEachPosition(2550, 3300, 215.9, 279.4, false, {}, [&](QPoint, const QRect &, bool &) {
        ++calls;
        throw std::runtime_error("printer gone");
    }));
    EXPECT_EQ(calls, 1);
}

TEST(LayoutPositions, LastRowEndingExactlyOnTheSheetEdgeIsKept) {
    struct Case {
        // top, height, gap and sheet are millimetres; rows is the expected count.
        double top, height, gap, sheet;
        int rows;
    } cases[] = {
        {0, 37, 0, 296, 8},        // 8 x 37 = 296
        {0, 37, 0, 295.99, 7},     // a hair short
        {0, 37.1, 0, 259.7, 7},    // 7 x 37.1 is 259.70000000000005 in doubles
        {13, 33.9, 0, 284.2, 8},   // margin plus 8 rows
        {5, 20, 2.5, 182.5, 8},    // the gap after the last row does not count
        {0, 0, 0, 100, 1},         // degenerate: no endless row of empty labels
    };
    // A row is kept when its bottom is at most PageHeight, with double rounding tolerated. For
    // example, 13 + 8 x 33.9 = 284.2 keeps all eight rows.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " mm rows on " << c.sheet << " mm");
        TLayoutManager layout;
        layout.PageWidth = 210;
        layout.PageHeight = c.sheet;
        layout.MarginTop = c.top;
        layout.LabelWidth = 50;
        layout.LabelHeight = c.height;
        layout.RowGap = c.gap;
        layout.Columns = 1;
        // The surface and sheet arguments stay 300 mm high, so only PageHeight changes the row
        // count.
        EXPECT_EQ(enumerate(layout, 210, 300, 210, 300).size(), c.rows);
    }
}

TEST(LayoutPositions, LandscapeSheetsLimitRowsByTheWidthAndPreviewsSwapTheSides) {
    TLayoutManager layout;
    letter3x10(layout);
    // The turned sheet is 279.4 wide and 215.9 high. Rows are limited by the old width: 3 columns
    // x 8 rows = 24.
    layout.Landscape = 1;
    // 12.7 + 8 x 25.4 = 215.9: eight rows fit the turned sheet's height.
    const QList<Label> labels = enumerate(layout, 3300, 2550, 279.4, 215.9);
    ASSERT_EQ(labels.size(), 24);
    EXPECT_EQ(labels.last().position, QPoint(2, 7));
    // The eighth row ends on the last pixel row's edge, 2550, and is still kept.
    EXPECT_EQ(labels.last().rect.y() + labels.last().rect.height(), 2550);

    QPoint position;
    QRect rect;
    // Index 4 is row 1, column 1, at three labels a row. The hit test must give back the same
    // rectangle ForEachPosition drew.
    ASSERT_TRUE(layout.PositionAt(labels[4].rect.center().x(), labels[4].rect.center().y(), 3300, 2550, position, rect));
    EXPECT_EQ(position, QPoint(1, 1));
    EXPECT_EQ(rect, labels[4].rect);
}

TEST(LayoutPositions, PositionAtFindsTheLabelUnderThePoint) {
    TLayoutManager layout;
    letter3x10(layout);
    // 255 x 330 px is the same sheet at 30 dpi, where 12.7 mm is 15 px.
    const QList<Label> labels = enumerate(layout, 255, 330, 215.9, 279.4);
    // Index 13, because each row holds three labels.
    const QRect target = labels[3 * 4 + 1].rect;  // column 1, row 4
    QPoint position;
    QRect rect;
    ASSERT_TRUE(layout.PositionAt(target.center().x(), target.center().y(), 255, 330, position, rect));
    EXPECT_EQ(position, QPoint(1, 4));
    EXPECT_EQ(rect, target);
    // The top-left pixel is inside the label.
    EXPECT_TRUE(layout.PositionAt(target.left(), target.top(), 255, 330, position, rect));
    EXPECT_EQ(position, QPoint(1, 4));
    // The right edge is the first pixel outside: the gap between the columns.
    EXPECT_FALSE(layout.PositionAt(target.x() + target.width(), target.center().y(), 255, 330, position, rect));
    // (1, 1) lies in the 15 px top margin, so no label matches and the call returns false.
    EXPECT_FALSE(layout.PositionAt(1, 1, 255, 330, position, rect));  // in the margin
}

// The files must be written before reload(), since the layout code reads them only then. folder is
// built before SetUp, so the writes land in the temporary folder.
class LayoutCdTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override {
        folder.write("Layout.ini", kLayoutIni);
        folder.write("cd.inf", header("30", "99", "CD") +
                                   record("Adesivo p. CD - 116mm(cd) A4", "0", "0", "116", "116", "0", "0", "2x2") +
                                   "\r\n" + record("Adesivo p. CD - label", "2", "3", "117", "117", "0", "0", "1") +
                                   "\r\n" + record("Adesivo p. CD - 114mm", "48", "24,5", "114", "114", "0", "20", "1") +
                                   "\r\n");
        ProgramFolder::reload();
    }
};

TEST_F(LayoutCdTest, CdStocksPlaceTheirLabelsAtFixedPositionsWhateverTheColumns) {
    TLayoutManager layout;
    layout.PageWidth = 210;
    layout.PageHeight = 297;
    layout.SelectCatalog("CD");
    layout.SelectModel("Adesivo p. CD - 116mm(cd) A4");
    // The column count comes from the model's record when it is selected.
    EXPECT_EQ(layout.Columns, 2);
    // These stocks list fixed label positions instead of a grid: three labels, though the 116 mm
    // labels at two columns would follow no such offsets.
    QList<Label> labels = enumerate(layout, 210, 297, 210, 297);  // one pixel a millimetre
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0].position, QPoint(0, 0));
    EXPECT_EQ(labels[0].rect, QRect(6, 6, 116, 116));
    EXPECT_EQ(labels[1].position, QPoint(1, 0));
    // The second label sits at (94, 82), not beside the first on the same row, so the stock's own
    // positions win over margins and gaps.
    EXPECT_EQ(labels[1].rect, QRect(94, 82, 116, 116));
    EXPECT_EQ(labels[2].rect, QRect(6, 158, 116, 116));
    // A selection compares the index only: (1, 5) picks the second label.
    labels = enumerate(layout, 210, 297, 210, 297, false, {TLayoutManager::PackPosition({1, 5})});
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].position, QPoint(1, 0));

    layout.SelectModel("Adesivo p. CD - label");
    // Sizes scale with the surface: 117 mm becomes 234 px.
    labels = enumerate(layout, 420, 594, 210, 297);  // two pixels a millimetre; margins move the origin
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].rect, QRect(26, 34, 234, 234));
    EXPECT_EQ(labels[1].rect, QRect(162, 328, 234, 234));

    layout.SelectModel("Adesivo p. CD - 114mm");  // a plain grid again
    EXPECT_TRUE(layout.Positions.isEmpty());
    // As a plain grid of one column, two 114 mm rows fit on the 297 mm sheet, and a third would
    // not.
    EXPECT_EQ(enumerate(layout, 210, 297, 210, 297).size(), 2);
}

// ---- drawings ----

const QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0), kSilver = qRgb(192, 192, 192);

// The image reaches 10 px past the rectangle, so pixels just outside it can be checked. The black
// pen and white brush make outline pixels read black and the fill white.
QImage drawLabel(TLayoutManager &layout, const QRect &r, bool outlineOnly = false) {
    QImage image(r.right() + 10, r.bottom() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::white);
    layout.DrawLabelShape(canvas, r, outlineOnly);
    return image;
}

class LayoutDrawingTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override {
        // An extra record-layout section is appended for the desk-tag catalogue, whose records in
        // tag.inf are built field by field to its widths.
        folder.write("Layout.ini", QByteArray(kLayoutIni) +
                                       "[Cartoes]\r\nFileCode=1\r\nNome=10\r\nMargEsq=2\r\nMargSup=2\r\nTamHoriz=4\r\n"
                                       "TamVert=4\r\nEspEntrCol=2\r\nEspEntrLin=2\r\nNumCol=2\r\nPaisa=1\r\nMatri=1\r\n"
                                       "FuroX=4\r\nFuroY=4\r\nDobra1=4\r\nDobra2=4\r\n");
        // Each of the simple families gets the same 100 x 50 mm model, so the tests compare only
        // the shape.
        const QByteArray model = record("M", "0", "0", "100", "50", "0", "0", "1") + "\r\n";
        folder.write("ret.inf", header("1", "3", "Retangular") + model);
        folder.write("arr.inf", header("2", "0", "Arredondada") + model);
        folder.write("red.inf", header("3", "70", "Redonda") + model);
        folder.write("fig.inf", header("4", "99", "Figura") + model);
        // "Dobra" is a usable tag. "Ruim" carries "zz" in a numeric field to drive the failing
        // detail.
        folder.write("tag.inf", header("6", "1", "Cartao") +
                                    fields({{"Dobra", 10}, {"0", 2}, {"0", 2}, {"50", 4}, {"100", 4}, {"0", 2},
                                            {"0", 2}, {"1", 2}, {"0", 1}, {"0", 1}, {"25", 4}, {"10", 4},
                                            {"60", 4}, {"0", 4}}) +
                                    "\r\n" +
                                    fields({{"Ruim", 10}, {"0", 2}, {"0", 2}, {"50", 4}, {"100", 4}, {"0", 2},
                                            {"0", 2}, {"1", 2}, {"0", 1}, {"0", 1}, {"zz", 4}, {"10", 4},
                                            {"0", 4}, {"0", 4}}) +
                                    "\r\n");
        ProgramFolder::reload();
    }
};

TEST_F(LayoutDrawingTest, LabelOutlinesFollowTheStockShape) {
    const QRect r(10, 10, 200, 100);  // 2 pixels a millimetre for a 100 x 50 label
    struct Case {
        const char *family;
        bool corner, middleOfLeftEdge;
    } cases[] = {{"Retangular", true, true}, {"Arredondada", false, true}, {"Redonda", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        TLayoutManager layout;
        layout.SelectCatalog(c.family);
        // LoadRecord loads a model without naming one.
        layout.LoadRecord();
        const QImage image = drawLabel(layout, r);
        // The corner pixel is black only for the rectangular stock. The rounded and round outlines
        // leave it white.
        EXPECT_EQ(image.pixel(10, 10) == kBlack, c.corner);
        EXPECT_EQ(image.pixel(10, 59) == kBlack, c.middleOfLeftEdge);
        // 209 is r.right().
        EXPECT_EQ(image.pixel(209, 59), kBlack);  // right edge: the last pixel inside
        EXPECT_EQ(image.pixel(210, 59), kWhite);
        EXPECT_EQ(image.pixel(110, 60), kWhite);  // inside, filled with the brush
    }
    TLayoutManager document;  // no catalogue stock: a plain rectangle
    // A layout that never selected a catalogue draws the plain rectangle.
    EXPECT_EQ(drawLabel(document, r).pixel(10, 10), kBlack);
}

TEST_F(LayoutDrawingTest, PictureStockDrawsItsPictureOrARectangleWithoutOne) {
    TLayoutManager layout;
    layout.SelectCatalog("Figura");
    layout.LoadRecord();
    const QRect r(0, 0, 40, 40);
    EXPECT_TRUE(layout.Picture().isNull());  // images/pc4.wmf does not exist
    EXPECT_EQ(drawLabel(layout, r).pixel(0, 0), kBlack);

    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QDir().mkpath(folder.path("images"));
    // The file is saved in upper case under the program folder's "images" while PictureFile names
    // it in lower case.
    ASSERT_TRUE(red.save(folder.path("images/CD.BMP"), "BMP"));
    layout.PictureFile = "cd.bmp";  // matched without regard to case
    ASSERT_FALSE(layout.Picture().isNull());
    const QImage image = drawLabel(layout, r);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(39, 20), kWhite);  // stretched into the rectangle less one pixel
    EXPECT_EQ(drawLabel(layout, r, true).pixel(20, 20), kWhite);  // the outline pass leaves it out
}

TEST_F(LayoutDrawingTest, DeskTagsShowTheirHoleAndFoldLineAndNeverThrow) {
    TLayoutManager layout;
    layout.SelectCatalog("Cartao");
    layout.SelectModel("Dobra");
    const QRect r(0, 0, 100, 200);  // 2 pixels a millimetre for 50 x 100
    const QImage image = drawLabel(layout, r);
    // Taller than wide: the fold line at 60 mm runs across, dotted.
    int dark = 0;
    // Row 120 is 60 mm at 2 px per mm. Columns 1 to 98 keep clear of the outline, and a dotted
    // line darkens some of them but not all.
    for (int x = 1; x < 99; ++x) dark += image.pixel(x, 120) == kBlack;
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, 98);
    // The hole: an ellipse of 1.3 mm half-axes centred at (25, 10) mm.
    EXPECT_EQ(image.pixel(50 - 3, 20), kBlack);
    EXPECT_EQ(image.pixel(50, 20), kWhite);
    // The outline pass draws neither.
    const QImage shadow = drawLabel(layout, r, true);
    EXPECT_EQ(shadow.pixel(50 - 3, 20), kWhite);
    EXPECT_EQ(shadow.pixel(50, 120), kWhite);

    // The outline must already be drawn when the bad field is reached, and the error must stay
    // inside DrawLabelShape.
    layout.SelectModel("Ruim");  // hole field is not a number
    QImage bad;
    EXPECT_NO_THROW(bad = drawLabel(layout, r));
    EXPECT_EQ(bad.pixel(0, 0), kBlack);  // the rectangle came before the failing detail
}

TEST(LayoutPreview, FitSheetPreviewKeepsTheSheetProportionsAndDrawsEveryLabel) {
    TLayoutManager layout;
    letter3x10(layout);
    QImage image;
    // 200 less twice the border of 6 leaves 188 x 188. The sheet is fitted by its height and
    // centred: (200 - 145) / 2 = 27.5, rounded to 27.
    const QRect placed = layout.FitSheetPreview(image, QRect(0, 0, 200, 200), 6);
    // 188 x 188 inside the border; a Letter sheet is 188 high and 188 x 215.9 / 279.4 = 145.27 wide.
    EXPECT_EQ(placed, QRect(27, 6, 145, 188));
    ASSERT_EQ(image.size(), QSize(145, 188));
    QPoint position;
    QRect rect;
    // The returned image serves as the hit-test surface: (72, 100) falls in column 1.
    ASSERT_TRUE(layout.PositionAt(72, 100, 145, 188, position, rect));
    EXPECT_EQ(position.x(), 1);
    // Label outlines in the preview are silver and their insides white.
    EXPECT_EQ(image.pixel(rect.left(), rect.center().y()), kSilver);
    EXPECT_EQ(image.pixel(rect.center()), kWhite);
    EXPECT_EQ(image.pixel(1, 1), kWhite);  // the margin

    layout.Landscape = 1;
    // Turned, the same fit swaps the sides: 188 wide and 145 high, centred vertically at 27.
    EXPECT_EQ(layout.FitSheetPreview(image, QRect(0, 0, 200, 200), 6), QRect(6, 27, 188, 145));
}

}  // namespace
