// What the print dialog hands the run: the queue's cells packed, and the continuous paper's size
// and the printer's paper of a roll of labels.
#include "designer/printing/ContinuousPaper.h"
#include "designer/printing/PrintQueue.h"
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A cell packs its count into the high 16 bits and sets bit 0 for pages. "12 página(s)" gives 12
// << 16 | 1, which is 786433. The database cell packs to 0, and 65535 is the largest count the 16
// bits hold.
TEST(PrintQueueTest, CellsPackTheirCountAndMode) {
    struct Case {
        QString cell;
        quint32 packed;
    };
    const QList<Case> cases = {
        {QStringLiteral("12 página(s)"), 12u << 16 | 1},
        {QStringLiteral("3 item(s)"), 3u << 16},
        {QStringLiteral("(banco de dados)"), 0},
        {PrintQueue::CopiesCell(65535, true), 65535u << 16 | 1},
        {PrintQueue::CopiesCell(7, false), 7u << 16},
    };
    for (const Case &c : cases) EXPECT_EQ(PrintQueue::PackCell(c.cell), c.packed) << c.cell.toStdString();
}

// A first row with no cell gives no list. Otherwise the list keeps every row, the first being the
// open document; GridEntries leaves that one out and turns the rest into entries.
TEST(PrintQueueTest, TheFirstRowIsTheDocumentBeingPrinted) {
    EXPECT_TRUE(PrintQueue::GridList({{QString(), QStringLiteral("/a.etq")}}).isEmpty());
    const auto list = PrintQueue::GridList({{QStringLiteral("2 item(s)"), QStringLiteral("/atual.etq")},
                                            {QStringLiteral("3 página(s)"), QStringLiteral("/b.etq")},
                                            {QStringLiteral("(banco de dados)"), QStringLiteral("/c.etq")}});
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], qMakePair(QStringLiteral("/atual.etq"), 2u << 16));
    const QList<TGridEntry> entries = PrintQueue::GridEntries(list);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].FileName, QStringLiteral("/b.etq"));
    EXPECT_EQ(entries[0].Mode, TPrintMode::Pages);
    EXPECT_EQ(entries[0].Copies, 3);
    // The database cell's 0 becomes Items with no copy count.
    EXPECT_EQ(entries[1].Mode, TPrintMode::Items);
    EXPECT_EQ(entries[1].Copies, 0);
}

