// Damaged and forged metafiles: playback stops at broken framing, skips a record whose contents
// lie, and never reads outside the file or allocates what a forged count asks.
#include "platform/metafile/Metafile.h"
#include "tests/platform/MetafileSamples.h"

#include <QPainter>
#include <gtest/gtest.h>

using plat::Metafile;
using namespace mftest;

namespace {

// A file that fromBytes refuses gives an all-white image. A loaded file is played across the whole
// 100 × 100 image.
QImage render(const QByteArray &bytes) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (const auto m = Metafile::fromBytes(bytes)) {
        QPainter p(&image);
        m->play(p, QRectF(0, 0, 100, 100));
    }
    return image;
}

// The only brush is green and the pen is null, so any other colour means something was drawn from
// forged data.
bool onlyWhiteOrGreen(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != qRgb(255, 255, 255) && p != qRgb(0, 255, 0)) return false;
        }
    return true;
}

struct Case {
    const char *name;
    QByteArray record;  // the forged record, size field included
    // False where the framing itself is broken and playback stops. True where only this record is
    // skipped and the green square after it still appears.
    bool laterRecordsPlay;
};

// The size field is written as given and is not checked against the parameters, so it can lie.
QByteArray wmfRecord(uint32_t words, uint16_t function, const Bytes &params) {
    return Bytes().u32(words).u16(function).raw(params.data()).data();
}

QByteArray emfRecord(uint32_t type, uint32_t size, const Bytes &body) {
    return Bytes().u32(type).u32(size).raw(body.data()).data();
}

// A packed 24-bit header that claims what the record does not hold.
QByteArray forgedDib(int width, int height, int bits) {
    // Along with the width, height and bit count as given, the colours-used field is 0xFFFFFFFF.
    // Only 12 bytes of bits follow the header.
    return Bytes().u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(bits).u32(0).u32(0)
        .u32(0).u32(0).u32(0xFFFFFFFF).u32(0).raw(QByteArray(12, '\x55')).data();
}

TEST(MetafileHostile, ForgedWmfRecords) {
    // Each size counts 3 header words plus the parameter words actually present. For example, the
    // first polygon record holds a count and two points in 8 words but claims 0x7FFF points.
    const Case cases[] = {
        {"size of zero words", wmfRecord(0, 0x041B, Bytes()), false},
        {"size beyond the file", wmfRecord(0xFFFFFFFF, 0x041B, Bytes()), false},
        {"polygon count beyond the record", wmfRecord(3 + 1 + 4, 0x0324, Bytes().u16(0x7FFF).u16(1).u16(1).u16(5).u16(5)), true},
        {"negative polygon count", wmfRecord(3 + 1, 0x0325, Bytes().u16(0x8000)), true},
        {"poly-polygon of 65535 polygons", wmfRecord(3 + 2, 0x0538, Bytes().u16(0xFFFF).u16(3)), true},
        {"bitmap of negative width", wmfRecord(3 + 11 + 26, 0x0F43, Bytes().u16(0x20).u16(0xCC).u16(0).u16(2).u16(2).u16(0).u16(0).u16(50).u16(50).u16(0).u16(0).raw(forgedDib(-5, 2, 24))), true},
        {"bitmap of huge height", wmfRecord(3 + 11 + 26, 0x0F43, Bytes().u16(0x20).u16(0xCC).u16(0).u16(2).u16(2).u16(0).u16(0).u16(50).u16(50).u16(0).u16(0).raw(forgedDib(2, 0x7FFFFFFF, 24))), true},
        {"bitmap of 1 bit with short bits", wmfRecord(3 + 11 + 26, 0x0F43, Bytes().u16(0x20).u16(0xCC).u16(0).u16(2).u16(2).u16(0).u16(0).u16(50).u16(50).u16(0).u16(0).raw(forgedDib(4000, 4000, 1))), true},
        {"select of a missing object", wmfRecord(4, 0x012D, Bytes().u16(0xFFFF)), true},
        {"restore far beyond the saved contexts", wmfRecord(4, 0x0127, Bytes().u16(0x8000)), true},
        {"text longer than the record", wmfRecord(3 + 2, 0x0521, Bytes().u16(0x7FFF).u16(0x4141)), true},
        {"ext text with clip rect missing", wmfRecord(3 + 4, 0x0A32, Bytes().u16(0).u16(0).u16(2).u16(6)), true},
        {"region of 32767 scans", wmfRecord(3 + 11, 0x06FF, Bytes().u16(0).u16(6).u32(0).u16(0).u16(0x7FFF).u16(0).raw(QByteArray(8, 0))), true},
        {"font of the largest height", wmfRecord(3 + 9, 0x02FB, Bytes().u16(0x8000).u16(0).u16(0).u16(0).u16(400).raw(QByteArray(8, 0))), true},
    };
    for (const Case &c : cases) {
        WmfBuilder w;
        // Creates and selects a brush and a pen of style 5, then sets the window to origin 0,0 and
        // extent 100 by 100.
        w.record(0x02FC, {0, 0xFF00, 0, 0}).record(0x012D, {0}).record(0x02FA, {5, 0, 0, 0, 0}).record(0x012D, {1});
        w.record(0x020B, {0, 0}).record(0x020C, {100, 100});
        w.rawRecord(c.record);
        // Parameters run bottom, right, top, left, so the square spans 50..100 on both axes and
        // pixel (75, 75) lies inside it.
        w.record(0x041B, {100, 100, 50, 50});  // a green square after it
        // A box of 100 units at 1440 per inch, with room for 8 objects.
        const QImage image = render(w.placeable(QRect(0, 0, 100, 100), 1440, 8));
        EXPECT_TRUE(onlyWhiteOrGreen(image)) << c.name;
        EXPECT_EQ(image.pixel(75, 75) == qRgb(0, 255, 0), c.laterRecordsPlay) << c.name;
    }
}

