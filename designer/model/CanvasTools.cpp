/*
 * Converts a document's stored colours, pens, brushes, fonts and sizes into the Qt objects and
 * pixel amounts used to draw it, and tells whether a painter draws for paper. Each function stands
 * alone and keeps no state.
 */
#include "designer/model/CanvasTools.h"

#include "platform/Rounding.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veltora::canvas {

namespace {
// The system colours a document may name, by index, as a standard desktop shows them.
QColor systemColor(int index) {
    switch (index) {
    case 5:   // window
    case 14:  // highlighted text
        return Qt::white;
    case 15:  // button face
    case 4:   // menu
        return QColor(0xC0, 0xC0, 0xC0);
    case 16:  // button shadow
    case 17:  // grey text
        return QColor(0x80, 0x80, 0x80);
    case 13:  // highlight
        return QColor(0x00, 0x00, 0x80);
    default:  // window text, button text and the rest
        return Qt::black;
    }
}
}  // namespace

// Only the low byte of a negative value picks the system colour; otherwise the bytes are red,
// green and blue from the least significant up, e.g. 0x00FF8000 gives red 0, green 0x80, blue
// 0xFF, and the top byte is ignored.
QColor colorOf(int32_t color) {
    if (color < 0)
        return systemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPen penOf(const TObjPen &pen, int widthPixels) {
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine,          Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,             Qt::SolidLine};
    QPen result(colorOf(pen.Color));
    // Indices past the table draw solid; index 5 draws no line.
    result.setStyle(pen.Style < std::size(styles) ? styles[pen.Style] : Qt::SolidLine);
    // A negative width is clamped to 0, which Qt draws as a one-pixel cosmetic pen.
    result.setWidth(std::max(0, widthPixels));
    result.setCapStyle(Qt::SquareCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

QBrush brushOf(const TObjBrush &brush) {
    static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                                Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(colorOf(brush.Color), brush.Style < std::size(styles) ? styles[brush.Style] : Qt::SolidPattern);
}

int fontPixels(double pixelHeight) {
    if (!(pixelHeight >= 1)) return 1;  // NaN too
    // Heights above the cap become MaxFontPixels before rounding.
    return plat::roundInt(std::min(pixelHeight, double(MaxFontPixels)));
}

QFont fontOf(const TObjFont &font, int pixelHeight) {
    QFont result(font.Name);
    result.setPixelSize(fontPixels(pixelHeight));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

int fontPixelHeight(int points, double scale) {
    // Example: 10 points at scale 1.25 gives dpi 120, product 1200 and (1200 + 36) / 72 = 17
    // pixels; negative points give the same magnitude negated.
    const int64_t dpi = plat::truncate(scale * 96);
    const int64_t product = int64_t(points) * dpi;
    // Multiply-divide rounds halves away from zero.
    const int64_t magnitude = (std::llabs(product) + 36) / 72;
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

int shadowOffset(double scale) { return plat::roundInt(3 * scale); }

bool isPrinter(const QPainter &painter) {
    if (painter.device() && painter.device()->devType() == QInternal::Printer)
        return true;
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
}

}  // namespace veltora::canvas
