#pragma once
#include "designer/model/TObjBrush.h"
#include "designer/model/TObjFont.h"
#include "designer/model/TObjPen.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <cstdint>

class QPainter;

namespace veltora::canvas {

// Grey of text and picture shadows; shapes use the same light grey.
inline const QColor ShadowGrey = QColor(0xC0, 0xC0, 0xC0);

// A stored colour (0x00BBGGRR; negative values name system colours) as drawn.
QColor colorOf(int32_t color);
QPen penOf(const TObjPen &pen, int widthPixels);
QBrush brushOf(const TObjBrush &brush);
// Text is never drawn taller than this many pixels: far beyond any label on paper, and within what
// the font engine renders (beyond it glyphs fail to render and metrics come back meaningless).
inline constexpr int MaxFontPixels = 16384;
// A font's pixel size for a wanted height: rounded, within 1 and MaxFontPixels.
int fontPixels(double pixelHeight);
// The object's font at the given character height in device pixels.
QFont fontOf(const TObjFont &font, int pixelHeight);
// Character height of a font of the given points at the scale: as at 96 dots per inch times the
// scale, the scale cut to whole 96ths (multiply-divide rounding).
int fontPixelHeight(int points, double scale);
// Offset of drop shadows: 3 pixels at 100 %.
int shadowOffset(double scale);
// Whether the painter draws for paper (a printer or a PDF) rather than for a view.
bool isPrinter(const QPainter &painter);

}  // namespace veltora::canvas
