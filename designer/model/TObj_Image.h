#pragma once
#include "designer/model/TObj_Data.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace plat {
class Metafile;
}

namespace veltora {

// A picture, from a file or (in merge mode) a data field. The picture file's own bytes are kept, so
// that saving writes them back unchanged; bitmaps are also decoded for drawing.
class TObj_Image : public TObj_Data {
public:
    enum : uint8_t { ptBitmap = 0, ptMetafile = 1, ptIcon = 2, ptGif = 3, ptJpeg = 4 };

    explicit TObj_Image(TDragObj *owner);
    ~TObj_Image() override;

    // The picture fitted into rect (keeping its proportions with option 1), cut to an oval,
    // turned by the object's angle; a placeholder in the design view when it has none to show.
    void Draw(QPainter &canvas, const QRect &rect, uint8_t option, double scale, uint8_t shadow) override;

    bool Refresh() override;
    // A picture bound to a field stores no picture bytes; bytes of an unknown type are read and
    // dropped; bytes that do not decode fail the read.
    void LoadFromStreamV1(plat::BinaryReader &stream) override;
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    // The picture type a file name's extension gives (case ignored); -1 for none of them.
    static int PictureTypeOf(const QString &fileName);
    // Loads a picture file by its extension, in the form the document stores it (PictureFile); a
    // file that cannot be read leaves no picture.
    void LoadPictureFile(const QString &fileName);
    // Takes the bytes of a picture file of the given type. A metafile is kept as bytes, its size
    // unknown; other types are decoded. Throws plat::Error when they cannot be decoded, leaving no
    // picture.
    void LoadPictureData(uint8_t type, const QByteArray &bytes);
    void ClearPicture();
    // After the picture changed: natural size from the graphic, rotatable for bitmaps and metafiles,
    // cached drawing dropped.
    void PictureChanged();

    bool HasGraphic() const { return !FPictureData.isEmpty(); }
    const QByteArray &PictureData() const { return FPictureData; }
    const QImage &PictureImage() const { return FPictureImage; }
    uint8_t PictureType() const { return FPictureType; }
    int32_t NaturalWidth() const { return FNaturalWidth; }
    int32_t NaturalHeight() const { return FNaturalHeight; }
    void SetNaturalSize(int32_t width, int32_t height);
    uint8_t OvalCut() const { return FOvalCut; }
    void SetOvalCut(uint8_t value) { FOvalCut = value; }
    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &value) { FFieldName = value; }

    // The screen bitmap last drawn and the frame size and angle it was made for.
    const QImage &CachedBitmap() const { return FCacheBitmap; }
    int32_t CacheWidth() const { return FCacheWidth; }
    int32_t CacheHeight() const { return FCacheHeight; }
    double CacheAngle() const { return FCacheAngle; }
    void SetCachedBitmap(const QImage &bitmap, int32_t width, int32_t height, double angle);

private:
    void FreeCache();
    // The natural size from the graphic: a bitmap's pixels, a metafile's own size in screen pixels.
    void TakeNaturalSize();
    void DrawPlaceholder(QPainter &canvas, const QRect &rect) const;
    // The bitmap to stretch into a frame of the given size: on the view a copy made for that size
    // and angle, kept until the next change.
    QImage BitmapFor(QSize size, bool forView);
    // The picture bytes of a record, by type.
    void LoadRecordPicture(uint8_t type, const QByteArray &bytes);

    uint8_t FPictureType = ptBitmap;
    QByteArray FPictureData;
    QImage FPictureImage;
    std::unique_ptr<plat::Metafile> FMetafile;  // the parsed metafile of a metafile picture
    int32_t FNaturalWidth = 0;
    int32_t FNaturalHeight = 0;
    uint8_t FOvalCut = 0;
    QString FFieldName;
    QImage FCacheBitmap;
    int32_t FCacheWidth = 0;
    int32_t FCacheHeight = 0;
    double FCacheAngle = 0.0;
};

}  // namespace veltora
