// "Preferências" and "Tabela de cores": what they show, refuse and write.
#include "designer/dialogs/TfrmPref.h"
#include "designer/dialogs/TfrmTabCor.h"
#include "designer/model/TColorTable.h"
#include "designer/model/TGridSettings.h"
#include "designer/model/TPreferences.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace veltora;
using testing_support::child;

namespace {

// Settings file name shared by every test here. SetUp and TearDown delete it, so each test starts
// with no stored preferences, grid or active table, and a test can check that a refused OK never
// created it.
const QString SettingsName = QStringLiteral("zozedure.ini");

// Each test gets a fresh temporary program folder, where the dialogs look for ".clt" colour
// tables, and a scripted user interaction that records every message shown and serves queued
// answers.
class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removed before the program folder changes, so a file left by an earlier run cannot be
        // read; the tests expect it to be absent until an OK is accepted.
        QFile::remove(plat::settingsFile(SettingsName));
        // With the program folder set to the temporary folder, the dialogs list, write and delete
        // only the tables this test wrote.
        plat::setProgramDir(folder.path());
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        // Raw pointer taken before ownership moves to the platform; it stays valid until TearDown
        // replaces the interaction with nullptr.
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }
    void TearDown() override {
        // Drops the scripted interaction, so user dangles from here on; the program folder then
        // goes back to the one the rest of the test suite uses.
        plat::setUi(nullptr);
        plat::setProgramDir(testing_support::programDir());
        QFile::remove(plat::settingsFile(SettingsName));
    }

    // Table files are "<name>.clt" in the temporary folder, e.g. "azul" becomes
    // "<folder>/azul.clt".
    QString tablePath(const QString &name) const { return folder.filePath(name + QStringLiteral(".clt")); }
    void writeTable(const QString &name, const QByteArray &content) const {
        // Each table gets the "[Colors]" header with CRLF line ends, so content only lists
        // "key=value" lines.
        testing_support::writeFile(tablePath(name), "[Colors]\r\n" + content);
    }
    static QString stored(const QString &section, const QString &key) {
        return plat::IniFile(plat::settingsFile(SettingsName)).readString(section, key, QStringLiteral("<none>"));
    }
    static void click(QWidget *dialog, const QString &name) {
        auto *button = child<QAbstractButton>(dialog, name);
        // An ASSERT in a void helper only returns from the helper, so a missing button fails the
        // test but the caller carries on.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The grid cell of a key: keys go down each pair of columns.
    static QTableWidgetItem *colourCell(QTableWidget *grid, QChar key) {
        // Position of the key in the table's key order. A key outside it gives -1, so row -1 and a
        // null item.
        const int index = static_cast<int>(TColorTable::Keys().indexOf(key));
        // Twelve rows per column pair, with the label in the even column and the value in the odd
        // one. Key '1' at index 1 lands in row 1, column 1; 'A' at index 10, as the label check
        // below shows, lands in row 10, column 1; index 12 would start column 3.
        return grid->item(index % 12, index / 12 * 2 + 1);
    }
    // Texts of the messages shown through the scripted interaction since user->shown was last
    // cleared.
    QStringList messages() const { return user->messages(); }

    // Removed with its contents when the fixture is destroyed, taking the written tables with it.
    QTemporaryDir folder;
    plat::ScriptedUserInteraction *user = nullptr;
};

TEST_F(PreferencesDialogTest, ValuesAreWrittenAsTyped) {
    TfrmPref dialog;
    // Defaults before anything is stored: a comma decimal in Edit1 and the unit "Metro" in Edit4.
    EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("Edit1"))->text(), QStringLiteral("0,5"));
    EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("Edit4"))->text(), QStringLiteral("Metro"));
    dialog.show();
    auto *salto = child<QLineEdit>(&dialog, QStringLiteral("Edit1"));
    salto->clear();
    // Typed with a comma, the decimal separator the dialog reads. The text is stored as typed, and
    // NudgeX reads "1,25" back as 125, in hundredths.
    QTest::keyClicks(salto, QStringLiteral("1,25"));
    // CheckBox1 starts off, so one click makes OptimizeCopies read true afterwards.
    QTest::mouseClick(child<QCheckBox>(&dialog, QStringLiteral("CheckBox1")), Qt::LeftButton);
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("Preferences"), QStringLiteral("SaltoH")), QStringLiteral("1,25"));
    // Edit5 was never touched, yet OK writes its shown value as well.
    EXPECT_EQ(stored(QStringLiteral("Preferences"), QStringLiteral("PontosDaLinha")), QStringLiteral("9"));
    EXPECT_EQ(TPreferences::Read().NudgeX(), 125);
    EXPECT_TRUE(TPreferences::Read().OptimizeCopies());

    TfrmPref again;  // shows what was stored
    EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("Edit1"))->text(), QStringLiteral("1,25"));
    EXPECT_TRUE(child<QCheckBox>(&again, QStringLiteral("CheckBox1"))->isChecked());
}

