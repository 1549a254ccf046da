#pragma once
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

class TLLBarCode;

// The fifteen barcode types of the barcode object, by the index that documents store.
class BarcodeTypes {
public:
    struct Type {
        const char *name;                           // name in the type list (UTF-8)
        std::unique_ptr<TLLBarCode> (*createDrawer)();
        int32_t code;                               // put in TLLBarCodeParams::BarcodeType
    };

    static constexpr int Count = 15;
    // Data of exactly this text selects EAN-14 whatever the type index.
    static constexpr const char *Ean14Data = "EAN14";
    static constexpr int32_t Ean14Code = 90;
    // EAN-14 is drawn as Code 128 in code set A over the data and its check digit.
    static constexpr int32_t Ean14LibraryType = 7;

    // Raises plat::Error for an index outside 0 to 14.
    static const Type &At(int index);

    // The code that a drawer of this type index gets for this data.
    static int32_t CodeFor(int index, QByteArrayView data);

    // A new drawer set up for the type index and the data (cut at its first NUL and stored whole;
    // drawing refuses data over TLLBarCodeParams::MaxCodeLength characters), with size step 2.
    // Types 11 to 14 need libzint: "Error loading zint.dll" when it cannot be loaded.
    static std::unique_ptr<TLLBarCode> CreateDrawer(int index, QByteArrayView data, int heightPercent, int rotation);

    // Modulo 10 with weights 3, 1, 3, ... from the last character, for data of any length (empty
    // data gives '0'). A character that is not a decimal digit raises plat::Error.
    static char Ean14CheckDigit(QByteArrayView data);
};
