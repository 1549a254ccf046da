/*
 * Drives the records editor window through its child widgets, found by object name, and checks
 * what the people list shows, which row is current, what the Nome box holds and what reaches the
 * record files once "btnFechar" closes the window. Small helpers read a list view's rows, replace
 * a line edit's text by typing, and run a search through the TfrmLocalizar dialog that
 * "btnProcurar" opens. Each test hands its own RecordStore to the window, and the store's current
 * database decides the page and caption shown.
 */
#include "host/records/RecordStore.h"
#include "host/recordsui/TfrmCadastro.h"
#include "host/recordsui/TfrmLocalizar.h"
#include "platform/IniFile.h"
#include "tests/recordsui/RecordsUiFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <functional>

namespace {

using testing_support::child;

// Reads column 0 of each model row in model order, so the result is the order the user sees,
// sorted or not, rather than the order kept in the file.
QStringList shownItems(QListView *list) {
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row) texts << list->model()->index(row, 0).data().toString();
    return texts;
}

// The box is focused and fully selected first so the typed text replaces what it held instead of
// being added at the cursor.
void type(TfrmCadastro &w, const QString &box, const QString &text) {
    QLineEdit *edit = child<QLineEdit>(&w, box);
    edit->setFocus();
    edit->selectAll();
    RecordsUiTest::typeText(edit, text);
}

// The dialog is opened again on every call and its box cleared, so an earlier search leaves no
// text behind. Clicking "btnLocalizar" several times checks what a repeated search does. A failed
// ASSERT here only leaves this helper.
void find(TfrmCadastro &w, const QString &text, bool wholeWord, int times = 1) {
    RecordsUiTest::click(&w, "btnProcurar");
    auto *dialog = w.findChild<TfrmLocalizar *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    QLineEdit *edit = child<QLineEdit>(dialog, "edtLocalizar");
    edit->clear();
    RecordsUiTest::typeText(edit, text);
    child<QCheckBox>(dialog, "chkPalavraInteira")->setChecked(wholeWord);
    for (int i = 0; i < times; ++i) RecordsUiTest::click(dialog, "btnLocalizar");
}

using EditorTest = RecordsUiTest;

TEST_F(EditorTest, PeoplePageEdgeCases) {
    struct Case {
        const char *what;
        QStringList people;  // pessoas.dat before, none when empty
        std::function<void(TfrmCadastro &)> act;
        QStringList shown;   // the list's items afterwards
        QString selected;    // the selected item's text
        QString nome;        // the "Nome" box
        QStringList saved;   // pessoas.dat after closing
    };
    // In the sorted case "Caio", "Bia" shows as Bia, Caio; row 0 (Bia) is renamed Zeca and saved,
    // and the list reads Zeca, Caio because the row is redrawn where it stood. In the last case
    // "é" is kept, the two characters outside the code page are dropped, leaving "Zé" and two
    // spaces, and only 46 of the 60 x's fit, since the box stops at 50 characters.
    const QList<Case> cases = {
        {"empty folder: a new person pending", {}, [](TfrmCadastro &) {}, {}, {}, {}, {}},
        {"Novo with an empty Nome adds nothing", {"Ana"},
         [](TfrmCadastro &w) { click(&w, "btnNovo"); click(&w, "btnNovo"); }, {"Ana"}, "Ana", {}, {"Ana"}},
        {"Novo adds the typed person and starts another", {"Ana"},
         [](TfrmCadastro &w) { click(&w, "btnNovo"); type(w, "Edit1", "Bia"); click(&w, "btnNovo"); },
         {"Ana", "Bia"}, "Bia", {}, {"Ana", "Bia"}},
        {"the pending person is saved on close", {"Ana"},
         [](TfrmCadastro &w) { click(&w, "btnNovo"); type(w, "Edit1", "Bia"); }, {"Ana"}, "Ana", "Bia", {"Ana", "Bia"}},
        {"Excluir makes the first current, not the next", {"Ana", "Bia", "Caio", "Duda"},
         [](TfrmCadastro &w) { clickRow(child<QListView>(&w, "ListBox1"), 1); click(&w, "btnExcluir"); },
         {"Ana", "Caio", "Duda"}, "Ana", "Ana", {"Ana", "Caio", "Duda"}},
        {"a click shows the person", {"Ana", "Bia"},
         [](TfrmCadastro &w) { clickRow(child<QListView>(&w, "ListBox1"), 1); }, {"Ana", "Bia"}, "Bia", "Bia",
         {"Ana", "Bia"}},
        {"search by the key's first letters", {"Ana", "Silva", "Souza"}, [](TfrmCadastro &w) { find(w, "so", false); },
         {"Ana", "Silva", "Souza"}, "Souza", "Ana", {"Ana", "Silva", "Souza"}},
        {"whole word finds no Silva for SIL", {"Ana", "Silva"}, [](TfrmCadastro &w) { find(w, "SIL", true); },
         {"Ana", "Silva"}, "Ana", "Ana", {"Ana", "Silva"}},
        {"finding again stays on the match", {"Ana", "Silva", "Silveira"}, [](TfrmCadastro &w) { find(w, "sil", false, 3); },
         {"Ana", "Silva", "Silveira"}, "Silva", "Ana", {"Ana", "Silva", "Silveira"}},
        {"a changed Nome is redrawn in place in a sorted list", {"Caio", "Bia"},
         [](TfrmCadastro &w) {
             // Sorting first puts Bia at row 0, so the click below picks Bia, not Caio.
             click(&w, "chkOrdenar");
             clickRow(child<QListView>(&w, "ListBox1"), 0);
             type(w, "Edit1", "Zeca");
             click(&w, "btnGravar");
         },
         {"Zeca", "Caio"}, "Zeca", "Zeca", {"Zeca", "Caio"}},
        {"characters outside the code page and past the box's length are refused", {},
         [](TfrmCadastro &w) { type(w, "Edit1", QString::fromUtf8("Zé 日本 ") + QString(60, u'x')); },
         {}, {}, QString::fromUtf8("Zé  ") + QString(46, u'x'), {QString::fromUtf8("Zé  ") + QString(46, u'x')}},
    };
    // Each case starts from a removed pessoas.dat and a fresh store and window, so nothing typed
    // or saved in one case reaches the next; with no people listed the file is simply absent.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("pessoas.dat"));
        if (!c.people.isEmpty()) writeKeys("pessoas.dat", RecordKind::People, c.people);
        RecordStore store;
        TfrmCadastro w(store);
        w.show();
        c.act(w);
        auto *list = child<QListView>(&w, "ListBox1");
        EXPECT_EQ(shownItems(list), c.shown);
        EXPECT_EQ(list->currentIndex().data().toString(), c.selected);
        EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), c.nome);
        click(&w, "btnFechar");
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(savedKeys("pessoas.dat", RecordKind::People), c.saved);
        // produtos.dat, which no case writes, must come out as exactly these six bytes whatever
        // the case did to the people.
        EXPECT_EQ(testing_support::readFile(path("produtos.dat")), QByteArray("KVPR2\0", 6));
    }
}

