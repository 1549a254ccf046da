/*
 * Checks how each kind of object renders by drawing it alone into a white image and then
 * inspecting pixels. Most checks use the bounding box of non-white ink, counts of pixels that pass
 * a colour test, or runs of dark rows and columns. RenderTest adds a fresh object to the fixture's
 * manager for each check and draws it through DrawContent into a chosen pixel rectangle at a
 * chosen scale. RenderFilingTest also points the program folder at a temporary directory holding
 * its own colour table, and restores the earlier folder afterwards. The colour-table parsing and
 * bundled-table tests need no fixture.
 */
#include "ModelFixture.h"

#include "designer/model/TColorTable.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/rtf/Rtf.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextListFormat>
#include <cmath>

using namespace veltora;

namespace {

// The shadow test expects this exact grey, 0xC0 in every channel, for the shadow.
const QColor Grey(0xC0, 0xC0, 0xC0);

// Each channel may differ by up to the tolerance, 8 by default, so smoothing or format conversion
// does not fail a check. For example, (250, 0, 5) passes as (255, 0, 0).
bool near(QColor a, QColor b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The bounding box of the pixels that are not white.
QRect inkBox(const QImage &image) {
    // The box starts empty and each non-white pixel is united in as a 1 × 1 rectangle, so the
    // result spans all the ink. An all-white image gives an empty rectangle, which the tests read
    // as "drew nothing".
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The loops run up to and including area.bottom() and area.right(), which for a QRect are top +
// height − 1 and left + width − 1. So QRect(x, y, 3, 3) visits 9 pixels.
int count(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(QColor(image.pixel(x, y))))
                ++n;
    return n;
}

class RenderTest : public ModelTest {
protected:
    // Every call adds a new object to the same manager, so a loop that calls it draws a new object
    // each time and never a changed earlier one.
    TDragObj &object(uint8_t kind) {
        TDragObj &o = manager->AddObject(kind);
        o.SetMmBounds(0, 0, 2500, 2500);
        return o;
    }

    // The image starts all white in RGB32, 320 × 240 unless a size is given, so every non-white
    // pixel comes from DrawContent. The rectangle and scale are passed straight on to DrawContent.
    QImage draw(TDragObj &o, const QRect &rect, double scale = 1.0, QSize size = QSize(320, 240)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        o.DrawContent(p, rect, scale);
        return image;
    }
};

}  // namespace

TEST_F(RenderTest, RectangleShadowIsTheGreyCopyThreePixelsRightAndDown) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TDragObj &o = object(okRectangle);
        o.SetShadow(1);
        // The offset grows with the scale: 3 pixels at 1.0 and 6 at 2.0.
        const int d = static_cast<int>(std::lround(3 * scale));
        const QRect frame(20, 20, 100, 60);
        const QImage image = draw(o, frame, scale);
        // The pen's half width is taken off the frame's last column and row. For example, with an
        // inset of 0 and scale 1, right is 119: black outline at 116, grey at 118, white at 120.
        const int inset = o.PenPixels() / 2;  // the outline lies inside the frame
        const int right = frame.left() + frame.width() - 1 - inset;
        const int bottom = frame.top() + frame.height() - 1 - inset;
        // The shape proper ends d pixels before the frame; the shadow fills what is left.
        EXPECT_EQ(QColor(image.pixel(right - d, 50)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(right - 1, 50)), Grey);
        EXPECT_EQ(QColor(image.pixel(60, bottom - 1)), Grey);
        // The bottom row just before the shadow begins stays white, which shows the shadow is the
        // shape shifted by d and not a band drawn under it.
        EXPECT_EQ(QColor(image.pixel(frame.left() + inset + d - 1, bottom - 1)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(60, 50)), QColor(Qt::white));  // the white fill of the shape
        EXPECT_EQ(QColor(image.pixel(frame.left() + inset, 50)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(right + 1, 50)), QColor(Qt::white));
    }
}

