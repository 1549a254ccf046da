// The stock catalogue, "Layout.ini" and reading stock models from catalogue files.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "tests/printing/LayoutTestFixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QLocale>
#include <gtest/gtest.h>

using namespace layout_test;

namespace {

// Builds a family of three models whose last record ends either with CR LF or at end of file, to
// show the last record counts either way.
QByteArray threeModels(bool finalLineEnd) {
    QByteArray file = header("7", "3", "Etiquetas de teste");
    file += record("Modelo A", "5", "10", "70", "37", "0", "0", "3x8") + "\r\n";
    file += record("Modelo B", "4,5", "12,7", "66,675", "25,4", "3,175", "0", "3x10") + "\r\n";
    file += record("Modelo C", "0", "0", "100", "50", "2", "1,5", "2");
    if (finalLineEnd) file += "\r\n";
    return file;
}

class LayoutCatalogTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    // Writes Layout.ini and teste.inf, then reloads so the catalogue is read from the folder.
    void writeStandard(const QByteArray &catalog) {
        folder.write("Layout.ini", kLayoutIni);
        folder.write("teste.inf", catalog);
        ProgramFolder::reload();
    }
};

TEST_F(LayoutCatalogTest, CatalogueFileCountsItsLastRecordWithOrWithoutTheFinalLineEnd) {
    for (const bool lineEnd : {true, false}) {
        SCOPED_TRACE(lineEnd ? "with final line end" : "without final line end");
        writeStandard(threeModels(lineEnd));
        TLayoutManager layout;
        layout.SelectCatalog("Etiquetas de teste");
        ASSERT_EQ(layout.CatalogIndex(), 0);
        // The record length comes from the record layout in Layout.ini and is the same for both
        // file endings.
        EXPECT_EQ(layout.RecordLength(), kRecordLength);
        EXPECT_EQ(layout.RecordCount(), 3);
        EXPECT_EQ(layout.ListModels(), QStringList({"Modelo A", "Modelo B", "Modelo C"}));
        layout.SelectModel("Modelo C");
        EXPECT_EQ(layout.RecordIndex, 2);
        EXPECT_DOUBLE_EQ(layout.LabelWidth, 100);
        // Modelo C's row gap, written 1,5, reads as 1.5.
        EXPECT_DOUBLE_EQ(layout.RowGap, 1.5);
    }
}

TEST_F(LayoutCatalogTest, CatalogueListsParsableHeadersWithTheirCodesAndSkipsTheRest) {
    folder.write("Layout.ini", kLayoutIni);
    // Only a.inf and B.INF have usable headers: c.inf has a code that is not a number, d.inf a
    // blank code, e.inf too short a line, and f.txt the wrong extension.
    folder.write("a.inf", header("12", "70", "Redondas"));
    folder.write("B.INF", header("3,", "0 ", "C\xF3" "digos com v\xEDrgula"));  // case of the extension ignored
    folder.write("c.inf", header("x1", "3", "Codigo invalido"));
    folder.write("d.inf", header("  ", "3", "Codigo vazio"));
    folder.write("e.inf", "1 3 curto");
    folder.write("f.txt", header("1", "3", "Outra extensão"));
    ProgramFolder::reload();
    const QList<TDocTypeInfo> &catalog = StockCatalog();
    ASSERT_EQ(catalog.size(), 2);
    EXPECT_EQ(catalog[0].Name, "Redondas");
    EXPECT_EQ(catalog[0].Code, 12);
    EXPECT_EQ(catalog[0].Shape, 70);
    EXPECT_EQ(catalog[0].FileName, "a.inf");
    EXPECT_EQ(catalog[1].Name, QString::fromUtf8("Códigos com vírgula"));  // read as code page 1252
    // The code 3, reads as 3, and the shape 0 with a trailing space reads as 0.
    EXPECT_EQ(catalog[1].Code, 3);
    EXPECT_EQ(catalog[1].Shape, 0);
}