TEST_F(EditorTest, PageAndCaptionFollowTheCurrentDatabase) {
    writeKeys("pessoas.dat", RecordKind::People, {"Ana"});
    writeKeys("estoque.dat", RecordKind::Products, {"P-2", "P-1"});
    RecordStore store;
    TfrmCadastro w(store);
    w.show();
    EXPECT_EQ(child<QLabel>(&w, "Label18")->text(), "pessoas");
    EXPECT_EQ(child<QStackedWidget>(&w, "Notebook1")->currentIndex(), 0);

    // Only the store is told to switch; the caption, the page and the product list follow without
    // any call on the window.
    store.OpenDatabase("estoque");
    EXPECT_EQ(child<QLabel>(&w, "Label18")->text(), "estoque");
    EXPECT_EQ(child<QStackedWidget>(&w, "Notebook1")->currentIndex(), 1);
    auto *products = child<QListView>(&w, "ListBox2");
    // Rows keep the file's order, P-2 first, and the first row becomes current, which is why
    // Edit11 shows P-2.
    EXPECT_EQ(shownItems(products), QStringList({"P-2  de P-2", "P-1  de P-1"}));
    EXPECT_EQ(child<QLineEdit>(&w, "Edit11")->text(), "P-2");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit11")->maxLength(), 20);
    EXPECT_EQ(child<QLineEdit>(&w, "Edit17")->maxLength(), 10);

    // "Ordenar Lista" sorts both lists and is remembered once the store goes.
    click(&w, "chkOrdenar");
    EXPECT_EQ(shownItems(products), QStringList({"P-1  de P-1", "P-2  de P-2"}));
    // Sorting moves P-2 to the second row yet keeps it current, so the "4" typed below still goes
    // to P-2.
    EXPECT_EQ(products->currentIndex().data().toString(), "P-2  de P-2");
    type(w, "Edit17", "4");
    click(&w, "btnFechar");
    w.hide();
    // The test expects P-2 as the file's second record, the place it holds in the sorted list,
    // with Edit17's value in field 8.
    const QByteArray second = RecordFile::read(path("estoque.dat"), RecordKind::Products).at(1);
    EXPECT_EQ(RecordLayout::of(RecordKind::Products).value(second, 8), "4");
}

TEST_F(EditorTest, OrderOptionIsKeptInTheSettingsFile) {
    {
        RecordStore store;
        TfrmCadastro w(store);
        w.show();
        click(&w, "chkOrdenar");
    }
    // The inner scope has destroyed window and store, so the value was written by then; the new
    // window below starts with the box ticked.
    EXPECT_EQ(plat::IniFile(plat::settingsFile("zozedure.ini")).readInteger("Preferences", "OrderDBLists", 0), 1);
    RecordStore store;
    TfrmCadastro w(store);
    EXPECT_TRUE(child<QCheckBox>(&w, "chkOrdenar")->isChecked());
}

}  // namespace
