#pragma once
#include <QByteArray>

class QImage;

namespace plat {

// A placeable Windows metafile holding one picture: the image drawn by a stretched
// device-independent bitmap record over its whole frame, dotsPerInch image pixels to the inch.
QByteArray wmfFromImage(const QImage &image, int dotsPerInch);

}  // namespace plat