TEST_F(LayoutCatalogTest, HeaderCodesAreDecimalTextTruncated) {
    struct Case {
        const char *codes;
        bool parses;
        int code, shape;
    } cases[] = {
        {"1 3 ", true, 1, 3}, {"99,9", true, 99, 0}, {"1,7 ", true, 1, 7},
        {" 270", true, 2, 70}, {"-1-1", true, -1, -1}, {"a 3 ", false, 0, 0}, {"1 b ", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes);
        // The header's first four characters hold two 2-character fields, code then shape,
        // followed here by a 40-character name and CR LF. So 99,9 splits into 99 and ,9, which
        // truncates to 0, and 1,7 splits into 1, and 7. A field that is not a number makes the
        // header unparsable.
        const auto info = ParseCatalogHeader(QByteArray(c.codes) + QByteArray(40, 'N') + "\r\n");
        ASSERT_EQ(info.has_value(), c.parses);
        if (!info) continue;
        EXPECT_EQ(info->Code, c.code);
        EXPECT_EQ(info->Shape, c.shape);
    }
}

TEST_F(LayoutCatalogTest, FamiliesOfTheSameNameSelectTheFirstAndCodesSelectByCode) {
    folder.write("Layout.ini", kLayoutIni);
    folder.write("a.inf", header("1", "3", "Mesmo nome") + record("Primeiro", "0", "0", "10", "10", "0", "0", "1"));
    folder.write("b.inf", header("2", "3", "Mesmo nome") + record("Segundo", "0", "0", "10", "10", "0", "0", "1"));
    folder.write("c.inf", header("9", "70", "Outro") + record("Terceiro", "0", "0", "10", "10", "0", "0", "1"));
    ProgramFolder::reload();
    TLayoutManager layout;
    int changes = 0;
    layout.OnChange = [&](TLayoutManager *sender) {
        EXPECT_EQ(sender, &layout);
        ++changes;
    };
    layout.SelectCatalog("Outro");
    // Two families share the name Mesmo nome. Selecting by name takes the first, code 1, and each
    // change of family fires OnChange with the layout as sender.
    layout.SelectCatalog("Mesmo nome");
    EXPECT_EQ(layout.CatalogIndex(), 0);
    EXPECT_EQ(layout.Code(), 1);
    EXPECT_EQ(layout.FieldText(0), "Primeiro");
    EXPECT_EQ(changes, 2);
    layout.SelectCatalog("Mesmo nome");  // the same name again: nothing happens
    EXPECT_EQ(changes, 2);

    layout.SelectCatalogByCode(9);
    EXPECT_EQ(layout.CatalogName(), "Outro");
    EXPECT_EQ(layout.Shape(), 70);
    layout.SelectCatalogByCode(42);  // no such family: unchanged
    EXPECT_EQ(layout.CatalogName(), "Outro");
    // Code -1 selects nothing and clears the name to empty and the code and shape to -1.
    layout.SelectCatalogByCode(-1);
    EXPECT_EQ(layout.CatalogIndex(), -1);
    EXPECT_EQ(layout.CatalogName(), "");
    EXPECT_EQ(layout.Code(), -1);
    EXPECT_EQ(layout.Shape(), -1);
    // Four events so far: Outro, Mesmo nome, code 9 and code -1; the unknown code 42 fired none.
    EXPECT_EQ(changes, 4);

    // An unknown name leaves the layout unselected.
    layout.SelectCatalog("Não existe");
    EXPECT_EQ(layout.CatalogIndex(), -1);
}

