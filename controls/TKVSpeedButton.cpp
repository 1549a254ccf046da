/*
 * Passes resource names, with the stored name and glyph, to the shared bitmap helper, and keeps
 * the button at least 23 by 22 pixels.
 */
#include "controls/TKVSpeedButton.h"

#include "controls/BitmapResource.h"

TKVSpeedButton::TKVSpeedButton(QWidget *parent) : QToolButton(parent) {}

void TKVSpeedButton::SetResource(const QString &name) { SetBitmapResource(name, FResource, FGlyph); }

QSize TKVSpeedButton::sizeHint() const { return QToolButton::sizeHint().expandedTo(QSize(23, 22)); }
