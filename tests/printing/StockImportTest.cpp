// Label templates of the free peer's XML format imported into the user catalogue: the reader's
// choices, the geometry the catalogue's layouts then give, and the user catalogue beside the
// program's own.
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/UserStockCatalog.h"
#include "platform/BinaryReader.h"
#include "platform/Folders.h"
#include "tests/printing/LayoutTestFixture.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Wraps a body of templates in the Glabels-templates root and an XML declaration; the reader
// refuses a file whose root is anything else, as the "not templates" reader case shows.
QByteArray templates(const QByteArray &body) {
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + body + "</Glabels-templates>\n";
}

// The templates of the geometry table, written as the peer writes them: inches, millimetres,
// points with and without their unit, an equivalent, round labels and rolls.
const QByteArray kSheets = templates(R"x(
  <Template brand="Avery" part="5160" size="US-Letter" _description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Avery" part="7163" size="A4" _description="Mailing labels">
    <Label-rectangle id="0" width="280.9" height="108" round="5">
      <Layout nx="2" ny="7" x0="9.5" y0="43" dx="292" dy="108"/>
    </Label-rectangle>
  </Template>
  <Template brand="Avery" part="L7163" equiv="7163"/>
  <Template brand="Herma" part="4283" size="A4" _description="Arch File Labels (small)">
    <Label-rectangle id="0" width="544.252" height="110.551" round="5">
      <Layout nx="1" ny="6" x0="25.5118" y0="32.5984" dx="544.252" dy="133.228"/>
    </Label-rectangle>
  </Template>
  <Template brand="Avery" part="3274.2" size="US-Letter" _description="Small Round Labels">
    <Meta category="round-label"/>
    <Label-round id="0" radius="0.75in">
      <Layout nx="4" ny="5" x0="0.5in" y0="0.75in" dx="2in" dy="2in"/>
    </Label-round>
  </Template>
  <Template brand="Avery" part="5824" size="US-Letter" _description="CD/DVD Labels">
    <Label-cd id="0" radius="166.5pt" hole="58.5pt" waste="9pt">
      <Layout nx="1" ny="2" x0="144pt" y0="36pt" dx="351pt" dy="396pt"/>
    </Label-cd>
  </Template>
  <Template brand="Begalabel" part="V-200" size="US-Letter" _description="Elliptical labels">
    <Label-ellipse id="0" width="2in" height="1in" waste="0.05in">
      <Layout nx="3" ny="9" x0="1in" y0="0.5in" dx="2.25in" dy="1.125in"/>
    </Label-ellipse>
  </Template>
  <Template brand="Zweckform" part="3481" size="A4" _description="Centimetres">
    <Label-rectangle id="0" width="7cm" height="4.1cm" round="0">
      <Layout nx="3" ny="7" x0="0cm" y0="0.4cm" dx="7cm" dy="4.1cm"/>
    </Label-rectangle>
  </Template>
)x");

// Rolls given standing, as the peer writes them. The DK-11201 is in points: 82 pt × 25.4 / 72 =
// 28.92778 mm and 255 pt = 89.95833 mm, which the geometry table expects back. Its dx and dy of 0
// with one column and one row must still give one label. The 25 mm square is the roll the geometry
// table expects not to be turned.
const QByteArray kRolls = templates(R"x(
  <Template brand="Dymo" part="99010" size="Other" width="28mm" height="89mm" _description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="28mm" height="89mm" round="0pt" x_waste="0pt" y_waste="0pt">
      <Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="28mm" dy="89mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Brother" part="DK-11201" size="Other" width="82pt" height="255pt" _description="Standard Address Labels 29mm x 90mm">
    <Label-rectangle id="0" width="82pt" height="255pt" round="4pt" x_waste="0" y_waste="0">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Dymo" part="30332" size="Other" width="25mm" height="25mm" _description="Square">
    <Label-rectangle id="0" width="25mm" height="25mm" round="0pt">
      <Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="25mm" dy="25mm"/>
    </Label-rectangle>
  </Template>
)x");

