#pragma once
#include "designer/barcodes/LinearSymbol.h"
#include <QByteArrayView>

// The one-dimensional symbologies of the barcode library, by library type: 0 EAN-8, 1 EAN-13,
// 2 UPC-A, 3 UPC-E, 4 Code 39, 5 Interleaved 2 of 5, 7/8/9 Code 128 in code set A/B/C (6 is unused).
// Data is ANSI text (code page 1252). Data that the symbology cannot encode raises plat::Error.
class LinearEncoder {
public:
    static LinearSymbol encode(int libraryType, QByteArrayView data);

    // Module width in millimetres at size step 2 (the nominal X dimension of the symbology).
    static double nominalModuleMm(int libraryType);

    // GS1 modulo-10 check digit: weights 3, 1, 3, ... from the last digit. Digits only.
    static char gs1CheckDigit(QByteArrayView digits);
};
