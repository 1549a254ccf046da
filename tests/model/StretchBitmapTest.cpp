/*
 * Tests rotation of 24-bit images by TStretchBitmap, and scaled drawing of a source rectangle onto
 * a painter by StretchDIB. Each test image stores every pixel's own coordinates in its colour, so
 * any target pixel can be traced back to the source pixel it copies. A rotation test points Source
 * and Target at two images and calls Rotate. Unless ResizeTarget is zero, Rotate resizes the
 * target and fills the part the source does not cover with Background. A refused input makes
 * Rotate answer false and show exactly one message through the scripted user interaction.
 */
#include "designer/model/StretchDIB.h"
#include "designer/model/TStretchBitmap.h"
#include "platform/ScriptedUserInteraction.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <functional>

using veltora::TStretchBitmap;

namespace {

// Every pixel tells where it came from: red is x, green is y times five.
QImage numbered(int w, int h) {
    // Format_RGB888 matters because Rotate refuses images that are not 24-bit. Green is y·5, which
    // fits in 255 only up to y 51, so images decoded by origin stay at most 52 rows tall.
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y * 5, 77));
    return image;
}

// Inverse of numbered: a pixel with red 37 and green 60 gives back the point (37, 12).
QPoint origin(QRgb p) { return QPoint(qRed(p), qGreen(p) / 5); }

// One expected outcome per angle: the size the target must take and where each of its pixels comes
// from.
struct Turn {
    float angle;
    QSize size;
    std::function<QPoint(int, int)> source;  // the source pixel each target pixel holds
};

TEST(StretchBitmap, QuarterTurnsCopyEveryPixel) {
    // Traced for 90°: the target is 50 wide and 100 tall, and target (0, 0) holds source (99 - 0,
    // 0) = (99, 0), so the source's top-right corner becomes the top-left.
    const Turn turns[] = {
        {0, {100, 50}, [](int x, int y) { return QPoint(x, y); }},
        {90, {50, 100}, [](int x, int y) { return QPoint(99 - y, x); }},
        {180, {100, 50}, [](int x, int y) { return QPoint(99 - x, 49 - y); }},
        {270, {50, 100}, [](int x, int y) { return QPoint(y, 49 - x); }},
    };
    QImage source = numbered(100, 50);
    for (const Turn &t : turns) {
        // The target starts at 1×1, so a passing size check shows that Rotate, with ResizeTarget
        // at its default, resized it.
        QImage target(1, 1, QImage::Format_RGB888);
        TStretchBitmap rotation;
        rotation.Source = &source;
        rotation.Target = &target;
        ASSERT_TRUE(rotation.Rotate(t.angle)) << t.angle;
        ASSERT_EQ(target.size(), t.size) << t.angle;
        // Mismatches are counted rather than asserted pixel by pixel, so a wrong mapping fails
        // once per angle.
        int wrong = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (target.pixel(x, y) != source.pixel(t.source(x, y))) ++wrong;
        EXPECT_EQ(wrong, 0) << t.angle;
    }
}

// 30°: the corners land where the rounded corner mapping puts them, the rest of the bounding box
// is background, and every other pixel is some source pixel, with no holes.
TEST(StretchBitmap, ThirtyDegrees) {
    QImage source = numbered(100, 50);
    QImage target(1, 1, QImage::Format_RGB888);
    TStretchBitmap rotation;
    rotation.Source = &source;
    rotation.Target = &target;
    rotation.Background = QColor(0, 0, 255);
    ASSERT_TRUE(rotation.Rotate(30));
    // Source corner (99, 0) rises 99·sin30° ≈ 49.5 above (0, 0), which therefore lands on row 49.
    // Corner (0, 49) falls 49·cos30° ≈ 42.4 below that, to row 91, giving 92 rows. Corner (99, 49)
    // reaches 99·cos30° + 49·sin30° ≈ 110.2, column 110, giving 111 columns.
    ASSERT_EQ(target.size(), QSize(111, 92));
    EXPECT_EQ(target.pixel(0, 49), source.pixel(0, 0));
    EXPECT_EQ(target.pixel(86, 0), source.pixel(99, 0));
    EXPECT_EQ(target.pixel(24, 91), source.pixel(0, 49));
    EXPECT_EQ(target.pixel(110, 42), source.pixel(99, 49));
    // The four corners of the bounding box lie outside the rotated rectangle, so they must hold
    // Background.
    for (const QPoint corner : {QPoint(0, 0), QPoint(110, 0), QPoint(0, 91), QPoint(110, 91)})
        EXPECT_EQ(target.pixel(corner), qRgb(0, 0, 255));
    int copied = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const QRgb p = target.pixel(x, y);
            // Background blue 255 never occurs in a numbered image, whose blue is always 77.
            if (p == qRgb(0, 0, 255)) continue;
            ++copied;
            // The decoded origin must be inside the source and hold the same colour, so every
            // non-background pixel is a real copy and not a blend.
            ASSERT_TRUE(source.rect().contains(origin(p)) && source.pixel(origin(p)) == p) << x << "," << y;
        }
    // The source has 5000 pixels; a per-pixel mapping may drop or repeat some along the slanted
    // edges, hence the tolerance of 150.
    EXPECT_NEAR(copied, 100 * 50, 150);
    // (55, 46) is near the middle of the box, so a hole in the interior fails here.
    EXPECT_NE(target.pixel(55, 46), qRgb(0, 0, 255));
}