// Horizontal and vertical lines run through the frame's middle, row 25 or column 35. Both
// diagonals cross (35, 25), and the off point of each lies on neither its line nor the frame's
// middle.
TEST_F(RenderTest, LinesRunInTheirDirection) {
    // Frame (10, 10, 51, 31): the line's ends are (10, 10) and (60, 40).
    struct Case {
        uint8_t dir;
        QPoint on;
        QPoint off;
    };
    const Case cases[] = {{TObj_Shape::ldHorizontal, {35, 25}, {35, 15}},
                          {TObj_Shape::ldVertical, {35, 30}, {20, 30}},
                          {TObj_Shape::ldDiagonalDown, {35, 25}, {35, 15}},
                          {TObj_Shape::ldDiagonalUp, {35, 25}, {35, 35}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dir);
        TDragObj &o = object(okLine);
        static_cast<TObj_Shape *>(o.Data())->SetLineDir(c.dir);
        const QImage image = draw(o, QRect(10, 10, 51, 31));
        // A 3 × 3 neighbourhood around the on point allows for a line that rounds a pixel to
        // either side.
        const QRect around(c.on - QPoint(1, 1), QSize(3, 3));
        EXPECT_GT(count(image, around, [](QColor q) { return q == QColor(Qt::black); }), 0);
        EXPECT_EQ(QColor(image.pixel(c.off)), QColor(Qt::white));
        // For every direction, all the ink stays within the frame.
        EXPECT_TRUE(QRect(10, 10, 51, 31).contains(inkBox(image)));
    }
}

// A 200 × 100 bitmap goes into a 100 × 100 frame. Option 1 keeps the proportion, so the picture is
// 100 × 50 and centred, covering rows 25 to 74. Option 0 stretches it to the full 100 rows. The
// tolerances absorb smoothed edges.
TEST_F(RenderTest, KeepProportionFitsAWidePictureAndCentresItVertically) {
    TDragObj &o = object(okPicture);
    auto *picture = static_cast<TObj_Image *>(o.Data());
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    red.save(&buffer, "BMP");
    picture->LoadPictureData(TObj_Image::ptBitmap, bmp);
    // Every picture test here calls PictureChanged after loading and before drawing.
    picture->PictureChanged();
    picture->SetOption(1);
    const QRect box = inkBox(draw(o, QRect(0, 0, 100, 100)));
    EXPECT_NEAR(box.width(), 100, 4);
    EXPECT_NEAR(box.height(), 50, 3);
    EXPECT_NEAR(box.center().y(), 50, 2);
    picture->SetOption(0);
    EXPECT_NEAR(inkBox(draw(o, QRect(0, 0, 100, 100))).height(), 100, 4);
}

TEST_F(RenderTest, IconPictureDraws) {
    TDragObj &o = object(okPicture);
    auto *picture = static_cast<TObj_Image *>(o.Data());
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 0, 255));
    QByteArray ico;
    QBuffer buffer(&ico);
    // An ASSERT, so the test stops if the image can't be encoded as ICO, since nothing below would
    // then be tested.
    ASSERT_TRUE(icon.save(&buffer, "ICO"));
    picture->LoadPictureData(TObj_Image::ptIcon, ico);
    picture->PictureChanged();
    const QImage image = draw(o, QRect(10, 10, 64, 64));
    // (40, 40) lies well inside the frame, which spans 10 to 73, so it should show the icon's
    // blue.
    EXPECT_TRUE(near(QColor(image.pixel(40, 40)), QColor(0, 0, 255)));
}

// In the fixture's manager, a picture bound to the field FOTO draws something in its frame. A
// manager constructed without arguments, as hidden is, draws nothing for the same object.
TEST_F(RenderTest, DataBoundPictureShowsAPlaceholderOnlyInTheDesignView) {
    TDragObj &o = object(okPicture);
    static_cast<TObj_Image *>(o.Data())->SetFieldName(QStringLiteral("FOTO"));
    EXPECT_FALSE(inkBox(draw(o, QRect(10, 10, 60, 40))).isEmpty());

    TObjectManager hidden;
    TDragObj &printed = hidden.AddObject(okPicture);
    static_cast<TObj_Image *>(printed.Data())->SetFieldName(QStringLiteral("FOTO"));
    EXPECT_TRUE(inkBox(draw(printed, QRect(10, 10, 60, 40))).isEmpty());
}

