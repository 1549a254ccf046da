// The layout block of the document file, and copying layouts.
#include "designer/printing/TLayoutManager.h"
#include "platform/BinaryReader.h"
#include "platform/Error.h"
#include "tests/printing/LayoutTestFixture.h"

#include <gtest/gtest.h>

using namespace layout_test;

namespace {

// Every failed read in these tests must raise this message, which each reader is given at
// construction.
const QString kReadError = QStringLiteral("Erro lendo arquivo");

// Each test gets a program folder holding Layout.ini, the family Família (code 7, shape 3) with
// three models, and the family Vazia with none, and reload is called after the files are written.
// The arguments of record are name, left and top margins, label width and height, column and row
// gaps, and NumCol, all with comma decimals.
class LayoutBlockTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override {
        folder.write("Layout.ini", kLayoutIni);
        folder.write("familia.inf",
                     header("7", "3", "Fam\xEDlia") +  // "Família" in code page 1252
                         record("Modelo A", "5", "10", "70", "37", "0", "0", "3x8") + "\r\n" +
                         record("Modelo B", "4,5", "12,7", "66,675", "25,4", "3,175", "0", "3x10") + "\r\n" +
                         record("Adesivo p. CD - 116mm(cd)", "0", "0", "116", "116", "0", "0", "1") + "\r\n");
        folder.write("vazia.inf", header("8", "3", "Vazia"));  // a family without models
        ProgramFolder::reload();
    }

    // Serializes through BinaryWriter and returns the bytes, so tests can compare and patch them.
    static QByteArray save(TLayoutManager &layout) {
        plat::BinaryWriter out;
        layout.SaveToStream(out);
        return out.data();
    }
    static void load(TLayoutManager &layout, const QByteArray &block) {
        plat::BinaryReader in(block, kReadError);
        layout.LoadFromStream(in);
        // Loading must consume the block exactly, neither stopping early nor reading past its end.
        EXPECT_TRUE(in.atEnd());
    }
};

TEST_F(LayoutBlockTest, StockLayoutRoundTripsWithTheUsersGeometry) {
    TLayoutManager layout;
    layout.SelectCatalog(QString::fromUtf8("Família"));
    layout.SelectModel("Modelo B");
    layout.MarginLeft = 6.25;  // changed by the user after choosing the model
    layout.PageWidth = 215.9;
    layout.PageHeight = 279.5;
    layout.DesignLeft = 12;
    layout.DesignTop = -3;
    const QByteArray block = save(layout);
    // 82 fixed bytes plus the two name texts: 7 bytes for Família in code page 1252 and 8 for
    // Modelo B.
    ASSERT_EQ(block.size(), 82 + 7 + 8);
    // Byte 0 is PageKind, followed by a 4-byte little-endian length of 7 and the catalogue name;
    // the model name follows in the same way from byte 12.
    EXPECT_EQ(block.mid(0, 12), QByteArray("\x00\x07\x00\x00\x00" "Fam\xEDlia", 12));
    EXPECT_EQ(block.mid(12, 12), QByteArray("\x08\x00\x00\x00Modelo B", 12));
    // Page width and height are stored as whole 32-bit numbers, 12 bytes after the names.
    plat::BinaryReader sizes(block.mid(24 + 12, 8), kReadError);
    EXPECT_EQ(sizes.readInt32(), 216);  // 215.9 rounded
    EXPECT_EQ(sizes.readInt32(), 280);  // 279.5 rounded half to even

    TLayoutManager copy;
    load(copy, block);
    EXPECT_EQ(copy.CatalogName(), QString::fromUtf8("Família"));
    EXPECT_EQ(copy.CatalogIndex(), 0);
    EXPECT_EQ(copy.RecordIndex, 1);
    // Loading keeps the stored margin 6.25 rather than the catalogue's 4.5 for Modelo B.
    EXPECT_DOUBLE_EQ(copy.MarginLeft, 6.25);
    EXPECT_DOUBLE_EQ(copy.MarginTop, 12.7);
    EXPECT_DOUBLE_EQ(copy.LabelWidth, 66.675);
    EXPECT_DOUBLE_EQ(copy.ColumnGap, 3.175);
    EXPECT_EQ(copy.Columns, 3);
    EXPECT_EQ(copy.Rows, 10);  // not stored: from the catalogue record
    // The width comes back as the rounded 216, not 215.9.
    EXPECT_DOUBLE_EQ(copy.PageWidth, 216);
    EXPECT_EQ(copy.DesignLeft, 12);
    EXPECT_EQ(copy.DesignTop, -3);
    // Saving the loaded copy reproduces the same bytes.
    EXPECT_EQ(save(copy), block);
}

