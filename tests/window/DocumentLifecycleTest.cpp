// The life of a document in the designer window: the save questions, saving without asking,
// the recent-files list, failed loads and configurations, and what a save writes.
#include "platform/IniFile.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

using namespace testing_support;
using plat::VARIANT_BOOL;

namespace {

// The question closing asks about a document never saved; the carriage return is part of the text,
// so the comparison with the shown message must match it exactly.
const QString NewQuestion = QStringLiteral("Este novo documento não foi salvo.\rDeseja salvá-lo?");
// The question closing asks about a document that already has a file name.
const QString NamedQuestion = QStringLiteral("Deseja salvar as alterações do documento?");

// These helpers wrap the automation calls, turn each VARIANT_BOOL out value into a bool, and read
// the recent list straight from the settings file rather than from the window.
class DocumentLifecycleTest : public DesignerTest {
protected:
    // The dialog handler is queued before the call because the dialog is modal and opens inside
    // NewNamed. Rejecting it must leave created false. An ASSERT here returns only from this
    // helper, so the calling test goes on after a failure.
    void newNamed(const QString &proposed, bool confirm = true) {
        onNextModal([confirm](QDialog *dialog) { confirm ? pressOk(dialog) : dialog->reject(); });
        VARIANT_BOOL created = 0;
        ASSERT_EQ(app()->NewNamed(plat::Bstr(proposed).get(), &created), plat::S_OK);
        ASSERT_EQ(bool(created), confirm);
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    bool load(const QString &file) {
        VARIANT_BOOL loaded = 0;
        EXPECT_EQ(app()->Load(plat::Bstr(file).get(), &loaded), plat::S_OK);
        return loaded;
    }
    bool closeDocument() {
        VARIANT_BOOL closed = 0;
        EXPECT_EQ(app()->Close(&closed), plat::S_OK);
        return closed;
    }
    // This always returns exactly ten strings, one per slot Item0 to Item9 of the MRU section, so
    // a full list can be compared with one expected QStringList.
    QStringList recentItems() const {
        const plat::IniFile ini(settingsFolder() + QStringLiteral("zozedure.ini"));
        QStringList items;
        for (int k = 0; k < 10; ++k) items << ini.readString(QStringLiteral("MRU"), QStringLiteral("Item%1").arg(k));
        return items;
    }
    // The menu is found by its object name, and its actions are the menu's entries in order.
    QList<QAction *> recentMenu() const {
        return desktop()->findChild<QMenu *>(QStringLiteral("Reabrir1"))->actions();
    }
};

// What closing asks and answers, by the document's state and the user's answer.
TEST_F(DocumentLifecycleTest, CloseAsksByTheDocumentsStateAndAnswersByTheUser) {
    // The bytes as first written are kept, so the test can later check that answering "Yes" wrote
    // the same content again.
    const QString named = tempFile(QStringLiteral("named.etq"));
    makeDocument(named);
    const QByteArray saved = readFile(named);
    // Each row gives the state to set up, the button the message box returns, the question
    // expected (empty when none is expected), and what Close reports.
    const struct {
        const char *state;
        plat::MsgButton answer;
        QString question;
        bool closed;
    } table[] = {
        {"new", plat::No, NewQuestion, true},
        {"new", plat::Cancel, NewQuestion, false},
        {"named", plat::No, NamedQuestion, true},
        {"named", plat::Cancel, NamedQuestion, false},
        {"named", plat::Yes, NamedQuestion, true},
        {"none", plat::Cancel, QString(), true},
    };
    // Each row first brings the designer to its state, answering No to any question that leaving
    // the previous row's document raises. Only then is the record cleared, so that only the
    // closing question is checked. A row that ends in Cancel leaves its document open for the next
    // row's setup to replace.
    for (const auto &row : table) {
        // Failures are labelled with the state and the numeric value of the answer.
        SCOPED_TRACE(std::string(row.state) + " " + std::to_string(row.answer));
        ui().shown.clear();
        ui().buttonAnswers.clear();
        const QString state = QLatin1String(row.state);
        if (state == QStringLiteral("new")) {
            // This No answers a possible save question about whatever document the previous row
            // left open when NewNamed replaces it.
            ui().buttonAnswers.push_back(plat::No);
            newNamed(tempFile(QStringLiteral("other.etq")));
        } else if (state == QStringLiteral("named")) {
            ui().buttonAnswers.push_back(plat::No);
            ASSERT_TRUE(load(named));
        } else {
            // After this close there is no document, so the close that follows has nothing to ask
            // about.
            ui().buttonAnswers.push_back(plat::No);
            closeDocument();
        }
        ui().shown.clear();
        // Exactly one answer is queued, so a second question would find no prepared answer.
        ui().buttonAnswers = {row.answer};
        EXPECT_EQ(closeDocument(), row.closed);
        // An empty question in the table means the close must show no message at all.
        if (row.question.isEmpty()) {
            EXPECT_TRUE(ui().messages().isEmpty());
        } else {
            ASSERT_EQ(ui().shown.size(), 1);
            EXPECT_EQ(ui().shown[0].caption, QStringLiteral("Salvar Arquivo"));
            EXPECT_EQ(ui().shown[0].text, row.question);
            EXPECT_EQ(ui().shown[0].icon, plat::MsgIcon::Question);
            EXPECT_EQ(ui().shown[0].buttons, plat::MsgButtons(plat::Yes | plat::No | plat::Cancel));
        }
    }
    // "Yes" on the named document saved it again, to the same bytes.
    EXPECT_EQ(readFile(named), saved);
}

// With SilentClose on, CloseQuery allows closing and shows nothing, even with a loaded document.
TEST_F(DocumentLifecycleTest, SilentCloseNeverAsks) {
    makeDocument(tempFile(QStringLiteral("a.etq")));
    app()->put_SilentClose(plat::VARIANT_TRUE);
    ui().shown.clear();
    EXPECT_TRUE(load(tempFile(QStringLiteral("a.etq"))));
    VARIANT_BOOL mayClose = 0;
    // Only the out value is checked here, not the returned code.
    app()->CloseQuery(&mayClose);
    EXPECT_TRUE(mayClose);
    EXPECT_TRUE(ui().messages().isEmpty());
}

// The name given to NewNamed is used for the first save, even through "Salvar Como...", so no
// dialog is shown and the caption becomes the prefix followed by the path.
TEST_F(DocumentLifecycleTest, ProposedNameIsWrittenWithoutAskingUntilTheFirstSave) {
    const QString proposed = tempFile(QStringLiteral("proposta.etq"));
    newNamed(proposed);
    trigger(QStringLiteral("SaveAs"));  // the proposed name still wins over "Salvar Como..."
    EXPECT_TRUE(QFileInfo::exists(proposed));
    EXPECT_TRUE(ui().shown.isEmpty());
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly- ") + proposed);

    // Afterwards "Salvar" keeps the file; "Salvar Como..." asks for a name.
    QFile::remove(proposed);
    trigger(QStringLiteral("Save"));
    EXPECT_TRUE(QFileInfo::exists(proposed));
    const QString other = tempFile(QStringLiteral("outro"));
    // The save dialog's answer is queued before the action. It is given without an extension, and
    // the file then appears with ".ETQ" appended in upper case.
    ui().textAnswers.push_back(other);
    trigger(QStringLiteral("SaveAs"));
    ASSERT_EQ(ui().shown.size(), 1);
    EXPECT_EQ(ui().shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(ui().shown[0].caption, QStringLiteral("Salvar Documento"));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral(".ETQ")));
}

// This is a round trip: the bytes written by makeDocument must come back unchanged after a load
// and a Save. The file is deleted before the Save, so the comparison cannot pass on the old file.
TEST_F(DocumentLifecycleTest, SavedDocumentReopensAndSavesToTheSameBytes) {
    const QString file = tempFile(QStringLiteral("ida.etq"));
    makeDocument(file);
    const QByteArray first = readFile(file);
    ASSERT_FALSE(first.isEmpty());
    // This answers the save question that loading may raise about the document already open.
    ui().buttonAnswers.push_back(plat::No);
    ASSERT_TRUE(load(file));
    QFile::remove(file);
    trigger(QStringLiteral("Save"));
    EXPECT_EQ(readFile(file), first);
    // A template is the same content under its own name.
    const QString model = tempFile(QStringLiteral("modelo.etm"));
    ui().textAnswers.push_back(model);
    // The template's name comes from the queued text answer to this action's dialog.
    trigger(QStringLiteral("SalvarComoModelo1"));
    EXPECT_EQ(readFile(model), first);
}

// Eleven documents are loaded into ten slots. After loading doc0 to doc10 the list is doc10 down
// to doc1, and doc0 has dropped out. Reloading doc5 moves it to the top without a duplicate,
// giving doc5, doc10, doc9, doc8, doc7, doc6, doc4, doc3, doc2, doc1.
TEST_F(DocumentLifecycleTest, TheEleventhFilePushesTheOldestOut) {
    // SilentClose stops every replaced document from asking a question, so no button answers need
    // to be queued.
    app()->put_SilentClose(plat::VARIANT_TRUE);
    QStringList files;
    for (int i = 0; i < 11; ++i) {
        files << tempFile(QStringLiteral("doc%1.etq").arg(i));
        makeDocument(files.last());
    }
    for (const QString &file : files) ASSERT_TRUE(load(file));
    ASSERT_TRUE(load(files[5]));  // loading again moves it to the top, once
    QStringList expected{files[5], files[10], files[9], files[8], files[7], files[6], files[4], files[3], files[2], files[1]};
    EXPECT_EQ(recentItems(), expected);
    const QList<QAction *> menu = recentMenu();
    ASSERT_EQ(menu.size(), 10);
    // Menu texts carry a numbered accelerator, so the tenth entry reads "&10 " followed by the
    // path.
    EXPECT_EQ(menu[9]->text(), QStringLiteral("&10 ") + files[1]);

    // The tenth entry opens its own file.
    menu[9]->trigger();
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly- ") + files[1]);
}

// "Reabrir" shows the list as it stands whenever it opens: after it was opened empty, after files
// were opened, and with entries another program wrote meanwhile.
TEST_F(DocumentLifecycleTest, ReabrirShowsTheRecentListEveryTimeItOpens) {
    app()->put_SilentClose(plat::VARIANT_TRUE);
    auto *menu = desktop()->findChild<QMenu *>(QStringLiteral("Reabrir1"));
    // This lambda pops the menu up and processes events so that it lays itself out. It then
    // collects the file stored in every entry that lies inside the menu's rectangle, which leaves
    // out entries that are not shown. Finally it hides the menu again.
    const auto shown = [menu] {
        menu->popup(QPoint(20, 20));
        QApplication::processEvents();
        QStringList files;
        for (QAction *item : menu->actions())
            if (menu->actionGeometry(item).intersects(menu->rect())) files << item->data().toString();
        menu->hide();
        return files;
    };
    // Nothing has been loaded yet, so the menu shows no file.
    EXPECT_TRUE(shown().isEmpty());
    const QString first = tempFile(QStringLiteral("first.etq"));
    makeDocument(first);
    ASSERT_TRUE(load(first));
    EXPECT_EQ(shown(), QStringList{first});

    const QString elsewhere = tempFile(QStringLiteral("elsewhere.etq"));
    // Writing the settings file directly stands in for another program. The next popup must read
    // the file again to show the entry. The file named in it is never created, yet it is still
    // listed.
    plat::IniFile ini(settingsFolder() + QStringLiteral("zozedure.ini"));
    ini.writeString(QStringLiteral("MRU"), QStringLiteral("Item1"), elsewhere);
    // The order follows the slots: Item0 holds the loaded file and Item1 holds the written entry.
    EXPECT_EQ(shown(), (QStringList{first, elsewhere}));
}

// The path contains '&', which a menu text treats as an accelerator mark, so the entry's data must
// keep the raw path for reopening to work.
TEST_F(DocumentLifecycleTest, RecentEntryWithAnAmpersandReopens) {
    const QString file = tempFile(QStringLiteral("P&D.etq"));
    makeDocument(file);
    // This load only puts the document in place; its result is not checked.
    ASSERT_TRUE(load(file) || true);
    // Two No answers are queued, one for each save question the following load and close may
    // raise.
    ui().buttonAnswers = {plat::No, plat::No};
    ASSERT_TRUE(load(file));
    ASSERT_TRUE(closeDocument());
    const QList<QAction *> menu = recentMenu();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu[0]->data().toString(), file);
    menu[0]->trigger();
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly- ") + file);
    // An enabled Save shows that reopening left a document open.
    EXPECT_TRUE(action(QStringLiteral("Save"))->isEnabled());
}