// With all four risks set to 1, each quarter shows one category's colour. Samples are taken 60
// pixels from the centre (110, 110). At 45° that is (152, 152), inside the quarter between 3 and 6
// o'clock.
TEST_F(RenderTest, RiskMapSlicesRunClockwiseFromThreeOClock) {
    TDragObj &o = object(okRiskMap);
    auto *map = static_cast<TObj_MapaRisc *>(o.Data());
    for (int i = 0; i < 4; ++i)
        map->SetRisk(i, 1);
    const QRect frame(10, 10, 200, 200);
    const QImage image = draw(o, frame);
    const QPointF c = QRectF(frame).center();
    const auto at = [&](double degreesClockwise) {
        // Screen y grows downward, so a positive angle fed to the sine moves clockwise.
        const double a = degreesClockwise * M_PI / 180;
        return QColor(image.pixel(QPointF(c.x() + 60 * std::cos(a), c.y() + 60 * std::sin(a)).toPoint()));
    };
    EXPECT_EQ(at(45), QColor(0x00, 0xFF, 0x00));   // Físico, from 3 to 6 o'clock
    EXPECT_EQ(at(135), QColor(0xFF, 0x00, 0x00));  // Químico
    EXPECT_EQ(at(225), QColor(0x80, 0x00, 0x00));  // Biológico
    EXPECT_EQ(at(315), QColor(0xFF, 0xFF, 0x00));  // Ergonômico

    // No category: a cross-hatched circle, black on the white background.
    for (int i = 0; i < 4; ++i)
        map->SetRisk(i, 0);
    // With every risk 0, the middle 40 × 40 square (1600 pixels) must hold over 100 pure black and
    // over 100 pure white pixels, which the hatching provides and a solid fill would not.
    const QImage empty = draw(o, frame);
    const QRect middle(90, 90, 40, 40);
    EXPECT_GT(count(empty, middle, [](QColor q) { return q == QColor(Qt::black); }), 100);
    EXPECT_GT(count(empty, middle, [](QColor q) { return q == QColor(Qt::white); }), 100);
}

// Scale 2 is taken as the reference size. Each extent is measured from the frame's top-left to the
// far ink edge and compared with that size times the factor. For example, a reference of 150
// pixels wide should give 135 at scale 1 and 180 at scale 4, within 2 pixels.
TEST_F(RenderTest, BarcodeScaleOneAndFourGiveNinetyAndOneHundredTwentyPercent) {
    TDragObj &o = object(okBarcode);
    auto *barcode = static_cast<TObj_Barcode *>(o.Data());
    barcode->SetCode(4, QStringLiteral("ABC123"));  // Code 39
    const QRect frame(10, 10, 170, 80);  // room for the whole symbol
    const auto box = [&](double scale) {
        barcode->SetScale(scale);
        return inkBox(draw(o, frame, 1.0, QSize(400, 300)));
    };
    const QRect natural = box(2);
    ASSERT_FALSE(natural.isEmpty());
    for (const auto &[scale, factor] : {std::pair{1.0, 0.9}, std::pair{4.0, 1.2}}) {
        SCOPED_TRACE(scale);
        const QRect scaled = box(scale);
        // Scaled from the frame's top-left.
        EXPECT_NEAR(scaled.right() + 1 - frame.left(), (natural.right() + 1 - frame.left()) * factor, 2);
        EXPECT_NEAR(scaled.bottom() + 1 - frame.top(), (natural.bottom() + 1 - frame.top()) * factor, 2);
    }
}

TEST_F(RenderTest, TextBoxTurnsWithTheObject) {
    TDragObj &o = object(okTextBox);
    auto *text = static_cast<TObj_Text *>(o.Data());
    // By the RTF standard, \fs40 is 20 points and \cf1 picks the first colour-table entry, pure
    // red.
    text->SetRichText(QByteArrayLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                        "\\f0\\fs40\\cf1 MMMMMMMM\\par}"));
    const QRect frame(50, 125, 200, 50);  // centre (150, 150)
    // A loose test for red, because smoothed glyph edges blend red with white.
    const auto red = [](QColor q) { return q.red() > 200 && q.green() < 100 && q.blue() < 100; };
    o.SetAngle(0);
    const QImage straight = draw(o, frame, 1.0, QSize(300, 300));
    EXPECT_GT(count(straight, QRect(50, 125, 100, 30), red), 50);
    EXPECT_EQ(count(straight, QRect(140, 40, 40, 80), red), 0);
    // For example, a red pixel at (60, 140) in the straight drawing lands at (160, 60), inside the
    // band checked below.
    o.SetAngle(90);  // clockwise: (x, y) goes to (300 - y, x)
    const QImage turned = draw(o, frame, 1.0, QSize(300, 300));
    EXPECT_GT(count(turned, QRect(145, 50, 31, 100), red), 50);
    EXPECT_EQ(count(turned, QRect(50, 125, 80, 30), red), 0);
}