TEST_F(PreferencesDialogTest, ValuesThatAreNoNumbersAreRefusedAndNothingIsWritten) {
    const QString numbers = QStringLiteral("Digite valores numéricos para Salto Horizontal e Vertical");
    const QString whole = QStringLiteral("Digite um número inteiro para N. de Pontos");
    // Each case spoils one edit. Edit1 to Edit3 and Edit5 get text that is not a number; "1.5"
    // counts as one because the dot is not the decimal separator. Edit5 also gets "1,5", a number
    // that is not whole, which has its own message.
    const std::tuple<const char *, const char *, QString> cases[] = {
        {"Edit1", "abc", numbers}, {"Edit2", "", numbers}, {"Edit3", "1.5", numbers},
        {"Edit5", "x", numbers},   {"Edit5", "1,5", whole},
    };
    for (const auto &[edit, text, message] : cases) {
        SCOPED_TRACE(std::string(edit) + " '" + text + "'");
        // Cleared per case so messages() holds only this dialog's refusal.
        user->shown.clear();
        // A new dialog per case, so an earlier case's spoiled edit does not carry over.
        TfrmPref dialog;
        dialog.show();
        // setText is enough here because only OK's checks matter, unlike the typing that typeOver
        // below simulates.
        child<QLineEdit>(&dialog, QString::fromLatin1(edit))->setText(QString::fromLatin1(text));
        click(&dialog, QStringLiteral("btnOk"));
        // Still visible means OK was refused rather than accepted.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages(), QStringList{message});
        EXPECT_EQ(user->shown.value(0).caption, QStringLiteral("Erro"));
        // SetUp removed the file and no accepted OK recreated it, so its absence shows that
        // nothing was written, not even the untouched valid fields.
        EXPECT_FALSE(QFile::exists(plat::settingsFile(SettingsName)));
    }
}

// Types over an edit's text, as a user does.
static void typeOver(QLineEdit *edit, const QString &text) {
    // Select-all, Backspace and keystrokes send the edit signals that a user's typing sends, which
    // setText alone does not send as textEdited. Whatever the dialog does on user edits, such as
    // relabelling the spacing, then runs as it would for a user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

TEST_F(PreferencesDialogTest, GridStartsOffAndIsWrittenToItsOwnSection) {
    TfrmPref dialog;
    dialog.show();
    // With no Grid section stored, all three grid boxes start unchecked.
    for (const char *box : {"chkMostrarGrade", "chkAjustarGrade", "chkGuias"})
        EXPECT_FALSE(child<QCheckBox>(&dialog, QLatin1String(box))->isChecked()) << box;
    // 5 mm in the user's unit: 1 cm = 0,5 Metro.
    auto *spacing = child<QLineEdit>(&dialog, QStringLiteral("EditGrade"));
    EXPECT_EQ(spacing->text(), QStringLiteral("0,25"));
    // Changing the unit name relabels the spacing field's buddy label to match.
    typeOver(child<QLineEdit>(&dialog, QStringLiteral("Edit4")), QStringLiteral("Polegada"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
        return l->buddy() == spacing && l->text() == QStringLiteral("Espaçamento (Polegada):");
    }));
    // At the 0,5 units per centimetre that makes the 5 mm default show as 0,25, 0,6 units is 1,2
    // cm, or 12 mm. That is stored below as 1200, the same hundredths of a millimetre.
    typeOver(spacing, QStringLiteral("0,6"));
    // Clicked on their boxes, which sit at their left end.
    for (const char *box : {"chkMostrarGrade", "chkGuias"}) {
        auto *check = child<QCheckBox>(&dialog, QLatin1String(box));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("Grid"), QStringLiteral("Espacamento")), QStringLiteral("1200"));
    EXPECT_EQ(stored(QStringLiteral("Grid"), QStringLiteral("MostrarGrade")), QStringLiteral("1"));
    // AjustarGrade was left unchecked and is written as "0", not left out.
    EXPECT_EQ(stored(QStringLiteral("Grid"), QStringLiteral("AjustarGrade")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Grid"), QStringLiteral("GuiasInteligentes")), QStringLiteral("1"));
    // Grid values go only to the Grid section, so this Preferences key stays absent.
    EXPECT_EQ(stored(QStringLiteral("Preferences"), QStringLiteral("MostrarGrade")), QStringLiteral("<none>"));
    const TGridSettings read = TGridSettings::Read();
    EXPECT_EQ(read.Spacing, 1200);
    EXPECT_TRUE(read.ShowGrid && read.SmartGuides && !read.SnapToGrid);

    // Shown again in the unit of the moment; a new factor alone leaves the spacing as it was.
    TfrmPref again;
    again.show();
    EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("EditGrade"))->text(), QStringLiteral("0,6"));
    typeOver(child<QLineEdit>(&again, QStringLiteral("Edit3")), QStringLiteral("1"));
    click(&again, QStringLiteral("btnOk"));
    EXPECT_EQ(TGridSettings::Read().Spacing, 1200);
}