// A program folder of its own holding the two fixture files, imported into its user catalogue.
class ImportedCatalog : public ::testing::Test {
protected:
    // Reads the whole template folder, since an empty name gives the folder itself, and saves what
    // was read. FProgram is already constructed by now, so the save goes into this test's own
    // program folder.
    void SetUp() override {
        FTemplates.write(QStringLiteral("folhas.xml"), kSheets);
        FTemplates.write(QStringLiteral("rolos.xml"), kRolls);
        FImport = ReadLabelTemplates({FTemplates.path(QString())});
        SaveImport(FImport);
    }

    // Writes files of a folder of templates (not the program folder).
    struct TemplateFolder {
        // Removed with the fixture, so the template files of one test never reach the next.
        QTemporaryDir dir;
        // An empty name stands for the folder itself, which is how a whole folder is handed to
        // ReadLabelTemplates.
        QString path(const QString &name) const { return name.isEmpty() ? dir.path() : dir.filePath(name); }
        void write(const QString &name, const QByteArray &bytes) const { testing_support::writeFile(path(name), bytes); }
    };

    // Declared first, so it is constructed before the other members and before SetUp; tests write
    // extra catalogue files into it and return to it after moving the program folder.
    layout_test::ProgramFolder FProgram;
    TemplateFolder FTemplates;
    // What SetUp read, kept so tests can check its stocks and reasons and save it again elsewhere.
    TTemplateImport FImport;
};

// A label's place and size in millimetres, measured from the page's top left as the designer shows
// it.
struct Rect {
    double left, top, width, height;
};

// The label rectangles of a sheet in millimetres, enumerated at 100 pixels per millimetre.
QList<Rect> labelRects(TLayoutManager &layout) {
    // A turned layout is enumerated on the page as shown, not as printed. For the Dymo 99010 the
    // page is 28 × 89 with Landscape set, so across is 89 and down is 28, and its single label
    // reads {0, 0, 89, 28}.
    const bool turned = layout.Landscape != 0;
    const double across = turned ? layout.PageHeight : layout.PageWidth;
    const double down = turned ? layout.PageWidth : layout.PageHeight;
    QList<Rect> rects;
    // The canvas is 100 pixels per millimetre, rounded rather than truncated (215.9 mm gives 21590
    // px). The callback gets each label's rectangle in pixels, and dividing by 100 brings it back
    // to millimetres.
    layout.ForEachPosition(int(std::lround(across * 100)), int(std::lround(down * 100)), across, down, false, {},
                           [&](QPoint, const QRect &r, bool &) {
                               // Pixel rectangles hold positions only to 0.01 mm, which is why
                               // expectNear allows a pixel.
                               rects.append({r.left() / 100.0, r.top() / 100.0, r.width() / 100.0, r.height() / 100.0});
                           });
    // Kept in the order the layout enumerates them, so first and last are the corners the geometry
    // table names.
    return rects;
}

// The hand sums behind each row. For Avery 5160, x0 0.15625 in = 3.96875 mm; the third column
// starts 0.15625 + 2 × 2.78125 = 5.71875 in = 145.25625 mm; the tenth row 0.5 + 9 × 1 = 9.5 in =
// 241.3 mm. Bare numbers are points, so 7163's 9.5 gives 3.35139 mm and its width 280.9 gives
// 99.09528 mm. A disc's size is twice its radius: 166.5 pt × 2 = 117.475 mm.
struct GeometryCase {
    const char *family, *model;
    double pageWidth, pageHeight;  // as the printer takes it
    int count;
    Rect first, last;  // millimetres, as the designer shows the sheet
    // continuous is what IsRoll must answer; landscape is whether Landscape is nonzero.
    bool continuous, landscape;
};

