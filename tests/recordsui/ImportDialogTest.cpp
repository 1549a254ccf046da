/*
 * Checks the import dialog built on a RecordStore: its help button, the field scheme grid it keeps
 * for each pairing of source and destination type, the sizing of headings and of the source box,
 * the sample tab that previews records or stops at the first bad scheme entry, and the detection
 * of delimiter and column mapping from a text file. Settings made in one dialog are read back from
 * a second dialog built on the same store.
 */
#include "host/records/RecordStore.h"
#include "host/recordsui/TfrmImport.h"
#include "platform/widgets/ContextHelp.h"
#include "tests/recordsui/RecordsUiFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::child;
using ImportDialogTest = RecordsUiTest;

// Reads the text of column c in every row; each cell is expected to hold an item.
QStringList column(QTableWidget *grid, int c) {
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row) cells << grid->item(row, c)->text();
    return cells;
}

// "Ajuda" asks for the guide's page about the dialog, as F1 does, instead of a browser.
TEST_F(ImportDialogTest, AjudaAsksForTheDialogsPageAsF1Does) {
    RecordStore store;
    TfrmImport dialog(store);
    dialog.show();
    QObject designer;
    QString asked;
    // The handler is registered under a local key object and removed right after the click, so it
    // captures only the title of the window that asked for help and leaves no handler for later
    // tests.
    plat::setHelpShower(&designer, [&](QWidget *widget) { asked = widget->window()->windowTitle(); });
    QTest::mouseClick(child<QPushButton>(&dialog, "btnAjuda"), Qt::LeftButton);
    plat::clearHelpShower(&designer);
    EXPECT_EQ(asked, "Importação de Dados");
}

TEST_F(ImportDialogTest, EachCombinationKeepsItsSchemeAcrossSwitchesAndRuns) {
    RecordStore store;
    {
        TfrmImport dialog(store);
        dialog.show();
        auto *source = child<QComboBox>(&dialog, "cmbTipoOrigem");
        auto *destination = child<QComboBox>(&dialog, "cmbTipoDestino");
        auto *grid = child<QTableWidget>(&dialog, "StringGrid1");
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtDestino")->text(), "dados");
        // With source type 0 and destination 0 the scheme has ten rows; the cells set here must
        // come back after switching away and back.
        ASSERT_EQ(grid->rowCount(), 10);
        grid->item(0, 1)->setText("0");
        grid->item(0, 2)->setText("20");

        // Source type 1 brings a two-column grid whose column 1 starts empty, so its scheme is
        // kept apart from type 0's rather than copied.
        source->setCurrentIndex(1);
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(column(grid, 1), QStringList(10));
        grid->item(1, 1)->setText("3");
        // Destination 1 changes the rows to nine, starting with "Codigo", and a cell set there
        // belongs to that pairing only.
        destination->setCurrentIndex(1);
        EXPECT_EQ(grid->rowCount(), 9);
        EXPECT_EQ(grid->item(0, 0)->text(), "Codigo");
        grid->item(8, 1)->setText("5");

        source->setCurrentIndex(0);
        destination->setCurrentIndex(0);
        EXPECT_EQ(grid->item(0, 2)->text(), "20");
        source->setCurrentIndex(1);
        EXPECT_EQ(grid->item(1, 1)->text(), "3");
        child<QLineEdit>(&dialog, "edtDestino")->setText("lista");
        // The dialog is rejected, not accepted, yet a new dialog on the same store comes back with
        // source type 1, "lista" and each pairing's cells.
        dialog.reject();
    }
    TfrmImport again(store);
    auto *grid = child<QTableWidget>(&again, "StringGrid1");
    EXPECT_EQ(child<QComboBox>(&again, "cmbTipoOrigem")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(&again, "edtDestino")->text(), "lista");
    EXPECT_EQ(grid->item(1, 1)->text(), "3");
    child<QComboBox>(&again, "cmbTipoDestino")->setCurrentIndex(1);
    EXPECT_EQ(grid->item(8, 1)->text(), "5");
}

// Column headings show whole, and the source box is wide enough for a file's path.
TEST_F(ImportDialogTest, HeadingsAndTheSourcePathShowWhole) {
    RecordStore store;
    TfrmImport dialog(store);
    dialog.show();
    auto *grid = child<QTableWidget>(&dialog, "StringGrid1");
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        child<QComboBox>(&dialog, "cmbTipoOrigem")->setCurrentIndex(type);
        QHeaderView *header = grid->horizontalHeader();
        // For both source types each column must be at least as wide as its heading needs.
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
                << grid->horizontalHeaderItem(c)->text().toStdString();
    }
    auto *source = child<QLineEdit>(&dialog, "edtOrigem");
    EXPECT_GE(source->width(), source->fontMetrics().horizontalAdvance(QStringLiteral("/home/usuario/dados/clientes-2024.txt")));
    dialog.reject();
}

