// A picture file dropped on the page or chosen in the object dialog: the first byte picks the kind
// (as the file's extension would), the rest is the file. What loads is drawn into a small image.
#include "DrawPicture.h"
#include "FuzzApplication.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    if (size < 1)
        return 0;
    const uint8_t kind = data[0] % 5;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    veltora::TObj_Image picture(nullptr);
    try {
        picture.LoadPictureData(kind, bytes);
    } catch (const plat::Error &) {
        return 0;
    }
    fuzz::drawBothWays(picture);
    return 0;
}
