#pragma once
#include <QSize>
#include <cstdint>

class QPaintDevice;
class QPainter;

// The one-dimensional barcode library: one barcode is a handle that collects its settings and
// draws the complete symbol (bars, quiet zones, check digits, human-readable text) on a painter.
//
// Library types: 0 EAN-8, 1 EAN-13, 2 UPC-A, 3 UPC-E, 4 Code 39, 5 Interleaved 2 of 5,
// 7/8/9 Code 128 in code set A/B/C. Rotation index 0 to 3 turns the symbol clockwise by
// 0, 90, 180 or 270 degrees. The size step s gives modules of s/2 times the symbology's nominal
// width (0.33 mm for EAN and UPC, 0.254 mm for the others); bars are 50 modules high at 100 %.
// Data is ANSI text (code page 1252).
struct BcBarcode;
using bc_Handle = BcBarcode *;

bc_Handle bc_CreateBarCode();
// Frees the barcode and clears the variable.
void bc_FreeBarCode(bc_Handle &handle);
void bc_HeightPercent(bc_Handle handle, int32_t percent);
void bc_Type(bc_Handle handle, int32_t type);
void bc_Rotate(bc_Handle handle, int32_t rotation);
void bc_Size(bc_Handle handle, int32_t size);
void bc_Code(bc_Handle handle, const char *code);
// The resolution (dots per inch) at which module widths are rounded to whole pixels; 0 (the
// default) takes the painter device's. A drawing scaled onto its device afterwards keeps the
// proportions of that resolution on every device.
void bc_Resolution(bc_Handle handle, double dpiX, double dpiY);
// Draws the symbol with its top-left corner at x, y (painter coordinates). Module widths are
// whole device pixels at the resolution of the painter's device, so bars stay sharp on printers.
// Data the symbology cannot encode raises plat::Error and draws nothing.
void bc_Draw(bc_Handle handle, QPainter &painter, int32_t x, int32_t y);
// The size bc_Draw gives the symbol on the device (turned, quiet zones and digits included).
// Data the symbology cannot encode raises plat::Error.
QSize bc_Extent(bc_Handle handle, const QPaintDevice &device);