// The positions worked out by hand from each template's numbers (1 in = 25.4 mm, 1 pt = 1/72 in).
const GeometryCase kGeometry[] = {
    {"Avery", "5160", 215.9, 279.4, 30, {3.96875, 12.7, 66.675, 25.4}, {145.25625, 241.3, 66.675, 25.4}, false, false},
    {"Avery", "7163", 210, 297, 14, {3.35139, 15.16944, 99.09528, 38.1}, {106.3625, 243.76944, 99.09528, 38.1}, false, false},
    {"Avery", "L7163", 210, 297, 14, {3.35139, 15.16944, 99.09528, 38.1}, {106.3625, 243.76944, 99.09528, 38.1}, false, false},
    {"Herma", "4283", 210, 297, 6, {9.0, 11.5, 192.0, 39.0}, {9.0, 246.49938, 192.0, 39.0}, false, false},
    {"Avery", "3274.2", 215.9, 279.4, 20, {12.7, 19.05, 38.1, 38.1}, {165.1, 222.25, 38.1, 38.1}, false, false},
    {"Avery", "5824", 215.9, 279.4, 2, {50.8, 12.7, 117.475, 117.475}, {50.8, 152.4, 117.475, 117.475}, false, false},
    {"Begalabel", "V-200", 215.9, 279.4, 27, {25.4, 12.7, 50.8, 25.4}, {139.7, 241.3, 50.8, 25.4}, false, false},
    {"Zweckform", "3481", 210, 297, 21, {0, 4, 70, 41}, {140, 250, 70, 41}, false, false},
    {"Dymo", "99010", 28, 89, 1, {0, 0, 89, 28}, {0, 0, 89, 28}, true, true},
    {"Brother", "DK-11201", 28.92778, 89.95833, 1, {0, 0, 89.95833, 28.92778}, {0, 0, 89.95833, 28.92778}, true, true},
    {"Dymo", "30332", 25, 25, 1, {0, 0, 25, 25}, {0, 0, 25, 25}, true, false},
};

// A width or height is the difference of two rounded edges, so its limit is a hair over the
// one-pixel limit on positions.
void expectNear(const Rect &actual, const Rect &expected, const char *what) {
    // One pixel of the enumeration is 0.01 mm.
    EXPECT_NEAR(actual.left, expected.left, 0.01) << what;
    EXPECT_NEAR(actual.top, expected.top, 0.01) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.011) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.011) << what;
}

// The stock count equals the table's 11 rows, with nothing ignored, so the equiv-only L7163 must
// resolve to 7163's geometry.
TEST_F(ImportedCatalog, EachSheetHasTheTemplatesLabelPositions) {
    EXPECT_EQ(FImport.Stocks.size(), qsizetype(std::size(kGeometry)));
    EXPECT_TRUE(FImport.Ignored.isEmpty()) << FImport.Ignored.join(QLatin1Char('\n')).toStdString();
    for (const GeometryCase &c : kGeometry) {
        SCOPED_TRACE(std::string(c.family) + " " + c.model);
        TLayoutManager layout;
        layout.SelectCatalog(QString::fromLatin1(c.family));
        // An ASSERT here ends the whole test, not just this case.
        ASSERT_GE(layout.CatalogIndex(), 0);
        layout.SelectModel(QString::fromLatin1(c.model));
        // Confirms the selection landed on the model asked for before its geometry is checked.
        ASSERT_EQ(layout.FieldText(0), QString::fromLatin1(c.model));
        // Compared as the printer takes the page: 28 × 89 for the Dymo 99010, though its label is
        // shown 89 × 28.
        EXPECT_NEAR(layout.PageWidth, c.pageWidth, 0.001);
        EXPECT_NEAR(layout.PageHeight, c.pageHeight, 0.001);
        EXPECT_EQ(layout.IsRoll(), c.continuous);
        EXPECT_EQ(layout.Landscape != 0, c.landscape);
        const QList<Rect> rects = labelRects(layout);
        ASSERT_EQ(rects.size(), c.count);
        expectNear(rects.first(), c.first, "first label");
        expectNear(rects.last(), c.last, "last label");
        // The layout's grid count must agree with the rectangles enumerated.
        EXPECT_EQ(layout.Columns * layout.Rows, c.count);
    }
}

