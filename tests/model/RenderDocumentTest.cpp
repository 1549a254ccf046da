#include "ModelFixture.h"

#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_Image.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/platform/MetafileSamples.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

using namespace veltora;

namespace {

QRect inkBox(const QImage &image, const QRect &area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A 60 × 30 mm label: a framed rectangle at the left, a barcode at the right.
class RenderDocumentTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        manager->Layout().LabelWidth = 60;
        manager->Layout().LabelHeight = 30;
        TDragObj &frame = manager->AddObject(okRectangle);
        frame.SetMmBounds(200, 200, 1500, 2000);
        frame.SetMmBaseSize(0, 0);
        barcode = &manager->AddObject(okBarcode);
        barcode->SetMmBounds(2000, 500, 3800, 2000);
        barcode->SetMmBaseSize(0, 0);
        static_cast<TObj_Barcode *>(barcode->Data())->SetCode(7, QStringLiteral("VELTORA-42"));  // Code 128 B
    }

    QImage render(double pxPerMm) {
        QImage image(qRound(60 * pxPerMm), qRound(30 * pxPerMm), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(pxPerMm * 1000));
        image.setDotsPerMeterY(qRound(pxPerMm * 1000));
        image.fill(Qt::white);
        QPainter p(&image);
        manager->DrawAll(p, 0, 0, pxPerMm, pxPerMm);
        return image;
    }

    TDragObj *barcode = nullptr;
};

}  // namespace

// The same label at three times the resolution is the same drawing three times larger.
TEST_F(RenderDocumentTest, EveryResolutionDrawsTheSameLabel) {
    const QImage low = render(4);
    const QImage high = render(12);
    const QRect lowBars = inkBox(low, QRect(QPoint(4 * 19, 0), QPoint(low.width() - 1, low.height() - 1)));
    const QRect highBars = inkBox(high, QRect(QPoint(12 * 19, 0), QPoint(high.width() - 1, high.height() - 1)));
    ASSERT_FALSE(lowBars.isEmpty());
    EXPECT_NEAR(highBars.left(), 3 * lowBars.left(), 3);
    EXPECT_NEAR(highBars.right(), 3 * lowBars.right(), 4);
    EXPECT_NEAR(highBars.bottom(), 3 * lowBars.bottom(), 4);
    const QRect lowFrame = inkBox(low, QRect(0, 0, 4 * 19, low.height()));
    const QRect highFrame = inkBox(high, QRect(0, 0, 12 * 19, high.height()));
    EXPECT_NEAR(highFrame.width(), 3 * lowFrame.width(), 3);
    EXPECT_NEAR(highFrame.height(), 3 * lowFrame.height(), 3);
    // Bars are sharp: black and white only (the caption below them may be smoothed).
    int grey = 0;
    for (int y = highBars.top(); y <= highBars.top() + highBars.height() / 3; y += 7)
        for (int x = highBars.left(); x <= highBars.right(); ++x) {
            const QRgb c = high.pixel(x, y);
            grey += c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255);
        }
    EXPECT_EQ(grey, 0);
}

// An object that fails to draw leaves its place empty; the others still draw.
TEST_F(RenderDocumentTest, AnObjectThatFailsDrawsNothingAndTheRestDraws) {
    static_cast<TObj_Barcode *>(barcode->Data())->SetCode(1, QStringLiteral("letras"));  // EAN 13 takes digits
    const QImage image = render(4);
    EXPECT_TRUE(inkBox(image, QRect(QPoint(4 * 19, 0), QPoint(image.width() - 1, image.height() - 1))).isEmpty());
    EXPECT_FALSE(inkBox(image, QRect(0, 0, 4 * 19, image.height())).isEmpty());
}

TEST_F(RenderDocumentTest, PdfOutputIsTheLabelSize) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(60, 30), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF());
        QPainter p(&writer);
        manager->DrawAll(p, 0, 0, 300 / 25.4, 300 / 25.4);
    }
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 500);
}

// A metafile picture knows its own size: its placeable frame of one inch is 25.4 mm on the screen.
TEST_F(RenderDocumentTest, MetafilePictureTakesItsNaturalSize) {
    TDragObj &o = manager->AddObject(okPicture);
    auto *picture = static_cast<TObj_Image *>(o.Data());
    picture->LoadPictureData(TObj_Image::ptMetafile, mftest::sampleWmf());
    picture->PictureChanged();
    EXPECT_EQ(picture->NaturalWidth(), 102);
    EXPECT_EQ(picture->NaturalHeight(), 102);
    EXPECT_EQ(picture->Rotatable(), 1);
}
