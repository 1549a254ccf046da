#pragma once
#include <QImage>
#include <QString>
#include <string>

class TLLBarCode;

namespace barcode_testing {

constexpr int kDpi = 300;

// A white image at 300 dpi with the drawer's symbol drawn into the rectangle at (left, top).
QImage render(TLLBarCode &drawer, QSize imageSize, QRect target);

// The symbols that the decoders find in the image, one "SYMBOLOGY:text" line each, in the
// decoder's names for the symbologies (zbarimg: "EAN-13", "CODE-128", "QR-Code"; ZXingReader:
// "UPC-E", "PDF417", "DataMatrix").
std::string decodeWithZbar(const QImage &image);
std::string decodeWithZxing(const QImage &image);

// The bounding box of the dark pixels.
QRect inkBox(const QImage &image);

}  // namespace barcode_testing
