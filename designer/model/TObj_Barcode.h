#pragma once
#include "designer/model/TObj_Data.h"

#include <QString>
#include <memory>

class TLLBarCode;

namespace veltora {

// A barcode: the code, its type index (0–14) and how it fills the frame.
class TObj_Barcode : public TObj_Data {
public:
    explicit TObj_Barcode(TDragObj *owner);
    ~TObj_Barcode() override;

    // The symbol as the screen at 100 % shows it, scaled onto the canvas to (scale / 2 × 0.2 + 0.8)
    // × rect from rect's top-left. Drawn straight onto the canvas, so that bars stay sharp.
    void Draw(QPainter &canvas, const QRect &rect, uint8_t option, double scale, uint8_t shadow) override;

    // The largest scale a document may hold, either sign.
    static constexpr double MaxScale = 1000;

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
    // The drawer for the current settings and code, made again when any of them changed.
    TLLBarCode &DrawerFor(const QString &code);

    QString FCode;
    int16_t FSymbology = 0;
    int16_t FHeightPercent = 100;
    int16_t FRotation = 0;
    double FScale = 2.0;
    std::unique_ptr<TLLBarCode> FDrawer;
    QString FDrawerCode;
    int16_t FDrawerSymbology = -1;
    int16_t FDrawerHeightPercent = 0;
    int16_t FDrawerRotation = 0;
};

}  // namespace veltora
