/*
 * Tests the drawers that go through libzint: SIGEP Code 128, PDF417, QR Code and DataMatrix
 * (indices 11 to 14). zintDrawer builds each through CreateDrawer and views it as a TLLBarCode2.
 * Draw then places libzint's rendering into the target rectangle using TLLBarCode2::Fit, which
 * centres it and shrinks it only when it does not fit. Other tests check decoding, quarter turns,
 * symbol height, errors from libzint and from change notifications, and what happens when the
 * library file cannot be loaded. ZintMissing points the loader at a missing file and restores the
 * default search afterwards.
 */
#include "BarcodeDecoding.h"
#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/TLLBarCode2.h"
#include "designer/barcodes/ZintLibrary.h"
#include "platform/Error.h"
#include <QPainter>
#include <gtest/gtest.h>

using namespace barcode_testing;

namespace {

constexpr QRgb kGrey = 0xff808080;

std::unique_ptr<TLLBarCode2> zintDrawer(int index, const QByteArray &data, int rotation = 0, int heightPercent = 100)
{
    std::unique_ptr<TLLBarCode> drawer = BarcodeTypes::CreateDrawer(index, data, heightPercent, rotation);
    // For an index outside 11 to 14 the cast gives a null pointer. Every caller here passes a zint
    // index.
    return std::unique_ptr<TLLBarCode2>(dynamic_cast<TLLBarCode2 *>(drawer.release()));
}

// Unlike render, untouched pixels stay grey, so the drawer's white background can be told apart
// from the page.
QImage drawOnGrey(TLLBarCode &drawer, QSize imageSize, const QRect &target)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(kGrey);
    QPainter painter(&image);
    drawer.Draw(painter, target.x(), target.y(), target.width(), target.height(), 1.0);
    return image;
}

// Bounding box of the pixels the predicate accepts. It is empty when none match.
QRect boxOf(const QImage &image, const std::function<bool(QRgb)> &wanted)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

struct DecodeCase {
    int index;
    const char *data;  // ANSI
    const char *decoded;
    std::string (*decoder)(const QImage &);
};

void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.index << " \"" << c.data << '"'; }

class ZintDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(ZintDecode, DecodesToTheData)
{
    const DecodeCase &c = GetParam();
    const auto drawer = zintDrawer(c.index, c.data);
    // A 1300 by 900 target leaves a 50-pixel white margin for the decoder.
    EXPECT_EQ(c.decoder(render(*drawer, QSize(1400, 1000), QRect(50, 50, 1300, 900))), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(
    TwoDimensionalAndSigep, ZintDecode,
    testing::Values(DecodeCase{11, "SIGEP 12345-678 BR", "CODE-128:SIGEP 12345-678 BR", decodeWithZbar},
                    DecodeCase{11, "0123456789012", "CODE-128:0123456789012", decodeWithZbar},
                    DecodeCase{12, "PDF417 Etiqueta 42", "PDF417:PDF417 Etiqueta 42", decodeWithZxing},
                    DecodeCase{12, "Produto: A\xe7\xfa" "car", "PDF417:Produto: Açúcar", decodeWithZxing},
                    DecodeCase{13, "https://exemplo.com.br/p?id=42", "QR-Code:https://exemplo.com.br/p?id=42",
                               decodeWithZbar},
                    DecodeCase{13, "Situa\xe7\xe3o", "QRCode:Situação", decodeWithZxing},
                    DecodeCase{14, "DataMatrix 0001", "DataMatrix:DataMatrix 0001", decodeWithZxing},
                    DecodeCase{14, "Lote 7/\xc9", "DataMatrix:Lote 7/É", decodeWithZxing}));

class ZintRotation : public testing::TestWithParam<int> {};

TEST_P(ZintRotation, SwapsWidthAndHeightAndStillDecodes)
{
    const int rotation = GetParam();
    const QByteArray data = "Rotacionado 90";
    const QRect target(20, 20, 1200, 1200);
    // The upright PDF417 gives the reference ink size for each turn.
    const QRect upright = inkBox(render(*zintDrawer(12, data), QSize(1240, 1240), target));
    const QImage turned = render(*zintDrawer(12, data, rotation), QSize(1240, 1240), target);
    EXPECT_EQ(inkBox(turned).size(), rotation % 2 ? upright.size().transposed() : upright.size());
    EXPECT_EQ(decodeWithZxing(turned), "PDF417:" + data.toStdString());
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, ZintRotation, testing::Values(1, 2, 3));

struct FitCase {
    QSize rendering;
    QRect target;
    QRect placed;
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.rendering.width() << 'x' << c.rendering.height() << " in " << c.target.width() << 'x'
        << c.target.height();
}

class ZintFit : public testing::TestWithParam<FitCase> {};

TEST_P(ZintFit, CentresAndShrinksKeepingTheAspectRatio)
{
    EXPECT_EQ(TLLBarCode2::Fit(GetParam().rendering, GetParam().target), GetParam().placed);
}

// Shrinking keeps the aspect ratio and never enlarges, and offsets round down. For example,
// 400×120 in 200×100 scales by 0.5 to 200×60 at top (100 − 60) / 2 = 20. 100×400 scales by 0.25 to
// 25×100 at left (200 − 25) / 2 = 87.5, giving 87. 3×7 stays unscaled at (48, 46).
INSTANTIATE_TEST_SUITE_P(
    Examples, ZintFit,
    testing::Values(FitCase{{116, 116}, {0, 0, 300, 300}, {92, 92, 116, 116}},
                    FitCase{{400, 120}, {0, 0, 200, 100}, {0, 20, 200, 60}},
                    FitCase{{400, 120}, {30, 40, 200, 100}, {30, 60, 200, 60}},
                    FitCase{{100, 400}, {0, 0, 200, 100}, {87, 0, 25, 100}},
                    FitCase{{400, 400}, {0, 0, 200, 100}, {50, 0, 100, 100}},
                    FitCase{{200, 100}, {0, 0, 200, 100}, {0, 0, 200, 100}},
                    FitCase{{3, 7}, {0, 0, 100, 100}, {48, 46, 3, 7}}));

TEST(ZintBarcode, QrCodeThatFitsIsDrawnUnscaledAndCentred)
{
    // 40 bytes make a QR Code of version 3: 29 modules, 2 pixels each, doubled by the size step.
    const auto drawer = zintDrawer(13, QByteArray("etiquetas de produtos para o estoque 123"));
    // The 300-pixel target is larger than the symbol, so Fit leaves it unscaled.
    const QImage image = drawOnGrey(*drawer, QSize(400, 400), QRect(0, 0, 300, 300));
    // The white background fills the whole target, not only the symbol.
    EXPECT_EQ(boxOf(image, [](QRgb p) { return p != kGrey; }), QRect(0, 0, 300, 300));
    // 29 modules × 2 pixels × 2 for the size step = 116, centred at (300 − 116) / 2 = 92.
    EXPECT_EQ(boxOf(image, [](QRgb p) { return qGray(p) == 0; }), QRect(92, 92, 116, 116));
    EXPECT_EQ(decodeWithZbar(image), "QR-Code:etiquetas de produtos para o estoque 123");
}

TEST(ZintBarcode, WideCode128IsShrunkToTheWidthAndCentredVertically)
{
    const auto drawer = zintDrawer(11, "Encolhido 1234567890");
    // A first rendering with ample room gives the symbol's natural size.
    const QImage full = render(*drawer, QSize(2000, 600), QRect(0, 0, 2000, 600));
    const QSize rendered = inkBox(full).size();
    // The natural width must exceed the 600-pixel target, or the second drawing would test
    // nothing.
    ASSERT_GT(rendered.width(), 600);
    const QImage image = render(*drawer, QSize(700, 600), QRect(50, 100, 600, 400));
    const QRect ink = inkBox(image);
    EXPECT_EQ(ink.width(), 600);
    // The height shrinks by the same factor as the width.
    EXPECT_NEAR(ink.height(), rendered.height() * 600 / rendered.width(), 1);
    // The target spans y 100 to 500, so its centre is at 300.
    EXPECT_NEAR(ink.center().y(), 300, 1);
    EXPECT_EQ(decodeWithZbar(image), "CODE-128:Encolhido 1234567890");
}

TEST(ZintBarcode, HeightPercentGivesTheSymbolHeight)
{
    for (const auto &[percent, height] : {std::pair{20, 12}, std::pair{100, 60}, std::pair{200, 120}}) {
        const auto drawer = zintDrawer(11, "Altura", 0, percent);
        const QImage image = render(*drawer, QSize(800, 800), QRect(0, 0, 800, 800));
        // Zint().Height() is the symbol height in modules: 60 at 100 %, scaling linearly with the
        // percent.
        EXPECT_EQ(drawer->Zint().Height(), height);
        // two pixels a module, doubled by the size step
        EXPECT_EQ(inkBox(image).height(), height * 4) << percent;
    }
}

TEST(ZintBarcode, Ean14DataKeepsLibzintsDefaultSymbology)
{
    const auto drawer = zintDrawer(13, "EAN14");
    // Index 13 is a QR Code, but the data "EAN14" still sets code 90, and the result decodes as
    // Code 128.
    EXPECT_EQ(drawer->Params().BarcodeType, 90);
    EXPECT_EQ(decodeWithZbar(render(*drawer, QSize(800, 400), QRect(0, 0, 800, 400))), "CODE-128:EAN14");
}

TEST(ZintBarcode, EncodingErrorCarriesLibzintsMessageAndDrawsNothing)
{
    // The byte 0x80 makes libzint's encoding fail. The error carries libzint's text, so only a
    // non-empty message is checked.
    const auto drawer = zintDrawer(11, "Pre\x80o");  // the euro sign is not Latin-1
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(kGrey);
    QPainter painter(&image);
    try {
        drawer->Draw(painter, 0, 0, 200, 200, 1.0);
        FAIL() << "no error";
    } catch (const plat::Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    painter.end();
    // Nothing was painted, so the error came before the background.
    EXPECT_TRUE(boxOf(image, [](QRgb p) { return p != kGrey; }).isEmpty());
}

TEST(ZintBarcode, DataOverTwoHundredCharactersIsRefused)
{
    const auto drawer = zintDrawer(14, QByteArray(201, '7'));
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // The 200-character limit of the linear drawers also holds for libzint.
    EXPECT_THROW(drawer->Draw(painter, 0, 0, 100, 100, 1.0), plat::Error);
}

TEST(ZintBarcode, FailingChangeNotificationRestoresTheData)
{
    const auto drawer = zintDrawer(13, "x");
    TZintBarcode &zint = drawer->Zint();
    zint.SetData(QStringLiteral("antes"));
    // Notifications that throw make the setters roll back: the exception propagates and the
    // previous value stays.
    zint.OnChange = [] { throw plat::Error(QStringLiteral("recusado")); };
    EXPECT_THROW(zint.SetData(QStringLiteral("depois")), plat::Error);
    EXPECT_EQ(zint.Data(), QStringLiteral("antes"));
    EXPECT_THROW(zint.SetBarcodeType(TZBType::tBARCODE_PDF417), plat::Error);
    // The failed type change leaves the type the object had before the call, here Code 128.
    EXPECT_EQ(zint.BarcodeType(), static_cast<int>(TZBType::tBARCODE_CODE128));
}

// Points the loader at a file that does not exist, and back to the default search afterwards.
class ZintMissing : public testing::Test {
protected:
    // Runs even when the test fails, so later tests find libzint by the default search.
    void TearDown() override
    {
        qunsetenv("VELTORA_ZINT_LIBRARY");
        ZintLibrary::SetLibraryFile(QString());
    }
};

TEST_F(ZintMissing, CreatingADrawerOfTypes11To14Fails)
{
    // The missing file is named once through SetLibraryFile and once through the environment
    // variable with no file set.
    for (const bool byVariable : {false, true}) {
        if (byVariable) {
            ZintLibrary::SetLibraryFile(QString());
            qputenv("VELTORA_ZINT_LIBRARY", "/nonexistent/libzint.so.2.11");
        } else {
            ZintLibrary::SetLibraryFile(QStringLiteral("/nonexistent/libzint.so.2.11"));
        }
        for (int index = 11; index <= 14; ++index) {
            try {
                BarcodeTypes::CreateDrawer(index, "123", 100, 0);
                FAIL() << "no error for type " << index;
            } catch (const plat::Error &e) {
                // Each zint index fails at CreateDrawer, not at Draw, with the same fixed message.
                EXPECT_EQ(e.message(), QStringLiteral("Error loading zint.dll"));
            }
        }
        // The linear drawers do not depend on libzint and still draw and decode.
        const auto linear = BarcodeTypes::CreateDrawer(7, "Sem zint", 100, 0);
        EXPECT_EQ(decodeWithZbar(render(*linear, QSize(800, 400), QRect(20, 20, 1, 1))), "CODE-128:Sem zint");
    }
    qunsetenv("VELTORA_ZINT_LIBRARY");
    ZintLibrary::SetLibraryFile(QString());
    // Once both settings are cleared, the default search loads libzint again, so an earlier load
    // failure is not kept.
    EXPECT_NO_THROW(BarcodeTypes::CreateDrawer(13, "123", 100, 0));
}

}  // namespace
