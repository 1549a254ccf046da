/*
 * Encodes a clipart drag into its own mime format plus a file URL, and decodes it back, rejecting
 * anything incomplete.
 */
#include "designer/desktop/TClipartDrag.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QUrl>

namespace veltora {

const QString TClipartDrag::Format = QStringLiteral("application/x-brevant-clipart");

std::unique_ptr<QMimeData> TClipartDrag::ToMimeData() const {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // FromMimeData must read the fields in this same order: name, width, height.
    stream << FFileName << FWidth << FHeight;
    auto data = std::make_unique<QMimeData>();
    data->setData(Format, bytes);
    data->setUrls({QUrl::fromLocalFile(FFileName)});
    return data;
}

std::optional<TClipartDrag> TClipartDrag::FromMimeData(const QMimeData &data) {
    if (!data.hasFormat(Format))
        return std::nullopt;
    QDataStream stream(data.data(Format));
    TClipartDrag drag;
    stream >> drag.FFileName >> drag.FWidth >> drag.FHeight;
    // Truncated data, an empty file name or a size that is not positive all give no drag.
    if (stream.status() != QDataStream::Ok || drag.FFileName.isEmpty() || drag.FWidth <= 0 || drag.FHeight <= 0)
        return std::nullopt;
    return drag;
}

}  // namespace veltora
