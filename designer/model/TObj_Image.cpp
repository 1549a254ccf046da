#include "designer/model/TObj_Image.h"

#include "designer/model/DocumentStream.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"

#include <QFile>
#include <limits>

namespace veltora {

namespace {

// Picture type by the file name's extension; -1 when the type is not one of ours.
int pictureTypeOf(const QString &fileName) {
    const QString upper = fileName.toUpper();
    if (upper.endsWith(u".BMP") || upper.endsWith(u".DIB"))
        return TObj_Image::ptBitmap;
    if (upper.endsWith(u".WMF"))
        return TObj_Image::ptMetafile;
    if (upper.endsWith(u".ICO"))
        return TObj_Image::ptIcon;
    if (upper.endsWith(u".GIF"))
        return TObj_Image::ptGif;
    if (upper.endsWith(u".JPG") || upper.endsWith(u".JPEG"))
        return TObj_Image::ptJpeg;
    return -1;
}

const char *readerFormat(uint8_t type) {
    switch (type) {
    case TObj_Image::ptIcon:
        return "ICO";
    case TObj_Image::ptGif:
        return "GIF";
    case TObj_Image::ptJpeg:
        return "JPG";
    default:
        return "BMP";
    }
}

}  // namespace

TObj_Image::TObj_Image(TDragObj *owner) : TObj_Data(owner) {}

void TObj_Image::ClearPicture() {
    FPictureData.clear();
    FPictureImage = QImage();
}

void TObj_Image::LoadPictureData(uint8_t type, const QByteArray &bytes) {
    ClearPicture();
    if (type > ptJpeg)
        throw plat::Error(QStringLiteral("Formato de imagem inválido"));
    FPictureType = type;
    if (bytes.isEmpty())
        return;
    if (type == ptMetafile) {
        FPictureData = bytes;
        return;
    }
    QImage image;
    if (!image.loadFromData(bytes, readerFormat(type)))
        throw plat::Error(QStringLiteral("Imagem inválida"));
    FPictureData = bytes;
    FPictureImage = image;
}

void TObj_Image::LoadPictureFile(const QString &fileName) {
    FRotatable = 0;
    ClearPicture();
    if (fileName.isEmpty())
        return;
    const int type = pictureTypeOf(fileName);
    if (type < 0)
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        LoadPictureData(static_cast<uint8_t>(type), file.readAll());
    } catch (const plat::Error &) {
        return;  // an unreadable picture file leaves an empty picture, without a message
    }
    if (type == ptMetafile)
        FRotatable = 1;
    FNaturalWidth = FPictureImage.width();
    FNaturalHeight = FPictureImage.height();
}

void TObj_Image::PictureChanged() {
    if (!FPictureImage.isNull()) {
        FNaturalWidth = FPictureImage.width();
        FNaturalHeight = FPictureImage.height();
    }
    FRotatable = (FPictureType == ptBitmap || FPictureType == ptMetafile) ? 1 : 0;
    FreeCache();
}

bool TObj_Image::Refresh() {
    const bool result = TObj_Data::Refresh();
    if (FFieldName.isEmpty())
        return result;
    if (FMergeMode) {
        const QByteArray answer = FieldImage(FFieldName);
        try {
            if (answer.isEmpty())
                ClearPicture();
            else
                LoadPictureData(static_cast<uint8_t>(answer.front()), answer.sliced(1));
        } catch (...) {
            FreeCache();  // the previous record's picture must not stay on show
            throw;
        }
        PictureChanged();
        return true;
    }
    // A data-bound picture shows its placeholder at design time.
    if (HasGraphic()) {
        ClearPicture();
        FreeCache();
        return true;
    }
    return result;
}

void TObj_Image::SetNaturalSize(int32_t width, int32_t height) {
    FNaturalWidth = width;
    FNaturalHeight = height;
}

void TObj_Image::SetCachedBitmap(const QImage &bitmap, int32_t width, int32_t height, double angle) {
    FCacheBitmap = bitmap;
    FCacheWidth = width;
    FCacheHeight = height;
    FCacheAngle = angle;
}

void TObj_Image::LoadRecordPicture(uint8_t type, const QByteArray &bytes) {
    if (type > ptJpeg) {
        ClearPicture();
        FPictureType = type;
        return;
    }
    LoadPictureData(type, bytes);
    FRotatable = (type == ptBitmap || type == ptMetafile) ? 1 : 0;
    FreeCache();
}

void TObj_Image::LoadFromStreamV1(plat::BinaryReader &stream) {
    SetOption(stream.readUInt8());
    const int32_t size = stream.readInt32();
    const uint8_t type = stream.readUInt8();
    if (size < 0 || size > stream.remaining())
        stream.fail();
    LoadRecordPicture(type, stream.readBytes(size));
    PictureChanged();
}

void TObj_Image::LoadFromStream(plat::BinaryReader &stream) {
    SetOption(stream.readUInt8());
    const int32_t size = stream.readInt32();
    const uint8_t type = stream.readUInt8();
    FNaturalWidth = stream.readInt32();
    FNaturalHeight = stream.readInt32();
    if (FRecordVersion > 1)
        FOvalCut = stream.readUInt8();
    if (FRecordVersion > 2)
        FFieldName = plat::fromCp1252(docstream::readUInt16Prefixed(stream));
    if (size < 0 || size > stream.remaining())
        stream.fail();
    LoadRecordPicture(type, stream.readBytes(size));
}

void TObj_Image::SaveToStream(plat::BinaryWriter &stream) const {
    const QByteArray &picture = FFieldName.isEmpty() ? FPictureData : QByteArray();
    const QByteArray fieldName = plat::toCp1252(FFieldName);
    if (picture.size() > std::numeric_limits<int32_t>::max())
        throw plat::Error(QStringLiteral("Imagem grande demais para ser gravada"));
    stream.writeUInt8(FOption);
    stream.writeInt32(static_cast<int32_t>(picture.size()));
    stream.writeUInt8(FPictureType);
    stream.writeInt32(FNaturalWidth);
    stream.writeInt32(FNaturalHeight);
    stream.writeUInt8(FOvalCut);
    docstream::writeUInt16Prefixed(stream, fieldName);
    stream.writeBytes(picture);
}

void TObj_Image::FreeCache() { FCacheBitmap = QImage(); }

}  // namespace veltora