TEST_F(ImportDialogTest, SampleTabShowsTenRecordsOrTheFirstFault) {
    QByteArray lines;
    // Twelve lines are written so the sample's limit of ten can be seen.
    for (int i = 0; i < 12; ++i) lines += "Nome " + QByteArray::number(i) + ";Cidade\r\n";
    testing_support::writeFile(path("origem.txt"), lines);
    RecordStore store;
    TfrmImport dialog(store);
    dialog.show();
    child<QComboBox>(&dialog, "cmbTipoOrigem")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "cmbDelimitador")->setCurrentText(";");
    child<QLineEdit>(&dialog, "edtOrigem")->setText(path("origem.txt"));
    auto *scheme = child<QTableWidget>(&dialog, "StringGrid1");
    // Scheme row 0 takes source field 0, the "Nome n" part; row 2 gets the non-numeric "x".
    scheme->item(0, 1)->setText("0");
    scheme->item(2, 1)->setText("x");
    auto *tabs = child<QTabBar>(&dialog, "TabSet1");

    // Asking for the sample with a bad entry shows the message, leaves the tab on 0 and puts the
    // grid's cursor on the offending cell, row 2 column 1.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(user->messages(), QStringList{"Os valores devem ser numéricos e inteiros"});
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(scheme->currentRow(), 2);
    EXPECT_EQ(scheme->currentColumn(), 1);

    scheme->item(2, 1)->setText("1");
    tabs->setCurrentIndex(1);
    auto *sample = child<QTableWidget>(&dialog, "StringGrid2");
    // With row 2 pointed at field 1, the sample shows ten of the twelve records, row 9 reading
    // "Nome 9" in column 0 and "Cidade" in column 2, and the preview writes no dados.dat.
    ASSERT_EQ(sample->rowCount(), 10);
    EXPECT_EQ(sample->horizontalHeaderItem(2)->text(), "Cidade");
    EXPECT_EQ(sample->item(9, 0)->text(), "Nome 9");
    EXPECT_EQ(sample->item(9, 2)->text(), "Cidade");
    EXPECT_FALSE(QFile::exists(path("dados.dat")));
}

}  // namespace

namespace {

TEST_F(ImportDialogTest, AHeaderRowSetsTheDelimiterAndTheSchemeFromTheNames) {
    // One quoted field holds a comma and another a line break, so both must stay inside their
    // fields and only one data record must be seen.
    testing_support::writeFile(path("planilha.csv"), "Cidade,\"Nome, completo\",NOME,Endereço\nRecife,\"Silva, Ana\",Ana,\"Rua A\nfundos\"\n");
    RecordStore store;
    TfrmImport dialog(store);
    dialog.show();
    child<QComboBox>(&dialog, "cmbTipoOrigem")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "cmbDelimitador")->setCurrentText(";");
    user->textAnswers = {path("planilha.csv")};
    click(&dialog, "btnProcurar");
    // Choosing the file replaces the ";" set above with the "," found in it.
    EXPECT_EQ(child<QComboBox>(&dialog, "cmbDelimitador")->currentText(), ",");
    click(&dialog, "chkCabecalho");
    auto *scheme = child<QTableWidget>(&dialog, "StringGrid1");
    // With the header ticked, the names pick the fields: scheme row 0 takes column 2 (NOME, Ana),
    // row 1 column 3 (Endereço, the two-line address), row 2 column 0 (Cidade, Recife), and row 3
    // gets nothing; "Nome, completo" at column 1 stays unused.
    EXPECT_EQ(column(scheme, 1).mid(0, 4), QStringList({"2", "3", "0", ""}));
    child<QTabBar>(&dialog, "TabSet1")->setCurrentIndex(1);
    auto *sample = child<QTableWidget>(&dialog, "StringGrid2");
    // The header line is not a record, so the sample holds one row.
    ASSERT_EQ(sample->rowCount(), 1);
    EXPECT_EQ(sample->item(0, 0)->text(), "Ana");
    EXPECT_EQ(sample->item(0, 1)->text(), "Rua A\nfundos");
    EXPECT_EQ(sample->item(0, 2)->text(), "Recife");
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(ImportDialogTest, ATypedPathDetectsLikeAChosenOneAndCsvFilesAreOffered) {
    testing_support::writeFile(path("lista.csv"), "Nome;Cidade\nAna;Recife\n");
    // The same file reaches the dialog once through the chooser and once typed and confirmed with
    // Return; both must replace the "," set first with the ";" found in it.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "chosen");
        RecordStore store;
        TfrmImport dialog(store);
        dialog.show();
        child<QComboBox>(&dialog, "cmbTipoOrigem")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "cmbDelimitador")->setCurrentText(",");
        if (typed) {
            auto *edit = child<QLineEdit>(&dialog, "edtOrigem");
            edit->setFocus();
            edit->clear();
            typeText(edit, path("lista.csv"));
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            user->textAnswers = {path("lista.csv")};
            click(&dialog, "btnProcurar");
            ASSERT_FALSE(user->shown.isEmpty());
            // The chooser's prompt, the last thing shown, must offer "*.csv" files.
            EXPECT_TRUE(user->shown.last().text.contains("*.csv")) << user->shown.last().text.toStdString();
        }
        EXPECT_EQ(child<QComboBox>(&dialog, "cmbDelimitador")->currentText(), ";");
    }
}

}  // namespace
