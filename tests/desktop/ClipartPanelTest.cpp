// The "Clips" panel: its folders, the thumbnails it keeps, the name tip and the drag of a clipart.
#include "designer/desktop/ClipartFiles.h"
#include "designer/desktop/TClipartDrag.h"
#include "designer/desktop/TClipartPanel.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// Each file takes one cell H wide, so 40 files make a strip 40 * H wide. The expected rectangles
// below take Side as 52.
constexpr int H = TClipartPanel::StripHeight;
constexpr int Side = H - 4;

// The temporary folder stands for the data folder, and pictures go under clipart/<folder>.
class ClipartPanelTest : public ::testing::Test {
protected:
    // Creates the folder first, then writes a filled bitmap and returns its full path.
    QString addPicture(const QString &folder, const QString &name, QSize size, QColor colour) {
        QDir(data.path()).mkpath(QStringLiteral("clipart/") + folder);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = data.filePath(QStringLiteral("clipart/%1/%2").arg(folder, name));
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // A panel showing about three cells.
    std::unique_ptr<TClipartPanel> showPanel() {
        auto panel = std::make_unique<TClipartPanel>(nullptr, data.path());
        panel->resize(125 + 3 * H + 20, 100);
        // Waiting for exposure makes sure the panel has really been painted before the thumbnail
        // counts are read.
        panel->ShowClipartPanel();
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        return panel;
    }
    // Looks the strip up by object name; it returns null if no such child exists.
    static QWidget *strip(TClipartPanel &panel) { return panel.findChild<QWidget *>(QStringLiteral("PaintBox3")); }
    // repaint() paints at once, and processEvents() then lets any queued work from that paint run.
    static void paint(TClipartPanel &panel) {
        strip(panel)->repaint();
        QCoreApplication::processEvents();
    }

    QTemporaryDir data;
};

TEST_F(ClipartPanelTest, FoldersAreTheSortedSubfoldersOfClipart) {
    // Without a clipart folder the panel lists no folders, holds no files and gives the strip zero
    // width.
    EXPECT_TRUE(clipart::Folders(data.path()).isEmpty());
    auto empty = showPanel();
    EXPECT_EQ(empty->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->count(), 0);
    EXPECT_TRUE(empty->ClipFiles().isEmpty());
    EXPECT_EQ(strip(*empty)->width(), 0);

    // These folders are spelled ClipArt while addPicture uses clipart. The hidden folder and the
    // loose file must not appear, and the rest come sorted.
    QDir(data.path()).mkpath(QStringLiteral("ClipArt/setas"));
    QDir(data.path()).mkpath(QStringLiteral("ClipArt/Formas"));
    QDir(data.path()).mkpath(QStringLiteral("ClipArt/.ocultas"));
    testing_support::writeFile(data.filePath(QStringLiteral("ClipArt/solto.bmp")), "x");
    EXPECT_EQ(clipart::Folders(data.path()), (QStringList{QStringLiteral("Formas"), QStringLiteral("setas")}));
}

TEST_F(ClipartPanelTest, ListedFilesArePicturesAPictureObjectTakes) {
    // The upper-case extension is still taken. The text file and the hidden file are left out, and
    // A.BMP comes before b.bmp.
    const QString b = addPicture(QStringLiteral("f"), QStringLiteral("b.bmp"), QSize(4, 4), Qt::red);
    const QString a = addPicture(QStringLiteral("f"), QStringLiteral("A.BMP"), QSize(4, 4), Qt::red);
    testing_support::writeFile(data.filePath(QStringLiteral("clipart/f/leia-me.txt")), "texto");
    testing_support::writeFile(data.filePath(QStringLiteral("clipart/f/.oculto.bmp")), "x");
    EXPECT_EQ(clipart::Files(data.path(), QStringLiteral("f")), (QStringList{a, b}));
}

TEST_F(ClipartPanelTest, ThumbnailsKeepProportionsCentredInTheirSquare) {
    // 40x20 scales by 1.3 to 52x26, and (52 - 26) / 2 = 13 goes above. 3x2 becomes 52 by 34.67,
    // rounded to 35, and the 17 left over splits 8 above and 9 below.
    const std::pair<QSize, QRect> fits[] = {
        {QSize(40, 20), QRect(0, 13, 52, 26)},
        {QSize(20, 40), QRect(13, 0, 26, 52)},
        {QSize(3, 2), QRect(0, 8, 52, 35)},  // 34.67 rounds to 35, the rest split down
        {QSize(9, 9), QRect(0, 0, 52, 52)},
    };
    for (const auto &[picture, rect] : fits)
        EXPECT_EQ(clipart::FitRect(picture, Side), rect) << picture.width() << "x" << picture.height();

    // The 40x20 band spans rows 13..38, so row 5 shows the white background and the centre is red.
    const QImage thumb = clipart::MakeThumbnail(addPicture(QStringLiteral("f"), QStringLiteral("a.bmp"), QSize(40, 20), Qt::red), Side);
    ASSERT_EQ(thumb.size(), QSize(Side, Side));
    EXPECT_EQ(thumb.pixelColor(26, 26), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(26, 5), QColor(Qt::white));
    // The metafiles shipped with the program draw too.
    const QImage shipped = clipart::MakeThumbnail(
        testing_support::programDir() + QStringLiteral("/clipart/Formas/Circulo.wmf"), Side);
    ASSERT_FALSE(shipped.isNull());
    EXPECT_NE(shipped.pixelColor(Side / 2, Side / 2), QColor(Qt::white));
}

TEST_F(ClipartPanelTest, ThumbnailsAreMadeForTheCellsInViewAndFreedOutOfView) {
    for (int i = 0; i < 40; ++i)
        addPicture(QStringLiteral("muitas"), QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), QSize(8, 8),
                   QColor::fromHsv(i * 9, 255, 255));
    auto panel = showPanel();
    paint(*panel);
    ASSERT_EQ(panel->ClipFiles().size(), 40);
    EXPECT_EQ(strip(*panel)->width(), 40 * H);
    // Only cells in view get thumbnails, so far fewer than the 40 files.
    const size_t inView = panel->Thumbs().Count();
    EXPECT_GT(inView, 0u);
    EXPECT_LT(inView, 15u);
    EXPECT_NE(panel->Thumbs().Find(panel->ClipFiles().front()), nullptr);

