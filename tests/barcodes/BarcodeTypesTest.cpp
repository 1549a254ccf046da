/*
 * Checks the table that turns a type index into a name, a drawer class and the symbology code
 * stored in the drawer's parameters. CreateDrawer takes the index, the data, a height percent and
 * a rotation, and returns a TLLBarCode whose Params carry all of them back. Indices 11 to 14 must
 * yield a TLLBarCode2. Data spelled exactly "EAN14" replaces the code with Ean14Code, unknown
 * indices raise plat::Error, and Ean14CheckDigit is tried alone on worked inputs.
 */
#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/TLLBarCode.h"
#include "designer/barcodes/TLLBarCode2.h"
#include "platform/Error.h"
#include <gtest/gtest.h>

namespace {

struct TypeCase {
    int index;
    const char *name;
    bool throughZint;
    int32_t code;
};

class BarcodeTypeTable : public testing::TestWithParam<TypeCase> {};

TEST_P(BarcodeTypeTable, IndexGivesNameDrawerAndCode)
{
    const TypeCase &c = GetParam();
    EXPECT_STREQ(BarcodeTypes::At(c.index).name, c.name);
    // Height 150 and rotation 3 are arbitrary values that must come back unchanged in Params.
    const auto drawer = BarcodeTypes::CreateDrawer(c.index, "123456", 150, 3);
    EXPECT_EQ(dynamic_cast<TLLBarCode2 *>(drawer.get()) != nullptr, c.throughZint);
    const TLLBarCodeParams &params = drawer->Params();
    EXPECT_EQ(params.BarcodeType, c.code);
    EXPECT_EQ(params.HeightPercent, 150);
    EXPECT_EQ(params.Rotate, 3);
    // Size is 2 for every type, since CreateDrawer has no size argument.
    EXPECT_EQ(params.Size, 2);
    EXPECT_EQ(params.Code, "123456");
}

// Codes skip 6, so Code 128 A is 7. DUN14 shares code 5 with Intercalado 2 em 5, and EAN14 takes
// 90.
INSTANTIATE_TEST_SUITE_P(AllTypes, BarcodeTypeTable,
                         testing::Values(TypeCase{0, "EAN 8", false, 0}, TypeCase{1, "EAN 13", false, 1},
                                         TypeCase{2, "UPC A", false, 2}, TypeCase{3, "UPC E", false, 3},
                                         TypeCase{4, "Code 39", false, 4},
                                         TypeCase{5, "Intercalado 2 em 5", false, 5},
                                         TypeCase{6, "Code 128 A", false, 7}, TypeCase{7, "Code 128 B", false, 8},
                                         TypeCase{8, "Code 128 C", false, 9}, TypeCase{9, "EAN14", false, 90},
                                         TypeCase{10, "DUN14", false, 5},
                                         TypeCase{11, "EAN128 SIGEP", true, 95},
                                         TypeCase{12, "2D PDF417", true, 96}, TypeCase{13, "2D QRCode", true, 97},
                                         TypeCase{14, "2D DataMatrix", true, 98}));

TEST(BarcodeTypes, DataEan14SelectsCode90WhateverTheType)
{
    for (const int index : {0, 7, 10, 11, 14}) {
        const auto drawer = BarcodeTypes::CreateDrawer(index, "EAN14", 100, 0);
        EXPECT_EQ(drawer->Params().BarcodeType, BarcodeTypes::Ean14Code) << index;
        // The drawer class still follows the index, not the code. Of these five indices only 11
        // and 14 give a TLLBarCode2, although all five get code 90.
        EXPECT_EQ(dynamic_cast<TLLBarCode2 *>(drawer.get()) != nullptr, index > 10) << index;
    }
    EXPECT_EQ(BarcodeTypes::CodeFor(9, "ean14"), BarcodeTypes::Ean14Code);
    // Lower-case data keeps the type's own code: index 1 stays 1. Index 9 gives Ean14Code only
    // because that is already its code, so the data match is case-sensitive.
    EXPECT_EQ(BarcodeTypes::CodeFor(1, "ean14"), 1);
}

TEST(BarcodeTypes, DataIsCutAtItsNul)
{
    // The view holds four bytes, the last a NUL. Only the three bytes before it become the code.
    const auto drawer = BarcodeTypes::CreateDrawer(7, QByteArrayView("ABC\0", 4), 100, 0);
    EXPECT_EQ(drawer->Params().Code, "ABC");
}

TEST(BarcodeTypes, UnknownIndexIsRefused)
{
    for (const int index : {-1, 15, 99})
        EXPECT_THROW(BarcodeTypes::CreateDrawer(index, "1", 100, 0), plat::Error) << index;
}

struct CheckDigitCase {
    const char *data;
    char digit;
};

class Ean14CheckDigit : public testing::TestWithParam<CheckDigitCase> {};

TEST_P(Ean14CheckDigit, WeightsThreeAndOneFromTheLastDigit)
{
    EXPECT_EQ(BarcodeTypes::Ean14CheckDigit(GetParam().data), GetParam().digit);
}

// Weights 3, 1, 3, … start at the last digit, and the digit is (10 − sum mod 10) mod 10. For "12":
// 2×3 + 1×1 = 7, giving '3'. Empty data sums to 0 and gives '0'.
INSTANTIATE_TEST_SUITE_P(Inputs, Ean14CheckDigit,
                         testing::Values(CheckDigitCase{"", '0'}, CheckDigitCase{"0", '0'}, CheckDigitCase{"1", '7'},
                                         CheckDigitCase{"12", '3'}, CheckDigitCase{"0789123456789", '5'},
                                         CheckDigitCase{"1789123456789", '2'}, CheckDigitCase{"1234567890123", '1'},
                                         CheckDigitCase{"0000000000017", '8'}, CheckDigitCase{"9999999999999", '7'}));

TEST(Ean14CheckDigitErrors, ALetterIsNotAnInteger)
{
    try {
        // A non-digit raises plat::Error naming the character, not returning a digit.
        BarcodeTypes::Ean14CheckDigit("12A4");
        FAIL() << "no error";
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'A' não é um valor inteiro válido"));
    }
}

}  // namespace
