// The command pictures: every one drawn sharp at any size, and faint when its command is disabled.
#include "designer/desktop/TToolIcons.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The darkest grey of the picture laid on white.
int darkest(const QPixmap &pixmap) {
    // The picture is drawn over an opaque white RGB32 image so transparent pixels count as white
    // (grey 255), not black; a wholly transparent pixmap therefore gives 255.
    QImage image(pixmap.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPixmap(0, 0, pixmap);
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
    return least;
}

TEST(ToolIconsTest, EveryPictureIsDrawnAtAnySizeAndFaintWhenDisabled) {
    // More than 40 files are required, so a resource that failed to load fails the test instead of
    // leaving the loop empty and passing.
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_GT(files.size(), 40);
    for (const QString &file : files) {
        // chopped(4) removes ".svg", leaving the command name that ToolIcon is asked for.
        const QString stem = file.chopped(4);
        const QIcon icon = ToolIcon(stem);
        ASSERT_FALSE(icon.isNull()) << stem.toStdString();
        for (const int size : {16, 24, 48}) {
            const QPixmap normal = icon.pixmap(QSize(size, size));
            EXPECT_EQ(normal.size(), QSize(size, size)) << stem.toStdString();
            // The same grey of 160 splits the two states: a normal picture must go darker than 160
            // somewhere, and a disabled one must stay lighter than 160 everywhere.
            EXPECT_LT(darkest(normal), 160) << stem.toStdString() << " at " << size;
            EXPECT_GT(darkest(icon.pixmap(QSize(size, size), QIcon::Disabled)), 160) << stem.toStdString() << " at " << size;
        }
    }
    // A name with no picture behind it yields a null icon rather than an empty pixmap.
    EXPECT_TRUE(ToolIcon(QStringLiteral("NoSuchCommand")).isNull());
}

}  // namespace