namespace {
// Runs of consecutive indices for which `dark` holds, as (first, last) pairs.
std::vector<std::pair<int, int>> darkRuns(int count, const std::function<bool(int)> &dark) {
    // One pass over the indices: a dark index right after the last run extends it, and any other
    // dark index starts a new run. For example, dark at 2, 3, 4 and 7 gives (2, 4) and (7, 7). If
    // nothing is dark, the list is empty.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < count; ++i) {
        if (!dark(i))
            continue;
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}
}  // namespace

// Three bulleted lines of x-height letters, printed four times finer than the screen: each bullet
// is a dot a good part of a line high, level with its line's letters, with a gap before the text.
// The lists come as this system writes them and as the rich-edit control does (its bullet text is
// character 0xB7 of the Symbol font and a tab).
TEST_F(RenderTest, TextBoxBulletsAreDotsBesideTheirLines) {
    const char *const rtfs[] = {
        nullptr,  // from a document with a bullet list, through the writer
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "\\viewkind4\\uc1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-360\\li720\\f0\\fs20 mmm\\par{\\pntext\\f1\\'B7\\tab}nnn\\par{\\pntext\\f1\\'B7\\tab}uuu\\par}"};
    for (const char *rtf : rtfs) {
        SCOPED_TRACE(rtf ? "rich edit" : "writer");
        QByteArray content;
        // The handwritten rich-edit RTF is used as it is. The other route builds the three lines,
        // selects the whole document and makes it a single disc list, so each paragraph gets a
        // bullet.
        if (rtf) {
            content = rtf;
        } else {
            QTextDocument doc;
            doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
            QTextCursor cursor(&doc);
            cursor.insertText(QStringLiteral("mmm\nnnn\nuuu"));
            cursor.select(QTextCursor::Document);
            cursor.createList(QTextListFormat::ListDisc);
            content = plat::writeRtf(doc);
        }
        TDragObj &o = object(okTextBox);
        static_cast<TObj_Text *>(o.Data())->SetRichText(content);
        const double scale = 4;
        const QImage image = draw(o, QRect(0, 0, 400, 400), scale, QSize(400, 400));
        const auto darkAt = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        const auto columnDark = [&](int x) {
            for (int y = 0; y < image.height(); ++y)
                if (darkAt(x, y))
                    return true;
            return false;
        };
        // The first run of dark columns is taken as the bullets and the second as the start of the
        // text, which relies on a gap between them. The ASSERT keeps both indices valid.
        const auto columns = darkRuns(image.width(), columnDark);
        ASSERT_GE(columns.size(), 2u);
        const int bulletLeft = columns[0].first;
        const int bulletRight = columns[0].second;
        const int textLeft = columns[1].first;
        // Finds runs of dark rows within a span of columns: in the bullet column for the dots, and
        // from the text's left edge to the image's right edge for the lines.
        const auto rowsIn = [&](int left, int right) {
            return darkRuns(image.height(), [&](int y) {
                for (int x = left; x <= right; ++x)
                    if (darkAt(x, y))
                        return true;
                return false;
            });
        };
        const auto bullets = rowsIn(bulletLeft, bulletRight);
        const auto lines = rowsIn(textLeft, image.width() - 1);
        ASSERT_EQ(bullets.size(), 3u);
        ASSERT_EQ(lines.size(), 3u);
        const int bulletWidth = bulletRight - bulletLeft + 1;
        // For example, a bullet 8 pixels wide needs a gap of at least 4 columns before its text.
        EXPECT_GE(textLeft - bulletRight - 1, bulletWidth / 2) << "the bullet touches its text";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The letters m, n and u have no ascenders or descenders, so a line's dark rows
            // measure its x-height.
            const int xHeight = lines[i].second - lines[i].first + 1;
            EXPECT_GE(bulletWidth * 2, xHeight) << "a dot too small for its line";
            // The middle row of bullet i must fall within line i's rows, so bullets and lines pair
            // up by index and stand level.
            const int middle = (bullets[i].first + bullets[i].second) / 2;
            EXPECT_GE(middle, lines[i].first) << "the bullet stands above its line";
            EXPECT_LE(middle, lines[i].second);
        }
    }
}