TEST_F(LayoutCatalogTest, LayoutIniKeepsKeyOrderAndLaterSectionsReplaceTheSameFileCode) {
    folder.write("Layout.ini",
                 "; comment\r\n[Primeiro]\r\nFileCode=1, 18\r\nNome=10\r\nA=3\r\n"
                 "[Segundo]\r\nZeta=4\r\nFileCode=2\r\nAlfa=x\r\nBeta=5\r\nGama=-2\r\n"
                 "[Terceiro]\r\nFileCode=1, 18\r\nNome=20\r\nMargEsq=2\r\n");
    // Each section with a FileCode becomes a record layout, and its other keys become fields of
    // the width given, in file order.
    const RecordLayoutList layouts = ReadRecordLayouts(plat::IniFile(folder.path("Layout.ini")));
    ASSERT_EQ(layouts.size(), 2u);
    // The third section took the first one's place.
    EXPECT_EQ(layouts[0]->FileCode, "1, 18");
    // Terceiro replaced Primeiro because both have FileCode 1, 18, and its Nome of 20 plus MargEsq
    // of 2 make 22.
    EXPECT_EQ(layouts[0]->RecordLength(), 22);
    // Fields follow the file's key order, not alphabetical order; FileCode is no field.
    const TLayoutObj &second = *layouts[1];
    ASSERT_EQ(second.Fields.size(), 4);
    const QStringList names = {second.Fields[0].Name, second.Fields[1].Name, second.Fields[2].Name,
                               second.Fields[3].Name};
    EXPECT_EQ(names, QStringList({"Zeta", "Alfa", "Beta", "Gama"}));
    EXPECT_EQ(second.Fields[1].Width, 0);  // not an integer
    // Beta's offset is 4: Zeta's 4 plus Alfa's 0.
    EXPECT_EQ(second.Fields[2].Offset, 4);
    EXPECT_EQ(second.Fields[3].Width, 0);  // negative
    // The widths 4, 0, 5 and 0 sum to 9.
    EXPECT_EQ(second.RecordLength(), 9);
    // Field names are found case-blind.
    EXPECT_EQ(second.IndexOf("beta"), 2);
    // "1, 18": the space belongs to the item, so only shape 1 is listed.
    EXPECT_TRUE(layouts[0]->ListsShape(1));
    EXPECT_FALSE(layouts[0]->ListsShape(18));
}

TEST_F(LayoutCatalogTest, FamilyWithoutRecordLayoutFailsToOpenAndStaysUnselected) {
    folder.write("Layout.ini", "[A]\r\nFileCode=1, 18\r\nNome=10\r\n");
    // The only record layout lists shape 1, not 18, so this shape-18 family has none.
    folder.write("a.inf", header("4", "18", "Sem layout") + "Modelo    \r\n");
    ProgramFolder::reload();
    TLayoutManager layout;
    try {
        layout.SelectCatalog("Sem layout");
        FAIL() << "selection succeeded";
    } catch (const plat::Error &e) {
        EXPECT_TRUE(e.message().contains("Layout.ini")) << e.message().toStdString();
    }
    EXPECT_EQ(layout.CatalogIndex(), -1);
    EXPECT_EQ(layout.CatalogName(), "");
    EXPECT_EQ(layout.RecordCount(), 0);
}

TEST_F(LayoutCatalogTest, FamilyWhoseFileVanishedFailsToOpenAndStaysUnselected) {
    writeStandard(threeModels(true));
    QFile::remove(folder.path("teste.inf"));
    TLayoutManager layout;
    try {
        layout.SelectCatalog("Etiquetas de teste");
        FAIL() << "selection succeeded";
    } catch (const plat::Error &e) {
        EXPECT_TRUE(e.message().contains("teste.inf")) << e.message().toStdString();
    }
    EXPECT_EQ(layout.CatalogIndex(), -1);
    EXPECT_NO_THROW(layout.LoadRecord());  // no stock: nothing to read
}

TEST_F(LayoutCatalogTest, NumColGivesColumnsOrColumnsAndRows) {
    struct Case {
        const char *numCol;
        int columns, rows;
    } cases[] = {{"4x10", 4, 10}, {"4", 4, 0}, {" 3 x2", 3, 2}, {"x", 0, 0}, {"ax7", 0, 7}, {"2,9", 2, 0}};
    QByteArray file = header("1", "3", "NumCol");
    // Each model is named after its NumCol text so the loop below can select it by that name.
    for (const Case &c : cases) file += record(c.numCol, "0", "0", "10", "10", "0", "0", c.numCol) + "\r\n";
    writeStandard(file);
    TLayoutManager layout;
    layout.SelectCatalog("NumCol");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numCol);
        // The lookup uses the trimmed text, so " 3 x2" must be found as "3 x2".
        layout.SelectModel(QString::fromLatin1(c.numCol).trimmed());
        // Columns and rows are read from the text on each side of x and truncated, so 2,9 gives 2.
        // A part that is not a number gives 0, and with no x the rows are 0.
        EXPECT_EQ(layout.Columns, c.columns);
        EXPECT_EQ(layout.Rows, c.rows);
    }
    // "x": no columns; the first enumeration makes it one column and the layout keeps it.
    layout.SelectModel("x");
    layout.PageHeight = 100;
    int labels = 0;
    layout.ForEachPosition(100, 100, 100, 100, false, {}, [&](QPoint, const QRect &, bool &) { ++labels; });
    EXPECT_EQ(layout.Columns, 1);
    // With 0 rows the labels fill the page height: 100 mm over 10 mm labels, with no margins or
    // gaps, gives 10.
    EXPECT_EQ(labels, 10);
}