    // QScrollBar clamps the value to its maximum, which brings the last cells into view.
    panel->findChild<QScrollArea *>()->horizontalScrollBar()->setValue(40 * H);
    paint(*panel);
    EXPECT_EQ(panel->Thumbs().Find(panel->ClipFiles().front()), nullptr);
    EXPECT_NE(panel->Thumbs().Find(panel->ClipFiles().back()), nullptr);
    EXPECT_LT(panel->Thumbs().Count(), 15u);
    // A made count under 40 shows that scrolling never built a thumbnail for every file.
    EXPECT_LT(panel->Thumbs().MadeCount(), 40);
}

TEST_F(ClipartPanelTest, FilesThatAreNoReadablePictureAreSkipped) {
    addPicture(QStringLiteral("f"), QStringLiteral("a.bmp"), QSize(8, 8), Qt::red);
    // A text file named .jpg, a metafile of 0xFF bytes, and below a bitmap whose header promises
    // an enormous image.
    testing_support::writeFile(data.filePath(QStringLiteral("clipart/f/b.jpg")), "no picture at all");
    testing_support::writeFile(data.filePath(QStringLiteral("clipart/f/c.wmf")), QByteArray(40, '\xFF'));
    // A bitmap header announcing 100000 x 100000 pixels, with nothing behind it.
    QByteArray huge("BM");
    huge += QByteArray(12, '\0');
    huge += QByteArray::fromHex("28000000a0860100a08601000100180000000000");
    huge += QByteArray(20, '\0');
    testing_support::writeFile(data.filePath(QStringLiteral("clipart/f/d.bmp")), huge);
    const QString good = addPicture(QStringLiteral("f"), QStringLiteral("e.bmp"), QSize(8, 8), Qt::blue);

    auto panel = showPanel();
    paint(*panel);
    QCoreApplication::processEvents();
    // Only the two real pictures remain, in order. The strip is two cells wide, and its
    // description lists base names without extensions.
    EXPECT_EQ(panel->ClipFiles(), (QStringList{data.filePath(QStringLiteral("clipart/f/a.bmp")), good}));
    EXPECT_EQ(strip(*panel)->width(), 2 * H);
    EXPECT_EQ(strip(*panel)->accessibleDescription(), QStringLiteral("a, e"));
}

