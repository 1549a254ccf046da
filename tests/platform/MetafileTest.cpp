/*
 * Tests the metafile reader by parsing sample placeable WMF and EMF bytes, or records assembled
 * with the test builders, then playing them into a white image and checking single pixels and
 * counts of green text pixels. The render helpers return a null image when parsing fails, so each
 * drawing test first asserts that the image exists. A parameterised fixture runs the same checks
 * on both formats. Plain tests cover rejected headers, frames taken from window records, mapping
 * modes, world transforms, clipping with saved contexts, and font escapement and width.
 */
#include "platform/metafile/Metafile.h"
#include "tests/platform/MetafileSamples.h"

#include <QPainter>
#include <gtest/gtest.h>

using plat::Metafile;
using namespace mftest;

namespace {

// The image is filled white before playing, so any pixel the metafile leaves untouched reads as
// white, which the probes use as "outside". target picks where in the image the picture's frame
// lands.
QImage render(const Metafile &m, QSize size = QSize(200, 200), QRectF target = QRectF(0, 0, 200, 200)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    m.play(p, target);
    return image;
}

// Yields a null QImage when the bytes do not parse, so callers check isNull instead of a pointer.
QImage render(const QByteArray &bytes) {
    const auto m = Metafile::fromBytes(bytes);
    return m ? render(*m) : QImage();
}

// Both edges are inclusive because QRect's bottom() and right() are its last row and column:
// QRect(18, 118, 50, 45) visits x 18..67 and y 118..162.
int countPixels(const QImage &image, const QRect &area, auto predicate) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (predicate(QColor(image.pixel(x, y)))) ++n;
    return n;
}

// Only strongly green pixels count. An antialiased text edge blended with white, such as (128,
// 255, 128), fails the red test and is ignored.
bool greenish(const QColor &c) { return c.green() > 100 && c.red() < 100 && c.blue() < 100; }

// frame is the expected natural frame in the metafile's own units, compared with
// Metafile::frame().
struct Sample {
    const char *name;
    QByteArray bytes;
    Metafile::Kind kind;
    QRect frame;
};

class MetafileSample : public testing::TestWithParam<int> {
protected:
    // Parameter 0 gives the WMF sample; any other value gives the EMF one.
    static Sample sample(int i) {
        if (i == 0) return {"WMF", sampleWmf(), Metafile::Kind::PlaceableWmf, QRect(0, 0, 1000, 1000)};
        return {"EMF", sampleEmf(), Metafile::Kind::Emf, QRect(0, 0, 10000, 10000)};
    }
};

TEST_P(MetafileSample, ReportsKindAndNaturalSize) {
    const Sample s = sample(GetParam());
    const auto m = Metafile::fromBytes(s.bytes);
    ASSERT_TRUE(m) << s.name;
    EXPECT_EQ(m->kind(), s.kind);
    EXPECT_EQ(m->frame(), s.frame);
    // The WMF sample's 1000-unit frame is expected to report 2540 here, while the EMF sample
    // reports 10000, the same as its frame.
    EXPECT_EQ(m->sizeHiMetric(), QSize(GetParam() == 0 ? 2540 : 10000, GetParam() == 0 ? 2540 : 10000));
}

// The frame of 1000 units fills 200 pixels: every place divides by five.
TEST_P(MetafileSample, DrawsShapesTextAndBitmapAtTheirPlaces) {
    const Sample s = sample(GetParam());
    const QImage image = render(s.bytes);
    ASSERT_FALSE(image.isNull()) << s.name;
    // Each probe pairs an image pixel with the exact colour expected there, so fills must be
    // unblended at these points.
    struct Probe { QPoint at; QRgb colour; };
    const Probe probes[] = {
        {{50, 50}, qRgb(255, 0, 0)},       // inside the rectangle
        {{85, 50}, qRgb(255, 255, 255)},   // right of it
        {{140, 60}, qRgb(0, 0, 255)},      // centre of the ellipse
        {{102, 22}, qRgb(255, 255, 255)},  // corner of the ellipse's box, outside the ellipse
        {{130, 130}, qRgb(255, 255, 0)},   // the bitmap's rows are stored bottom up
        {{170, 130}, qRgb(255, 0, 255)},
        {{130, 170}, qRgb(0, 255, 255)},
        {{170, 170}, qRgb(128, 0, 0)},
        {{110, 190}, qRgb(255, 255, 255)},
    };
    // Streaming the name and coordinates makes a failure show which format and which pixel went
    // wrong.
    for (const Probe &p : probes)
        EXPECT_EQ(QColor(image.pixel(p.at)), QColor(p.colour)) << s.name << " at " << p.at.x() << "," << p.at.y();
    // "HI" in a 40-pixel font below the rectangle, top aligned at y = 120.
    EXPECT_GT(countPixels(image, QRect(18, 118, 50, 45), greenish), 60) << s.name;
    // Rows 0..116 must hold no green at all, so the text may not rise above its top-aligned
    // position.
    EXPECT_EQ(countPixels(image, QRect(0, 0, 200, 117), greenish), 0) << s.name;
}

