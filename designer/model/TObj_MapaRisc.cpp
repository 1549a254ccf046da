#include "designer/model/TObj_MapaRisc.h"

#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"

namespace veltora {

namespace {
struct Category {
    const char16_t *name;
    int32_t color;
};
constexpr std::array<Category, TObj_MapaRisc::CategoryCount> categories{{
    {u"Físico", 0x00FF00},
    {u"Químico", 0x0000FF},
    {u"Biológico", 0x000080},
    {u"Ergonômico", 0x00FFFF},
    {u"Acidentes", 0xFF0000},
}};
}  // namespace

QString TObj_MapaRisc::CategoryName(int index) { return QString::fromUtf16(categories.at(index).name); }

int32_t TObj_MapaRisc::CategoryColor(int index) { return categories.at(index).color; }

bool TObj_MapaRisc::SetRiskData(QByteArrayView record) {
    if (record.size() < RiskRecordSize)
        return false;
    const auto byte = [&](int i) { return static_cast<uint8_t>(record[i]); };
    for (int i = 0; i < CategoryCount; ++i) {
        FRisks[i] = byte(i);
        FCounts[i] = static_cast<int16_t>(byte(5 + 2 * i) | byte(6 + 2 * i) << 8);
    }
    FTotal = static_cast<int16_t>(byte(15) | byte(16) << 8);
    FChanged = 1;
    if (FOwner)
        FOwner->Invalidate();
    return true;
}

QByteArray TObj_MapaRisc::RiskData() const {
    QByteArray record;
    record.reserve(RiskRecordSize);
    for (uint8_t risk : FRisks)
        record.append(static_cast<char>(risk));
    const auto appendInt16 = [&](int16_t v) {
        record.append(static_cast<char>(v & 0xFF));
        record.append(static_cast<char>((v >> 8) & 0xFF));
    };
    for (int16_t count : FCounts)
        appendInt16(count);
    appendInt16(FTotal);
    return record;
}

void TObj_MapaRisc::LoadFromStream(plat::BinaryReader &stream) {
    SetRiskData(stream.readBytes(RiskRecordSize));
    FShowTotal = stream.readUInt8();
    FShowCounts = stream.readUInt8();
}

void TObj_MapaRisc::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeBytes(RiskData());
    stream.writeUInt8(FShowTotal);
    stream.writeUInt8(FShowCounts);
}

}  // namespace veltora