// Adds a program catalogue family, Zeta, and reloads. The expected order is the program's family
// first, then the imported brands alphabetically.
TEST_F(ImportedCatalog, FamiliesFollowTheProgramCatalogueByBrand) {
    FProgram.write(QStringLiteral("Layout.ini"), layout_test::kLayoutIni);
    FProgram.write(QStringLiteral("zzz.inf"), layout_test::header("7", "3", "Zeta") +
                                                  layout_test::record("Z1", "0", "0", "10", "10", "0", "0", "1") + "\r\n");
    layout_test::ProgramFolder::reload();
    QStringList names;
    for (const TDocTypeInfo &family : StockCatalog()) names.append(family.Name);
    EXPECT_EQ(names, (QStringList{"Zeta", "Avery", "Begalabel", "Brother", "Dymo", "Herma", "Zweckform"}));
    // The wizard hands the page set-up a family by its code: each is found again by it.
    for (const TDocTypeInfo &family : StockCatalog()) {
        TLayoutManager layout;
        layout.SelectCatalogByCode(family.Code);
        EXPECT_EQ(layout.CatalogName(), family.Name);
    }
    TLayoutManager avery;
    avery.SelectCatalog(QStringLiteral("Avery"));
    // The models come back sorted as text, not in file order, where 5160 came first and 3274.2
    // fourth.
    EXPECT_EQ(avery.ListModels(), (QStringList{"3274.2", "5160", "5824", "7163", "L7163"}));
}

