/*
 * Wraps one libzint symbol. Each setter writes either into the zint_symbol or into a member field,
 * then calls OnChange. RenderTo passes the stored UTF-8 data, the rotation and the stacking choice
 * to libzint's vector encoder. It converts the resulting rectangles into a Rendering enlarged by
 * Scale.
 */
#include "designer/barcodes/TZintBarcode.h"
#include "designer/barcodes/ZintLibrary.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include <cstring>
#include <zint.h>

namespace {

zint_symbol *createSymbol()
{
    zint_symbol *symbol = ZintLibrary::Load().ZBarcode_Create();
    if (!symbol)
        throw plat::Error(QStringLiteral("Can not create internal symbol structure"));
    return symbol;
}

// Reads the first six characters of libzint's colour string as RRGGBB.
QColor colourOf(const char *hex)
{
    return QColor(QLatin1Char('#') + QString::fromLatin1(hex, 6));
}

void writeColour(char (&hex)[10], const QColor &colour)
{
    // HexRgb yields "#rrggbb" without alpha; dropping the '#' leaves the six digits that colourOf
    // reads back.
    const QByteArray rgb = colour.name(QColor::HexRgb).toLatin1().mid(1);
    std::memcpy(hex, rgb.constData(), 6);
    hex[6] = '\0';
}

}  // namespace

// The deleter is libzint's own ZBarcode_Delete. Data is UTF-8 because input_mode is UNICODE_MODE,
// and a new symbol shows its human-readable text.
TZintBarcode::TZintBarcode() : FSymbol(createSymbol(), ZintLibrary::Load().ZBarcode_Delete)
{
    FSymbol->show_hrt = 1;
    FSymbol->input_mode = UNICODE_MODE;
    FData = QByteArrayLiteral("123456789");
}

TZintBarcode::~TZintBarcode() = default;

void TZintBarcode::Changed()
{
    if (OnChange)
        OnChange();
}

int TZintBarcode::BarcodeType() const
{
    return FSymbol->symbology;
}

void TZintBarcode::SetBarcodeType(TZBType type)
{
    const int previous = FSymbol->symbology;
    FSymbol->symbology = static_cast<int>(type);
    try {
        Changed();
    } catch (...) {
        FSymbol->symbology = previous;
        throw;
    }
}

void TZintBarcode::SetData(const QString &data)
{
    QByteArray previous = FData;
    FData = data.toUtf8();
    try {
        Changed();
    } catch (...) {
        FData = std::move(previous);
        throw;
    }
}

void TZintBarcode::SetScale(float scale)
{
    // Setters other than SetBarcodeType and SetData keep the new value even when OnChange throws.
    FScale = scale;
    Changed();
}

float TZintBarcode::Height() const
{
    return FSymbol->height;
}

void TZintBarcode::SetHeight(float height)
{
    FSymbol->height = height;
    Changed();
}

void TZintBarcode::SetRotation(TZBRotation rotation)
{
    FRotation = rotation;
    Changed();
}

bool TZintBarcode::ShowHumanReadableText() const
{
    return FSymbol->show_hrt != 0;
}

void TZintBarcode::SetShowHumanReadableText(bool show)
{
    FSymbol->show_hrt = show ? 1 : 0;
    Changed();
}

void TZintBarcode::SetStacked(bool stacked)
{
    FStacked = stacked;
    Changed();
}

QColor TZintBarcode::FGColor() const
{
    return colourOf(FSymbol->fgcolour);
}

void TZintBarcode::SetFGColor(const QColor &colour)
{
    writeColour(FSymbol->fgcolour, colour);
    Changed();
}

QColor TZintBarcode::BGColor() const
{
    return colourOf(FSymbol->bgcolour);
}

void TZintBarcode::SetBGColor(const QColor &colour)
{
    writeColour(FSymbol->bgcolour, colour);
    Changed();
}

TZintBarcode::Rendering TZintBarcode::RenderTo()
{
    const ZintLibrary &zint = ZintLibrary::Load();
    // Without Stacked, the previous encoding is cleared, so each call encodes only the current
    // data.
    if (!FStacked)
        zint.ZBarcode_Clear(FSymbol.get());
    // The enum index times 90; e.g. r270 gives 270 degrees.
    const int angle = 90 * static_cast<int>(FRotation);
    const int result = zint.ZBarcode_Encode_and_Buffer_Vector(
        FSymbol.get(), reinterpret_cast<const unsigned char *>(FData.constData()), static_cast<int>(FData.size()), angle);
    // Warnings below ZINT_ERROR still render. The message is read only up to the buffer's size, in
    // case it is not terminated.
    if (result >= ZINT_ERROR || !FSymbol->vector)
        throw plat::Error(QString::fromUtf8(FSymbol->errtxt, qstrnlen(FSymbol->errtxt, sizeof FSymbol->errtxt)));

    const zint_vector &vector = *FSymbol->vector;
    Rendering rendering;
    // Only the overall size is rounded; e.g. a vector 70.5 wide at Scale 2 gives 141. Module
    // rectangles stay fractional, and Draw rounds their edges.
    rendering.size = QSize(plat::roundInt(vector.width * FScale), plat::roundInt(vector.height * FScale));
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        rendering.modules.append(QRectF(rect->x * FScale, rect->y * FScale, rect->width * FScale, rect->height * FScale));
    return rendering;
}
