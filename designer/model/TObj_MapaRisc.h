#pragma once
#include "designer/model/TObj_Data.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace veltora {

// Occupational risk map: a pie of up to five risk categories with the employees exposed.
class TObj_MapaRisc : public TObj_Data {
public:
    static constexpr int CategoryCount = 5;
    // Flags, counts and total with no gaps: the record exchanged with the clipboard.
    static constexpr int RiskRecordSize = 17;

    static QString CategoryName(int index);
    static int32_t CategoryColor(int index);  // 0x00BBGGRR

    using TObj_Data::TObj_Data;

    // The older generation has no record for risk maps (the base reads nothing).
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    // Takes a risk record; false (nothing changed) when it is shorter than a record.
    bool SetRiskData(QByteArrayView record);
    QByteArray RiskData() const;

    uint8_t Risk(int index) const { return FRisks.at(index); }
    void SetRisk(int index, uint8_t value) { FRisks.at(index) = value; }
    int16_t Count(int index) const { return FCounts.at(index); }
    void SetCount(int index, int16_t value) { FCounts.at(index) = value; }
    int16_t Total() const { return FTotal; }
    void SetTotal(int16_t value) { FTotal = value; }
    uint8_t ShowTotal() const { return FShowTotal; }
    void SetShowTotal(uint8_t value) { FShowTotal = value; }
    uint8_t ShowCounts() const { return FShowCounts; }
    void SetShowCounts(uint8_t value) { FShowCounts = value; }

private:
    std::array<uint8_t, CategoryCount> FRisks{};
    std::array<int16_t, CategoryCount> FCounts{};
    int16_t FTotal = 0;
    uint8_t FShowTotal = 0;
    uint8_t FShowCounts = 0;
};

}  // namespace veltora
