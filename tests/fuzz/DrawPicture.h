#pragma once
// A loaded picture drawn as the page shows it and as the printer prints it, into a small image.
#include "designer/model/TObj_Image.h"

#include <QImage>
#include <QPainter>

namespace fuzz {

inline void drawBothWays(veltora::TObj_Image &picture) {
    picture.PictureChanged();
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (uint8_t option : {0, 1})
        picture.Draw(painter, QRect(0, 0, 48, 32), option, 1.0, 0);
}

}  // namespace fuzz