TEST_F(LayoutCatalogTest, CommaDecimalsReadTheSameWhateverTheLocale) {
    writeStandard(threeModels(true));
    for (const QLocale &locale : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::English),
                                  QLocale(QLocale::German)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // The default locale is switched to show that the file's comma decimals do not depend on
        // it.
        QLocale::setDefault(locale);
        TLayoutManager layout;
        layout.SelectCatalog("Etiquetas de teste");
        layout.SelectModel("Modelo B");
        EXPECT_DOUBLE_EQ(layout.MarginLeft, 4.5);
        EXPECT_DOUBLE_EQ(layout.MarginTop, 12.7);
        EXPECT_DOUBLE_EQ(layout.LabelWidth, 66.675);
        EXPECT_DOUBLE_EQ(layout.ColumnGap, 3.175);
        EXPECT_EQ(layout.FieldInteger(1), 4);  // cut before the comma
    }
    // Restores the C locale so later tests see the usual default.
    QLocale::setDefault(QLocale::c());
}

TEST_F(LayoutCatalogTest, ModelSelectionListingAndReloadKeepOrRestoreTheGeometry) {
    writeStandard(threeModels(true));
    TLayoutManager layout;
    layout.SelectCatalog("Etiquetas de teste");
    layout.SelectModel("Modelo B");
    layout.MarginLeft = 1;  // the user's change

    EXPECT_EQ(layout.ListModels().size(), 3);
    // A miss leaves the current record and the user's geometry as they were.
    layout.SelectModel("modelo a");  // names compare exactly: not found
    EXPECT_EQ(layout.RecordIndex, 1);
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 1);
    EXPECT_DOUBLE_EQ(layout.LabelHeight, 25.4);

    // Reload reads the current record again, putting its catalogue margin 4.5 back over the user's
    // 1.
    layout.Reload();
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 4.5);

    // First moves to record 0 without loading it; reading a field loads the record, which also
    // updates geometry, columns and rows.
    layout.First();
    EXPECT_EQ(layout.FieldText(0), "Modelo A");  // the current record is read when needed
    EXPECT_DOUBLE_EQ(layout.LabelWidth, 70);
    EXPECT_EQ(layout.Columns, 3);
    EXPECT_EQ(layout.Rows, 8);
    // TextByName matches the field name case-blind.
    EXPECT_EQ(layout.TextByName("numcol"), "3x8");
    EXPECT_EQ(layout.PageSizeCode, 0);  // no "Pagina" in this record layout
    EXPECT_EQ(layout.PictureFile, "");
}

TEST_F(LayoutCatalogTest, WalkingPastTheEndAndReadingWithoutFileFail) {
    writeStandard(threeModels(false));
    TLayoutManager layout;
    layout.SelectCatalog("Etiquetas de teste");
    QStringList seen;
    for (layout.First(); !layout.AtEnd(); layout.Next()) seen << layout.FieldText(0);
    EXPECT_EQ(seen.size(), 3);
    try {
        // Next past the last record raises an error rather than staying at the end.
        layout.Next();
        FAIL();
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), "Layout index of out bounds");
    }
    EXPECT_THROW(layout.LoadRecord(), plat::Error);  // the record after the last does not exist

    // After the catalogue is closed, LoadRecord fails with its own message.
    layout.CloseCatalog();
    try {
        layout.LoadRecord();
        FAIL();
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), "Layout File not open");
    }
}

