/*
 * Draws one-dimensional barcodes through a library handle that the object creates when constructed
 * and frees when destroyed. Draw and Extent each run Configure first, so both use the current
 * parameters and both fail the same way on over-long data.
 */
#include "designer/barcodes/TLLBarCode.h"
#include "designer/barcodes/BarcodeTypes.h"
#include "platform/Error.h"

TLLBarCode::TLLBarCode() : FHandle(bc_CreateBarCode()) {}

TLLBarCode::~TLLBarCode()
{
    bc_FreeBarCode(FHandle);
}

const QByteArray &TLLBarCode::CheckedCode() const
{
    if (FParams.Code.size() > TLLBarCodeParams::MaxCodeLength) {
        throw plat::Error(QStringLiteral("O código de barras aceita no máximo %1 caracteres; estes dados têm %2")
                              .arg(TLLBarCodeParams::MaxCodeLength)
                              .arg(FParams.Code.size()));
    }
    return FParams.Code;
}

void TLLBarCode::Configure()
{
    // EAN-14 goes to the library under a different library type, with its check digit appended to
    // the data; every other type code is passed through unchanged.
    const bool ean14 = FParams.BarcodeType == BarcodeTypes::Ean14Code;
    bc_HeightPercent(FHandle, FParams.HeightPercent);
    bc_Type(FHandle, ean14 ? BarcodeTypes::Ean14LibraryType : FParams.BarcodeType);
    bc_Rotate(FHandle, FParams.Rotate);
    bc_Size(FHandle, FParams.Size);
    bc_Resolution(FHandle, FParams.ResolutionX, FParams.ResolutionY);
    const QByteArray &code = CheckedCode();
    bc_Code(FHandle, ean14 ? QByteArray(code + BarcodeTypes::Ean14CheckDigit(code)).constData() : code.constData());
}

void TLLBarCode::Draw(QPainter &Canvas, int X, int Y, int Width, int Height, double Zoom)
{
    Configure();
    bc_Draw(FHandle, Canvas, X, Y);
}

QSize TLLBarCode::Extent(const QPaintDevice &Device)
{
    Configure();
    return bc_Extent(FHandle, Device);
}
