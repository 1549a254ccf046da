/*
 * Reads and writes a shape's kind and line direction as one byte each, older records alike, and
 * marks the shape changed after loading.
 */
#include "designer/model/TObj_Shape.h"

#include "platform/BinaryReader.h"

namespace veltora {

void TObj_Shape::LoadFromStreamV1(plat::BinaryReader &stream) { LoadFromStream(stream); }

void TObj_Shape::LoadFromStream(plat::BinaryReader &stream) {
    FShape = stream.readUInt8();
    FLineDir = stream.readUInt8();
    FChanged = 1;
}

void TObj_Shape::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeUInt8(FShape);
    stream.writeUInt8(FLineDir);
}

}  // namespace veltora
