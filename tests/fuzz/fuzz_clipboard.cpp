// Clipboard contents pasted into a document that holds a group: the first byte picks the format,
// the rest is the block. A paste that fails must leave the document as it was, pasted objects
// must never join the document's group, and the document must still save and read back.
#include "FuzzApplication.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/Error.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
    if (size == 0)
        return 0;
    const QByteArray block(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QMimeData mime;
    switch (data[0] % 4) {
    case 0:
        mime.setData(veltora::TObjectManager::DocumentFormat, block);
        break;
    case 1:
        mime.setData(veltora::TObjectManager::RiskMapFormat, block);
        break;
    case 2:
        mime.setData(QStringLiteral("image/x-wmf"), block);
        break;
    default:
        mime.setText(QString::fromLatin1(block));
        break;
    }

    veltora::TObjectManager document;
    veltora::TDragObj *first = document.CreateObject(veltora::okRectangle, QRect(0, 0, 10, 10), QString(), false);
    veltora::TDragObj *second = document.CreateObject(veltora::okEllipse, QRect(20, 0, 10, 10), QString(), false);
    document.SelectOnly(first);
    document.Select(second);
    document.GroupSelection();
    const int32_t group = first->GroupId();
    try {
        document.Paste(mime);
    } catch (const plat::Error &) {
        if (document.Objects().size() != 2)
            std::abort();
    }
    for (size_t i = 2; i < document.Objects().size(); ++i)
        if (document.Objects()[i]->GroupId() == group)
            std::abort();
    const QByteArray saved = document.SaveToBytes(false);
    veltora::TObjectManager again;
    again.LoadFromBytes(saved, false, false, false);  // an exception here escapes and fails the run
    QImage page(64, 64, QImage::Format_RGB32);
    QPainter painter(&page);
    again.DrawAll(painter, 0, 0, 1.0, 1.0);
    return 0;
}
