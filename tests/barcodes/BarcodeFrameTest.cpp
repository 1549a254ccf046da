// A barcode object in a frame smaller than its symbol: every type that prints its text under the
// bars, at every rotation, keeps all it draws (bars, digits and their white background) inside the
// frame, and what it draws still decodes.
#include "BarcodeDecoding.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace barcode_testing;
using namespace veltora;

namespace {

// One row of the frame test: an index as passed to SetCode, the data typed for it, and the line
// zbarimg must report, with the check digit included where the type computes one.
struct FrameCase {
    int index;
    const char *data;
    const char *decoded;  // zbarimg's "SYMBOLOGY:text"
};

// Indices 0 to 10, the types that print their text under the bars. Index 9 reports 14 digits
// because it appends check digit 5 to 0789123456789.
const FrameCase kCases[] = {
    {0, "9638507", "EAN-8:96385074"},
    {1, "789100010002", "EAN-13:7891000100028"},
    {2, "03600029145", "UPC-A:036000291452"},
    {3, "123456", "UPC-E:01234565"},
    {4, "ABC123", "CODE-39:ABC123"},
    {5, "00123456", "I2/5:00123456"},
    {6, "ABC-123", "CODE-128:ABC-123"},
    {7, "Etiqueta 7", "CODE-128:Etiqueta 7"},
    {8, "0123456789", "CODE-128:0123456789"},
    {9, "0789123456789", "CODE-128:07891234567895"},
    {10, "17891234567891", "I2/5:17891234567891"},
};

// Fill for the whole page. A pixel that still has this colour was never painted, so the border
// check counts every other colour.
constexpr QRgb kOutside = 0xff808080;

TEST(BarcodeFrame, EverythingDrawnStaysInsideTheFrameAtEveryRotation)
{
    TObjectManager manager;
    // 40 by 15 mm (a label row 15 mm high), printed at 600 dpi.
    const double scale = 600 / 25.4 / TScreenMetrics::ScreenPixelsPerMmX();
    const double devicePerMm = TScreenMetrics::PixelsPerMmX() * scale;
    // The 40 by 15 mm frame in device pixels. It is rounded once, so every case uses the same
    // frame.
    const QSize along(qRound(40 * devicePerMm), qRound(15 * devicePerMm));
    for (const FrameCase &c : kCases) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(std::to_string(c.index) + " " + c.data + " rotation " + std::to_string(rotation));
            // Each case adds a fresh object to the same manager, so no setting carries over from
            // the previous case.
            TDragObj &object = manager.AddObject(okBarcode);
            auto *barcode = static_cast<TObj_Barcode *>(object.Data());
            barcode->SetRotation(int16_t(rotation));
            barcode->SetCode(int16_t(c.index), QString::fromLatin1(c.data));
            // Quarter turns 1 and 3 stand the frame upright by swapping its sides. The image adds
            // 100 pixels on every side to catch anything painted past the frame.
            const QRect frame(QPoint(100, 100), rotation % 2 ? along.transposed() : along);
            QImage image(frame.size() + QSize(200, 200), QImage::Format_RGB32);
            image.fill(kOutside);
            {
                QPainter painter(&image);
                object.DrawContent(painter, frame, scale);
            }
            // Counts painted pixels outside the frame. A single stray bar, digit or background
            // pixel fails the case.
            int outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!frame.contains(x, y) && image.pixel(x, y) != kOutside)
                        ++outside;
            EXPECT_EQ(outside, 0);
            // The untouched fill becomes white so the decoder sees the symbol on plain paper. The
            // frame's own pixels are left as drawn.
            QImage onPaper = image;
            for (int y = 0; y < onPaper.height(); ++y)
                for (int x = 0; x < onPaper.width(); ++x)
                    if (onPaper.pixel(x, y) == kOutside)
                        onPaper.setPixel(x, y, qRgb(255, 255, 255));
            EXPECT_EQ(decodeWithZbar(onPaper), c.decoded);
        }
    }
}

}  // namespace
