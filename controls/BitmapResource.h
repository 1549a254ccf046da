#pragma once
#include <QImage>
#include <QString>

// Gives a control the bitmap resource of that name (Qt resources ":/NAME", with or without
// ".bmp"/".png"): an empty name clears resource and glyph; a name the resources lack is reported
// to the user and leaves both as they were.
void SetBitmapResource(const QString &name, QString &resource, QImage &glyph);