TEST_F(PreferencesDialogTest, GridSpacingsThatAreNoNumbersOrOutOfRangeAreRefused) {
    const QString number = QStringLiteral("Digite um valor numérico para o espaçamento da grade");
    const QString range = QStringLiteral("O espaçamento da grade deve ficar entre 0,1 mm e 1000 mm");
    // Checked against the range at 0,5 units per cm, "0,004" is 0,08 mm, below 0,1 mm, and "50,01"
    // is 1000,2 mm, above 1000 mm. "0" and "-1" are numbers below the lower bound, while "" and
    // "abc" are not numbers at all.
    const std::pair<const char *, QString> cases[] = {
        {"abc", number}, {"", number}, {"0", range}, {"-1", range}, {"0,004", range}, {"50,01", range},
    };
    for (const auto &[text, message] : cases) {
        SCOPED_TRACE(text);
        user->shown.clear();
        TfrmPref dialog;
        dialog.show();
        // Typed over rather than set, so the spacing edit changes the way a user's typing would
        // change it.
        typeOver(child<QLineEdit>(&dialog, QStringLiteral("EditGrade")), QString::fromLatin1(text));
        click(&dialog, QStringLiteral("btnOk"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages(), QStringList{message});
        // No refused case writes a settings file.
        EXPECT_FALSE(QFile::exists(plat::settingsFile(SettingsName)));
    }
}

TEST_F(PreferencesDialogTest, AWriteThatFailsIsReportedAndTheDialogStaysOpen) {
    // A folder in the settings file's place: no rename can replace it.
    ASSERT_TRUE(QDir().mkpath(plat::settingsFile(SettingsName)));
    TfrmPref dialog;
    dialog.show();
    // OK on untouched defaults, so the write is the only thing that can fail.
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_TRUE(dialog.isVisible());
    // Exactly one message reports the failed write; its text is not fixed here.
    EXPECT_EQ(messages().size(), 1);
    // Needed because TearDown's QFile::remove does not remove a directory.
    QDir(plat::settingsFile(SettingsName)).removeRecursively();
}

TEST_F(PreferencesDialogTest, TableValuesShowAsColoursAndStripes) {
    // Three kinds of value: a bare colour, a colour with a stripe count after a comma, and a
    // colour that is not a number with one stripe. Keys not listed, such as Z, stay empty.
    writeTable(QStringLiteral("colortable"), "A=255\r\nB=255,2\r\nC=abc,1\r\n");
    TfrmTabCor dialog;
    dialog.show();
    auto *grid = child<QTableWidget>(&dialog, QStringLiteral("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    // This is the only table in the folder and no Active key is stored, so the dialog opens on it.
    EXPECT_EQ(dialog.TableName(), QStringLiteral("colortable"));
    // Row 10, column 0 holds the label "A", beside the value cell that colourCell finds at row 10,
    // column 1.
    EXPECT_EQ(grid->item(10, 0)->text(), QStringLiteral("A"));
    EXPECT_EQ(colourCell(grid, u'A')->text(), QStringLiteral("255"));
    EXPECT_EQ(colourCell(grid, u'Z')->text(), QString());
    // What the cells draw: red without stripes, red with two, white with one.
    grid->clearSelection();
    // The grab is of the viewport, whose coordinates are the ones visualItemRect returns.
    const QImage image = grid->viewport()->grab().toImage();
    const auto colourAt = [&](QChar key, double heightFraction) {
        const QRect cell = grid->visualItemRect(colourCell(grid, key));
        // Samples the cell's horizontal centre at a fraction of its height from the top. In these
        // checks 0,5 hits a single stripe or the colour between two stripes, and 0,33 hits the
        // upper of two stripes.
        return image.pixelColor(cell.center().x(), cell.top() + int(cell.height() * heightFraction));
    };
    EXPECT_EQ(colourAt(u'A', 0.5), QColor(Qt::red));
    EXPECT_EQ(colourAt(u'B', 0.33), QColor(Qt::black));
    EXPECT_EQ(colourAt(u'B', 0.5), QColor(Qt::red));
    EXPECT_EQ(colourAt(u'C', 0.5), QColor(Qt::black));
    // C's "abc" is not a colour, so white shows around its one stripe.
    EXPECT_EQ(colourAt(u'C', 0.25), QColor(Qt::white));
    // An empty value draws plain white with no stripe.
    EXPECT_EQ(colourAt(u'Z', 0.5), QColor(Qt::white));
}

TEST_F(PreferencesDialogTest, SwitchingTablesSavesTheOneShownAndOkMakesTheShownOneActive) {
    // "azul" holds 16711680 and "verde" 65280 with one stripe, both for key 0 only.
    writeTable(QStringLiteral("azul"), "0=16711680\r\n");
    writeTable(QStringLiteral("verde"), "0=65280,1\r\n");
    // Stored as Active so the dialog opens on azul, whatever order the folder lists the files in.
    plat::IniFile(plat::settingsFile(SettingsName))
        .writeString(QStringLiteral("ColorTables"), QStringLiteral("Active"), QStringLiteral("azul"));
    TfrmTabCor dialog;
    dialog.show();
    auto *grid = child<QTableWidget>(&dialog, QStringLiteral("StringGrid1"));
    auto *tables = child<QComboBox>(&dialog, QStringLiteral("ComboBox1"));
    EXPECT_EQ(tables->currentText(), QStringLiteral("azul"));
    // Key "0" gets two stripes through the button, key "1" a colour from the colour dialog.
    grid->setCurrentCell(0, 1);
    // Adds ",2" to the current cell's colour.
    click(&dialog, QStringLiteral("btnListra2"));
    EXPECT_EQ(colourCell(grid, u'0')->text(), QStringLiteral("16711680,2"));
    // Queued answer for the colour dialog that the double-click opens.
    user->colorAnswers.push_back(QColor(0x10, 0x20, 0x30));
    grid->setCurrentCell(1, 1);
    // Emitted directly rather than produced by a mouse double-click on the cell.
    emit grid->cellDoubleClicked(1, 1);
    // QColor(0x10, 0x20, 0x30) is stored as 0x30·65536 + 0x20·256 + 0x10 = 3153936, with red in
    // the low byte, as 255 drawing red showed. A colour picked this way gets ",0" stripes.
    EXPECT_EQ(colourCell(grid, u'1')->text(), QStringLiteral("3153936,0"));

    tables->setCurrentIndex(tables->findText(QStringLiteral("verde")));
    // setCurrentIndex alone does not emit activated, which QComboBox emits only for user choices,
    // so it is emitted here as a user's pick would emit it.
    emit tables->activated(tables->currentIndex());
    EXPECT_EQ(dialog.TableName(), QStringLiteral("verde"));
    EXPECT_EQ(colourCell(grid, u'0')->text(), QStringLiteral("65280,1"));
    // Switching away wrote azul's edits to its file before verde was loaded.
    const plat::IniFile azul(tablePath(QStringLiteral("azul")));
    EXPECT_EQ(azul.readString(QStringLiteral("Colors"), QStringLiteral("0")), QStringLiteral("16711680,2"));
    EXPECT_EQ(azul.readString(QStringLiteral("Colors"), QStringLiteral("1")), QStringLiteral("3153936,0"));
    EXPECT_EQ(azul.sectionKeys(QStringLiteral("Colors")).size(), 36);  // every key, missing ones empty

    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK stores the table shown at that moment, not the one the dialog opened on.
    EXPECT_EQ(stored(QStringLiteral("ColorTables"), QStringLiteral("Active")), QStringLiteral("verde"));
    // verde's "0=65280,1" reads back through the active table as one stripe.
    EXPECT_EQ(TColorTable::Active().Lookup(u'0').Style, TColorTable::stOneStripe);
}

TEST_F(PreferencesDialogTest, NewTablesTakeBareNewNamesOnly) {
    writeTable(QStringLiteral("colortable"), "A=255\r\n");
    // Parent of the temporary folder, used to check that "../fora" wrote nothing outside it.
    const QDir outside(QDir(folder.path()).filePath(QStringLiteral("..")));
    // Refused answers: a path upward, a subfolder, a leading dot and blank text, each with an
    // "Erro" caption. COLORTABLE instead gets the duplicate-name text.
    const std::pair<const char *, const char *> refused[] = {
        {"../fora", "Erro"}, {"sub/tabela", "Erro"}, {".oculta", "Erro"}, {" ", "Erro"},
        {"COLORTABLE", nullptr},  // names ignore case, like the files
    };
    TfrmTabCor dialog;
    dialog.show();
    auto *tables = child<QComboBox>(&dialog, QStringLiteral("ComboBox1"));
    for (const auto &[name, caption] : refused) {
        SCOPED_TRACE(name);
        user->shown.clear();
        // Queued as the answer to the name question that btnNova asks.
        user->textAnswers.push_back(QString::fromUtf8(name));
        click(&dialog, QStringLiteral("btnNova"));
        ASSERT_EQ(user->shown.size(), 2);  // the question, then the refusal
        if (caption)
            EXPECT_EQ(user->shown[1].caption, QString::fromLatin1(caption));
        else
            EXPECT_EQ(user->shown[1].text, QStringLiteral("Esta tabela de cores já existe"));
        // After each refusal, the table list and the table shown are unchanged.
        EXPECT_EQ(tables->count(), 1);
        EXPECT_EQ(dialog.TableName(), QStringLiteral("colortable"));
    }
    user->textAnswers.push_back(QStringLiteral("nova"));
    click(&dialog, QStringLiteral("btnNova"));
    EXPECT_EQ(tables->currentText(), QStringLiteral("nova"));
    EXPECT_EQ(dialog.TableName(), QStringLiteral("nova"));
    // OK writes the new table to its file.
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_TRUE(QFile::exists(tablePath(QStringLiteral("nova"))));
    EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("fora.clt"))));
    // Only colortable.clt and nova.clt remain, so no refused name left a file in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(PreferencesDialogTest, AnActiveNameThatIsNoBareNameIsRefused) {
    writeTable(QStringLiteral("primeira"), "A=255\r\n");
    plat::IniFile(plat::settingsFile(SettingsName))
        .writeString(QStringLiteral("ColorTables"), QStringLiteral("Active"), QStringLiteral("../../etc/outra"));
    TfrmTabCor dialog;
    // The refusal is shown during construction, before any show.
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown.front().caption, QStringLiteral("Erro"));
    // Falls back to the only table in the folder.
    EXPECT_EQ(dialog.TableName(), QStringLiteral("primeira"));
}