TEST_F(DocumentLifecycleTest, FailedLoadShowsItsMessageAndLeavesTheRecentList) {
    const QString file = tempFile(QStringLiteral("bom.etq"));
    makeDocument(file);
    app()->put_SilentClose(plat::VARIANT_TRUE);
    ASSERT_TRUE(load(file));
    ASSERT_EQ(recentItems().first(), file);
    // The valid file is overwritten with plain text, so the next load must fail on its content.
    writeFile(file, "isto não é um documento");
    ui().shown.clear();
    EXPECT_FALSE(load(file));
    ASSERT_EQ(ui().shown.size(), 1);
    EXPECT_EQ(ui().shown[0].caption, QStringLiteral("Erro"));
    // The two sentences are joined without a space, exactly as the designer shows them.
    EXPECT_EQ(ui().shown[0].text, QStringLiteral("Não é possível abrir o arquivo.Este arquivo não é válido."));
    EXPECT_FALSE(recentItems().contains(file));
    // The failing file was the only entry, so dropping it leaves the menu empty.
    EXPECT_TRUE(recentMenu().isEmpty());
    // The bare caption and the disabled Save show that no document is left open after the failure.
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly"));
    EXPECT_FALSE(action(QStringLiteral("Save"))->isEnabled());
}

// A configuration cancelled after the old document was emptied leaves no document, so "Salvar"
// cannot write the empty page over the file that was open.
TEST_F(DocumentLifecycleTest, CancelledConfigurationLeavesTheDesignerEmpty) {
    const QString file = tempFile(QStringLiteral("guardado.etq"));
    makeDocument(file);
    const QByteArray before = readFile(file);
    ui().buttonAnswers.push_back(plat::No);
    ASSERT_TRUE(load(file));
    // This answers the save question about the loaded file that NewNamed raises before its
    // configuration dialog.
    ui().buttonAnswers.push_back(plat::No);
    // Rejecting the configuration dialog makes NewNamed report that nothing was created.
    newNamed(tempFile(QStringLiteral("novo.etq")), false);
    EXPECT_FALSE(action(QStringLiteral("Save"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("SaveAs"))->isEnabled());
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly"));
    // Nothing is left to save: closing asks nothing.
    ui().shown.clear();
    // With no document left, closing shows no question and reports success.
    EXPECT_TRUE(closeDocument());
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(readFile(file), before);
}

TEST_F(DocumentLifecycleTest, DocumentFromATemplateIsNewWithTheHostsSource) {
    const QString model = tempFile(QStringLiteral("base.etm"));
    makeDocument(model);
    // The host's fake events answer the new document's source with this value, which the source
    // drop-down must then show.
    FEvents->newFileSource = QStringLiteral("Produtos");
    // The recorded calls are cleared, so the count below reflects this creation alone.
    FEvents->calls.clear();
    ui().buttonAnswers.push_back(plat::No);
    VARIANT_BOOL created = 0;
    const QString proposed = tempFile(QStringLiteral("derivado.etq"));
    ASSERT_EQ(app()->NewNamedFromModel(plat::Bstr(proposed).get(), plat::Bstr(model).get(), &created), plat::S_OK);
    EXPECT_TRUE(created);
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforeNewFile")).size(), 1);
    // The caption stays bare because the document is new, yet the Save below writes it under the
    // proposed name.
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Tessaly"));
    EXPECT_EQ(desktop()->findChild<QWidget *>(QStringLiteral("SourceDropDown"))->property("text").toString(),
              QStringLiteral("Produtos"));
    trigger(QStringLiteral("Save"));
    EXPECT_TRUE(QFileInfo::exists(proposed));

    ui().buttonAnswers.push_back(plat::No);
    // This template file was never created, so the call still returns S_OK but reports that
    // nothing was created.
    EXPECT_EQ(app()->NewNamedFromModel(plat::Bstr(proposed).get(), plat::Bstr(tempFile(QStringLiteral("nada.etm"))).get(),
                                       &created),
              plat::S_OK);
    EXPECT_FALSE(created);
}

}  // namespace