// APLI and Apli stay two families. Parts 1 and 3 both land in APLI even though the Apli template
// lies between them in the file.
TEST_F(ImportedCatalog, BrandsThatDifferInCaseAreFamiliesInOnePieceEach) {
    const QByteArray sheet = R"x(<Label-rectangle width="10mm" height="10mm"><Layout nx="1" ny="1" x0="1mm" y0="1mm"/></Label-rectangle>)x";
    FTemplates.write(QStringLiteral("apli.xml"),
                     templates("<Template brand=\"APLI\" part=\"1\" size=\"A4\">" + sheet + "</Template>"
                               "<Template brand=\"Apli\" part=\"2\" size=\"A4\">" + sheet + "</Template>"
                               "<Template brand=\"APLI\" part=\"3\" size=\"A4\">" + sheet + "</Template>"));
    // One file is imported on its own, and the families from SetUp's import remain beside it.
    SaveImport(ReadLabelTemplates({FTemplates.path(QStringLiteral("apli.xml"))}));
    QStringList names;
    for (const TDocTypeInfo &family : StockCatalog()) names.append(family.Name);
    EXPECT_EQ(names.count(QStringLiteral("APLI")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Apli")), 1);
    TLayoutManager apli;
    apli.SelectCatalog(QStringLiteral("APLI"));
    EXPECT_EQ(apli.ListModels(), (QStringList{"1", "3"}));
}

// ASSERT_FALSE on before only checks that SetUp's save produced a non-empty user catalogue file.
TEST_F(ImportedCatalog, ImportingAFileAgainReplacesWhatCameFromIt) {
    const QByteArray before = QFile(UserStockCatalogFile()).exists() ? testing_support::readFile(UserStockCatalogFile()) : "";
    ASSERT_FALSE(before.isEmpty());
    FTemplates.write(QStringLiteral("rolos.xml"), templates(R"x(
  <Template brand="Dymo" part="11352" size="Other" width="25mm" height="54mm" _description="Return Address Labels">
    <Label-rectangle id="0" width="25mm" height="54mm" round="0pt"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>)x"));
    // Re-importing rolos.xml with only Dymo 11352 drops every stock that file gave before. The
    // Dymo family keeps just 11352, and Brother, whose one stock came from it, disappears.
    SaveImport(ReadLabelTemplates({FTemplates.path(QStringLiteral("rolos.xml"))}));
    TLayoutManager dymo;
    dymo.SelectCatalog(QStringLiteral("Dymo"));
    EXPECT_EQ(dymo.ListModels(), QStringList{"11352"});
    TLayoutManager brother;
    brother.SelectCatalog(QStringLiteral("Brother"));
    EXPECT_LT(brother.CatalogIndex(), 0) << "the Brother roll came from the replaced file";
    TLayoutManager avery;
    avery.SelectCatalog(QStringLiteral("Avery"));
    // folhas.xml gave Avery five stocks: 5160, 7163, L7163, 3274.2 and 5824.
    EXPECT_EQ(avery.ListModels().size(), 5) << "the other file's stocks stay";

    // A file that no longer reads as templates takes nothing away.
    FTemplates.write(QStringLiteral("folhas.xml"), "<Glabels-templates><Template");
    // A truncated file yields exactly one reason, naming the file and the line of the bad XML, and
    // no stocks.
    const TTemplateImport broken = ReadLabelTemplates({FTemplates.path(QStringLiteral("folhas.xml"))});
    EXPECT_EQ(broken.Ignored.size(), 1);
    EXPECT_TRUE(broken.Ignored.first().startsWith(QStringLiteral("folhas.xml: XML inválido na linha")));
    SaveImport(broken);
    // Closes and deselects before reselecting, so the count below comes from a fresh selection
    // made after the broken import was saved.
    avery.CloseCatalog();
    avery.SelectCatalog(QString());
    avery.SelectCatalog(QStringLiteral("Avery"));
    EXPECT_EQ(avery.ListModels().size(), 5);
}

// In the fixture the user catalogue lies in the test's writable program folder.
TEST_F(ImportedCatalog, TheUserCatalogueIsItsOwnFileAndTheProgramsStaysUntouched) {
    EXPECT_TRUE(UserStockCatalogFile().startsWith(plat::writableProgramDir()));
    // An installation's folder is never written: the import goes to the user's data folder.
    QTemporaryDir installed, userData;
    testing_support::writeFile(installed.filePath("Layout.ini"), layout_test::kLayoutIni);
    testing_support::writeFile(installed.filePath("zzz.inf"), layout_test::header("7", "3", "Zeta") +
                                                                  layout_test::record("Z1", "0", "0", "10", "10", "0", "0", "1") + "\r\n");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    // Points the user data folder at a temporary one, so the save must land at
    // Tessaly/impressos-importados.json inside it.
    qputenv("XDG_DATA_HOME", userData.path().toUtf8());
    plat::setProgramDir(installed.path(), true);
    SaveImport(FImport);
    EXPECT_TRUE(QFile::exists(userData.filePath("Tessaly/impressos-importados.json")));
    // The installed folder must still hold only the two files written to it.
    EXPECT_EQ(QDir(installed.path()).entryList(QDir::Files), (QStringList{"Layout.ini", "zzz.inf"}));
    EXPECT_EQ(StockCatalog().first().Name, QStringLiteral("Zeta"));
    // Seven families: Zeta from the installed folder plus the six imported brands.
    EXPECT_EQ(StockCatalog().size(), 7);
    // Restores the program folder, XDG_DATA_HOME and the catalogue for later tests. Only EXPECTs
    // precede this, so it always runs.
    plat::setProgramDir(FProgram.path(QString()));
    qputenv("XDG_DATA_HOME", xdg);
    layout_test::ProgramFolder::reload();
}

// L7163 exists only through its equivalent, so reopening a document on it must still find the 7163
// geometry.
TEST_F(ImportedCatalog, ADocumentOnAnImportedStockOpensOnIt) {
    TLayoutManager saved;
    saved.SelectCatalog(QStringLiteral("Avery"));
    saved.SelectModel(QStringLiteral("L7163"));
    saved.MarginTop = 20;  // the user's own change, which the document keeps
    plat::BinaryWriter out;
    saved.SaveToStream(out);

    TLayoutManager loaded;
    plat::BinaryReader in(out.data(), QStringLiteral("curto"));
    loaded.LoadFromStream(in);
    EXPECT_EQ(loaded.CatalogName(), QStringLiteral("Avery"));
    EXPECT_EQ(loaded.FieldText(0), QStringLiteral("L7163"));
    EXPECT_DOUBLE_EQ(loaded.MarginTop, 20);
    // 280.9 pt from 7163's template, reached through the equivalent.
    EXPECT_NEAR(loaded.LabelWidth, 99.09528, 1e-5);
    EXPECT_EQ(labelRects(loaded).size(), 14);
    // "Medidas Originais" puts the stock's own measures back.
    loaded.Reload();
    EXPECT_NEAR(loaded.MarginTop, 15.16944, 1e-5);
}

// The image keeps the label's proportions at 200 pixels wide. 3481's 70 × 41 mm gives a height of
// 117, V-200's 50.8 × 25.4 gives 100, and the CD's square gives 200.
TEST_F(ImportedCatalog, OutlinesFollowTheLabelsShape) {
    // Black outlines filled white on grey: a square-cornered rectangle covers its corner, an
    // ellipse and a disc leave it grey; across the middle a disc crosses its hole's outline too.
    struct ShapeCase {
        const char *family, *model;
        bool cornerCovered;
        int outlinesAcross;
    } cases[] = {{"Zweckform", "3481", true, 2}, {"Begalabel", "V-200", false, 2}, {"Avery", "5824", false, 4}};
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.model);
        TLayoutManager layout;
        layout.SelectCatalog(QString::fromLatin1(c.family));
        layout.SelectModel(QString::fromLatin1(c.model));
        const int height = int(200 * layout.LabelHeight / layout.LabelWidth);
        QImage image(200, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter canvas(&image);
        canvas.setPen(Qt::black);
        canvas.setBrush(Qt::white);
        layout.DrawLabelShape(canvas, QRect(0, 0, 200, height), false);
        canvas.end();
        // A pixel near the top left is white only when the fill reaches the corner.
        EXPECT_EQ(image.pixel(2, 2) == qRgb(255, 255, 255), c.cornerCovered);
        int runs = 0;
        // Counts black runs along the middle row: a run starts at x = 0 or where black follows a
        // pixel that is not black. A rectangle or ellipse gives its two sides, and a CD gives its
        // outer circle and its hole twice each.
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, height / 2) == qRgb(0, 0, 0) && (x == 0 || image.pixel(x - 1, height / 2) != qRgb(0, 0, 0)))
                ++runs;
        EXPECT_EQ(runs, c.outlinesAcross);
    }
}

