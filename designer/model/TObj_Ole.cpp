/*
 * Keeps an embedded object as opaque bytes. Its record is a fixed signature, the draw aspect, and
 * the object's storage with a 32-bit length; a record that does not start with the signature fails
 * the read.
 */
#include "designer/model/TObj_Ole.h"

#include "designer/model/DocumentStream.h"
#include "platform/BinaryReader.h"

namespace veltora {

void TObj_Ole::SetObjectData(const QByteArray &value) {
    FObjectData = value;
    FChanged = 1;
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
