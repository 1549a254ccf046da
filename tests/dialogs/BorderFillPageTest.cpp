// The fill styles of the object properties show as small pattern swatches beside their names, and
// the line widths as lines beside names they leave whole.
#include "controls/TOwnerDrawCombo.h"
#include "designer/dialogs/TBorderFillPage.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The share of dark pixels in the combo's picture.
double darkShare(QWidget &combo) {
    const QImage image = combo.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 60;
    return double(dark) / (image.width() * image.height());
}

TEST(BorderFillPageTest, FillStylesShowAsSwatchesNotBlocks) {
    TBorderFillPage page;
    auto *styles = page.findChild<TOwnerDrawCombo *>(QStringLiteral("FillStyleList"));
    ASSERT_TRUE(styles);
    styles->resize(200, styles->sizeHint().height());
    for (int row = 0; row < TBorderFillPage::FillStyleCount; ++row) {
        styles->setCurrentIndex(row);
        EXPECT_LT(darkShare(*styles), 0.25) << row;
    }
    // A hatch draws its lines: its swatch is darker than the solid one's grey.
    styles->setCurrentIndex(0);
    const double solid = darkShare(*styles);
    styles->setCurrentIndex(5);
    EXPECT_GT(darkShare(*styles), solid);
}

TEST(BorderFillPageTest, WidthNamesStandClearOfTheirLines) {
    TBorderFillPage page;
    page.show();
    auto *width = page.findChild<TOwnerDrawCombo *>(QStringLiteral("WidthList"));
    ASSERT_TRUE(width);
    width->setCurrentIndex(width->count() - 1);
    const QImage picture = width->grab().toImage();
    QFont small = page.font();
    small.setPointSize(7);
    const int textEnd = 5 + QFontMetrics(small).horizontalAdvance(width->currentText());
    // Along the line's middle row, leftwards from the line: the first light pixel is the gap
    // before it, right of the name, not a gap between the name's letters under the line.
    const int y = picture.height() / 2;
    int x = picture.width() / 2;
    ASSERT_LT(qGray(picture.pixel(x, y)), 100) << "the line is drawn";
    while (x > 0 && qGray(picture.pixel(x, y)) < 100) --x;
    EXPECT_GE(x, textEnd) << "the line runs into \"" << width->currentText().toStdString() << "\"";
}

}  // namespace
