#pragma once
#include <QByteArray>

class QImage;

namespace plat {

// A placeable Windows metafile holding one picture: the image drawn by a stretched
// device-independent bitmap record over its whole frame, dotsPerInch image pixels to the inch.
QByteArray wmfFromImage(const QImage &image, int dotsPerInch);

// A 24-bit bottom-up device-independent bitmap: the info header followed by rows padded to four
// bytes, as the bitmap records of both metafile kinds carry it.
QByteArray packedDib(const QImage &image);

}  // namespace plat
