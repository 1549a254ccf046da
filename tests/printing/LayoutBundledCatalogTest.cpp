// The stock catalogue shipped in the program folder.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class LayoutBundledCatalogTest : public ::testing::Test {
protected:
    // Reads Layout.ini and the catalogue files of the real program folder, so these tests depend
    // on the shipped stock files.
    void SetUp() override {
        LoadRecordLayouts();
        RefreshStockCatalog();
    }

    // The family and record of a model, searched over the whole catalogue.
    static bool find(TLayoutManager &layout, const QString &model) {
        // Families are tried in catalogue order and the first that lists the model wins; on a miss
        // the layout is left on the last family tried.
        for (const TDocTypeInfo &family : StockCatalog()) {
            layout.SelectCatalog(family.Name);
            if (layout.ListModels().contains(model)) {
                layout.SelectModel(model);
                return true;
            }
        }
        return false;
    }

    // The sheet the configuration dialog gives a page-size code.
    static void sheetFor(TLayoutManager &layout) {
        // Page-size code 1 gets an A4 sheet, and any other code gets 215 by 279 mm.
        layout.PageWidth = layout.PageSizeCode == 1 ? 210 : 215;
        layout.PageHeight = layout.PageSizeCode == 1 ? 297 : 279;
    }
};

TEST_F(LayoutBundledCatalogTest, OffersAvery5160WithItsGeometry) {
    TLayoutManager layout;
    ASSERT_TRUE(find(layout, "Avery 5160"));
    EXPECT_EQ(layout.CatalogName(), "Avery Carta - Retangulares");
    EXPECT_DOUBLE_EQ(layout.LabelWidth, 66.675);
    EXPECT_DOUBLE_EQ(layout.LabelHeight, 25.4);
    EXPECT_DOUBLE_EQ(layout.MarginTop, 12.7);
    EXPECT_NEAR(layout.MarginLeft, 3.969, 1e-9);
    EXPECT_NEAR(layout.ColumnGap, 3.969, 1e-9);
    EXPECT_EQ(layout.Columns, 3);
    EXPECT_EQ(layout.Rows, 10);
    EXPECT_EQ(layout.PageSizeCode, 0);  // Letter
    EXPECT_FALSE(layout.Picture().isNull());
    sheetFor(layout);
    int labels = 0;
    // 2550 by 3300 pixels over 215.9 by 279.4 mm; 3 columns by 10 rows give 30 labels.
    layout.ForEachPosition(2550, 3300, 215.9, 279.4, false, {}, [&](QPoint, const QRect &, bool &) { ++labels; });
    EXPECT_EQ(labels, 30);
}

TEST_F(LayoutBundledCatalogTest, OffersTheCommonSheetsCdDeskTagAndContinuousStock) {
    TLayoutManager layout;
    for (const char *model : {"Adesivo p. CD - 116mm(cd)", "Adesivo p. CD - label", "Adesivo p. CD - 114mm",
                              "Adesivo p. CD - 116mm(pag.)"}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(find(layout, model));
        EXPECT_FALSE(layout.Picture().isNull());
    }
    // This is the shape of the family where the last CD model was found.
    EXPECT_EQ(layout.Shape(), 99);

    QSet<QString> grids;  // "columns x rows" of the A4 sheets
    bool round = false, rounded = false, deskTag = false, continuous = false;
    for (const TDocTypeInfo &family : StockCatalog()) {
        layout.SelectCatalog(family.Name);
        round |= family.Shape == 70;
        rounded |= family.Shape == 0;
        for (layout.First(); !layout.AtEnd(); layout.Next()) {
            layout.LoadRecord();
            // Grids are collected only from A4 models, those with code 1.
            if (layout.PageSizeCode == 1) grids.insert(QStringLiteral("%1x%2").arg(layout.Columns).arg(layout.Rows));
            // A desk tag is a model of shape 1 whose field 12 is above zero.
            deskTag |= family.Shape == 1 && layout.FieldFloat(12) > 0;
            continuous |= layout.Continuous == 1;
        }
    }
    EXPECT_TRUE(grids.contains("3x8"));
    EXPECT_TRUE(grids.contains("2x7"));
    EXPECT_TRUE(round);
    EXPECT_TRUE(rounded);
    EXPECT_TRUE(deskTag);
    EXPECT_TRUE(continuous);
}

// Every model loads, has its picture, and fills its sheet with exactly its columns x rows.
TEST_F(LayoutBundledCatalogTest, EveryModelLoadsAndFillsItsSheet) {
    ASSERT_GE(StockCatalog().size(), 10);
    QSet<int> codes;
    int models = 0;
    for (const TDocTypeInfo &family : StockCatalog()) {
        SCOPED_TRACE(family.Name.toStdString());
        // Family codes must be unique across the catalogue.
        EXPECT_FALSE(codes.contains(family.Code));
        codes.insert(family.Code);
        TLayoutManager layout;
        layout.SelectCatalog(family.Name);
        ASSERT_GT(layout.RecordCount(), 0);
        EXPECT_EQ(layout.ListModels().size(), layout.RecordCount());
        for (layout.First(); !layout.AtEnd(); layout.Next()) {
            ++models;
            layout.LoadRecord();
            const QString model = layout.FieldText(0);
            SCOPED_TRACE(model.toStdString());
            EXPECT_FALSE(layout.Picture().isNull());
            EXPECT_GT(layout.LabelWidth, 0);
            EXPECT_GT(layout.LabelHeight, 0);
            // Continuous stock and models with fixed positions are not laid out as a grid, so the
            // count check skips them.
            if (layout.Continuous || !layout.Positions.isEmpty()) continue;
            sheetFor(layout);
            int labels = 0;
            layout.ForEachPosition(1000, 1000, 300, 300, false, {}, [&](QPoint, const QRect &, bool &) { ++labels; });
            EXPECT_EQ(labels, layout.Columns * layout.Rows);
            // The sheet the model spans may exceed the page by at most 1 mm.
            EXPECT_LE(layout.SheetWidth(), layout.PageWidth + 1.0);
        }
    }
    // More than 500 models across all families.
    EXPECT_GT(models, 500);
}

}  // namespace
