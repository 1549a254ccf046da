/*
 * Maps the barcode type index stored in documents to its list name, the drawer class that draws it
 * and the code that drawer receives. Indices 0 to 10 use TLLBarCode and 11 to 14 use TLLBarCode2.
 * CreateDrawer resolves the index, picks the code and fills the new drawer's parameters.
 */
#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/LinearEncoder.h"
#include "designer/barcodes/TLLBarCode.h"
#include "designer/barcodes/TLLBarCode2.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include <array>

namespace {

// One factory per drawer class, so the table can hold plain function pointers.
template <typename Drawer>
std::unique_ptr<TLLBarCode> create()
{
    return std::make_unique<Drawer>();
}

constexpr auto linear = create<TLLBarCode>;
constexpr auto zint = create<TLLBarCode2>;

// Position in this array is the stored index, so entries must keep their order. DUN14 shares code
// 5 with Intercalado 2 em 5.
const std::array<BarcodeTypes::Type, BarcodeTypes::Count> kTypes = {{
    {"EAN 8", linear, 0},
    {"EAN 13", linear, 1},
    {"UPC A", linear, 2},
    {"UPC E", linear, 3},
    {"Code 39", linear, 4},
    {"Intercalado 2 em 5", linear, 5},
    {"Code 128 A", linear, 7},
    {"Code 128 B", linear, 8},
    {"Code 128 C", linear, 9},
    {"EAN14", linear, BarcodeTypes::Ean14Code},
    {"DUN14", linear, 5},
    {"EAN128 SIGEP", zint, 95},
    {"2D PDF417", zint, 96},
    {"2D QRCode", zint, 97},
    {"2D DataMatrix", zint, 98},
}};

}  // namespace

const BarcodeTypes::Type &BarcodeTypes::At(int index)
{
    if (index < 0 || index >= Count)
        throw plat::Error(QStringLiteral("Tipo de código de barras desconhecido: %1").arg(index));
    return kTypes[index];
}

int32_t BarcodeTypes::CodeFor(int index, QByteArrayView data)
{
    const Type &type = At(index);
    // Only the exact text EAN14 switches to Ean14Code, after At has validated the index; for
    // example, type 0 with data EAN14 gets 90 instead of 0.
    return data == Ean14Data ? Ean14Code : type.code;
}

std::unique_ptr<TLLBarCode> BarcodeTypes::CreateDrawer(int index, QByteArrayView data, int heightPercent, int rotation)
{
    // The data is cut at the first NUL before the code is chosen, so EAN14 followed by a NUL and
    // more bytes still selects EAN-14.
    const qsizetype nul = data.indexOf('\0');
    const QByteArrayView code = nul < 0 ? data : data.first(nul);
    const int32_t typeCode = CodeFor(index, code);
    std::unique_ptr<TLLBarCode> drawer = At(index).createDrawer();
    TLLBarCodeParams &params = drawer->Params();
    params.HeightPercent = heightPercent;
    params.BarcodeType = typeCode;
    params.Rotate = rotation;
    params.Size = 2;
    params.Code = code.toByteArray();
    return drawer;
}

char BarcodeTypes::Ean14CheckDigit(QByteArrayView data)
{
    // Every character is checked first, so a non-digit gets a message naming it. For example, 12
    // weighs 2 by 3 and 1 by 1, giving 7, so the check digit is 3.
    for (const char c : data) {
        if (c < '0' || c > '9')
            throw plat::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(plat::fromCp1252(c)));
    }
    return LinearEncoder::gs1CheckDigit(data);
}
