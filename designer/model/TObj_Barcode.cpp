#include "designer/model/TObj_Barcode.h"

#include "designer/model/DocumentStream.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"

namespace veltora {

void TObj_Barcode::SetCode(int16_t index, const QString &text) {
    FCode = text;
    FSymbology = index;
    FChanged = 1;
}

QString TObj_Barcode::CodeToDraw() const { return FMergeMode ? MergeText(FCode) : FCode; }

void TObj_Barcode::LoadFromStreamV1(plat::BinaryReader &stream) { LoadFromStream(stream); }

void TObj_Barcode::LoadFromStream(plat::BinaryReader &stream) {
    QByteArray code = docstream::readInt16Prefixed(stream);
    while (code.endsWith('\0'))
        code.chop(1);
    const int16_t symbology = stream.readInt16();
    FScale = stream.readDouble();
    FHeightPercent = stream.readInt16();
    FRotation = stream.readInt16();
    SetCode(symbology, plat::fromCp1252(code));
}

void TObj_Barcode::SaveToStream(plat::BinaryWriter &stream) const {
    docstream::writeInt16Prefixed(stream, plat::toCp1252(FCode) + '\0');
    stream.writeInt16(FSymbology);
    stream.writeDouble(FScale);
    stream.writeInt16(FHeightPercent);
    stream.writeInt16(FRotation);
}

}  // namespace veltora