TEST_F(ClipartPanelTest, NameTipShowsTheClipartUnderTheMouse) {
    addPicture(QStringLiteral("f"), QStringLiteral("Estrela.bmp"), QSize(8, 8), Qt::red);
    addPicture(QStringLiteral("f"), QStringLiteral("Seta.bmp"), QSize(8, 8), Qt::red);
    auto panel = showPanel();
    auto *label = panel->findChild<QLabel *>(QStringLiteral("Label1"));
    // x = H + 10 falls in the second cell and x = 10 in the first.
    QTest::mouseMove(strip(*panel), QPoint(H + 10, 10));
    EXPECT_EQ(label->text(), QStringLiteral("Seta"));
    QTest::mouseMove(strip(*panel), QPoint(10, 10));
    EXPECT_EQ(label->text(), QStringLiteral("Estrela"));
    EXPECT_EQ(strip(*panel)->accessibleDescription(), QStringLiteral("Estrela, Seta"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip(*panel), &leave);
    EXPECT_EQ(label->text(), QString());
}

TEST_F(ClipartPanelTest, DraggingAThumbnailCarriesItsPictureAndSize) {
    addPicture(QStringLiteral("f"), QStringLiteral("a.bmp"), QSize(8, 8), Qt::red);
    const QString second = addPicture(QStringLiteral("f"), QStringLiteral("b.bmp"), QSize(30, 10), Qt::blue);
    auto panel = showPanel();
    paint(*panel);
    std::unique_ptr<QMimeData> carried;
    QSize image;
    // The hook runs instead of executing the drag. Deleting the drag frees its QMimeData, so every
    // format is copied out first.
    panel->FExecDrag = [&](QDrag *drag) {
        carried = std::make_unique<QMimeData>();
        for (const QString &format : drag->mimeData()->formats())
            carried->setData(format, drag->mimeData()->data(format));
        image = drag->pixmap().size();
        delete drag;
    };
    // The 20-pixel move is more than Qt's default start-drag distance of 10.
    const auto dragFrom = [&](QPoint start) {
        QTest::mousePress(strip(*panel), Qt::LeftButton, {}, start);
        QTest::mouseMove(strip(*panel), start + QPoint(20, 0));
        QTest::mouseRelease(strip(*panel), Qt::LeftButton, {}, start + QPoint(20, 0));
    };
    // Right of the last thumbnail: nothing to drag.
    panel->resize(125 + 5 * H, 100);
    // x = 2H + 5 lies in a third cell, but only two files exist. The wider panel just makes that
    // spot visible.
    dragFrom(QPoint(2 * H + 5, 10));
    EXPECT_EQ(carried, nullptr);

    // H + 5 falls in the second cell, so b.bmp is dragged.
    dragFrom(QPoint(H + 5, 10));
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(image, QSize(Side, Side));
    // An empty optional means the mime data lacked the clipart format.
    const std::optional<TClipartDrag> clip = TClipartDrag::FromMimeData(*carried);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FFileName, second);
    EXPECT_EQ(QSize(clip->FWidth, clip->FHeight), QSize(Side, Side));  // the size the picture gets
    // The drag also carries the file as a local URL for drop targets outside the program.
    EXPECT_EQ(carried->urls().value(0).toLocalFile(), second);
}

}  // namespace