class ContinuousPaperTest : public ::testing::Test {
protected:
    // Writes the given bytes as pageovrr.ini in the test's temporary folder and returns its path,
    // so each call replaces the previous overrides.
    QString overrides(const QByteArray &text) {
        const QString file = dir.filePath(QStringLiteral("pageovrr.ini"));
        testing_support::writeFile(file, text);
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(ContinuousPaperTest, WidthOfTheSheetLengthOfOneRowOrOfTheOverride) {
    TLayoutManager layout;
    layout.Continuous = 1;
    layout.Columns = 3;
    layout.LabelWidth = 30;
    layout.ColumnGap = 2;
    layout.MarginLeft = 5;
    layout.LabelHeight = 25;
    layout.RowGap = 3;
    // Sizes are in tenths of a millimetre. The width is a margin of 5, three labels of 30 and two
    // gaps of 2, so 99 mm gives 990. The length is one row, 25 + 3 = 28 mm, which gives 280.
    EXPECT_EQ(ContinuousPaperSize(layout, overrides("")), QSize(990, 280));

    // Overrides belong to a family and a model of the catalogue.
    LoadRecordLayouts();
    RefreshStockCatalog();
    layout.SelectCatalog(QStringLiteral("Formulário contínuo"));
    ASSERT_GE(layout.CatalogIndex(), 0);
    layout.SelectModel(QStringLiteral("Contínuo 89 x 23 - 2 carreiras"));
    // The model must be the catalogue's second record, index 1, which is the key its overrides
    // use.
    ASSERT_EQ(layout.RecordIndex, 1);
    struct Case {
        QByteArray file;
        int length;
    };
    // Without a valid override the length is one row of 25,4 mm, giving 254. An override gives the
    // number of rows, capped so that 99999999 rows come to 1000 rows, or 254000.
    const QList<Case> cases = {
        {"[Formulário contínuo]\r\n1=4\r\n", 1016},   // 4 rows of 23,8 + 1,6 mm
        {"[formulário CONTÍNUO]\r\n1=3\r\n", 762},    // sections ignore case
        {"[Formulário contínuo]\r\n0=4\r\n", 254},    // another model's override
        {"[Formulário contínuo]\r\n1=muitas\r\n", 254},
        {"[Formulário contínuo]\r\n1=99999999\r\n", 254000},  // a broken file stays a finite page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Accented letters are swapped for their single Latin-1 bytes, so the file is read in that
        // encoding and still matches the catalogue name.
        const QSize size = ContinuousPaperSize(layout, overrides(QByteArray(c.file).replace("á", "\xe1").replace("í", "\xed")
                                                                    .replace("Í", "\xcd")));
        EXPECT_EQ(size, QSize(1810, c.length));
    }
}

// A roll's page is the label alone, in tenths of a millimetre, rounded: 29.26 mm becomes 293. A
// landscape label swaps width and height, so 62.5 x 29.26 gives 293 x 625.
TEST_F(ContinuousPaperTest, ARollOfLabelsIsTheLabelAsTheRollFeedsIt) {
    struct Case {
        double width, height;
        int landscape;
        QSize paper;
    };
    const QList<Case> cases = {
        {29, 90, 0, QSize(290, 900)},
        {89, 28, 1, QSize(280, 890)},  // a landscape label lies across the roll turned
        {62.5, 29.26, 1, QSize(293, 625)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.width).arg(c.height).toStdString());
        TLayoutManager layout;
        layout.Continuous = TLayoutManager::RollOfLabels;
        layout.LabelWidth = c.width;
        layout.LabelHeight = c.height;
        layout.Landscape = c.landscape;
        // Gaps, margins and rows of tractor paper are no part of a label's page.
        layout.RowGap = 3;
        layout.MarginLeft = 2;
        EXPECT_EQ(ContinuousPaperSize(layout, overrides("")), c.paper);
    }
}

// ChooseRollPaper takes the driver paper within half a millimetre of the label as it feeds, the
// nearer one when two qualify. It sets that paper's code and size and the orientation, 2 for
// landscape and 1 otherwise, and leaves the other settings alone. When no paper qualifies, it sets
// the user paper code with the label's own size.
TEST(RollPaperTest, TheDriversPaperOfTheLabelsSizeElseASizeOfItsOwn) {
    // Sizes as label printer drivers list them: points rounded to tenths of a millimetre.
    const QList<plat::PrinterPaper> papers = {
        {QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 2100, 2970, plat::kPaperA4},
        {QStringLiteral("30252 Address"), QStringLiteral("custom_27.86x88.9mm_27.86x88.9mm"), 279, 889, 260},
        {QStringLiteral("30277 File Folder"), QStringLiteral("custom_28.62x87.29mm_28.62x87.29mm"), 286, 873, 261},
        {QStringLiteral("29mm x 90mm"), QStringLiteral("custom_28.93x89.96mm_28.93x89.96mm"), 289, 900, 262},
        {QStringLiteral("62mm x 29mm"), QStringLiteral("custom_62.09x28.93mm_62.09x28.93mm"), 621, 289, 263},
        {QStringLiteral("28,5 x 88,5"), QStringLiteral("custom_28.5x88.5mm_28.5x88.5mm"), 285, 885, 264},
    };
    struct Case {
        const char *name;
        double width, height;
        int landscape;
        int code;
        QSize paper;
    };
    // For 28.3 x 88.6, both 28.5 x 88.5 and 27.86 x 88.9 lie within half a millimetre, and the
    // first is nearer. 62 x 29 turned is 29 x 62, which no listed paper matches.
    const QList<Case> cases = {
        {"address label across its roll", 89, 28, 1, 260, QSize(279, 889)},
        {"label as it feeds", 29, 90, 0, 262, QSize(289, 900)},
        {"the nearer of two close sizes", 28.3, 88.6, 0, 264, QSize(285, 885)},
        {"a wide label the driver names wide", 62, 29, 0, 263, QSize(621, 289)},
        {"the same label turned is another paper", 62, 29, 1, plat::kPaperUser, QSize(290, 620)},
        {"no listed paper within half a millimetre", 27, 88.9, 0, plat::kPaperUser, QSize(270, 889)},
        {"A4 itself", 210, 297, 0, plat::kPaperA4, QSize(2100, 2970)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLayoutManager layout;
        layout.Continuous = TLayoutManager::RollOfLabels;
        layout.LabelWidth = c.width;
        layout.LabelHeight = c.height;
        layout.Landscape = c.landscape;
        plat::PrinterSettings settings;
        settings.binCode = 4;
        ChooseRollPaper(layout, papers, settings);
        EXPECT_EQ(settings.paperCode, c.code);
        EXPECT_EQ(QSize(settings.paperWidth, settings.paperHeight), c.paper);
        EXPECT_EQ(settings.orientation, c.landscape ? 2 : 1);
        EXPECT_EQ(settings.binCode, 4) << "the rest of the settings stay";
    }
}

}  // namespace