// One snippet read as /tmp/t.xml, with the stocks, the reason and the note it must yield.
struct ReaderCase {
    const char *name;
    QByteArray xml;
    int stocks;
    const char *ignored;  // the start of the one reason expected, or nullptr for none
    // The start of the one note expected, or nullptr for none.
    const char *note;
};

// Limits the cases pin down. On A4's 210 mm, a label ending at 211.4 mm is kept and one ending at
// 211.6 mm is refused. Two 50 mm labels 49.1 mm apart, overlapping 0.9 mm, are kept, but 48.9 mm
// apart, overlapping 1.1 mm, are refused. An equiv is looked up only within its own brand. A
// repeat keeps the first template. A grid that does not fit gives way to the next one, with a note
// of the labels left out.
const ReaderCase kReaderCases[] = {
    {"unknown paper", templates(R"x(<Template brand="X" part="1" size="Folio"><Label-rectangle width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): tamanho de página desconhecido: Folio", nullptr},
    {"equivalent missing", templates(R"x(<Template brand="X" part="2" equiv="1"/>)x"), 0,
     "X 2 (t.xml): equivale a 1, que não está entre os modelos lidos", nullptr},
    {"equivalent of another brand", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="10mm" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template><Template brand="Y" part="2" equiv="1"/>)x"),
     1, "Y 2 (t.xml): equivale a 1", nullptr},
    {"equivalent of itself", templates(R"x(<Template brand="X" part="1" equiv="1"/>)x"), 0, "X 1 (t.xml): equivale a 1", nullptr},
    {"grid off the page", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="100mm" height="10mm"><Layout nx="3" ny="1" x0="0" y0="0" dx="100mm"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): nenhuma grade de etiquetas cabe na página", nullptr},
    {"overlapping labels", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="50mm" height="10mm"><Layout nx="2" ny="1" x0="0" y0="0" dx="48.9mm"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): nenhuma grade", nullptr},
    {"labels a hair over each other", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="50mm" height="10mm"><Layout nx="2" ny="1" x0="0" y0="0" dx="49.1mm"/></Label-rectangle></Template>)x"),
     1, nullptr, nullptr},
    {"a label a hair past the edge", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="50mm" height="10mm"><Layout nx="1" ny="1" x0="161.4mm" y0="0"/></Label-rectangle></Template>)x"),
     1, nullptr, nullptr},
    {"a label past the edge", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="50mm" height="10mm"><Layout nx="1" ny="1" x0="161.6mm" y0="0"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): nenhuma grade", nullptr},
    {"bad length", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="ten" height="10mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): valor inválido em width=\"ten\"", nullptr},
    {"absurd count", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="1mm" height="1mm"><Layout nx="100000" ny="1" x0="0" y0="0" dx="1mm"/></Label-rectangle></Template>)x"),
     0, "X 1 (t.xml): valor inválido em nx=\"100000\"", nullptr},
    {"no label", templates(R"x(<Template brand="X" part="1" size="A4"><Meta category="label"/></Template>)x"), 0,
     "X 1 (t.xml): sem etiqueta", nullptr},
    {"no brand", templates(R"x(<Template part="1" size="A4"/>)x"), 0, "t.xml: modelo sem marca ou referência", nullptr},
    {"repeated", templates(R"x(<Template brand="X" part="1" size="A4"><Label-round radius="5mm"><Layout nx="1" ny="1" x0="1mm" y0="1mm"/></Label-round></Template><Template brand="X" part="1" equiv="1"/>)x"),
     1, "X 1 (t.xml): repetido", nullptr},
    {"second grid left out", templates(R"x(<Template brand="X" part="1" size="A4"><Label-cd radius="58mm" hole="20mm"><Layout nx="1" ny="2" x0="5mm" y0="5mm" dx="120mm" dy="171mm"/><Layout nx="1" ny="1" x0="89mm" y0="90mm"/></Label-cd></Template>)x"),
     1, nullptr, "X 1 (t.xml): 1 etiqueta(s) de outras grades deixada(s) de fora"},
    {"first grid unfit, second taken", templates(R"x(<Template brand="X" part="1" size="A4"><Label-rectangle width="50mm" height="10mm"><Layout nx="9" ny="1" x0="0" y0="0" dx="50mm"/><Layout nx="2" ny="3" x0="0" y0="0" dx="50mm" dy="10mm"/></Label-rectangle></Template>)x"),
     1, nullptr, "X 1 (t.xml): 9 etiqueta(s)"},
    {"not templates", "<Glabels-vendors/>", 0, "t.xml: não é um arquivo de modelos de etiqueta", nullptr},
    {"namespaced", R"x(<Glabels-templates xmlns="http://glabels.org/xmlns/3.0/"><Template brand="X" part="1" size="A4"><Label-rectangle width="1in" height="1in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template></Glabels-templates>)x",
     1, nullptr, nullptr},
};

