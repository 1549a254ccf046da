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
    double dpiX = 0;
    double dpiY = 0;
};

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kBarHeightModules = 50;   // bar height at 100 %
constexpr double kGuardDescentModules = 5; // EAN and UPC guard bars reach this far below the others
constexpr double kCaptionGapModules = 1;
constexpr double kCaptionHeightModules = 9;
constexpr double kCaptionFontModules = 8;

int atLeastOne(double pixels) { return std::max(1, static_cast<int>(std::lround(pixels))); }

// Maps the upright symbol (width x height, origin 0, 0) onto the device, turned clockwise by
// quarter turns, with the turned symbol's top-left corner at x, y.
QTransform placement(int rotation, int x, int y, int width, int height)
{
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

void bc_Draw(bc_Handle handle, QPainter &painter, int32_t x, int32_t y)
{
    if (!handle || !painter.device())
        return;
    const LinearSymbol symbol = LinearEncoder::encode(handle->type, handle->code);

    const int rotation = ((handle->rotation % 4) + 4) % 4;
    const bool quarterTurn = rotation % 2 == 1;
    const QPaintDevice &device = *painter.device();
    const double dpiX = handle->dpiX > 0 ? handle->dpiX : device.logicalDpiX();
    const double dpiY = handle->dpiY > 0 ? handle->dpiY : device.logicalDpiY();
    const double dpiAlong = quarterTurn ? dpiY : dpiX;
    const double dpiAcross = quarterTurn ? dpiX : dpiY;
    const double moduleMm = LinearEncoder::nominalModuleMm(handle->type) * std::max(1, handle->size) / 2.0;
    const int module = atLeastOne(moduleMm * dpiAlong / kMmPerInch);
    const double moduleAcross = moduleMm * dpiAcross / kMmPerInch;

    const int barHeight = atLeastOne(kBarHeightModules * moduleAcross * std::max(1, handle->heightPercent) / 100.0);
    const int guardHeight = barHeight + static_cast<int>(std::lround(kGuardDescentModules * moduleAcross));
    const int captionTop = barHeight + static_cast<int>(std::lround(kCaptionGapModules * moduleAcross));
    const int captionHeight = atLeastOne(kCaptionHeightModules * moduleAcross);
    const int width = symbol.width * module;
    const int height = symbol.captions.isEmpty() ? barHeight : captionTop + captionHeight;

    const QTransform toDevice = placement(rotation, x, y, width, height);
    const auto fill = [&](const QRect &upright, const QColor &colour) {
        painter.fillRect(toDevice.mapRect(QRectF(upright)).toRect(), colour);
    };

    painter.save();
    fill(QRect(0, 0, width, height), Qt::white);
    for (const LinearSymbol::Bar &bar : symbol.bars)
        fill(QRect(bar.left * module, 0, bar.width * module, bar.guard ? guardHeight : barHeight), Qt::black);

    if (!symbol.captions.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(atLeastOne(kCaptionFontModules * moduleAcross));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setTransform(toDevice, true);
        for (const LinearSymbol::Caption &caption : symbol.captions) {
            const QRect box(caption.left * module, captionTop, (caption.right - caption.left) * module, captionHeight);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, caption.text);
        }
    }
    painter.restore();
}
