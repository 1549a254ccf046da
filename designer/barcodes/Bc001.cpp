/*
 * Keeps each barcode's settings in a heap BcBarcode behind a handle, and the setters ignore a null
 * handle. layOut encodes the data with LinearEncoder and turns module counts into whole device
 * pixels. Both bc_Extent and bc_Draw run layOut, so the reported size matches what is drawn.
 * bc_Draw then paints the upright symbol through a quarter-turn transform: white background first,
 * then bars, then caption text.
 */
#include "designer/barcodes/Bc001.h"
#include "designer/barcodes/LinearEncoder.h"
#include <QByteArray>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

struct BcBarcode {
    int32_t heightPercent = 100;
    int32_t type = 0;
    int32_t rotation = 0;
    int32_t size = 2;
    QByteArray code;
    // A resolution of 0 or less means the painter device's own logical dpi is used.
    double dpiX = 0;
    double dpiY = 0;
};

namespace {

// The heights below are in modules measured across the bars, then scaled by the resolution in that
// direction.
constexpr double kMmPerInch = 25.4;
constexpr double kBarHeightModules = 50;   // bar height at 100 %
constexpr double kGuardDescentModules = 5; // EAN and UPC guard bars reach this far below the others
constexpr double kCaptionGapModules = 1;
constexpr double kCaptionHeightModules = 9;
constexpr double kCaptionFontModules = 8;

// Rounds to the nearest pixel but never below one, so 0.4 gives 1 and 3.6 gives 4, and bars stay
// visible at low resolution.
int atLeastOne(double pixels) { return std::max(1, static_cast<int>(std::lround(pixels))); }

// Maps the upright symbol (width x height, origin 0, 0) onto the device, turned clockwise by
// quarter turns, with the turned symbol's top-left corner at x, y.
QTransform placement(int rotation, int x, int y, int width, int height)
{
    // QTransform(m11, m12, m21, m22, dx, dy) maps (px, py) to (m11*px + m21*py + dx, m12*px +
    // m22*py + dy). For case 1 the upright corner (0, 0) lands at (x + height, y) and (0, height)
    // lands at (x, y), which is a clockwise quarter turn.
    switch (rotation) {
    case 1: return QTransform(0, 1, -1, 0, x + height, y);
    case 2: return QTransform(-1, 0, 0, -1, x + width, y + height);
    case 3: return QTransform(0, -1, 1, 0, x, y + width);
    default: return QTransform::fromTranslate(x, y);
    }
}

}  // namespace

bc_Handle bc_CreateBarCode()
{
    return new BcBarcode;
}

void bc_FreeBarCode(bc_Handle &handle)
{
    delete handle;
    handle = nullptr;
}

void bc_HeightPercent(bc_Handle handle, int32_t percent)
{
    if (handle)
        handle->heightPercent = percent;
}

void bc_Type(bc_Handle handle, int32_t type)
{
    if (handle)
        handle->type = type;
}

void bc_Rotate(bc_Handle handle, int32_t rotation)
{
    if (handle)
        handle->rotation = rotation;
}

void bc_Size(bc_Handle handle, int32_t size)
{
    if (handle)
        handle->size = size;
}

void bc_Code(bc_Handle handle, const char *code)
{
    if (handle)
        handle->code = QByteArray(code ? code : "");
}

void bc_Resolution(bc_Handle handle, double dpiX, double dpiY)
{
    if (handle) {
        handle->dpiX = dpiX;
        handle->dpiY = dpiY;
    }
}

namespace {

// The symbol laid out in whole device pixels, upright: the bars' module, heights and the caption line.
struct Layout {
    LinearSymbol symbol;
    int rotation = 0;
    int module = 1;
    int barHeight = 1;
    int guardHeight = 1;
    int captionTop = 0;
    int captionHeight = 0;
    int fontPixels = 1;
    int width = 0;
    int height = 0;