TEST_F(LayoutBlockTest, DocumentPageWritesEmptyNamesAndReadsBackWithoutStock) {
    TLayoutManager page;
    page.PageKind = 2;
    page.LabelWidth = page.PageWidth = 100.4;
    page.LabelHeight = page.PageHeight = 150.6;
    page.Columns = 1;
    page.Landscape = 1;
    page.Continuous = 1;
    const QByteArray block = save(page);
    ASSERT_EQ(block.size(), 82);
    // With no catalogue both name lengths are zero, which leaves only the 82 fixed bytes.
    EXPECT_EQ(block.mid(0, 9), QByteArray("\x02\0\0\0\0\0\0\0\0", 9));

    TLayoutManager stock;  // a layout that held a stock forgets it
    stock.SelectCatalog(QString::fromUtf8("Família"));
    load(stock, block);
    EXPECT_EQ(stock.CatalogIndex(), -1);
    EXPECT_EQ(stock.CatalogName(), "");
    EXPECT_EQ(stock.PageKind, 2);
    EXPECT_DOUBLE_EQ(stock.LabelWidth, 100.4);
    // Label width keeps its fraction while page width is stored rounded, so 100.4 comes back as
    // 100.
    EXPECT_DOUBLE_EQ(stock.PageWidth, 100);
    EXPECT_EQ(stock.Landscape, 1);
    EXPECT_EQ(stock.Continuous, 1);
    EXPECT_EQ(save(stock), block);
}

TEST_F(LayoutBlockTest, MissingModelOpensOnTheFirstModelWithTheStoredGeometry) {
    TLayoutManager layout;
    layout.SelectCatalog(QString::fromUtf8("Família"));
    layout.SelectModel("Modelo B");
    layout.LabelWidth = 50;
    QByteArray block = save(layout);
    // Modelo Z has the same length as Modelo B, so the length prefix stays valid.
    block.replace("Modelo B", "Modelo Z");

    TLayoutManager copy;
    load(copy, block);
    EXPECT_EQ(copy.RecordIndex, 0);
    EXPECT_EQ(copy.FieldText(0), "Modelo A");
    // Reading the first model's fields does not put its catalogue geometry back.
    EXPECT_DOUBLE_EQ(copy.LabelWidth, 50);
    EXPECT_DOUBLE_EQ(copy.MarginTop, 12.7);

    // Sumidas is also 7 bytes, like Família in code page 1252, so the prefix still fits.
    block.replace("Fam\xEDlia", "Sumidas");  // a family no longer in the catalogue
    TLayoutManager gone;
    load(gone, block);
    EXPECT_EQ(gone.CatalogIndex(), -1);
    EXPECT_DOUBLE_EQ(gone.LabelWidth, 50);
}

TEST_F(LayoutBlockTest, FamilyWithoutModelsSavesAndLoadsWithoutModelName) {
    TLayoutManager layout;
    layout.SelectCatalog("Vazia");
    EXPECT_EQ(layout.RecordCount(), 0);
    EXPECT_TRUE(layout.ListModels().isEmpty());
    layout.LabelWidth = 40;
    const QByteArray block = save(layout);
    // A length of 5 for Vazia, then a zero model-name length in place of a name.
    EXPECT_EQ(block.mid(1, 17), QByteArray("\x05\0\0\0Vazia\0\0\0\0\x00\x00\x00\x00", 17));
    TLayoutManager copy;
    load(copy, block);
    EXPECT_EQ(copy.CatalogName(), "Vazia");
    EXPECT_DOUBLE_EQ(copy.LabelWidth, 40);
}

