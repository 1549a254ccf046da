// Files of earlier versions, built byte by byte: the current generation before version 4 (fields
// that later versions added are absent) and the older generation, versions 1.0 and 1.1.
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "platform/rtf/Rtf.h"
#include "tests/model/DocumentFileFixture.h"
#include "tests/model/ModelFixture.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace veltora;
using docbytes::Bytes;
using docbytes::Common;

namespace {

// Builds the shared object record used by every test here. Only kind and left differ; top 200,
// width 1000 and height 400 are fixed, and the older-generation test checks 1000 by 400 as each
// object's base size.
Common commonOf(uint8_t kind, int32_t left) {
    Common c;
    c.kind = kind;
    c.left = left;
    c.top = 200;
    c.width = 1000;
    c.height = 400;
    return c;
}

// ---- the current generation before version 4 ----

struct VersionCase {
    // The version text as written into the header, one character here; it is also read back as the
    // picture's record version.
    const char *version;
    bool ovalCut;    // picture records have the oval-cut byte (version > 1)
    bool fieldName;  // and the field name (version > 2)
    bool reversed;   // filing labels have the reversed byte (version > 1)
};

class DocumentFileVersionTest : public ModelTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(DocumentFileVersionTest, ReadsTheFieldsOfItsVersion) {
    const VersionCase v = GetParam();
    // The data source written here is the "Pessoas" that DataSource() must report after loading.
    Bytes b = docbytes::currentHeader(v.version, QString(), QStringLiteral("Pessoas"), 0);
    docbytes::Layout layout;
    layout.labelWidth = 50;
    layout.write(b);
    // Object count: four records follow, matching the size asserted below.
    b.i32(4);
    commonOf(okPicture, 100).write(b);
    // A zero data length means no picture bytes follow, so the next value, 30, is read as the
    // natural width.
    b.u8(1).i32(0).u8(TObj_Image::ptGif).i32(30).i32(20);
    if (v.ovalCut)
        b.u8(1);
    if (v.fieldName)
        b.strU16(QStringLiteral("FOTO"));
    commonOf(okFileMan, 200).write(b);
    b.strU16(QStringLiteral("AB12")).u8(1).u8(1).u8(0).u8(0).u8(1);
    if (v.reversed)
        b.u8(1);
    commonOf(okTextBox, 300).write(b);
    b.i16(0).i16(0).u8(0).str16("{\\rtf1 Caixa}");  // no simple-text byte before version 4
    commonOf(okRectangle, 400).write(b);
    b.u8(1).u8(0);

    // Set beforehand so the later check can show that loading a file without a printer name leaves
    // it alone.
    manager->SetPrinterName(QStringLiteral("Anterior"));
    manager->LoadFromBytes(b.data, false, false, false);

    EXPECT_EQ(manager->PrinterName(), QStringLiteral("Anterior"));  // no printer name before version 4
    EXPECT_EQ(manager->DataSource(), QStringLiteral("Pessoas"));
    // The version is padded with zero bytes to two, so "1" is expected as "1\0".
    EXPECT_EQ(manager->Version(), QByteArray(v.version).leftJustified(2, '\0'));
    const auto &objects = manager->Objects();
    ASSERT_EQ(objects.size(), 4u);
    // Objects come back in file order, so each index below names the record written in that
    // position.
    const auto *picture = static_cast<TObj_Image *>(objects[0]->Data());
    EXPECT_EQ(picture->RecordVersion(), QByteArray(v.version).toInt());
    EXPECT_EQ(picture->OvalCut(), v.ovalCut ? 1 : 0);
    EXPECT_EQ(picture->FieldName(), v.fieldName ? QStringLiteral("FOTO") : QString());
    EXPECT_EQ(picture->NaturalWidth(), 30);
    EXPECT_EQ(picture->PictureType(), TObj_Image::ptGif);
    const auto *label = static_cast<TObj_FileMan *>(objects[1]->Data());
    EXPECT_EQ(label->Code(), QStringLiteral("AB12"));
    EXPECT_EQ(label->Horizontal(), 1);
    EXPECT_EQ(label->Reversed(), v.reversed ? 1 : 0);
    const auto *box = static_cast<TObj_Text *>(objects[2]->Data());
    EXPECT_TRUE(box->IsTextBox());
    EXPECT_EQ(box->RichText(), QByteArray("{\\rtf1 Caixa}"));
    EXPECT_EQ(objects[3]->Kind(), okRectangle);
    EXPECT_EQ(objects[3]->MmLeft(), 400);