TEST(MetafileHostile, ForgedEmfRecords) {
    // Each size field counts the 8-byte header plus the body; many bodies claim counts or offsets
    // far beyond those bytes.
    const Case cases[] = {
        {"size of zero", emfRecord(43, 0, Bytes()), false},
        {"size beyond the file", emfRecord(43, 0x7FFFFFF0, Bytes()), false},
        {"polygon of 2^32 - 1 points", emfRecord(3, 36, rectl(0, 0, 0, 0).u32(0xFFFFFFFF).u32(0).u32(0)), true},
        {"poly-polygon of 2^30 polygons", emfRecord(8, 36, rectl(0, 0, 0, 0).u32(0x40000000).u32(0x40000000).u32(3)), true},
        {"counts summing past the point total", emfRecord(91, 48, rectl(0, 0, 0, 0).u32(2).u32(2).u32(2).u32(2).u32(0).u32(0)), true},
        {"bitmap header outside the record", emfRecord(81, 80, rectl(0, 0, 0, 0).u32(0).u32(0).u32(0).u32(0).u32(2).u32(2).u32(0x7FFFFFF0).u32(40).u32(80).u32(0xFFFFFFF0).u32(0).u32(0xCC0020).u32(50).u32(50)), true},
        {"text of 2^32 - 1 characters", emfRecord(84, 76, rectl(0, 0, 0, 0).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0xFFFFFFFF).u32(76).u32(0).raw(rectl(0, 0, 0, 0).data()).u32(0)), true},
        {"text offsets outside the record", emfRecord(84, 76, rectl(0, 0, 0, 0).u32(1).u32(0).u32(0).u32(0).u32(0).u32(4).u32(0xFFFFFFF0).u32(0).raw(rectl(0, 0, 0, 0).data()).u32(0xFFFFFFF0)), true},
        {"object index beyond the table", emfRecord(37, 12, Bytes().u32(0x7FFFFFFF)), true},
        {"pen into index 2^32 - 1", emfRecord(38, 28, Bytes().u32(0xFFFFFFFF).u32(0).u32(1).u32(0).u32(0)), true},
        {"clip region of 2^31 rectangles", emfRecord(75, 48, Bytes().u32(32).u32(5).u32(32).u32(1).u32(0x80000000).u32(0).raw(rectl(0, 0, 0, 0).data())), true},
        {"world transform of NaN", emfRecord(35, 32, Bytes().u32(0x7FC00000).f32(0).f32(0).f32(1).f32(0).f32(0)), true},
        {"restore far beyond the saved contexts", emfRecord(34, 12, Bytes().u32(0x80000000)), true},
    };
    for (const Case &c : cases) {
        EmfBuilder e;
        // Creates brush 1 with colour 0x00FF00 and selects it, then selects the stock object
        // 0x80000008 as the pen.
        e.record(39, Bytes().u32(1).u32(0).u32(0x00FF00).u32(0)).record(37, Bytes().u32(1));
        e.record(37, Bytes().u32(0x80000008));
        e.rawRecord(c.record);
        // The 10000 frame is 100 mm, and 1000 pixels over 100 mm make 10 per mm, so the frame
        // spans 1000 device units. The square 500..1000 therefore fills the lower right quarter of
        // the image, where (75, 75) lies.
        e.record(43, rectl(500, 500, 1000, 1000));  // a green square after it
        const QImage image = render(e.build(QRect(0, 0, 10000, 10000), QSize(1000, 1000), QSize(100, 100), 4));
        EXPECT_TRUE(onlyWhiteOrGreen(image)) << c.name;
        EXPECT_EQ(image.pixel(75, 75) == qRgb(0, 255, 0), c.laterRecordsPlay) << c.name;
    }
}

// Every prefix of a valid file loads or is refused, and plays without harm.
TEST(MetafileHostile, EveryTruncationPlays) {
    for (const QByteArray &whole : {sampleWmf(), sampleEmf()}) {
        // Every strict prefix, starting with the empty file, up to one byte short of the whole.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const QImage image = render(whole.left(n));
            // Rendering has to finish and return an image; ASSERT stops the test at the first
            // prefix that fails.
            ASSERT_FALSE(image.isNull());
        }
    }
}

}  // namespace
