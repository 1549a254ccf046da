/*
 * Tests the one-dimensional drawers made by CreateDrawer for indices 0 to 10, drawing each into a
 * QImage and checking the result. Decoding checks render the symbol on white through the shared
 * render helper and compare the decoder's "SYMBOLOGY:text" line. Geometry checks draw on a grey
 * page instead, so the painted box includes the drawer's white quiet zones. They test rotation
 * about the top-left corner, physical size at 300 dpi, whole-pixel bars at 600 dpi and bar height
 * against the height percent. Bad data must raise plat::Error before a single pixel is painted.
 */
#include "BarcodeDecoding.h"
#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/TLLBarCode.h"
#include "platform/Error.h"
#include <QPainter>
#include <gtest/gtest.h>

using namespace barcode_testing;

namespace {

// Only the top-left corner is passed on, and the rotation tests expect every turned symbol to
// start there.
const QRect kPlace(120, 80, 1, 1);  // the one-dimensional drawer uses only the top-left corner
constexpr QRgb kGrey = 0xff808080;

QImage renderType(int index, const QByteArray &data, int rotation = 0, int heightPercent = 100)
{
    const auto drawer = BarcodeTypes::CreateDrawer(index, data, heightPercent, rotation);
    // A 2400-pixel square leaves room for the longest Code 39 case and for any quarter turn.
    return render(*drawer, QSize(2400, 2400), kPlace);
}

// The extent of what the drawer paints (quiet zones included), drawn on a grey page.
QRect paintedBox(int index, const QByteArray &data, int rotation, int dpi = kDpi)
{
    QImage image(2400, 2400, QImage::Format_RGB32);
    image.fill(kGrey);
    // 300 dpi is about 11811 dots per metre. The millimetre checks in SizeOnTheLabel rely on the
    // image carrying this resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    // Width and height 0 with scale 1.0. Painter state is not reset, so each call starts from a
    // fresh painter.
    BarcodeTypes::CreateDrawer(index, data, 100, rotation)->Draw(painter, kPlace.x(), kPlace.y(), 0, 0, 1.0);
    painter.end();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kGrey)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct DecodeCase {
    int index;
    const char *data;
    const char *decoded;  // "SYMBOLOGY:text"
    // Defaults to zbarimg. Only the UPC-E case with number system 1 names ZXingReader.
    std::string (*decoder)(const QImage &) = decodeWithZbar;
};

// Gives gtest a readable name for each parameter instead of a byte dump.
void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.index << " \"" << c.data << '"'; }

class LinearDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(LinearDecode, DecodesToTheDataWithItsCheckDigit)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(c.decoder(renderType(c.index, c.data)), c.decoded);
}

