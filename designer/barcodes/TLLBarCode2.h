#pragma once
#include "designer/barcodes/TLLBarCode.h"
#include "designer/barcodes/TZintBarcode.h"
#include <QRect>
#include <memory>

// Draws the barcodes that libzint encodes ("EAN128 SIGEP", PDF417, QR Code, Data Matrix).
// Creating one raises plat::Error "Error loading zint.dll" when libzint cannot be loaded.
class TLLBarCode2 : public TLLBarCode {
public:
    TLLBarCode2();
    ~TLLBarCode2() override;

    TZintBarcode &Zint() { return *FZint; }

    // Fills the rectangle X, Y, Width, Height with the background colour and draws the symbol
    // in it, fitted by Fit, its modules as filled rectangles. Raises plat::Error with libzint's
    // message for data that cannot be encoded.
    void Draw(QPainter &Canvas, int X, int Y, int Width, int Height, double Zoom) override;
    // Empty: the symbol is fitted into the rectangle Draw is given.
    QSize Extent(const QPaintDevice &) override { return {}; }

    // Where a rendering of the given size goes in the target rectangle: centred, unscaled when it
    // fits, otherwise shrunk keeping its aspect ratio; never enlarged.
    static QRect Fit(QSize rendering, const QRect &target);

private:
    std::unique_ptr<TZintBarcode> FZint;
};
