/*
 * Stores a filing label's code and display flags and gives the code to draw, merged with the
 * current record in merge mode. Loading and saving use one record layout whose last flag is read
 * only from record version 2.
 */
#include "designer/model/TObj_FileMan.h"

#include "designer/model/DocumentStream.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"

namespace veltora {

bool TObj_FileMan::Refresh() {
    TObj_Data::Refresh();
    FRotatable = 1;
    return true;
}

void TObj_FileMan::SetCode(const QString &value) {
    FCode = value;
    FChanged = 1;
}

QString TObj_FileMan::CodeToDraw() {
    if (!FMergeMode)
        return FCode;
    FChanged = 1;
    return MergeText(FCode);
}

void TObj_FileMan::LoadFromStream(plat::BinaryReader &stream) {
    SetCode(plat::fromCp1252(docstream::readUInt16Prefixed(stream)));
    FInternalCode = stream.readUInt8();
    FColoredFont = stream.readUInt8();
    FYearStyle = stream.readUInt8();
    FNoText = stream.readUInt8();
    FHorizontal = stream.readUInt8();
    // Version 1 records end before the reversed flag, which then keeps its previous value; saving
    // always writes it.
    if (FRecordVersion > 1)
        FReversed = stream.readUInt8();
    FRotatable = 1;
}

void TObj_FileMan::SaveToStream(plat::BinaryWriter &stream) const {
    docstream::writeUInt16Prefixed(stream, plat::toCp1252(FCode));
    for (uint8_t flag : {FInternalCode, FColoredFont, FYearStyle, FNoText, FHorizontal, FReversed})
        stream.writeUInt8(flag);
}

}  // namespace veltora