// With option 1, the text is stretched to the frame width. ResetCache follows each SetText before
// drawing. For the frame spanning 20 to 299, the ink must lie within a pixel of both sides, cover
// at least 280 × 8 / 10 = 224 columns, and fill at least half of the 60 rows.
TEST_F(RenderTest, ArtisticTextFillsItsFrameWidth) {
    TDragObj &o = object(okArtText);
    auto *text = static_cast<TObj_Text *>(o.Data());
    text->SetOption(1);
    o.Font().Name = QStringLiteral("Liberation Sans");
    for (const QString &s : {QStringLiteral("Hi"), QStringLiteral("Etiqueta")}) {
        SCOPED_TRACE(s.toStdString());
        text->SetText(s);
        text->ResetCache();
        const QRect frame(20, 20, 280, 60);
        const QRect box = inkBox(draw(o, frame, 1.0, QSize(360, 120)));
        // The advance fills the width to about a pixel a character; the glyphs' side bearings,
        // stretched with them, keep the ink a little inside.
        EXPECT_GE(box.left(), frame.left() - 1);
        EXPECT_LE(box.right(), frame.right() + 1);
        EXPECT_GE(box.width(), frame.width() * 8 / 10);
        EXPECT_GE(box.top(), frame.top());
        EXPECT_LE(box.bottom(), frame.bottom() + 1);
        EXPECT_GE(box.height(), frame.height() / 2);
    }
}

// A frame too narrow for a character width of even one pixel keeps the font's own width (the text
// runs on past the frame); a frame a pixel high and very wide, turned, stretches its glyphs far
// beyond what the glyph cache renders.
TEST_F(RenderTest, ArtisticTextInExtremeFramesStillDraws) {
    TDragObj &o = object(okArtText);
    auto *text = static_cast<TObj_Text *>(o.Data());
    text->SetOption(1);
    o.Font().Name = QStringLiteral("Liberation Sans");
    struct Case {
        QString text;
        QRect frame;
        int16_t rotation;
        bool inkPastTheFrame;
    };
    // The first frame is 10 pixels wide for 14 characters, under one pixel each, so the font keeps
    // its own width and ink runs past the frame. The other two cases check only that drawing
    // completes.
    const Case cases[] = {
        {QStringLiteral("Etiqueta longa"), QRect(10, 20, 10, 60), 0, true},
        {QStringLiteral("Etiqueta longa"), QRect(0, 20, 17060, 1), 2, false},
        {QStringLiteral("Hi"), QRect(0, 20, 3000, 0), 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        text->SetText(c.text);
        text->SetRotation(c.rotation);
        text->ResetCache();
        const QImage image = draw(o, c.frame, 1.0, QSize(96, 100));
        if (c.inkPastTheFrame) {
            // The strip starts 3 pixels past the frame's right edge, column 22 for the first case,
            // and is 40 columns wide.
            EXPECT_GT(count(image, QRect(c.frame.right() + 3, 0, 40, 100), [](QColor p) { return p != Qt::white; }), 0);
        }
    }
}

// A colour table of its own in a program folder of its own.
class RenderFilingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The earlier program folder is saved here so TearDown can restore it, leaving later tests
        // to read the real folder's tables.
        savedProgramDir = plat::programDir();
        // The trailing slash is appended because the folder is given as a prefix.
        plat::setProgramDir(dir.path() + u'/');
        testing_support::writeFile(dir.filePath(QStringLiteral("colortable.clt")),
                                   "[Colors]\r\nA=255,0\r\nB=65280,1\r\nC=16711680,2\r\n");
    }
    void TearDown() override { plat::setProgramDir(savedProgramDir); }

    // QTemporaryDir deletes its directory and the table in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString savedProgramDir;
};