    // The turned symbol's size on the device.
    QSize extent() const { return rotation % 2 ? QSize(height, width) : QSize(width, height); }
};

Layout layOut(const BcBarcode &barcode, const QPaintDevice &device)
{
    Layout l;
    l.symbol = LinearEncoder::encode(barcode.type, barcode.code);
    // Any integer folds into 0 to 3; for example, -1 gives ((-1 % 4) + 4) % 4 = 3, a 270 degree
    // turn.
    l.rotation = ((barcode.rotation % 4) + 4) % 4;
    const bool quarterTurn = l.rotation % 2 == 1;
    const double dpiX = barcode.dpiX > 0 ? barcode.dpiX : device.logicalDpiX();
    const double dpiY = barcode.dpiY > 0 ? barcode.dpiY : device.logicalDpiY();
    // After a quarter turn the bars run along the device's y axis, so module widths use dpiY and
    // bar heights use dpiX.
    const double dpiAlong = quarterTurn ? dpiY : dpiX;
    const double dpiAcross = quarterTurn ? dpiX : dpiY;
    // Size step s scales the nominal width by s/2, and s below 1 counts as 1. EAN at step 2 is
    // 0.33 mm; at 300 dpi that is 0.33 * 300 / 25.4 = 3.9, rounded to 4 pixels.
    const double moduleMm = LinearEncoder::nominalModuleMm(barcode.type) * std::max(1, barcode.size) / 2.0;
    l.module = atLeastOne(moduleMm * dpiAlong / kMmPerInch);
    const double moduleAcross = moduleMm * dpiAcross / kMmPerInch;

    // Bars are 50 modules high at 100 %, so 50 * 3.9 gives 195 pixels at 300 dpi; a percentage
    // under 1 counts as 1.
    l.barHeight = atLeastOne(kBarHeightModules * moduleAcross * std::max(1, barcode.heightPercent) / 100.0);
    l.guardHeight = l.barHeight + static_cast<int>(std::lround(kGuardDescentModules * moduleAcross));
    l.captionTop = l.barHeight + static_cast<int>(std::lround(kCaptionGapModules * moduleAcross));
    l.captionHeight = atLeastOne(kCaptionHeightModules * moduleAcross);
    l.fontPixels = atLeastOne(kCaptionFontModules * moduleAcross);
    l.width = l.symbol.width * l.module;
    // The caption line adds height only when the encoder produced captions.
    l.height = l.symbol.captions.isEmpty() ? l.barHeight : l.captionTop + l.captionHeight;
    return l;
}

}  // namespace

QSize bc_Extent(bc_Handle handle, const QPaintDevice &device)
{
    // A null handle gives an empty size; data the encoder refuses throws from layOut.
    return handle ? layOut(*handle, device).extent() : QSize();
}

void bc_Draw(bc_Handle handle, QPainter &painter, int32_t x, int32_t y)
{
    if (!handle || !painter.device())
        return;
    // layOut runs before painter.save, so an encoding error leaves the painter's state as it was.
    const Layout l = layOut(*handle, *painter.device());
    const QTransform toDevice = placement(l.rotation, x, y, l.width, l.height);
    // Rectangles are mapped by hand through toDevice and rounded to whole pixels, which keeps bar
    // edges on pixel boundaries.
    const auto fill = [&](const QRect &upright, const QColor &colour) {
        painter.fillRect(toDevice.mapRect(QRectF(upright)).toRect(), colour);
    };

    painter.save();
    // Nothing of the symbol, its digits included, reaches past its extent.
    painter.setClipRect(QRect(QPoint(x, y), l.extent()), Qt::IntersectClip);
    // The white fill covers the quiet zones too.
    fill(QRect(0, 0, l.width, l.height), Qt::white);
    for (const LinearSymbol::Bar &bar : l.symbol.bars)
        fill(QRect(bar.left * l.module, 0, bar.width * l.module, bar.guard ? l.guardHeight : l.barHeight), Qt::black);

    if (!l.symbol.captions.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(l.fontPixels);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The transform is applied only now, after the bars were mapped by hand, so the bars are
        // not turned twice. Combining it with the current transform keeps any scaling already on
        // the painter.
        painter.setTransform(toDevice, true);
        for (const LinearSymbol::Caption &caption : l.symbol.captions) {
            const QRect box(caption.left * l.module, l.captionTop, (caption.right - caption.left) * l.module,
                            l.captionHeight);
            // TextDontClip lets a digit overflow its box, but the clip rectangle set above still
            // stops it at the symbol's edge.
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, caption.text);
        }
    }
    painter.restore();
}
