// A picture file of a format the document converts on the way in (PNG, TIFF, WebP, EMF, SVG):
// the first byte picks the format, as the file's extension would, the rest is the file. What is
// stored must load back as the document loads it, and draw.
#include "DrawPicture.h"
#include "FuzzApplication.h"
#include "designer/model/PictureFile.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    if (size < 1)
        return 0;
    static const char *const formats[] = {"png", "tif", "webp", "emf", "svg"};
    const QString extension = QLatin1String(formats[data[0] % 5]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    veltora::StoredPicture stored;
    try {
        stored = veltora::PictureFile::Convert(extension, bytes);
    } catch (const plat::Error &) {
        return 0;
    }
    veltora::TObj_Image picture(nullptr);
    try {
        picture.LoadPictureData(stored.type, stored.bytes);
    } catch (const plat::Error &) {
        std::abort();  // what was converted must be readable
    }
    fuzz::drawBothWays(picture);
    return 0;
}
