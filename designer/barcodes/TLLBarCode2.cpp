/*
 * Draws libzint symbols into a given rectangle. Draw copies the parameters onto its TZintBarcode
 * and asks it for a rendering measured in rendering pixels. It then places that rendering in the
 * rectangle with Fit and paints each dark module scaled to the placed size.
 */
#include "designer/barcodes/TLLBarCode2.h"
#include "platform/CodePage.h"
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Height of the symbol in modules at 100 %.
constexpr int kStandardHeight = 60;

struct ZintType {
    int32_t code;
    TZBType type;
};

// Drawer type codes and the libzint symbology each one selects; a code not listed here leaves the
// symbology as it was set before.
constexpr std::array<ZintType, 4> kZintTypes = {{
    {95, TZBType::tBARCODE_CODE128},
    {96, TZBType::tBARCODE_PDF417},
    {97, TZBType::tBARCODE_QRCODE},
    {98, TZBType::tBARCODE_DATAMATRIX},
}};

// Indexed by Params().Rotate; an index outside 0 to 3 leaves the rotation as it was.
constexpr std::array<TZBRotation, 4> kRotations = {TZBRotation::r0, TZBRotation::r90, TZBRotation::r180,
                                                   TZBRotation::r270};

}  // namespace

TLLBarCode2::TLLBarCode2() : FZint(std::make_unique<TZintBarcode>()) {}

TLLBarCode2::~TLLBarCode2() = default;

QRect TLLBarCode2::Fit(QSize rendering, const QRect &target)
{
    int w = rendering.width();
    int h = rendering.height();
    const int W = std::max(0, target.width());
    const int H = std::max(0, target.height());
    if (w <= 0 || h <= 0)
        return QRect(target.x() + W / 2, target.y() + H / 2, 0, 0);
    // Width is shrunk first and height follows it; if the height still does not fit, it is shrunk
    // in turn. E.g. a 200x100 rendering in a 100x100 target becomes 100x50, placed 25 pixels down.
    // The 64-bit products keep large sizes from overflowing.
    if (W < w || H < h) {
        if (W < w) {
            h = static_cast<int>(static_cast<int64_t>(W) * h / w);
            w = W;
        }
        if (H < h) {
            w = static_cast<int>(static_cast<int64_t>(H) * w / h);
            h = H;
        }
    }
    return QRect(target.x() + (W - w) / 2, target.y() + (H - h) / 2, w, h);
}

void TLLBarCode2::Draw(QPainter &Canvas, int X, int Y, int Width, int Height, double Zoom)
{
    const QByteArray &code = CheckedCode();
    // Integer arithmetic that truncates: 150 % gives 90 modules, and 33 % gives 19.
    FZint->SetHeight(static_cast<float>(FParams.HeightPercent * kStandardHeight / 100));
    FZint->SetScale(static_cast<float>(FParams.Size));
    FZint->SetShowHumanReadableText(false);
    for (const ZintType &zintType : kZintTypes) {
        if (zintType.code == FParams.BarcodeType)
            FZint->SetBarcodeType(zintType.type);
    }
    if (FParams.Rotate >= 0 && FParams.Rotate < static_cast<int>(kRotations.size()))
        FZint->SetRotation(kRotations[FParams.Rotate]);
    FZint->SetData(plat::fromCp1252(code));
    const TZintBarcode::Rendering rendering = FZint->RenderTo();

    const QRect target(X, Y, Width, Height);
    // The background is filled before the empty check, so an empty rendering still clears the
    // rectangle.
    Canvas.fillRect(target, FZint->BGColor());
    if (rendering.size.isEmpty())
        return;
    const QRect place = Fit(rendering.size, target);
    const double sx = static_cast<double>(place.width()) / rendering.size.width();
    const double sy = static_cast<double>(place.height()) / rendering.size.height();
    // Edges are rounded to whole pixels, the same way for neighbouring modules, so that modules
    // keep sharp edges and meet without gaps.
    const auto edge = [](int origin, double position, double factor) {
        return origin + static_cast<int>(std::lround(position * factor));
    };
    const QColor foreground = FZint->FGColor();
    for (const QRectF &module : rendering.modules) {
        const int left = edge(place.x(), module.left(), sx);
        const int top = edge(place.y(), module.top(), sy);
        const int right = edge(place.x(), module.right(), sx);
        const int bottom = edge(place.y(), module.bottom(), sy);
        Canvas.fillRect(QRect(left, top, right - left, bottom - top), foreground);
    }
}