TEST_F(LayoutCatalogTest, BadRecordsFailWithConversionErrorsAndKeepFailing) {
    // Adds a record layout SemMargem for shape 8 with only Nome and MargSup, used by the family
    // Falta campo.
    folder.write("Layout.ini", QByteArray(kLayoutIni) + "[SemMargem]\r\nFileCode=8\r\nNome=10\r\nMargSup=4\r\n");
    folder.write("ruim.inf", header("1", "3", "Ruim") + record("Ruim", "abc", "0", "10", "10", "0", "0", "1") +
                                 "\r\n" + record("Boa", "1", "0", "10", "10", "0", "0", "1") + "\r\n");
    folder.write("falta.inf", header("2", "8", "Falta campo") + "Sem margem1,0 \r\n");
    ProgramFolder::reload();
    TLayoutManager layout;
    layout.SelectCatalog("Ruim");
    // The bad record fails on every attempt, not just the first, and the error names the text abc.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            layout.LoadRecord();
            FAIL() << "attempt " << attempt;
        } catch (const plat::Error &e) {
            EXPECT_TRUE(e.message().contains("abc")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(layout.ListModels(), QStringList({"Ruim", "Boa"}));  // listing reads names only
    layout.SelectModel("Boa");
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 1);

    layout.SelectCatalog("Falta campo");
    EXPECT_EQ(layout.RecordCount(), 1);
    // The record is counted, but loading it under the SemMargem layout fails.
    EXPECT_THROW(layout.LoadRecord(), plat::Error);
}

// Catalogue measures feed pixel arithmetic: one beyond any real stock is refused when the record
// is read, and the outline of a label however tiny, with details however large, stays drawable.
TEST_F(LayoutCatalogTest, MeasuresBeyondAnyStockAreRefusedAndTinyLabelsStillDraw) {
    // A record layout with four extra 8-character fields after the usual ones; every model gets
    // the same values in them, starting with 99999.
    folder.write("Layout.ini", "[Aba]\r\nFileCode=2\r\n"
                               "Nome=30\r\nMargEsq=6\r\nMargSup=6\r\nTamHoriz=7\r\nTamVert=7\r\n"
                               "EspEntrCol=6\r\nEspEntrLin=6\r\nNumCol=5\r\nPaisa=1\r\nMatri=1\r\n"
                               "Aba=8\r\nCorte=8\r\nFim=8\r\nAltura=8\r\n");
    const QByteArray tab = fields({{"99999", 8}, {"0", 8}, {"0", 8}, {"0", 8}});
    folder.write("aba.inf", header("4", "2", "Aba") +
                                record("Minima", "0", "0", "1e-9", "1e-9", "0", "0", "1") + tab + "\r\n" +
                                record("No limite", "99999", "0", "10", "10", "0", "0", "1") + tab + "\r\n" +
                                record("Larga", "0", "0", "100001", "10", "0", "0", "1") + tab + "\r\n" +
                                record("Negativa", "0", "0", "-100001", "10", "0", "0", "1") + tab + "\r\n");
    ProgramFolder::reload();
    TLayoutManager layout;
    layout.SelectCatalog("Aba");
    struct Case {
        const char *model;
        bool refused;
    };
    // Widths of 100001 and -100001 are refused on load, while a width of 1e-9 and a margin of
    // 99999 load.
    for (const Case &c : {Case{"Minima", false}, Case{"No limite", false}, Case{"Larga", true}, Case{"Negativa", true}}) {
        SCOPED_TRACE(c.model);
        // RecordIndex is set directly from the model's position in the list, and the record is
        // loaded below.
        layout.RecordIndex = int(layout.ListModels().indexOf(c.model));
        if (c.refused) {
            EXPECT_THROW(layout.LoadRecord(), plat::Error);
            continue;
        }
        layout.LoadRecord();
        QImage image(48, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        // Drawing the outline of the loaded label into the tiny image must complete without error.
        layout.DrawLabelShape(canvas, QRect(2, 2, 40, 50), false);
    }
}

}  // namespace