TEST_P(MetafileSample, TargetRectangleMovesAndScalesThePicture) {
    const auto m = Metafile::fromBytes(sample(GetParam()).bytes);
    ASSERT_TRUE(m);
    // This target halves the picture and moves it to the lower right. The point (50,50) of a full
    // render maps to (125,125), and the ellipse centre (140,60) maps to (170,130), while (50,50)
    // now lies outside the target.
    const QImage image = render(*m, QSize(200, 200), QRectF(100, 100, 100, 100));
    EXPECT_EQ(QColor(image.pixel(125, 125)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(170, 130)), QColor(Qt::blue));
}

// Values 0 and 1 run every TEST_P once for WMF and once for EMF.
INSTANTIATE_TEST_SUITE_P(Formats, MetafileSample, testing::Values(0, 1));

TEST(Metafile, RejectsBytesWithoutAHeader) {
    // The inputs are empty bytes, an image signature, a run of zero bytes, and the valid WMF
    // sample cut to its first 21 bytes. Printing them as hex shows which one was wrongly accepted.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("GIF89a"), QByteArray(100, '\0'), sampleWmf().left(21)})
        EXPECT_FALSE(Metafile::fromBytes(bytes)) << bytes.toHex().toStdString();
}

TEST(Metafile, PlainWmfTakesItsFrameFromTheWindowRecords) {
    WmfBuilder w;
    // Each of these two records lists its vertical value first: (-100, -200) and (400, 800) become
    // the frame x -200, y -100, width 800, height 400 that is expected below.
    w.record(0x020B, {-100, -200}).record(0x020C, {400, 800});
    // The rectangle's four values, read last to first, are left -200, top -100, right 200 and
    // bottom 100 in that frame.
    w.record(0x02FC, {0, 0x00FF, 0, 0}).record(0x012D, {0}).record(0x041B, {100, 200, -100, -200});
    const auto m = Metafile::fromBytes(w.plain(1));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind(), Metafile::Kind::Wmf);
    EXPECT_EQ(m->frame(), QRect(-200, -100, 800, 400));
    // The rectangle covers the left half of the picture and its upper half.
    const QImage image = render(*m, QSize(200, 100), QRectF(0, 0, 200, 100));
    EXPECT_EQ(QColor(image.pixel(50, 25)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(150, 25)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(50, 75)), QColor(Qt::white));
}

// Mapping modes and the world transform of the enhanced format.
TEST(Metafile, EmfMappingModesAndWorldTransform) {
    // Each case puts its own records ahead of a shared red fill of logical, then probes one pixel
    // that must be red and one that must stay white.
    struct Case {
        const char *name;
        EmfBuilder setup;
        QRect logical;
        QPoint inside;   // in the 200-pixel image
        QPoint outside;
    };
    auto anisotropic = [] {
        EmfBuilder e;
        // As the expected pixels show, these extents make the logical rectangle 0..5 reach past
        // (50,50) but not as far as (150,50).
        e.record(17, Bytes().u32(8)).record(9, Bytes().u32(10).u32(10)).record(11, Bytes().u32(1000).u32(1000));
        return e;
    };
    auto lometric = [] {  // 0.1 mm, y upwards; 10 device pixels per millimetre
        EmfBuilder e;
        // The rectangle's y range -500..-1000 is negative, so with y growing upwards it lands in
        // the lower half of the image: (50,150) is red and (50,50) is white.
        e.record(17, Bytes().u32(2));
        return e;
    };
    auto world = [] {
        EmfBuilder e;
        Bytes x;
        // The six floats are an identity matrix followed by a horizontal offset of 500 and no
        // vertical offset. The rectangle 0..500 is therefore drawn at 500..1000, the right half,
        // and (150,50) turns red.
        x.f32(1).f32(0).f32(0).f32(1).f32(500).f32(0).u32(4);
        e.record(36, x);
        return e;
    };
    Case cases[] = {
        {"anisotropic", anisotropic(), QRect(QPoint(0, 0), QPoint(5, 5)), {50, 50}, {150, 50}},
        {"lometric", lometric(), QRect(QPoint(0, -500), QPoint(500, -1000)), {50, 150}, {50, 50}},
        {"world", world(), QRect(QPoint(0, 0), QPoint(500, 500)), {150, 50}, {50, 50}},
    };
    for (Case &c : cases) {
        // Colours are stored in blue-green-red order, so 0xFF is red. The setup records come first
        // so that the mapping is in force when the rectangle is filled.
        c.setup.record(39, Bytes().u32(1).u32(0).u32(0xFF).u32(0)).record(37, Bytes().u32(1));
        // rectl takes left, top, right and bottom. QRect's right() and bottom() are used because
        // each case was built from two corner points.
        c.setup.record(43, rectl(c.logical.left(), c.logical.top(), c.logical.right(), c.logical.bottom()));
        const QImage image = render(sampleEmf(c.setup));
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(QColor(image.pixel(c.inside)), QColor(Qt::red)) << c.name;
        EXPECT_EQ(QColor(image.pixel(c.outside)), QColor(Qt::white)) << c.name;
    }
}

