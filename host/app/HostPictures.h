#pragma once
#include <QPixmap>

// The host's own pictures, drawn rather than stored: the splash picture and the logo strip
// lent to the designer's new-document assistant.
QPixmap splashPicture(int side);
QPixmap logoPicture();
