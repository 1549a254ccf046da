// The kind-specific halves: pictures keep their file's bytes, text boxes set their design content
// aside in merge mode, artistic text finds its character width, risk maps exchange their record.
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Text.h"
#include "platform/Error.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace veltora;

namespace {

// Encodes the image in memory with the named Qt writer, giving a file's bytes without touching
// disk; an empty result means that writer is unavailable.
QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

class PictureTest : public ModelTest {
protected:
    // Writes the bytes to a file in the temporary folder and builds a picture object from that
    // path, returning its data part.
    TObj_Image *load(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        testing_support::writeFile(path, bytes);
        TDragObj *object = manager->CreateObject(okPicture, QRect(0, 0, 40, 40), path, false);
        // dynamic_cast yields null if the object's data is not a picture.
        return dynamic_cast<TObj_Image *>(object->Data());
    }

    QTemporaryDir dir;
};

TEST_F(PictureTest, PictureFilesKeepTheirOwnBytes) {
    QImage image(9, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(1, 1, qRgb(255, 0, 0));
    // The image writers cannot make GIF files: one pixel, byte by byte.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00!\xF9\x04\x01\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         43);
    // Names such as b.DIB and f.jpeg must load just like the usual bitmap and JPEG names.
    const std::tuple<const char *, QByteArray, uint8_t, QSize> cases[] = {
        {"a.bmp", encoded(image, "BMP"), TObj_Image::ptBitmap, QSize(9, 4)},
        {"b.DIB", encoded(image, "BMP"), TObj_Image::ptBitmap, QSize(9, 4)},
        {"c.ico", encoded(image, "ICO"), TObj_Image::ptIcon, QSize(9, 4)},
        {"d.gif", gif, TObj_Image::ptGif, QSize(1, 1)},
        {"e.jpg", encoded(image, "JPG"), TObj_Image::ptJpeg, QSize(9, 4)},
        {"f.jpeg", encoded(image, "JPG"), TObj_Image::ptJpeg, QSize(9, 4)},
    };
    for (const auto &[name, bytes, type, size] : cases) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        TObj_Image *picture = load(QString::fromLatin1(name), bytes);
        EXPECT_TRUE(picture->HasGraphic()) << name;
        EXPECT_EQ(picture->PictureType(), type) << name;
        // The file's own bytes are kept, not re-encoded.
        EXPECT_EQ(picture->PictureData(), bytes) << name;
        EXPECT_EQ(QSize(picture->NaturalWidth(), picture->NaturalHeight()), size) << name;
        // A newly loaded picture is not rotatable until PictureChanged runs, and after that only
        // bitmaps are.
        EXPECT_EQ(picture->Rotatable(), 0) << name;
        picture->PictureChanged();
        EXPECT_EQ(picture->Rotatable(), type == TObj_Image::ptBitmap ? 1 : 0) << name;
    }
}

TEST_F(PictureTest, MetafileLoadsAsBytesOfUnknownSize) {
    const QByteArray wmf("\xD7\xCD\xC6\x9A\x00\x00\x01\x02\x03", 9);
    TObj_Image *picture = load(QStringLiteral("g.wmf"), wmf);
    EXPECT_EQ(picture->PictureType(), TObj_Image::ptMetafile);
    EXPECT_EQ(picture->PictureData(), wmf);
    // A metafile's size is not read, so its natural width stays 0; unlike the other kinds it is
    // rotatable straight after loading.
    EXPECT_EQ(picture->NaturalWidth(), 0);
    EXPECT_EQ(picture->Rotatable(), 1);
}

TEST_F(PictureTest, UnreadableFilesLeaveAnEmptyPicture) {
    for (const char *name : {"x.bmp", "x.gif", "x.png", "x.jpg"}) {
        // Bytes that no decoder accepts leave no graphic and zero width, whatever the extension.
        TObj_Image *picture = load(QString::fromLatin1(name), QByteArray("not a picture"));
        EXPECT_FALSE(picture->HasGraphic()) << name;
        EXPECT_EQ(picture->NaturalWidth(), 0) << name;
    }
    // A missing file gives the same empty picture instead of an error.
    TDragObj *missing = manager->CreateObject(okPicture, QRect(0, 0, 4, 4), dir.filePath("none.bmp"), false);
    EXPECT_FALSE(dynamic_cast<TObj_Image *>(missing->Data())->HasGraphic());
    TObj_Image picture(nullptr);
    // Loading data directly throws on a GIF with nothing past its signature, and leaves the
    // picture empty.
    EXPECT_THROW(picture.LoadPictureData(TObj_Image::ptGif, QByteArray("GIF89a")), plat::Error);
    EXPECT_FALSE(picture.HasGraphic());
}

TEST_F(PictureTest, DataBoundPictureShowsItsPlaceholderAtDesignTime) {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    TObj_Image *picture = load(QStringLiteral("h.bmp"), encoded(image, "BMP"));
    // Once bound to a field, Refresh succeeds but the loaded graphic is no longer reported.
    picture->SetFieldName(QStringLiteral("FOTO"));
    EXPECT_TRUE(picture->Refresh());
    EXPECT_FALSE(picture->HasGraphic());
}

TEST(TextData, MergeModeSetsTheDesignContentAsideOnce) {
    TObj_Text text(nullptr);
    text.SetText(QStringLiteral("{\\rtf1 design}"));
    text.SetMergeMode(1);
    // Text set while in merge mode is the merged content, not the design.
    text.SetRichText("{\\rtf1 merged}");
    // Setting merge mode 1 again must not overwrite the set-aside design text with the merged
    // content.
    text.SetMergeMode(1);
    EXPECT_EQ(text.RtfSource(), "{\\rtf1 design}");
    EXPECT_EQ(text.EditorRtf(), "{\\rtf1 design}");
    // Editing in merge mode changes the set-aside source.
    text.StoreEditorRtf("{\\rtf1 edited}");
    EXPECT_EQ(text.RtfSource(), "{\\rtf1 edited}");
    // Leaving merge mode restores the set-aside content as the rich text and empties the source.
    text.SetMergeMode(0);
    EXPECT_EQ(text.RichText(), "{\\rtf1 edited}");
    EXPECT_TRUE(text.RtfSource().isEmpty());
    EXPECT_EQ(text.MergeMode(), 0);
}

TEST(TextData, CharacterWidthSearch) {
    // Text 10 characters wide per unit of character width: the largest width that fits 95 is 9.
    const auto tenPerUnit = [](int c) { return 10 * c; };
    EXPECT_EQ(TObj_Text::SearchCharWidth(95, 5, tenPerUnit), 9);    // c0 = 15: steps down
    EXPECT_EQ(TObj_Text::SearchCharWidth(400, 10, tenPerUnit), 40);  // c0 = 32: steps up
    // Nothing fits: 0.8 × (width div length).
    EXPECT_EQ(TObj_Text::SearchCharWidth(50, 4, [](int) { return 1000; }), 10);
    // A length of 0 gives 0.
    EXPECT_EQ(TObj_Text::SearchCharWidth(50, 0, tenPerUnit), 0);
}

TEST(TextData, FitCharWidthFitsTheFrameAndIsCachedPerFrame) {
    TObj_Text text(nullptr);
    text.SetOption(1);
    text.SetText(QStringLiteral("ETIQUETA"));
    TObjFont font;
    font.Name = QStringLiteral("Arial");
    const int narrow = text.FitCharWidth(font, QRect(0, 0, 100, 30));
    const int wide = text.FitCharWidth(font, QRect(0, 0, 300, 30));
    EXPECT_GT(narrow, 0);
    // Three times the frame width must give more than twice the character width, so the result
    // tracks the frame.
    EXPECT_GT(wide, 2 * narrow);
    // The same frame again returns the same value.
    EXPECT_EQ(text.FitCharWidth(font, QRect(0, 0, 300, 30)), wide);
    text.SetText(QString());
    // Empty text fits with width 0.
    EXPECT_EQ(text.FitCharWidth(font, QRect(0, 0, 300, 30)), 0);
}

TEST(RiskMapData, RecordRoundTrip) {
    const QByteArray record("\x01\x00\x01\x00\x01\x05\x00\x00\x00\x2C\x01\x00\x00\x02\x00\xFF\x7F", 17);
    TObj_MapaRisc map(nullptr);
    ASSERT_TRUE(map.SetRiskData(record));
    EXPECT_EQ(map.Risk(0), 1);
    EXPECT_EQ(map.Risk(1), 0);
    EXPECT_EQ(map.Count(0), 5);
    EXPECT_EQ(map.Count(2), 300);
    EXPECT_EQ(map.Count(4), 2);
    EXPECT_EQ(map.Total(), 32767);
    // The record comes back byte for byte.
    EXPECT_EQ(map.RiskData(), record);
    // A record one byte short is rejected.
    EXPECT_FALSE(map.SetRiskData(record.left(16)));
    EXPECT_EQ(TObj_MapaRisc::CategoryName(3), QStringLiteral("Ergonômico"));
    EXPECT_EQ(TObj_MapaRisc::CategoryColor(1), 0x0000FF);
}

TEST(FileManData, RefreshMakesItRotatable) {
    TObj_FileMan label(nullptr);
    EXPECT_EQ(label.Rotatable(), 0);
    // Refresh succeeds and marks the label both rotatable and changed.
    EXPECT_TRUE(label.Refresh());
    EXPECT_EQ(label.Rotatable(), 1);
    EXPECT_EQ(label.Changed(), 1);
}