// Each of the code's three characters takes one row, coloured by its table entry: A red, B green,
// C blue. The entry's style sets the stripes, 0 for A, 1 for B and 2 for C.
TEST_F(RenderFilingTest, ThreeCharactersGiveThreeRowsOfTwoBands) {
    TDragObj &o = object(okFileMan);
    o.Font().Name = QStringLiteral("Liberation Sans");
    auto *label = static_cast<TObj_FileMan *>(o.Data());
    label->SetCode(QStringLiteral("ABC"));
    const QRect frame(0, 0, 200, 150);
    const QImage image = draw(o, frame);
    // Target (2, 2, 196, 146); pen 1: rows 48 high from y = 3; bands meet at x = 2 + 98.
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Row k starts at 3 + 48k. For example, row 1 is sampled at y = 63.
        const int y = 3 + 48 * k + 12;  // a quarter down the row, clear of the stripes
        // Columns 80 and 120 lie on either side of the point where the two bands meet, x = 100, so
        // both bands of the row are checked.
        EXPECT_EQ(QColor(image.pixel(100 - 20, y)), colours[k]);
        EXPECT_EQ(QColor(image.pixel(100 + 20, y)), colours[k]);
    }
    // B has one stripe across the middle of its row, C two at a third and two thirds.
    EXPECT_EQ(QColor(image.pixel(80, 3 + 48 + 24)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(80, 3 + 96 + 16)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(80, 3 + 96 + 32)), QColor(Qt::black));
    // The middle of C's row falls between its two stripes, so it shows the band colour and not
    // black.
    EXPECT_EQ(QColor(image.pixel(80, 3 + 96 + 24)), QColor(0, 0, 255));
    // The text columns outside the bands stay white but for the characters.
    EXPECT_EQ(QColor(image.pixel(3, 3 + 2)), QColor(Qt::white));
}

// With no Active key, the active table is "colortable". Naming "outra" makes Active read
// outra.clt, and the lowercase 'a' finding A's 123 shows that lookups ignore case. Deleting the
// key brings back the default table, where an unlisted character such as Z gives 0xFFFFFF.
TEST_F(RenderFilingTest, TheSettingsNameTheActiveTable) {
    EXPECT_EQ(TColorTable::ActiveName(), QStringLiteral("colortable"));
    testing_support::writeFile(dir.filePath(QStringLiteral("outra.clt")), "[Colors]\r\nA=123\r\n");
    plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini")))
        .writeString(QStringLiteral("ColorTables"), QStringLiteral("Active"), QStringLiteral("outra"));
    EXPECT_EQ(TColorTable::Active().Lookup(u'a').Color, 123);
    plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini")))
        .deleteKey(QStringLiteral("ColorTables"), QStringLiteral("Active"));
    EXPECT_EQ(TColorTable::Active().Lookup(u'A').Color, 255);
    EXPECT_EQ(TColorTable::Active().Lookup(u'Z').Color, 0xFFFFFF);
}

// An entry is a colour and an optional style, separated by a comma, with spaces trimmed. An
// unreadable or empty colour gives 0xFFFFFF, and an unreadable or missing style gives 0. For
// example, "12,y" gives 12 and 0, and "x,1" gives 0xFFFFFF and 1.
TEST(RenderColorTable, EntriesReadColourAndStyle) {
    struct Case {
        const char *value;
        int32_t color;
        uint8_t style;
    };
    const Case cases[] = {{"255", 255, 0},         {"255,2", 255, 2},   {"x,1", 0xFFFFFF, 1},
                          {"", 0xFFFFFF, 0},       {"12,y", 12, 0},     {" 7 , 1 ", 7, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const TColorTable::Entry entry = TColorTable::ParseEntry(QString::fromLatin1(c.value));
        EXPECT_EQ(entry.Color, c.color);
        EXPECT_EQ(entry.Style, c.style);
    }
}

// Lookup returns 0xFFFFFF for a character the table lacks, so this checks that the shipped table
// colours every digit and uppercase letter.
TEST(RenderColorTable, BundledTableColoursEveryCharacter) {
    const TColorTable table(testing_support::programDir() + QStringLiteral("/colortable.clt"));
    for (QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        EXPECT_NE(table.Lookup(c).Color, 0xFFFFFF) << c.toLatin1();
}
