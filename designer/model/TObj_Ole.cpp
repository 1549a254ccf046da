#include "designer/model/TObj_Ole.h"

#include "designer/model/DocumentStream.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"

#include <QPainter>

namespace veltora {

void TObj_Ole::SetObjectData(const QByteArray &value) {
    FObjectData = value;
    FChanged = 1;
}

QString TObj_Ole::ClassName() const {
    // The "CompObj" stream starts with this header, then a class id of 16 bytes and the user type
    // as a length-prefixed string (length counting the final NUL).
    static const QByteArray header = QByteArray::fromHex("0100feff030a0000ffffffff");
    const qsizetype at = FObjectData.indexOf(header);
    const qsizetype lengthAt = at + header.size() + 16;
    if (at >= 0 && lengthAt + 4 <= FObjectData.size()) {
        const auto byte = [&](qsizetype i) { return static_cast<uint32_t>(static_cast<uint8_t>(FObjectData[i])); };
        const uint32_t length = byte(lengthAt) | byte(lengthAt + 1) << 8 | byte(lengthAt + 2) << 16 | byte(lengthAt + 3) << 24;
        const qsizetype left = FObjectData.size() - (lengthAt + 4);
        if (length > 1 && length <= 256 && qsizetype(length) <= left) {
            QByteArray name = FObjectData.mid(lengthAt + 4, length);
            const qsizetype nul = name.indexOf('\0');
            if (nul >= 0)
                name.truncate(nul);
            if (!name.isEmpty())
                return plat::fromCp1252(name);
        }
    }
    return QStringLiteral("OLE");
}

void TObj_Ole::Draw(QPainter &canvas, const QRect &rect, uint8_t, double, uint8_t) {
    canvas.fillRect(rect, canvas.brush().color());
    canvas.setPen(QPen(QColor(0x80, 0x80, 0x80), 0, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.setPen(Qt::black);
    canvas.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, ClassName());
}

void TObj_Ole::LoadFromStream(plat::BinaryReader &stream) {
    if (stream.readInt32() != StreamSignature)
        stream.fail();
    FDrawAspect = stream.readInt32();
    SetObjectData(docstream::readInt32Prefixed(stream));
}

void TObj_Ole::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeInt32(StreamSignature);
    stream.writeInt32(FDrawAspect);
    docstream::writeInt32Prefixed(stream, FObjectData);
}

}  // namespace veltora