TEST_F(LayoutBlockTest, TruncatedOrOverlongBlocksFailWithTheReadError) {
    TLayoutManager layout;
    layout.SelectCatalog(QString::fromUtf8("Família"));
    const QByteArray block = save(layout);
    // Every prefix of the block, the empty one included, must fail with the reader's message.
    for (qsizetype n = 0; n < block.size(); ++n) {
        SCOPED_TRACE(n);
        TLayoutManager copy;
        plat::BinaryReader in(block.left(n), kReadError);
        try {
            copy.LoadFromStream(in);
            ADD_FAILURE() << "read a block of " << n << " bytes";
        } catch (const plat::Error &e) {
            EXPECT_EQ(e.message(), kReadError);
        }
    }
    // Huge little-endian lengths, 0x7FFFFFFF and 0x40000000, are written over the catalogue name
    // length at byte 1 and over the model name length after the 7-byte name; each must raise
    // plat::Error.
    for (const QByteArray &length : {QByteArray("\xFF\xFF\xFF\x7F", 4), QByteArray("\x00\x00\x00\x40", 4)}) {
        QByteArray bad = block;
        bad.replace(1, 4, length);
        TLayoutManager copy;
        plat::BinaryReader in(bad, kReadError);
        EXPECT_THROW(copy.LoadFromStream(in), plat::Error);
        bad = block;
        bad.replace(1 + 4 + 7, 4, length);  // the model name's length
        plat::BinaryReader in2(bad, kReadError);
        EXPECT_THROW(copy.LoadFromStream(in2), plat::Error);
    }
}

TEST_F(LayoutBlockTest, AssignCopiesTheStockAndGeometryButNotTheDesignPlace) {
    TLayoutManager source;
    source.SelectCatalog(QString::fromUtf8("Família"));
    source.SelectModel("Modelo B");
    source.RowGap = 1.25;
    source.PageWidth = 215;
    source.PageHeight = 279;
    source.DesignLeft = 40;
    source.ForceItems = 3;

    TLayoutManager copy;
    int changes = 0;
    copy.OnChange = [&](TLayoutManager *) { ++changes; };
    // The catalogue, record, gaps and page size are copied, while DesignLeft and ForceItems are
    // not and end at 0.
    copy.Assign(source);
    EXPECT_EQ(changes, 1);  // once, at the end
    EXPECT_EQ(copy.CatalogName(), source.CatalogName());
    EXPECT_EQ(copy.RecordIndex, 1);
    EXPECT_DOUBLE_EQ(copy.RowGap, 1.25);
    EXPECT_DOUBLE_EQ(copy.PageHeight, 279);
    EXPECT_EQ(copy.Rows, 10);
    EXPECT_EQ(copy.DesignLeft, 0);
    EXPECT_EQ(copy.ForceItems, 0);

    // A stock with fixed positions copied over by a plain document page keeps none of them.
    copy.SelectModel("Adesivo p. CD - 116mm(cd)");
    // This CD model brings three fixed label positions from its record.
    ASSERT_EQ(copy.Positions.size(), 3);
    TLayoutManager page;
    page.PageKind = 1;
    page.LabelWidth = 210;
    page.LabelHeight = 297;
    page.PageHeight = 297;
    page.Columns = 1;
    // Assigning a layout with no catalogue clears both the catalogue and the fixed positions.
    copy.Assign(page);
    EXPECT_EQ(copy.CatalogIndex(), -1);
    EXPECT_TRUE(copy.Positions.isEmpty());
    int labels = 0;
    // With the same numbers in both size pairs, the single label covers the whole 210 by 297 area.
    copy.ForEachPosition(210, 297, 210, 297, false, {}, [&](QPoint, const QRect &r, bool &) {
        ++labels;
        EXPECT_EQ(r, QRect(0, 0, 210, 297));
    });
    EXPECT_EQ(labels, 1);

    // CreateCopy yields a new layout on the source's catalogue and model.
    const auto clone = TLayoutManager::CreateCopy(source);
    EXPECT_EQ(clone->FieldText(0), "Modelo B");
}

}  // namespace
