// Rich text: any bytes must read without harm, and what the writer makes of the result must read
// back to the same rich text.
#include "platform/rtf/Rtf.h"

#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    plat::rtfPlainText(bytes);
    QTextDocument doc;
    plat::readRtf(bytes, doc);
    const QByteArray written = plat::writeRtf(doc);
    QTextDocument again;
    plat::readRtf(written, again);
    if (plat::writeRtf(again) != written || again.toRawText() != doc.toRawText()) std::abort();
    return 0;
}