TEST(LabelTemplateReader, TellsWhatItLeavesOutAndWhy) {
    for (const ReaderCase &c : kReaderCases) {
        SCOPED_TRACE(c.name);
        // The reasons name only the file name, t.xml, not the path it was given.
        const TTemplateImport r = ReadLabelTemplateText(c.xml, QStringLiteral("/tmp/t.xml"), UsualPaperSizes());
        EXPECT_EQ(r.Stocks.size(), c.stocks);
        if (c.ignored) {
            // Exactly one reason, so a case cannot pass while also refusing something else.
            ASSERT_EQ(r.Ignored.size(), 1) << r.Ignored.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(r.Ignored.first().startsWith(QString::fromUtf8(c.ignored))) << r.Ignored.first().toStdString();
        } else {
            EXPECT_TRUE(r.Ignored.isEmpty()) << r.Ignored.join(QLatin1Char('\n')).toStdString();
        }
        if (c.note) {
            ASSERT_EQ(r.Notes.size(), 1);
            EXPECT_TRUE(r.Notes.first().startsWith(QString::fromUtf8(c.note))) << r.Notes.first().toStdString();
        } else {
            EXPECT_TRUE(r.Notes.isEmpty());
        }
    }
}

// Bare numbers are points, and a pica is 12 points, so 6pc is 72 pt = 25.4 mm. Surrounding spaces
// are trimmed and negative lengths are accepted.
TEST(LabelTemplateReader, ReadsLengthsInEveryUnit) {
    const std::pair<const char *, double> cases[] = {
        {"72", 25.4},  {"72pt", 25.4}, {"1in", 25.4}, {"2.5cm", 25}, {"12.7mm", 12.7}, {"6pc", 25.4},
        {" 3mm ", 3},  {"-1.5mm", -1.5}};
    for (const auto &[text, mm] : cases) {
        const auto value = ParseTemplateLength(QString::fromLatin1(text));
        ASSERT_TRUE(value) << text;
        EXPECT_NEAR(*value, mm, 1e-9) << text;
    }
    // Refused: empty text, a unit alone, an unknown unit, a space inside the text, and nan or inf.
    for (const char *bad : {"", "mm", "1km", "1 2mm", "nan", "inf"})
        EXPECT_FALSE(ParseTemplateLength(QString::fromLatin1(bad))) << bad;
}

