#pragma once
#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace veltora {

// A picture file in the form a picture object stores it, so that documents keep their format:
// the kinds a picture has always held (BMP, WMF, ICO, GIF, JPEG) stay as they are; PNG, TIFF and
// WebP become a bitmap, 32 bits with an alpha channel when the picture has transparency (its
// transparent pixels white, for readers that ignore the alpha); SVG becomes an enhanced metafile
// of its drawing, so that it stays vector; EMF is kept as a metafile.
struct StoredPicture {
    uint8_t type = 0;  // TObj_Image's picture types
    QByteArray bytes;
};

// A picture larger than a document holds.
class PictureTooLarge : public plat::Error {
public:
    PictureTooLarge();
};

class PictureFile {
public:
    // Pictures of more pixels than this, as bitmaps, are refused.
    static constexpr int64_t MaxPixels = 48'000'000;
    // Picture files and stored pictures of more bytes than this are refused.
    static constexpr int64_t MaxBytes = 256LL << 20;

    // The file extensions taken, lower case.
    static const QStringList &Extensions();
    // Throws PictureTooLarge, or plat::Error "Imagem não suportada" for a file of another kind
    // or one that does not decode.
    static StoredPicture Read(const QString &fileName);
    // The same for the bytes of a file with the given extension (lower case, no dot).
    static StoredPicture Convert(const QString &extension, const QByteArray &bytes);
};

}  // namespace veltora
