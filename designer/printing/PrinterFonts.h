#pragma once
#include <QList>
#include <QString>

// The fonts the printer offers, for the designer's font box: every font family the system can
// draw on any page, with the font-type flags kRasterFont, kDeviceFont, kTrueTypeFont.
struct TPrinterFontEntry {
    QString Name;
    int FontType = 0;
};

constexpr int kRasterFont = 1;
constexpr int kDeviceFont = 2;
constexpr int kTrueTypeFont = 4;

// Fills the process-wide list again; fixed-size bitmap fonts are left out, since the printer
// cannot scale them.
void LoadPrinterFonts();
const QList<TPrinterFontEntry> &PrinterFonts();