// Clipping: intersect and exclude narrow the drawing; restoring the context lifts them again.
TEST(Metafile, ClippingAndSavedContexts) {
    // The same full 0..1000 rectangle is drawn twice, and only the clip decides what shows. As the
    // probes imply five units per pixel, 500 is pixel 100, 250 is pixel 50 and 750 is pixel 150.
    auto fill = [](EmfBuilder &e) { e.record(43, rectl(0, 0, 1000, 1000)); };
    EmfBuilder e;
    e.record(39, Bytes().u32(1).u32(0).u32(0xFF).u32(0)).record(37, Bytes().u32(1));
    e.record(33, Bytes());                               // save
    e.record(30, rectl(0, 0, 500, 1000));                // keep the left half
    e.record(29, rectl(0, 0, 250, 250));                 // less its top-left corner
    fill(e);
    // After this the clip in force at the save is back; (175,175) turning blue depends on that.
    e.record(34, Bytes().u32(uint32_t(-1)));             // restore
    // In the same blue-green-red order, 0xFF0000 is blue.
    e.record(39, Bytes().u32(2).u32(0).u32(0xFF0000).u32(0)).record(37, Bytes().u32(2));
    e.record(30, rectl(750, 750, 1000, 1000));
    fill(e);
    const QImage image = render(sampleEmf(e));
    EXPECT_EQ(QColor(image.pixel(75, 100)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(25, 25)), QColor(Qt::white));  // excluded
    EXPECT_EQ(QColor(image.pixel(125, 50)), QColor(Qt::white)); // outside the intersection
    EXPECT_EQ(QColor(image.pixel(175, 175)), QColor(Qt::blue)); // the restored context no longer clips
    EXPECT_EQ(QColor(image.pixel(125, 175)), QColor(Qt::white));
}

// Escapement turns the text counter-clockwise: at 90° it runs upwards from its reference point.
TEST(Metafile, TextEscapementTurnsTheLine) {
    EmfBuilder e;
    Bytes font;
    // Height -150 and escapement 900, in tenths of a degree, give the 90° turn.
    font.u32(1).raw(logFontW(-150, 900, QStringLiteral("Arial")).data());
    e.record(82, font).record(37, Bytes().u32(1)).record(24, Bytes().u32(0x00FF00)).record(18, Bytes().u32(1));
    e.record(22, Bytes().u32(24));  // baseline
    // The reference point (500, 900) lands at pixel (100, 180). Upward text then inks only columns
    // left of about x 105 and rows above 181, which the three counts check.
    e.record(84, extTextOutW(500, 900, QStringLiteral("HHHH")));
    const QImage image = render(sampleEmf(e));
    const int above = countPixels(image, QRect(60, 0, 45, 180), greenish);
    EXPECT_GT(above, 200);
    EXPECT_EQ(countPixels(image, QRect(105, 0, 95, 200), greenish), 0);
    EXPECT_EQ(countPixels(image, QRect(0, 181, 200, 19), greenish), 0);
}

// A font's average character width stretches the text; an absurd width still draws safely.
TEST(Metafile, FontWidthStretchesTheText) {
    // Returns the rightmost green column of "HH", or -1 when nothing green is drawn.
    auto inkWidth = [](int fontWidth) {
        EmfBuilder e;
        Bytes font;
        font.u32(1).raw(logFontW(-100, 0, QStringLiteral("Arial")).data());
        QByteArray body = font.data();
        const uint32_t w = uint32_t(fontWidth);
        // Bytes 0..3 of the body hold the object index and bytes 4..7 the height, so bytes 8..11
        // are the width, written little-endian.
        for (int i = 0; i < 4; ++i) body[8 + i] = char((w >> (8 * i)) & 0xFF);  // lfWidth
        // The record is assembled by hand because its body was patched: an 8-byte header of type
        // and total size, then the body.
        e.rawRecord(Bytes().u32(82).u32(uint32_t(8 + body.size())).raw(body).data());
        e.record(37, Bytes().u32(1)).record(24, Bytes().u32(0x00FF00)).record(18, Bytes().u32(1));
        e.record(84, extTextOutW(0, 100, QStringLiteral("HH")));
        const QImage image = render(sampleEmf(e));
        int right = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (greenish(QColor(image.pixel(x, y)))) right = std::max(right, x);
        return right;
    };
    const int natural = inkWidth(0);
    ASSERT_GT(natural, 10);
    // Ink should scale with the width over the natural average of about 58 at height 100: 120/58
    // of the natural extent, within a quarter of it.
    EXPECT_NEAR(inkWidth(120), 120.0 / 58 * natural, 0.25 * natural);  // average width at 100 is about 58
    // A width of 24576 pushes the ink to the last column, 199, and rendering still completes.
    EXPECT_EQ(inkWidth(24576), 199);                              // runs off the picture, no harm
}

}  // namespace
