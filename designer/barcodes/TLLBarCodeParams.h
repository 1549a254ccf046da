#pragma once
#include <QByteArray>
#include <cstdint>

// The settings of one barcode drawer.
struct TLLBarCodeParams {
    // The most data characters a symbol carries; drawing longer data fails rather than
    // printing a symbol of only part of it.
    static constexpr int MaxCodeLength = 200;

    int32_t HeightPercent = 100;  // bar height, percent of the standard height
    int32_t BarcodeType = 0;      // code of the barcode type (see BarcodeTypes)
    int32_t Rotate = 0;           // 0, 1, 2, 3 for 0, 90, 180, 270 degrees
    int32_t Size = 2;             // module-size step
    QByteArray Code;              // the data, ANSI (code page 1252)
    // Dots per inch at which module widths are rounded; 0: the painter device's.
    double ResolutionX = 0;
    double ResolutionY = 0;
};
