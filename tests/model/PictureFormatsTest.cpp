// Pictures of today's formats: each is stored in a kind the document has always held, survives
// saving and reopening, draws its pixels where they belong, and stays vector when it was vector.
// Pictures too large for a document are refused.
#include "designer/model/PictureFile.h"
#include "designer/model/TObj_Image.h"
#include "platform/metafile/EmfRecorder.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

using namespace veltora;

namespace {

// 40 × 20: red on the left, blue on the right, a green line down the middle; the top-left 8 × 8
// transparent where the format can say so, else white.
void paintFixture(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(20, 0), QPointF(20, 20), QPointF(0, 20), QPointF(0, 8), QPointF(8, 8)}));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRectF(20, 0, 20, 20));
    p.setPen(QPen(QColor(0, 255, 0), 2));
    p.drawLine(QPointF(20, 0), QPointF(20, 20));
}

QByteArray raster(const char *format, bool transparent) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    {
        QPainter p(&image);
        paintFixture(p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage stored = transparent ? image : image.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(stored.save(&buffer, format, 100)) << format;
    return bytes;
}

const char *const Svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <path d="M8 0 H20 V20 H0 V8 H8 Z" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="blue"/>
  <line x1="20" y1="0" x2="20" y2="20" stroke="#00ff00" stroke-width="2"/>
</svg>)";

QByteArray emf() {
    plat::EmfRecorder recorder(QSizeF(40, 20));
    {
        QPainter p(&recorder);
        paintFixture(p);
    }
    return recorder.bytes();
}