    // Saved again, it is a file of the current version with all fields.
    const QByteArray saved = manager->SaveToBytes(false);
    // The length 13 is given explicitly so that the trailing zero byte is part of the expected
    // prefix.
    EXPECT_TRUE(saved.startsWith(QByteArray("ZOZEDUREVCM4\0", 13)));
    // A fresh manager shows that the saved bytes alone carry the printer name and the reversed
    // flag, including a reversed value of 0 for version 1.
    TObjectManager again;
    again.LoadFromBytes(saved, false, false, false);
    EXPECT_EQ(again.PrinterName(), QStringLiteral("Anterior"));
    EXPECT_EQ(static_cast<TObj_FileMan *>(again.Objects().at(1)->Data())->Reversed(), v.reversed ? 1 : 0);
}

// Three files, one per version, each adding the fields its flags switch on; the generator names
// them Version1, Version2 and Version3.
INSTANTIATE_TEST_SUITE_P(Versions, DocumentFileVersionTest,
                         ::testing::Values(VersionCase{"1", false, false, false}, VersionCase{"2", true, false, true},
                                           VersionCase{"3", true, true, true}),
                         [](const auto &info) { return std::string("Version") + info.param.version; });

// Version 3 is the last without the simple-text byte: a simple text of such a file is artistic or
// a text box, never simple.
using DocumentFileVersion3Test = ModelTest;

TEST_F(DocumentFileVersion3Test, TextRecordsLackTheSimpleByte) {
    Bytes b = docbytes::currentHeader("3", QString(), QString(), 255);
    docbytes::Layout().write(b);
    b.i32(2);
    commonOf(okArtText, 0).write(b);
    // The second 16-bit value becomes the alignment: the 1 written in the same place for the next
    // record is what Alignment() returns below.
    b.i16(0).i16(0).u8(1).str16("Arte");
    commonOf(okSimpleText, 0).write(b);
    // Written with the simple-text kind, yet Simple() must read 0 for it.
    b.i16(0).i16(1).u8(1).str16("Texto");
    manager->LoadFromBytes(b.data, false, false, false);
    ASSERT_EQ(manager->Objects().size(), 2u);
    const auto *second = static_cast<TObj_Text *>(manager->Objects()[1]->Data());
    EXPECT_EQ(second->Simple(), 0);
    EXPECT_EQ(second->Text(), QStringLiteral("Texto"));
    EXPECT_EQ(second->Alignment(), 1);
}

// ---- the older generation ----

class DocumentFileOlderTest : public ModelTest, public ::testing::WithParamInterface<char> {
protected:
    // Only version 1.1 files carry a column count; for 1.0 the layout falls back to one column.
    bool withColumns() const { return GetParam() == '1'; }

    QByteArray olderFile() const {
        Bytes b;
        // The version character from the test parameter ends the signature and a zero byte
        // follows, which is why Version() is checked as that character plus a zero.
        b.raw(QByteArray("ZOZEDUREV1.") + GetParam()).u8(0);
        b.str32(QStringLiteral("Produtos")).u8(0);
        // The layout checks expect 5.5, 10, 2.5 and 3 from 550, 1000, 250 and 300, and 63.5 and
        // 38.1 from 6350 and 3810 two lines down: these values are stored in hundredths.
        b.i32(999).i32(550).i32(1000).i32(250).i32(300);
        if (withColumns())
            b.u16(3);
        b.i32(7).i32(8).i32(6350).i32(3810);
        // Seven object records follow; their lefts run from 100 to 700, so the loop in the test
        // can match each one to its position.
        b.i32(7);
        Common text = commonOf(okTextBox, 100);
        text.fontName = QStringLiteral("Courier New");
        text.fontSize = 12;
        // The low byte is red: the text box's character format is expected to come out as
        // QColor(255, 0, 0).
        text.fontColor = 0x0000FF;
        text.bold = 1;
        text.writeOlder(b);
        // The text goes in as Cp1252 bytes, so the accented letter checks that reading turns it
        // back into "Olá mundo" inside the rich text.
        b.i16(0).i16(1).u8(0).str16(plat::toCp1252(u"Olá mundo"));
        commonOf(okRiskMap, 200).writeOlder(b);  // no kind record
        commonOf(okArtText, 300).writeOlder(b);
        b.i16(0).i16(2).u8(1).str16("Arte");
        commonOf(okFileMan, 400).writeOlder(b);  // no kind record
        const QByteArray picture = docfixture::pictureBytes();
        commonOf(okPicture, 500).writeOlder(b);
        // Unlike the current generation, this record has no width or height fields: the length is
        // followed straight by the picture bytes.
        b.u8(1).i32(int32_t(picture.size())).u8(TObj_Image::ptBitmap).raw(picture);
        commonOf(okBarcode, 600).writeOlder(b);
        // The code is written with its zero terminator, four bytes, and must still read back as
        // "123".
        b.str16(QByteArray("123", 4)).i16(2).f64(2.0).i16(50).i16(0);
        commonOf(okLine, 700).writeOlder(b);
        b.u8(3).u8(1);
        return b.data;
    }
};

TEST_P(DocumentFileOlderTest, ReadsHeaderLayoutAndObjects) {
    manager->SetPrinterName(QStringLiteral("Anterior"));
    manager->LoadFromBytes(olderFile(), false, false, false);

    EXPECT_EQ(manager->Version(), QByteArray(1, GetParam()) + '\0');
    EXPECT_EQ(manager->DataSource(), QStringLiteral("Produtos"));
    EXPECT_EQ(manager->PrinterName(), QStringLiteral("Anterior"));
    const TLayoutManager &layout = manager->Layout();
    EXPECT_EQ(layout.PageKind, 2);
    EXPECT_EQ(layout.CatalogIndex(), -1);
    EXPECT_DOUBLE_EQ(layout.PageWidth, 215);
    EXPECT_DOUBLE_EQ(layout.PageHeight, 279);
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 5.5);
    EXPECT_DOUBLE_EQ(layout.MarginTop, 10);
    EXPECT_DOUBLE_EQ(layout.ColumnGap, 2.5);
    EXPECT_DOUBLE_EQ(layout.RowGap, 3);
    EXPECT_DOUBLE_EQ(layout.LabelWidth, 63.5);
    EXPECT_DOUBLE_EQ(layout.LabelHeight, 38.1);
    EXPECT_EQ(layout.Columns, withColumns() ? 3 : 1);

