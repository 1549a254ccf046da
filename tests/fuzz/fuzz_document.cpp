// A document file read into a document, opened and pasted. A file that reads must write back,
// and what was written must read to the same bytes again.
#include "FuzzApplication.h"
#include "designer/model/EFileOpError.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"

#include <QByteArray>
#include <QRect>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    veltora::TObjectManager pasted;
    pasted.CreateObject(veltora::okRectangle, QRect(0, 0, 10, 10), QString(), true);
    try {
        pasted.LoadFromBytes(bytes, true, true, true);
    } catch (const veltora::EFileOpError &) {
        if (pasted.Objects().size() != 1)
            std::abort();  // a failed paste must leave the document as it was
    }

    veltora::TObjectManager document;
    try {
        document.LoadFromBytes(bytes, false, false, false);
    } catch (const veltora::EFileOpError &) {
        if (!document.Objects().empty())
            std::abort();
        return 0;
    }
    const QByteArray saved = document.SaveToBytes(false);
    veltora::TObjectManager again;
    again.LoadFromBytes(saved, false, false, false);  // an exception here escapes and fails the run
    if (again.SaveToBytes(false) != saved)
        std::abort();
    return 0;
}