TEST(LabelTemplateReader, TakesNamedSizesFromThePaperFileBesideTheTemplates) {
    QTemporaryDir dir;
    testing_support::writeFile(dir.filePath("paper-sizes.xml"),
                               R"x(<Glabels-paper-sizes><Paper-size id="Folio" width="8.5in" height="13in"/></Glabels-paper-sizes>)x");
    testing_support::writeFile(dir.filePath("t.xml"), templates(R"x(<Template brand="X" part="1" size="Folio"><Label-rectangle width="1in" height="1in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template>)x"));
    const TTemplateImport r = ReadLabelTemplates({dir.path()});
    ASSERT_EQ(r.Stocks.size(), 1);
    EXPECT_NEAR(r.Stocks.first().PageHeight, 330.2, 1e-9);
    EXPECT_EQ(r.Stocks.first().PageName, QStringLiteral("Folio"));
    EXPECT_TRUE(r.Ignored.isEmpty()) << "the paper file is no template file";
    // The paper file is neither read as templates nor listed among the files read.
    EXPECT_EQ(r.Files, QStringList{dir.filePath("t.xml")});
}

// The peer's own folder, when its package is installed: every template is imported or said why
// not, and every sheet's labels lie on its page in the counts the template gives.
TEST(LabelTemplateReader, ReadsThePeersWholeFolder) {
    const QString folder = PeerTemplateFolder();
    // Skipped, not failed, when no folder is found.
    if (folder.isEmpty()) GTEST_SKIP() << "the peer's templates are not installed";
    int templatesInFiles = 0;
    // Counts "<Template" followed by whitespace in every XML file, so each template there must end
    // up as a stock or as a reason.
    const QRegularExpression tag(QStringLiteral("<Template\\s"));
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
        templatesInFiles += int(QString::fromUtf8(testing_support::readFile(file.filePath())).count(tag));
    const TTemplateImport r = ReadLabelTemplates({folder});
    EXPECT_EQ(r.Stocks.size() + r.Ignored.size(), templatesInFiles) << r.Ignored.join(QLatin1Char('\n')).toStdString();
    // More than nine tenths must be imported; the integer division makes 1000 templates require
    // more than 900.
    EXPECT_GT(r.Stocks.size(), templatesInFiles * 9 / 10);

    // A throwaway program folder of its own, since this test has no fixture.
    layout_test::ProgramFolder program;
    SaveImport(r);
    int continuous = 0;
    for (const TDocTypeInfo &family : StockCatalog()) {
        TLayoutManager layout;
        layout.SelectCatalog(family.Name);
        for (layout.First(); !layout.AtEnd(); layout.Next()) {
            // LoadRecord brings the current record into the layout before its name and geometry
            // are read.
            layout.LoadRecord();
            SCOPED_TRACE((family.Name + QLatin1Char(' ') + layout.FieldText(0)).toStdString());
            const QList<Rect> rects = labelRects(layout);
            ASSERT_EQ(rects.size(), layout.Columns * layout.Rows);
            const Rect &last = rects.last();
            const double across = layout.Landscape ? layout.PageHeight : layout.PageWidth;
            const double down = layout.Landscape ? layout.PageWidth : layout.PageHeight;
            // The 1.51 mm allowance matches the reader keeping a label that ends up to about 1.5
            // mm past the page edge.
            EXPECT_LE(last.left + last.width, across + 1.51);
            EXPECT_LE(last.top + last.height, down + 1.51);
            continuous += layout.IsRoll();
        }
    }
    EXPECT_GE(continuous, 19) << "the Dymo rolls at least";
    TLayoutManager avery;
    avery.SelectCatalog(QStringLiteral("Avery"));
    avery.SelectModel(QStringLiteral("5160"));
    const QList<Rect> rects = labelRects(avery);
    ASSERT_EQ(rects.size(), 30);
    // The peer's real Avery 5160 must land where the hand-worked table puts its last label.
    expectNear(rects.last(), kGeometry[0].last, "Avery 5160 from the peer's folder");
}

}  // namespace