TEST_F(PreferencesDialogTest, DeletingTablesShowsTheNextAndTheLastLeavesNoneActive) {
    writeTable(QStringLiteral("a"), "0=255\r\n");
    writeTable(QStringLiteral("b"), "0=65280\r\n");
    plat::IniFile(plat::settingsFile(SettingsName))
        .writeString(QStringLiteral("ColorTables"), QStringLiteral("Active"), QStringLiteral("a"));
    TfrmTabCor dialog;
    dialog.show();
    auto *grid = child<QTableWidget>(&dialog, QStringLiteral("StringGrid1"));
    // Deletes the shown table's file. No question goes through the scripted interaction, since
    // messages() is still empty at the end.
    click(&dialog, QStringLiteral("btnApagar"));
    EXPECT_FALSE(QFile::exists(tablePath(QStringLiteral("a"))));
    EXPECT_EQ(dialog.TableName(), QStringLiteral("b"));
    EXPECT_EQ(colourCell(grid, u'0')->text(), QStringLiteral("65280"));
    EXPECT_TRUE(grid->isVisible());
    // Deleting the last table hides the grid and disables the stripe buttons.
    click(&dialog, QStringLiteral("btnApagar"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FALSE(child<QToolButton>(&dialog, QStringLiteral("btnListra1"))->isEnabled());
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_EQ(stored(QStringLiteral("ColorTables"), QStringLiteral("Active")), QString());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
