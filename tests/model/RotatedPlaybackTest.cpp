#include "designer/model/RotatedPlayback.h"
#include "platform/metafile/Metafile.h"
#include "tests/platform/MetafileSamples.h"

#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

using veltora::PlayRotatedMetafile;
using veltora::playable;

namespace {

// A 100 × 50 recording: blue, with a red 20 × 10 corner at its top left.
QPicture cornerPicture() {
    QPicture picture;
    QPainter p(&picture);
    p.fillRect(QRectF(0, 0, 100, 50), Qt::blue);
    p.fillRect(QRectF(0, 0, 20, 10), Qt::red);
    return picture;
}

QImage play(const veltora::PlayableMetafile &m, const QRectF &rect, double angle, int width = 0, int height = 0,
            bool stretch = false, double scale = 1) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PlayRotatedMetafile(p, m, rect, angle, width, height, stretch, scale);
    EXPECT_EQ(p.worldTransform(), QTransform());  // the painter's state is given back
    return image;
}

// Clockwise on the screen about the centre (100, 100): (x, y) goes to (200 - y, x).
TEST(RotatedPlayback, QuarterTurnPutsTheCornerTopRight) {
    const QPicture picture = cornerPicture();
    const QImage image = play(playable(picture, QRectF(0, 0, 100, 50)), QRectF(50, 75, 100, 50), 90);
    EXPECT_EQ(QColor(image.pixel(120, 60)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(100, 140)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(60, 80)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(80, 60)), QColor(Qt::blue));
}

TEST(RotatedPlayback, FullTurnIsNoTurn) {
    const QPicture picture = cornerPicture();
    const auto m = playable(picture, QRectF(0, 0, 100, 50));
    const QImage none = play(m, QRectF(30, 40, 100, 50), 0);
    EXPECT_EQ(play(m, QRectF(30, 40, 100, 50), 360), none);
    EXPECT_EQ(QColor(none.pixel(35, 45)), QColor(Qt::red));
}

// Stretched playback fills (Width × Scale, Height × Scale) from the top-left of Rect, but turns
// about the centre of Rect.
TEST(RotatedPlayback, StretchedTurnsAboutTheCentreOfRect) {
    const QPicture picture = cornerPicture();
    const QImage image =
        play(playable(picture, QRectF(0, 0, 100, 50)), QRectF(0, 0, 100, 100), 180, 50, 25, true, 2);
    EXPECT_EQ(QColor(image.pixel(90, 95)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(10, 60)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(10, 25)), QColor(Qt::white));
}

// Shapes, text and bitmaps of a metafile picture all turn together.
TEST(RotatedPlayback, MetafilePictureTurnsAsAWhole) {
    const auto metafile = plat::Metafile::fromBytes(mftest::sampleEmf());
    ASSERT_TRUE(metafile);
    const QImage image = play(playable(*metafile), QRectF(0, 0, 200, 200), 90);
    EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(Qt::red));     // rectangle, was at (50, 50)
    EXPECT_EQ(QColor(image.pixel(140, 140)), QColor(Qt::blue));   // ellipse, was at (140, 60)
    EXPECT_EQ(QColor(image.pixel(70, 130)), QColor(Qt::yellow));  // bitmap corner, was at (130, 130)
    int green = 0;
    for (int y = 15; y < 65; ++y)
        for (int x = 35; x < 85; ++x)
            if (QColor(image.pixel(x, y)).green() > 100 && QColor(image.pixel(x, y)).red() < 100) ++green;
    EXPECT_GT(green, 60);  // the text, was at (20..60, 120..160)
}

}  // namespace
