#pragma once
#include "designer/barcodes/Bc001.h"
#include "designer/barcodes/TLLBarCodeParams.h"

class QPaintDevice;
class QPainter;

// Draws a one-dimensional barcode through the barcode library.
class TLLBarCode {
public:
    TLLBarCode();
    virtual ~TLLBarCode();
    TLLBarCode(const TLLBarCode &) = delete;
    TLLBarCode &operator=(const TLLBarCode &) = delete;

    TLLBarCodeParams &Params() { return FParams; }
    const TLLBarCodeParams &Params() const { return FParams; }

    // Draws the symbol with its top-left corner at X, Y (painter coordinates). This drawer uses
    // only X and Y: the symbol's extent follows from Size, HeightPercent and Rotate. No drawer
    // uses Zoom. Raises plat::Error for data that cannot be drawn.
    virtual void Draw(QPainter &Canvas, int X, int Y, int Width, int Height, double Zoom);
    // The size Draw gives the symbol on the device, digits and quiet zones included; empty for a
    // drawer that fits its symbol into the rectangle it is given.
    virtual QSize Extent(const QPaintDevice &Device);

protected:
    // The data to encode; fails for data over TLLBarCodeParams::MaxCodeLength characters.
    const QByteArray &CheckedCode() const;
    // Hands the parameters to the library.
    void Configure();

    bc_Handle FHandle;
    TLLBarCodeParams FParams;
};
