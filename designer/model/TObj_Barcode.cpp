#include "designer/model/TObj_Barcode.h"

#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/TLLBarCode.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltora {

TObj_Barcode::TObj_Barcode(TDragObj *owner) : TObj_Data(owner) {}

TObj_Barcode::~TObj_Barcode() = default;

void TObj_Barcode::SetCode(int16_t index, const QString &text) {
    FCode = text;
    FSymbology = index;
    FChanged = 1;
}

QString TObj_Barcode::CodeToDraw() const { return FMergeMode ? MergeText(FCode) : FCode; }

TLLBarCode &TObj_Barcode::DrawerFor(const QString &code) {
    if (!FDrawer || code != FDrawerCode || FSymbology != FDrawerSymbology || FHeightPercent != FDrawerHeightPercent ||
        FRotation != FDrawerRotation) {
        FDrawer.reset();
        FDrawer = BarcodeTypes::CreateDrawer(FSymbology, plat::toCp1252(code), FHeightPercent, FRotation);
        FDrawerCode = code;
        FDrawerSymbology = FSymbology;
        FDrawerHeightPercent = FHeightPercent;
        FDrawerRotation = FRotation;
    }
    return *FDrawer;
}

void TObj_Barcode::Draw(QPainter &canvas, const QRect &rect, uint8_t, double scale, uint8_t) {
    // A code the drawer cannot take draws nothing; the object keeps its code, so that nothing the
    // user typed is lost (a type whose library is missing on this machine, for one).
    TLLBarCode &drawer = DrawerFor(CodeToDraw());
    // The symbol is laid out as on the screen at 100 %, in a frame of the unscaled size.
    const int width = plat::roundInt(rect.width() / scale);
    const int height = plat::roundInt(rect.height() / scale);
    if (width <= 0 || height <= 0)
        return;
    drawer.Params().ResolutionX = TScreenMetrics::ScreenPixelsPerMmX() * 25.4;
    drawer.Params().ResolutionY = TScreenMetrics::ScreenPixelsPerMmY() * 25.4;
    const double factor = FScale / 2 * 0.2 + 1 - 0.2;
    const int drawnWidth = plat::roundInt(rect.width() * factor);
    const int drawnHeight = plat::roundInt(rect.height() * factor);
    // A symbol larger than the frame shrinks, keeping its proportions, so that all of it (the
    // digits under the bars too) stays inside the frame.
    const QSize extent = drawer.Extent(*canvas.device());
    const double shrink = extent.isEmpty() ? 1.0
                                           : std::min({1.0, double(width) / extent.width(), double(height) / extent.height()});
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.translate(rect.topLeft());
    canvas.scale(double(drawnWidth) / width * shrink, double(drawnHeight) / height * shrink);
    try {
        drawer.Draw(canvas, 0, 0, width, height, 1.0);
    } catch (...) {
        canvas.restore();
        throw;
    }
    canvas.restore();
}

void TObj_Barcode::LoadFromStreamV1(plat::BinaryReader &stream) { LoadFromStream(stream); }

void TObj_Barcode::LoadFromStream(plat::BinaryReader &stream) {
    QByteArray code = docstream::readInt16Prefixed(stream);
    while (code.endsWith('\0'))
        code.chop(1);
    const int16_t symbology = stream.readInt16();
    FScale = stream.readDouble();
    // The scale enlarges the drawing: a number far outside the scale's slider could not be drawn.
    if (!std::isfinite(FScale) || std::abs(FScale) > MaxScale)
        stream.fail();
    FHeightPercent = stream.readInt16();
    FRotation = stream.readInt16();
    SetCode(symbology, plat::fromCp1252(code));
}

void TObj_Barcode::SaveToStream(plat::BinaryWriter &stream) const {
    docstream::writeInt16Prefixed(stream, plat::toCp1252(FCode) + '\0');
    stream.writeInt16(FSymbology);
    stream.writeDouble(FScale);
    stream.writeInt16(FHeightPercent);
    stream.writeInt16(FRotation);
}

}  // namespace veltora