// The CRC of a PNG chunk.
uint32_t crc32(QByteArrayView bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A small PNG whose header claims width × height pixels.
QByteArray pngClaiming(uint32_t width, uint32_t height) {
    QByteArray png = raster("PNG", false);
    const auto put = [&png](qsizetype at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, crc32(QByteArrayView(png).sliced(12, 17)));  // over the chunk type and its data
    return png;
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct Format {
    const char *extension;
    QByteArray bytes;
    uint8_t storedType;
    int tolerance;
    bool sharp = true;  // keeps a thin line's colour (JPEG smears it)
};

class PictureFormatsTest : public ModelTest {
protected:
    TObj_Image &picture(TObjectManager &m) { return *dynamic_cast<TObj_Image *>(m.Objects().front()->Data()); }

    // The picture drawn twice its size, inside the frame the picture object keeps free.
    static QImage drawn(TObj_Image &image) {
        QImage out(84, 44, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        image.Draw(p, QRect(0, 0, 83, 42), 0, 1.0, 0);
        return out;
    }

    // How many pictures a PDF of the picture holds, by the PDF tools.
    int pdfImages(TObj_Image &image) {
        const QString pdf = dir.filePath(QStringLiteral("figura.pdf"));
        {
            QPdfWriter writer(pdf);
            QPainter p(&writer);
            image.Draw(p, QRect(0, 0, 830, 420), 0, 10.0, 0);
        }
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_TRUE(list.waitForFinished(30000));
        return int(QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(PictureFormatsTest, EachFormatIsStoredSavedReloadedAndDrawn) {
    const Format formats[] = {
        {"png", raster("PNG", true), TObj_Image::ptBitmap, 8},
        {"tif", raster("TIFF", true), TObj_Image::ptBitmap, 8},
        {"tiff", raster("TIFF", false), TObj_Image::ptBitmap, 8},
        {"webp", raster("WEBP", true), TObj_Image::ptBitmap, 24},
        {"bmp", raster("BMP", false), TObj_Image::ptBitmap, 8},
        {"jpg", raster("JPG", false), TObj_Image::ptJpeg, 60, false},
        {"svg", QByteArray(Svg), TObj_Image::ptMetafile, 40},
        {"emf", emf(), TObj_Image::ptMetafile, 40},
    };
    for (const Format &f : formats) {
        SCOPED_TRACE(f.extension);
        ASSERT_FALSE(f.bytes.isEmpty());
        const QString file = dir.filePath(QStringLiteral("figura.") + QLatin1String(f.extension));
        testing_support::writeFile(file, f.bytes);
        manager->Clear();
        manager->CreateObject(okPicture, QRect(0, 0, 80, 40), file, false);
        EXPECT_EQ(picture(*manager).PictureType(), f.storedType);
        ASSERT_TRUE(picture(*manager).HasGraphic());

        const QString document = dir.filePath(QStringLiteral("figura.etq"));
        manager->SaveToFile(document, false);
        TObjectManager reopened(&surface);
        reopened.LoadFromFile(document, false, false, false);
        ASSERT_EQ(reopened.Objects().size(), 1u);
        TObj_Image &back = picture(reopened);
        EXPECT_EQ(back.PictureType(), f.storedType);
        EXPECT_EQ(back.PictureData(), picture(*manager).PictureData());
        if (f.storedType != TObj_Image::ptMetafile) {
            EXPECT_EQ(QSize(back.NaturalWidth(), back.NaturalHeight()), QSize(40, 20));
        }

        const QImage image = drawn(back);
        const struct {
            QPoint at;
            QColor color;
        } probes[] = {{{20, 30}, Qt::red}, {{60, 20}, Qt::blue}, {{41, 30}, Qt::green}, {{6, 6}, Qt::white}};
        for (const auto &probe : probes) {
            if (f.sharp || probe.color != QColor(Qt::green)) {
                EXPECT_TRUE(near(image.pixelColor(probe.at), probe.color, f.tolerance))
                    << probe.at.x() << ',' << probe.at.y() << ' ' << image.pixelColor(probe.at).name().toStdString();
            }
        }

        // Drawings stay drawings on paper; bitmaps are pictures there.
        EXPECT_EQ(pdfImages(back) == 0, f.storedType == TObj_Image::ptMetafile);
    }
}

TEST_F(PictureFormatsTest, TransparencyIsKeptAsAlphaInTheBitmap) {
    const StoredPicture stored = PictureFile::Convert(QStringLiteral("png"), raster("PNG", true));
    QImage bitmap;
    ASSERT_TRUE(bitmap.loadFromData(stored.bytes, "BMP"));
    EXPECT_TRUE(bitmap.hasAlphaChannel());
    EXPECT_EQ(qAlpha(bitmap.pixel(2, 2)), 0);
    EXPECT_EQ(bitmap.pixelColor(15, 15), QColor(255, 0, 0));
    // A reader that ignores the alpha channel sees white where the picture is transparent.
    EXPECT_EQ(QColor(bitmap.convertToFormat(QImage::Format_RGB32).pixel(2, 2)), QColor(Qt::white));

    // Opaque pictures stay 24-bit bitmaps.
    const StoredPicture opaque = PictureFile::Convert(QStringLiteral("tiff"), raster("TIFF", false));
    ASSERT_TRUE(bitmap.loadFromData(opaque.bytes, "BMP"));
    EXPECT_FALSE(bitmap.hasAlphaChannel());
}

TEST_F(PictureFormatsTest, PicturesTooLargeForADocumentAreRefused) {
    const std::pair<const char *, QByteArray> cases[] = {
        {"png", pngClaiming(8000, 6001)},
        {"png", pngClaiming(100000, 100000)},
        {"svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="10"><rect width="5" height="5"/></svg>)"},
    };
    for (const auto &[extension, bytes] : cases) {
        EXPECT_THROW(PictureFile::Convert(QLatin1String(extension), bytes), PictureTooLarge) << extension;
        const QString file = dir.filePath(QStringLiteral("enorme.") + QLatin1String(extension));
        testing_support::writeFile(file, bytes);
        manager->Clear();
        manager->CreateObject(okPicture, QRect(0, 0, 80, 40), file, false);
        EXPECT_FALSE(picture(*manager).HasGraphic()) << extension;
    }
    EXPECT_FALSE(PictureTooLarge().message().isEmpty());
}