// zbarimg reads UPC-E of number system 0 only; ZXingReader reads both.
INSTANTIATE_TEST_SUITE_P(
    AllOneDimensionalTypes, LinearDecode,
    testing::Values(
        DecodeCase{0, "9638507", "EAN-8:96385074"}, DecodeCase{0, "55123457", "EAN-8:55123457"},
        DecodeCase{1, "590123412345", "EAN-13:5901234123457"},
        DecodeCase{1, "4006381333931", "EAN-13:4006381333931"},
        DecodeCase{2, "03600029145", "UPC-A:036000291452"}, DecodeCase{2, "725272730706", "UPC-A:725272730706"},
        DecodeCase{3, "123456", "UPC-E:01234565"}, DecodeCase{3, "0654321", "UPC-E:06543217"},
        DecodeCase{3, "1234567", "UPC-E:12345670", decodeWithZxing}, DecodeCase{3, "04252614", "UPC-E:04252614"},
        DecodeCase{4, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "CODE-39:0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        DecodeCase{4, "A-1. $/+%", "CODE-39:A-1. $/+%"}, DecodeCase{5, "00123456", "I2/5:00123456"},
        DecodeCase{5, "9876543210", "I2/5:9876543210"},
        DecodeCase{6, "ABC-123 !\"#$%&'()*+,./:;<=>?@[\\]^_", "CODE-128:ABC-123 !\"#$%&'()*+,./:;<=>?@[\\]^_"},
        DecodeCase{7, "Etiqueta {lote} ~7|`", "CODE-128:Etiqueta {lote} ~7|`"},
        DecodeCase{8, "0123456789", "CODE-128:0123456789"}, DecodeCase{8, "00", "CODE-128:00"},
        DecodeCase{9, "0789123456789", "CODE-128:07891234567895"}, DecodeCase{9, "", "CODE-128:0"},
        DecodeCase{10, "17891234567891", "I2/5:17891234567891"}));

TEST(LinearBarcode, Ean14IsCode128InCodeSetAWhoseTextIsAllDigits)
{
    // Code set A and code set C would give different bars for the same digits; zbar reports
    // the data only, so the set shows in the symbol's width: 14 digits in set A take 14 symbol
    // characters, in set C 7.
    const QRect ean14 = paintedBox(9, "1234567890123", 0);
    // "12345678901231" is the EAN-14 data with its check digit 1 appended. If index 9 used set A,
    // it paints the same bars and box as index 6.
    const QRect setA = paintedBox(6, "12345678901231", 0);
    const QRect setC = paintedBox(8, "12345678901231", 0);
    EXPECT_EQ(ean14.size(), setA.size());
    EXPECT_GT(ean14.width(), setC.width());
}

struct ErrorCase {
    int index;
    QByteArray data;
    const char *message;
};

class LinearDataErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(LinearDataErrors, AreRefusedAndNothingIsDrawn)
{
    const ErrorCase &c = GetParam();
    // CreateDrawer accepts the bad data, and the refusal comes only from Draw.
    const auto drawer = BarcodeTypes::CreateDrawer(c.index, c.data, 100, 0);
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(kGrey);
    QPainter painter(&image);
    try {
        drawer->Draw(painter, 10, 10, 0, 0, 1.0);
        FAIL() << "no error for " << c.data.constData();
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    painter.end();
    // Every pixel must still be grey, so validation has to finish before the drawer paints its
    // background.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), kGrey);
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, LinearDataErrors,
    testing::Values(
        ErrorCase{1, "5901234123458", "Dígito verificador inválido no código de barras EAN 13: o correto é 7"},
        ErrorCase{1, "59012341234", "O código de barras EAN 13 precisa de 12 dígitos, ou 13 com o dígito verificador"},
        ErrorCase{0, "96385A7", "O código de barras EAN 8 aceita somente dígitos"},
        ErrorCase{2, "036000291453", "Dígito verificador inválido no código de barras UPC A: o correto é 2"},
        ErrorCase{3, "2123456", "O código de barras UPC E aceita somente os sistemas de numeração 0 e 1"},
        ErrorCase{3, "01234566", "Dígito verificador inválido no código de barras UPC E: o correto é 5"},
        ErrorCase{3, "12345", "O código de barras UPC E precisa de 6, 7 ou 8 dígitos"},
        ErrorCase{4, "abc", "O código de barras Code 39 não aceita o caractere \"a\""},
        ErrorCase{4, "", "O código de barras Code 39 precisa de dados para codificar"},
        ErrorCase{5, "12345", "O código de barras Intercalado 2 em 5 precisa de um número par de dígitos"},
        ErrorCase{10, "1789123456789", "O código de barras Intercalado 2 em 5 precisa de um número par de dígitos"},
        ErrorCase{6, "Abc", "O código de barras Code 128 A não aceita o caractere \"b\""},
        ErrorCase{7, "Tab\there", "O código de barras Code 128 B não aceita o caractere de código 9"},
        ErrorCase{7, "A\xe7\xe3o", "O código de barras Code 128 B não aceita o caractere \"ç\""},
        ErrorCase{8, "123", "O código de barras Code 128 C precisa de um número par de dígitos"},
        ErrorCase{9, "EAN14", "'E' não é um valor inteiro válido"},
        ErrorCase{7, QByteArray(201, 'x'), "O código de barras aceita no máximo 200 caracteres; estes dados têm 201"}));

TEST(LinearBarcode, TwoHundredCharactersAreDrawnWhole)
{
    // Exactly 200 digits, the largest accepted length. In set C that is 100 symbol characters, and
    // the 4000-pixel width has to hold them.
    const QByteArray digits = QByteArray("0123456789").repeated(20);
    const auto drawer = BarcodeTypes::CreateDrawer(8, digits, 100, 0);
    const QImage image = render(*drawer, QSize(4000, 400), kPlace);
    EXPECT_EQ(decodeWithZbar(image), "CODE-128:" + digits.toStdString());
}

class LinearRotation : public testing::TestWithParam<int> {};

TEST_P(LinearRotation, TurnsAboutTheTopLeftCornerAndStillDecodes)
{
    const int rotation = GetParam();
    for (const auto &[index, data, decoded, decoder] : {DecodeCase{1, "590123412345", "EAN-13:5901234123457"},
                                               DecodeCase{7, "Rot 123", "CODE-128:Rot 123"}}) {
        const QRect upright = paintedBox(index, data, 0);
        const QRect turned = paintedBox(index, data, rotation);
        // The turned symbol must begin at the drawing point rather than swing around it.
        EXPECT_EQ(turned.topLeft(), kPlace.topLeft());
        // An odd turn swaps width and height. Two turns keep the upright size.
        EXPECT_EQ(turned.size(), rotation % 2 ? upright.size().transposed() : upright.size());
        EXPECT_EQ(decodeWithZbar(renderType(index, data, rotation)), decoded);
    }
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, LinearRotation, testing::Values(1, 2, 3));

// Columns of the first row of pixels of the bars: the widths of the dark runs.
QList<int> barWidths(const QImage &image, int row)
{
    QList<int> widths;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Antialiasing is on, so any grey between 0 and 255 means a bar edge fell between device
        // pixels.
        const int grey = qGray(image.pixel(x, row));
        EXPECT_TRUE(grey == 0 || grey == 255) << "blurred edge at " << x;
        if (grey == 0) {
            ++run;
        } else if (run > 0) {
            widths.append(run);
            run = 0;
        }
    }
    return widths;
}

TEST(LinearBarcode, BarsAreWholeDevicePixelsAt600Dpi)
{
    // Code 128 modules of 0.254 mm are 6 pixels at 600 dpi; every bar is 1 to 4 modules.
    const auto drawer = BarcodeTypes::CreateDrawer(7, "Nitidez 600", 100, 0);
    QImage image(4000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(600 / 0.0254));
    image.setDotsPerMeterY(qRound(600 / 0.0254));
    QPainter painter(&image);
    // Antialiasing is switched on so that a bar edge not on a pixel boundary would show as grey.
    painter.setRenderHint(QPainter::Antialiasing);
    drawer->Draw(painter, 33, 17, 0, 0, 1.0);
    painter.end();
    // Row 20 is three pixels below the drawing point at y 17, inside the bars.
    const QList<int> widths = barWidths(image, 20);
    ASSERT_FALSE(widths.isEmpty());
    for (const int w : widths) {
        // 0.254 mm at 600 dpi is 0.254 / 25.4 × 600 = 6 pixels. A bar of 1 to 4 modules is 6 to 24
        // pixels.
        EXPECT_EQ(w % 6, 0) << w;
        EXPECT_LE(w, 24);
    }
}

TEST(LinearBarcode, SizeOnTheLabel)
{
    // EAN-13 at size step 2: 113 modules of 0.33 mm with its quiet zones, about 37 mm; bars of
    // 50 modules at 100 % and the digits below.
    const QRect ean13 = paintedBox(1, "590123412345", 0);
    const double widthMm = ean13.width() * 25.4 / kDpi;
    // 113 × 0.33 = 37.29 mm, with a 5 % tolerance of about 1.86 mm.
    EXPECT_NEAR(widthMm, 113 * 0.33, 113 * 0.33 * 0.05);
    const double heightMm = ean13.height() * 25.4 / kDpi;
    // The bars alone are 50 × 0.33 = 16.5 mm. The digits below must add height without reaching 25
    // mm.
    EXPECT_GT(heightMm, 50 * 0.33);
    EXPECT_LT(heightMm, 25);
}

TEST(LinearBarcode, HeightPercentScalesTheBars)
{
    const auto barHeight = [](int percent) {
        const QImage image = renderType(7, "Altura", 0, percent);
        const QRect ink = inkBox(image);
        int height = 0;
        // Walks down the leftmost dark column from the ink's top until the first non-black pixel.
        // That gives the bar height without the text.
        while (qGray(image.pixel(ink.left(), ink.top() + height)) == 0)
            ++height;
        return height;
    };
    const int standard = barHeight(100);
    // 50 modules of 0.254 mm are 12.7 mm, about 150 pixels at 300 dpi.
    EXPECT_NEAR(standard * 25.4 / kDpi, 50 * 0.254, 0.2);
    // 20 % should give a fifth of the standard height, within one pixel of rounding.
    EXPECT_NEAR(barHeight(20), standard / 5, 1);
    EXPECT_NEAR(barHeight(200), standard * 2, 1);
}

}  // namespace