TEST(StretchBitmap, KeepsTheTargetSizeWhenAsked) {
    QImage source = numbered(100, 50);
    QImage target(120, 60, QImage::Format_RGB888);
    TStretchBitmap rotation;
    rotation.Source = &source;
    rotation.Target = &target;
    // ResizeTarget zero keeps the 120×60 target; the unrotated source fills its top-left 100×50
    // and the rest gets Background.
    rotation.ResizeTarget = 0;
    rotation.Background = Qt::green;
    ASSERT_TRUE(rotation.Rotate(0));
    EXPECT_EQ(target.size(), QSize(120, 60));
    EXPECT_EQ(target.pixel(99, 49), source.pixel(99, 49));
    // (110, 55) is outside the 100×50 area covered by the source.
    EXPECT_EQ(target.pixel(110, 55), qRgb(0, 255, 0));
}

TEST(StretchBitmap, RefusesBitmapsThatDoNotFit) {
    auto *user = new plat::ScriptedUserInteraction;
    plat::setUi(std::unique_ptr<plat::UserInteraction>(user));
    QImage good = numbered(10, 10);
    QImage other = numbered(4, 4);
    QImage rgb32(10, 10, QImage::Format_RGB32);
    QImage empty(0, 0, QImage::Format_RGB888);
    struct Case { QImage *source; QImage *target; const char *message; };
    const Case cases[] = {
        {nullptr, &other, "No source bitmap."},
        {&good, nullptr, "No target bitmap."},
        {&good, &good, "Source and Target bitmaps cannot be the same."},
        {&rgb32, &other, "Both bitmaps must be 24bit."},
        {&good, &rgb32, "Both bitmaps must be 24bit."},
        {&empty, &other, "Both bitmaps must be 24bit."},  // an empty image has no depth
    };
    for (const Case &c : cases) {
        // Cleared for each case, so messages() holds only the message of this case.
        user->shown.clear();
        TStretchBitmap rotation;
        rotation.Source = c.source;
        rotation.Target = c.target;
        EXPECT_FALSE(rotation.Rotate(45)) << c.message;
        // Each refusal shows exactly one message, with only an Ok button.
        ASSERT_EQ(user->messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(user->shown.first().buttons, plat::MsgButtons(plat::Ok));
    }
    EXPECT_EQ(other.size(), QSize(4, 4));  // a refused rotation leaves the target alone
    // A fresh interaction replaces this one, so later tests do not see its record.
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
}

// A 2×2 image with a different colour in each cell: red, green, blue and yellow.
QImage quadrants() {
    QImage image(2, 2, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 0));
    return image;
}

TEST(StretchDIB, StretchesTheSourceRectangle) {
    struct Case {
        const char *name;
        QPoint pos;
        QSize size;
        QRect source;
        std::vector<std::pair<QPoint, QRgb>> probes;
    };
    // In "whole", the 2×2 image fills 40×40 at (10, 10), so each cell covers 20×20; (55, 55) lies
    // past the 10..50 span and stays white. In "mirrored", width -40 from x 50 draws leftward to
    // 10, so left and right swap.
    const Case cases[] = {
        {"whole", {10, 10}, {40, 40}, {0, 0, 2, 2},
         {{{15, 15}, qRgb(255, 0, 0)}, {{45, 15}, qRgb(0, 255, 0)}, {{15, 45}, qRgb(0, 0, 255)},
          {{45, 45}, qRgb(255, 255, 0)}, {{55, 55}, qRgb(255, 255, 255)}}},
        {"right column", {0, 0}, {20, 40}, {1, 0, 1, 2},
         {{{10, 10}, qRgb(0, 255, 0)}, {{10, 30}, qRgb(255, 255, 0)}, {{30, 10}, qRgb(255, 255, 255)}}},
        {"mirrored", {50, 10}, {-40, 40}, {0, 0, 2, 2},
         {{{15, 15}, qRgb(0, 255, 0)}, {{45, 15}, qRgb(255, 0, 0)}, {{45, 45}, qRgb(0, 0, 255)}}},
    };
    for (const Case &c : cases) {
        // The device is 32-bit; the 24-bit rule shown applies to Rotate's bitmaps.
        QImage device(60, 60, QImage::Format_RGB32);
        device.fill(Qt::white);
        QPainter p(&device);
        EXPECT_TRUE(veltora::StretchDIB(p, c.pos, c.size.width(), c.size.height(), quadrants(), c.source.x(),
                                        c.source.y(), c.source.width(), c.source.height()))
            << c.name;
        // Painting ends before pixels are read, so the drawing is in the image.
        p.end();
        for (const auto &[at, colour] : c.probes)
            EXPECT_EQ(device.pixel(at), colour) << c.name << " at " << at.x() << "," << at.y();
    }
}

// StretchDIB answers false for a null image, a source rectangle outside the image, and a zero
// width.
TEST(StretchDIB, NothingToDrawAnswersFalse) {
    QImage device(10, 10, QImage::Format_RGB32);
    QPainter p(&device);
    EXPECT_FALSE(veltora::StretchDIB(p, {0, 0}, 10, 10, QImage(), 0, 0, 2, 2));
    EXPECT_FALSE(veltora::StretchDIB(p, {0, 0}, 10, 10, quadrants(), 5, 5, 2, 2));
    EXPECT_FALSE(veltora::StretchDIB(p, {0, 0}, 0, 10, quadrants(), 0, 0, 2, 2));
}

}  // namespace