    const auto &objects = manager->Objects();
    ASSERT_EQ(objects.size(), 7u);
    // Each object's left is 100 times its position plus one, as olderFile writes it; SCOPED_TRACE
    // reports which index failed.
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i]->MmLeft(), int32_t(100 * (i + 1)));
        EXPECT_EQ(QSize(objects[i]->MmBaseWidth(), objects[i]->MmBaseHeight()), QSize(1000, 400));
        EXPECT_EQ(objects[i]->Angle(), 0);
    }

    // The text box holds the plain text in the object's font.
    const auto *box = static_cast<TObj_Text *>(objects[0]->Data());
    EXPECT_TRUE(box->IsTextBox());
    EXPECT_EQ(box->WordWrap(), 1);
    EXPECT_EQ(box->Rotatable(), 1);
    EXPECT_EQ(box->Alignment(), 1);
    QTextDocument document;
    // The text box keeps only rich text, so it is parsed back into a QTextDocument to reach the
    // plain text and the first fragment's format.
    plat::readRtf(box->RichText(), document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Olá mundo"));
    const QTextCharFormat format = QTextCursor(document.findBlockByNumber(0)).block().begin().fragment().charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(format.fontPointSize(), 12);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));

    const auto *art = static_cast<TObj_Text *>(objects[2]->Data());
    EXPECT_EQ(art->Option(), 1);
    EXPECT_EQ(art->Text(), QStringLiteral("Arte"));
    EXPECT_EQ(art->WordWrap(), 1);
    EXPECT_EQ(art->Alignment(), 2);

    const auto *picture = static_cast<TObj_Image *>(objects[4]->Data());
    // No size is written in the older picture record, so 3 by 2 must come from the bytes of
    // docfixture::pictureBytes() themselves.
    EXPECT_EQ(picture->NaturalWidth(), 3);
    EXPECT_EQ(picture->NaturalHeight(), 2);
    EXPECT_EQ(picture->Rotatable(), 1);
    EXPECT_EQ(picture->PictureData(), docfixture::pictureBytes());
    EXPECT_EQ(static_cast<TObj_Barcode *>(objects[5]->Data())->Code(), QStringLiteral("123"));
    // The 50 written after the 2.0 becomes the height percent.
    EXPECT_EQ(static_cast<TObj_Barcode *>(objects[5]->Data())->HeightPercent(), 50);
    EXPECT_EQ(static_cast<TObj_Shape *>(objects[6]->Data())->LineDir(), TObj_Shape::ldVertical);
}

// Pasting an older file keeps the document's header, but the page kind becomes "custom size".
TEST_P(DocumentFileOlderTest, SkippedHeaderStillSetsThePageKind) {
    // The data source and label width set here stand for the document's own header, which a
    // skipped header must leave as it is.
    manager->SetDataSource(QStringLiteral("Pessoas"), 0);
    manager->Layout().LabelWidth = 40;
    manager->Layout().PageKind = 1;
    // The three true flags load the file as a paste; the checks show the header is skipped while
    // all seven objects are still read.
    manager->LoadFromBytes(olderFile(), true, true, true);
    EXPECT_EQ(manager->DataSource(), QStringLiteral("Pessoas"));
    EXPECT_DOUBLE_EQ(manager->Layout().LabelWidth, 40);
    // Only the page kind follows the file: 1 before loading, 2 after.
    EXPECT_EQ(manager->Layout().PageKind, 2);
    EXPECT_EQ(manager->Objects().size(), 7u);
}

// Runs both older versions, named Version1_0 and Version1_1; only the second writes a column
// count.
INSTANTIATE_TEST_SUITE_P(Generations, DocumentFileOlderTest, ::testing::Values('0', '1'),
                         [](const auto &info) { return std::string("Version1_") + info.param; });

}  // namespace
