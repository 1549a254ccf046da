// What the print dialog hands the run: the queue's cells packed, and the continuous paper's size.
#include "designer/printing/ContinuousPaper.h"
#include "designer/printing/PrintQueue.h"
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(entries[1].Mode, TPrintMode::Items);
    EXPECT_EQ(entries[1].Copies, 0);
}

class ContinuousPaperTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(ContinuousPaperSize(layout, overrides("")), QSize(990, 280));

    // Overrides belong to a family and a model of the catalogue.
    LoadRecordLayouts();
    RefreshStockCatalog();
    layout.SelectCatalog(QStringLiteral("Formulário contínuo"));
    ASSERT_GE(layout.CatalogIndex(), 0);
    layout.SelectModel(QStringLiteral("Contínuo 89 x 23 - 2 carreiras"));
    ASSERT_EQ(layout.RecordIndex, 1);
    struct Case {
        QByteArray file;
        int length;
    };
    const QList<Case> cases = {
        {"[Formulário contínuo]\r\n1=4\r\n", 1016},   // 4 rows of 23,8 + 1,6 mm
        {"[formulário CONTÍNUO]\r\n1=3\r\n", 762},    // sections ignore case
        {"[Formulário contínuo]\r\n0=4\r\n", 254},    // another model's override
        {"[Formulário contínuo]\r\n1=muitas\r\n", 254},
        {"[Formulário contínuo]\r\n1=99999999\r\n", 254000},  // a broken file stays a finite page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QSize size = ContinuousPaperSize(layout, overrides(QByteArray(c.file).replace("á", "\xe1").replace("í", "\xed")
                                                                    .replace("Í", "\xcd")));
        EXPECT_EQ(size, QSize(1810, c.length));
    }
}

}  // namespace
