/*
 * Keeps a picture as the raw bytes of its file, plus a decoded QImage or a parsed Metafile, and
 * draws it fitted, optionally cut to an oval and turned inside the object's frame. LoadPictureData
 * turns bytes into a picture for file loading, record loading and merge-mode Refresh, and
 * PictureChanged then derives the natural size and rotation and drops the scaled screen copy.
 * BitmapFor reuses that copy while the frame size and angle stay the same. A field-bound picture
 * keeps no bytes of its own: it shows a placeholder at design time and the field's picture in
 * merge mode.
 */
#include "designer/model/TObj_Image.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/PictureFile.h"
#include "designer/model/RotatedPlayback.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/metafile/Metafile.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <limits>

namespace veltora {

// Case-insensitive match on the extension: "photo.Jpeg" gives ptJpeg, while "scan.tif" or a name
// with no extension gives -1.
int TObj_Image::PictureTypeOf(const QString &fileName) {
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

namespace {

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

TObj_Image::~TObj_Image() = default;

void TObj_Image::ClearPicture() {
    FPictureData.clear();
    FPictureImage = QImage();
    FMetafile.reset();
}

void TObj_Image::LoadPictureData(uint8_t type, const QByteArray &bytes) {
    // Cleared first, so a thrown error leaves no picture rather than the previous one.
    ClearPicture();
    if (type > ptJpeg)
        throw plat::Error(QStringLiteral("Formato de imagem inválido"));
    FPictureType = type;
    if (bytes.isEmpty())
        return;
    if (type == ptMetafile) {
        // Kept as stored even when unreadable, so that saving gives the bytes back; it then draws nothing.
        FPictureData = bytes;
        if (std::optional<plat::Metafile> metafile = plat::Metafile::fromBytes(bytes))
            FMetafile = std::make_unique<plat::Metafile>(std::move(*metafile));
        return;
    }
    QImage image;
    // The bytes are stored only after they decode, so FPictureData and FPictureImage describe the
    // same picture for every non-metafile type.
    if (!image.loadFromData(bytes, readerFormat(type)))
        throw plat::Error(QStringLiteral("Imagem inválida"));
    FPictureData = bytes;
    FPictureImage = image;
}

void TObj_Image::LoadPictureFile(const QString &fileName) {
    // Any picture file starts out not rotatable; only a metafile that loads turns rotation back
    // on, and an empty name leaves no picture.
    FRotatable = 0;
    ClearPicture();
    if (fileName.isEmpty())
        return;
    try {
        const StoredPicture picture = PictureFile::Read(fileName);
        LoadPictureData(picture.type, picture.bytes);
    } catch (const plat::Error &) {
        return;  // an unreadable picture file leaves an empty picture, without a message
    }
    if (FPictureType == ptMetafile)
        FRotatable = 1;
    TakeNaturalSize();
}

void TObj_Image::PictureChanged() {
    TakeNaturalSize();
    FRotatable = (FPictureType == ptBitmap || FPictureType == ptMetafile) ? 1 : 0;
    FreeCache();
}

void TObj_Image::TakeNaturalSize() {
    if (!FPictureImage.isNull()) {
        FNaturalWidth = FPictureImage.width();
        FNaturalHeight = FPictureImage.height();
    } else if (FMetafile) {
        // A metafile's own size, in screen pixels.
        const QSize hiMetric = FMetafile->sizeHiMetric();
        // The metafile size is in hundredths of a millimetre: 5000 units is 50 mm, which at 4
        // screen pixels per mm gives 200.
        FNaturalWidth = plat::roundInt(hiMetric.width() / 100.0 * TScreenMetrics::ScreenPixelsPerMmX());
        FNaturalHeight = plat::roundInt(hiMetric.height() / 100.0 * TScreenMetrics::ScreenPixelsPerMmY());
    }
}

bool TObj_Image::Refresh() {
    const bool result = TObj_Data::Refresh();
    if (FFieldName.isEmpty())
        return result;
    if (FMergeMode) {
        // The field's picture arrives as one type byte followed by the file bytes; an empty answer
        // means the record has no picture.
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
    // An unknown type keeps its type number but drops the bytes, which the caller has already read
    // past.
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
    // The declared size is checked against the bytes left before they are read, so a negative or
    // too large size fails the read.
    if (size < 0 || size > stream.remaining())
        stream.fail();
    LoadRecordPicture(type, stream.readBytes(size));
    // The older record stores no natural size, so it is derived from the loaded graphic.
    PictureChanged();
}

void TObj_Image::LoadFromStream(plat::BinaryReader &stream) {
    SetOption(stream.readUInt8());
    const int32_t size = stream.readInt32();
    const uint8_t type = stream.readUInt8();
    FNaturalWidth = stream.readInt32();
    FNaturalHeight = stream.readInt32();
    // The oval cut appears from record version 2 and the field name from version 3; older records
    // leave both at their current values.
    if (FRecordVersion > 1)
        FOvalCut = stream.readUInt8();
    if (FRecordVersion > 2)
        FFieldName = plat::fromCp1252(docstream::readUInt16Prefixed(stream));
    if (size < 0 || size > stream.remaining())
        stream.fail();
    LoadRecordPicture(type, stream.readBytes(size));
}

void TObj_Image::SaveToStream(plat::BinaryWriter &stream) const {
    // A field-bound picture writes zero picture bytes, so its record holds only the type, sizes
    // and name.
    const QByteArray &picture = FFieldName.isEmpty() ? FPictureData : QByteArray();
    const QByteArray fieldName = plat::toCp1252(FFieldName);
    // Checked before anything is written, so an oversized picture throws without leaving part of a
    // record in the stream.
    if (picture.size() > std::numeric_limits<int32_t>::max())
        throw plat::Error(QStringLiteral("Imagem grande demais para ser gravada"));
    stream.writeUInt8(FOption);
    stream.writeInt32(static_cast<int32_t>(picture.size()));
    stream.writeUInt8(FPictureType);
    stream.writeInt32(FNaturalWidth);
    stream.writeInt32(FNaturalHeight);
    // The oval cut and field name are always written, matching what LoadFromStream reads for
    // record versions above 2.
    stream.writeUInt8(FOvalCut);
    docstream::writeUInt16Prefixed(stream, fieldName);
    stream.writeBytes(picture);
}

void TObj_Image::FreeCache() { FCacheBitmap = QImage(); }

void TObj_Image::DrawPlaceholder(QPainter &canvas, const QRect &rect) const {
    canvas.setPen(QPen(Qt::black, 0, Qt::DashLine));
    canvas.setBrush(Qt::white);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    // The picture sign: a framed landscape, 16 × 16.
    const QRect icon(rect.left() + 2, rect.top() + 2, 16, 16);
    canvas.setPen(QPen(QColor(0x00, 0x00, 0x80), 1));
    canvas.setBrush(QColor(0xC0, 0xE0, 0xFF));
    canvas.drawRect(icon.adjusted(0, 2, -1, -3));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0x00, 0x80, 0x00));
    canvas.drawPolygon(QPolygon({QPoint(icon.left() + 1, icon.top() + 12), QPoint(icon.left() + 6, icon.top() + 6),
                                 QPoint(icon.left() + 10, icon.top() + 10), QPoint(icon.left() + 12, icon.top() + 8),
                                 QPoint(icon.left() + 15, icon.top() + 12)}));
    canvas.setBrush(QColor(0xFF, 0xD0, 0x00));
    canvas.drawEllipse(QRect(icon.left() + 10, icon.top() + 4, 3, 3));
}

QImage TObj_Image::BitmapFor(QSize size, bool forView) {
    // When not drawing for the view, the full-resolution picture is used and the cache is left
    // untouched.
    if (!forView)
        return FPictureImage;
    // The scaled copy is rebuilt when it is missing or when the frame size or angle differs from
    // those it was made for.
    if (FCacheBitmap.isNull() || FCacheWidth != size.width() || FCacheHeight != size.height() ||
        FCacheAngle != FAngle) {
        SetCachedBitmap(FPictureImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), size.width(),
                        size.height(), FAngle);
    }
    return FCacheBitmap;
}

void TObj_Image::Draw(QPainter &canvas, const QRect &rect, uint8_t option, double scale, uint8_t shadow) {
    const bool forView = DrawsForView(canvas);
    // With no graphic, or a field-bound picture outside merge mode, the placeholder is drawn on
    // the view only; elsewhere nothing is drawn.
    if (!HasGraphic() || (!FFieldName.isEmpty() && !FMergeMode)) {
        if (forView)
            DrawPlaceholder(canvas, rect);
        return;
    }
    QRect r = rect.adjusted(1, 1, -2, -1);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // An unknown natural size falls back to the frame size, which makes option 1 keep the frame as
    // it is.
    const int64_t naturalWidth = FNaturalWidth > 0 ? FNaturalWidth : r.width();
    const int64_t naturalHeight = FNaturalHeight > 0 ? FNaturalHeight : r.height();
    if (option == 1) {
        // Compares aspect ratios without division: a 400 × 200 picture in a 100 × 100 frame gives
        // 40000 > 20000, so height = round(100 × 200 / 400) = 50 and the band is centred 25 pixels
        // down.
        if (naturalWidth * r.height() > naturalHeight * r.width()) {
            const int height = plat::roundInt(double(r.width()) * naturalHeight / naturalWidth);
            r = QRect(r.left(), r.top() + (r.height() - height) / 2, r.width(), height);
        } else {
            const int width = plat::roundInt(double(r.height()) * naturalWidth / naturalHeight);
            r = QRect(r.left() + (r.width() - width) / 2, r.top(), width, r.height());
        }
        if (r.width() <= 0 || r.height() <= 0)
            return;
    }
    if (shadow) {
        const int d = canvas::shadowOffset(scale);
        canvas.fillRect(r.translated(d, d), canvas::ShadowGrey);
        // The shadow fills a copy of the frame shifted by d, and the picture then shrinks by d so
        // that both fit in the frame.
        r.adjust(0, 0, -d, -d);
    }
    // Saved before clipping so that restore drops the oval clip; the catch below lets restore run
    // even when drawing throws.
    canvas.save();
    try {
        if (FOvalCut) {
            // A path, not an elliptic region: the toolkit's region of a huge ellipse leaks.
            QPainterPath oval;
            oval.addEllipse(r);
            canvas.setClipPath(oval, Qt::IntersectClip);
        }
        if (FPictureType == ptMetafile) {
            if (FMetafile) {
                canvas.setBrush(Qt::white);
                // A metafile always turns with the object's angle; a bitmap below turns only when
                // it is rotatable.
                PlayRotatedMetafile(canvas, playable(*FMetafile), r, FAngle, 0, 0, false, 1.0);
            }
        } else if (!FPictureImage.isNull()) {
            const QImage bitmap = BitmapFor(r.size(), forView);
            // The bitmap is wrapped as something playable, so one rotated playback fits both kinds
            // of picture into r.
            const PlayableMetafile stretched = [&bitmap](QPainter &p, const QRectF &target) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(target, bitmap);
            };
            PlayRotatedMetafile(canvas, stretched, r, FRotatable ? FAngle : 0.0, 0, 0, false, 1.0);
        }
    } catch (const std::exception &) {
        // A picture that cannot be drawn leaves its frame empty.
    }
    canvas.restore();
}

}  // namespace veltora
