/*
 * Turns a picture file, read from disk or given as bytes, into the picture type and bytes a
 * picture object stores. Read checks the extension and file size and hands the contents to
 * Convert, which picks by extension: SVG is recorded as an enhanced metafile, EMF is validated and
 * kept, PNG, TIFF and WebP are decoded and re-encoded as BMP, and other extensions keep their
 * bytes with the type TObj_Image derives from the name. Size limits are checked before and after
 * decoding.
 */
#include "designer/model/PictureFile.h"

#include "designer/model/TObj_Image.h"
#include "platform/BinaryReader.h"
#include "platform/metafile/EmfRecorder.h"
#include "platform/metafile/Metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace veltora {
namespace {

const QString Unsupported = QStringLiteral("Imagem não suportada");

// The largest side of a drawing taken from SVG, in pixels: about 8.5 metres.
constexpr double MaxSvgSide = 32000;

// A bitmap file with an alpha channel: a version 4 header with bit-field masks, 32 bits a pixel
// from the bottom row up. Fully transparent pixels are white.
QByteArray bitmapWithAlpha(const QImage &source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // A 14-byte file header followed by the 108-byte version 4 info header.
    const uint32_t headerSize = 14 + 108;
    // asBitmap refuses more than MaxPixels first, so 48 million pixels of 4 bytes keep this within
    // 32 bits.
    const uint32_t pixels = uint32_t(image.width()) * uint32_t(image.height()) * 4;
    plat::BinaryWriter out;
    out.writeUInt16(0x4D42);  // "BM"
    out.writeUInt32(headerSize + pixels);
    out.writeUInt32(0);
    out.writeUInt32(headerSize);
    out.writeUInt32(108);
    out.writeInt32(image.width());
    // A positive height marks the rows as stored bottom row first.
    out.writeInt32(image.height());
    out.writeUInt16(1);
    out.writeUInt16(32);
    out.writeUInt32(3);  // bit fields
    out.writeUInt32(pixels);
    out.writeInt32(3780), out.writeInt32(3780);  // 96 dots per inch
    out.writeUInt32(0), out.writeUInt32(0);
    // Masks for red, green, blue and alpha, matching the ARGB32 layout of each pixel word written
    // below.
    out.writeUInt32(0x00FF0000), out.writeUInt32(0x0000FF00), out.writeUInt32(0x000000FF), out.writeUInt32(0xFF000000);
    out.writeUInt32(0x73524742);  // sRGB
    out.writeBytes(QByteArray(36 + 12, '\0'));  // end points and gamma, unused with sRGB
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Only fully transparent pixels are changed; partly transparent ones keep their colour and
        // alpha.
        for (int x = 0; x < image.width(); ++x)
            out.writeUInt32(qAlpha(line[x]) == 0 ? 0x00FFFFFFu : uint32_t(line[x]));
    }
    return out.data();
}

StoredPicture asBitmap(const QString &extension, const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, extension.toLatin1());
    const QSize size = reader.size();
    // The size from the file's header is checked before decoding, so an oversized picture is
    // refused undecoded; it may be unknown, so the decoded image is checked again.
    if (size.isValid() && int64_t(size.width()) * size.height() > PictureFile::MaxPixels)
        throw PictureTooLarge();
    // Applies the file's orientation, such as EXIF rotation, so the stored bitmap appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw plat::Error(Unsupported);
    if (int64_t(image.width()) * image.height() > PictureFile::MaxPixels)
        throw PictureTooLarge();
    if (image.hasAlphaChannel())
        return {TObj_Image::ptBitmap, bitmapWithAlpha(image)};
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&out, "BMP"))
        throw plat::Error(Unsupported);
    return {TObj_Image::ptBitmap, bmp};
}

StoredPicture asMetafile(const QByteArray &bytes) {
    QSvgRenderer svg(bytes);
    if (!svg.isValid())
        throw plat::Error(Unsupported);
    QSizeF size = svg.defaultSize();
    // Without a default size the view box's size is used; with neither, the SVG is refused.
    if (size.isEmpty())
        size = svg.viewBoxF().size();
    if (size.isEmpty())
        throw plat::Error(Unsupported);
    if (size.width() > MaxSvgSide || size.height() > MaxSvgSide)
        throw PictureTooLarge();
    plat::EmfRecorder recorder(size);
    {
        // The painter is closed within this scope, ending the recording before its bytes are
        // taken.
        QPainter painter(&recorder);
        svg.render(&painter, QRectF(QPointF(0, 0), size));
    }
    QByteArray emf = recorder.bytes();
    if (emf.size() > PictureFile::MaxBytes)
        throw PictureTooLarge();
    return {TObj_Image::ptMetafile, emf};
}

}  // namespace

PictureTooLarge::PictureTooLarge()
    : plat::Error(QStringLiteral("Imagem grande demais: o documento guarda figuras de até 48 milhões de pixels "
                                 "e 256 MB.")) {}

const QStringList &PictureFile::Extensions() {
    static const QStringList extensions = {
        QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("wmf"),  QStringLiteral("emf"),
        QStringLiteral("ico"), QStringLiteral("gif"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"),
        QStringLiteral("svg")};
    return extensions;
}

StoredPicture PictureFile::Read(const QString &fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!Extensions().contains(extension))
        throw plat::Error(Unsupported);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::Error(Unsupported);
    // Checked before reading so an oversized file is not loaded into memory.
    if (file.size() > MaxBytes)
        throw PictureTooLarge();
    return Convert(extension, file.readAll());
}

StoredPicture PictureFile::Convert(const QString &extension, const QByteArray &bytes) {
    // Repeated here for callers passing bytes directly.
    if (bytes.size() > MaxBytes)
        throw PictureTooLarge();
    if (extension == u"svg")
        return asMetafile(bytes);
    if (extension == u"emf") {
        const std::optional<plat::Metafile> metafile = plat::Metafile::fromBytes(bytes);
        if (!metafile || metafile->kind() != plat::Metafile::Kind::Emf)
            throw plat::Error(Unsupported);
        // A valid EMF is stored byte for byte.
        return {TObj_Image::ptMetafile, bytes};
    }
    if (extension == u"png" || extension == u"tif" || extension == u"tiff" || extension == u"webp")
        return asBitmap(extension, bytes);
    // Remaining extensions get their type from TObj_Image::PictureTypeOf through a file name built
    // from the extension, and keep their bytes unchanged.
    const int type = TObj_Image::PictureTypeOf(QStringLiteral("x.") + extension);
    if (type < 0)
        throw plat::Error(Unsupported);
    return {uint8_t(type), bytes};
}

}  // namespace veltora
