#pragma once
#include "designer/model/TObj_Data.h"

#include <QString>

namespace veltora {

// A barcode: the code, its type index (0–14) and how it fills the frame.
class TObj_Barcode : public TObj_Data {
public:
    using TObj_Data::TObj_Data;

    // The record stores the code followed by a NUL; in memory the code has none.
    void LoadFromStreamV1(plat::BinaryReader &stream) override;
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    // Sets type index and code together, as the barcode's drawer is configured from both.
    void SetCode(int16_t index, const QString &text);

    const QString &Code() const { return FCode; }
    // The code given to the drawer: merged with the current record in merge mode.
    QString CodeToDraw() const;
    int16_t Symbology() const { return FSymbology; }
    int16_t HeightPercent() const { return FHeightPercent; }
    void SetHeightPercent(int16_t value) { FHeightPercent = value; }
    int16_t Rotation() const { return FRotation; }
    void SetRotation(int16_t value) { FRotation = value; }
    // The drawn size is (scale / 2 × 0.2 + 0.8) × the frame: 2 fills the frame.
    double Scale() const { return FScale; }
    void SetScale(double value) { FScale = value; }

private:
    QString FCode;
    int16_t FSymbology = 0;
    int16_t FHeightPercent = 100;
    int16_t FRotation = 0;
    double FScale = 2.0;
};

}  // namespace veltora
