#pragma once
#include "designer/model/TObj_Data.h"

#include <QString>

namespace veltora {

// Colour-coded filing label: one coloured band per character of a code.
class TObj_FileMan : public TObj_Data {
public:
    using TObj_Data::TObj_Data;

    bool Refresh() override;
    // The older generation has no record for filing labels (the base reads nothing).
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    const QString &Code() const { return FCode; }
    // The code whose characters become bands: merged with the current record in merge mode (which
    // marks the drawing changed).
    QString CodeToDraw();
    void SetCode(const QString &value);
    uint8_t Horizontal() const { return FHorizontal; }
    void SetHorizontal(uint8_t value) { FHorizontal = value; }
    uint8_t InternalCode() const { return FInternalCode; }
    void SetInternalCode(uint8_t value) { FInternalCode = value; }
    uint8_t ColoredFont() const { return FColoredFont; }
    void SetColoredFont(uint8_t value) { FColoredFont = value; }
    uint8_t YearStyle() const { return FYearStyle; }
    void SetYearStyle(uint8_t value) { FYearStyle = value; }
    uint8_t NoText() const { return FNoText; }
    void SetNoText(uint8_t value) { FNoText = value; }
    uint8_t Reversed() const { return FReversed; }
    void SetReversed(uint8_t value) { FReversed = value; }

private:
    QString FCode;
    uint8_t FHorizontal = 0;
    uint8_t FInternalCode = 0;
    uint8_t FColoredFont = 0;
    uint8_t FYearStyle = 0;
    uint8_t FNoText = 0;
    uint8_t FReversed = 0;
};

}  // namespace veltora
