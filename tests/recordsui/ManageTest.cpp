/*
 * Exercises the Manage entry point of TSimpleCadDsUi, which takes a command or a source's name as
 * a BSTR and answers 1 or 0, together with the modal dialogs it opens. Each dialog is answered
 * ahead of the call with onNextModal, one callback per dialog in the order they appear, while the
 * fixture's user stub answers messages and prompts for text or passwords. After a call the tests
 * look at the record files, at the sources and values the connection reports through
 * IDataConnection, and at what was shown to the user. ExternalManageTest adds a CSV file and
 * clears the saved named sources around each test.
 */
#include "host/records/RecordStore.h"
#include "host/recordsui/TSimpleCadDsUi.h"
#include "host/recordsui/TfrmCadastro.h"
#include "host/sources/NamedSources.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "tests/recordsui/RecordsUiFixture.h"
#include "tests/records/SimpleCadDsCalls.h"
#include "tests/sources/PrivatePostgres.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

using testing_support::child;
using testing_support::onNextModal;

// The fixture writes one person and one product before creating the connection, so both files are
// sources from the start.
class ManageTest : public RecordsUiTest {
protected:
    void SetUp() override {
        RecordsUiTest::SetUp();
        writeKeys("pessoas.dat", RecordKind::People, {"Ana"});
        writeKeys("produtos.dat", RecordKind::Products, {"P1"});
        connection = TSimpleCadDsUi::create();
    }
    IDataConnection &dc() { return *connection.get(); }
    // The Bstr is a local that outlives the Manage call it is passed to.
    int32_t manage(const QString &command) {
        plat::Bstr name(command);
        return connection->Manage(name.get());
    }
    // Answers the dialog asking where a new database comes from by ticking the given radio button
    // and pressing OK.
    static void chooseOrigin(const QString &radio) {
        onNextModal([radio](QDialog *d) {
            click(d, radio);
            click(d, "btnOk");
        });
    }
    // Answers the naming dialog by typing the name and pressing OK.
    static void nameDatabase(const QString &name) {
        onNextModal([name](QDialog *d) {
            typeText(child<QLineEdit>(d, "Edit1"), name);
            click(d, "btnOk");
        });
    }

    plat::ComPtr<TSimpleCadDsUi> connection;
};

TEST_F(ManageTest, InsertCreatesADatabaseOfTheChosenKindAndShowsTheEditor) {
    // Three dialogs answer in order: origin, name, then the editor, whose typed product is saved
    // to estoque.dat and becomes readable through the new source by the field name "codigo".
    chooseOrigin("rbProdutos");
    nameDatabase("estoque");
    onNextModal([](QDialog *editor) {
        EXPECT_EQ(editor->windowTitle(), "Banco de Dados");
        typeText(child<QLineEdit>(editor, "Edit11"), "CX-1");
        click(editor, "btnFechar");
    });
    EXPECT_EQ(manage("--insert--"), 1);
    EXPECT_TRUE(testing_support::modalActionsDone());
    EXPECT_EQ(savedKeys("estoque.dat", RecordKind::Products), QStringList{"CX-1"});
    EXPECT_EQ(listSources(dc()), QStringList({"estoque|estoque", "pessoas|pessoas", "produtos|produtos"}));
    EXPECT_EQ(fetch(dc(), "estoque", daFetch, "codigo").value, "CX-1");
}

// A refused name is reported, and the editor still opens on the database that was current.
TEST_F(ManageTest, InsertAnswersZeroWhenCancelledAndOpensTheEditorAfterARefusedName) {
    // Cancelling the first dialog ends the insert with 0 and nothing else.
    onNextModal([](QDialog *d) { click(d, "btnCancel"); });
    EXPECT_EQ(manage("--insert--"), 0);

    const QByteArray people = testing_support::readFile(path("pessoas.dat"));
    // The names hold a path step, a space, a dot, and an existing name in other case; each is
    // refused, yet the call still answers 1 once the editor is closed.
    for (const QString &name : {QString("../x"), QString("a b"), QString("a.b"), QString("PESSOAS")}) {
        SCOPED_TRACE(name.toStdString());
        // Clearing what was shown lets messages() hold only this name's message.
        user->shown.clear();
        chooseOrigin("rbPessoas");
        nameDatabase(name);
        bool editorShown = false;
        onNextModal([&editorShown](QDialog *editor) {
            editorShown = editor->windowTitle() == "Banco de Dados";
            click(editor, "btnFechar");
        });
        EXPECT_EQ(manage("--insert--"), 1);
        EXPECT_TRUE(testing_support::modalActionsDone());
        EXPECT_TRUE(editorShown);
        EXPECT_EQ(user->messages(), QStringList{"Este nome de cadastro é inválido.\nEste cadastro não pode ser criado."});
    }
    // After all four attempts pessoas.dat is byte for byte as before and no file was made outside
    // the folder.
    EXPECT_EQ(testing_support::readFile(path("pessoas.dat")), people);
    EXPECT_FALSE(QFile::exists(folder.filePath("../x.dat")));
}

TEST_F(ManageTest, InsertByImportMakesTheImportedDatabaseCurrent) {
    testing_support::writeFile(path("lista.txt"), "Silva;Recife\r\nSouza;Natal\r\n");
    chooseOrigin("rbImportar");
    // Scheme row 0 takes field 0 (Silva, Souza) and row 2 takes field 1 (Recife, Natal); the
    // fetches below read them back as Nome and Cidade.
    onNextModal([this](QDialog *d) {
        child<QLineEdit>(d, "edtOrigem")->setText(path("lista.txt"));
        child<QComboBox>(d, "cmbTipoOrigem")->setCurrentIndex(1);
        child<QComboBox>(d, "cmbDelimitador")->setCurrentText(";");
        child<QLineEdit>(d, "edtDestino")->setText("cidades");
        auto *scheme = child<QTableWidget>(d, "StringGrid1");
        scheme->item(0, 1)->setText("0");
        scheme->item(2, 1)->setText("1");
        click(d, "btnImportar");
        // The dialog stays open after an import.
        EXPECT_TRUE(d->isVisible());
        click(d, "btnFechar");
    });
    EXPECT_EQ(manage("--insert--"), 1);
    EXPECT_EQ(user->messages(), QStringList{"Dados importados com sucesso"});
    EXPECT_EQ(connection->Cadastro().caption(), "cidades");
    // daNext answering 0 on its second step shows that exactly two records were imported, in file
    // order.
    expectFetches(dc(), {
                                   FetchCase{"cidades", daFirst, {}, 1, std::nullopt},
                                   FetchCase{"cidades", daFetch, "Cidade", 1, QString("Recife")},
                                   FetchCase{"cidades", daNext, {}, 1, std::nullopt},
                                   FetchCase{"cidades", daFetch, "Nome", 1, QString("Souza")},
                                   FetchCase{"cidades", daNext, {}, 0, std::nullopt},
                               });

    // Closing the import dialog without importing answers 0.
    chooseOrigin("rbImportar");
    onNextModal([](QDialog *d) { click(d, "btnFechar"); });
    EXPECT_EQ(manage("--insert--"), 0);
}

TEST_F(ManageTest, DeleteAsksAndKeepsTheDialogOpenUntilYes) {
    writeKeys("clientes.dat", RecordKind::People, {"Bia"});
    const QString warning =
        "A operação de exclusão de uma fonte de dados é irreversível. Deseja realmente excluir a fonte de dados clientes";
    // The first confirmation is answered No and the second Yes, so the dialog must survive the No
    // and delete only after Yes.
    user->buttonAnswers = {plat::No, plat::Yes};
    onNextModal([](QDialog *d) {
        auto *list = child<QListWidget>(d, "ListBox1");
        EXPECT_EQ(list->count(), 3);
        // With nothing selected "OK" does nothing.
        click(d, "btnOk");
        EXPECT_TRUE(d->isVisible());
        // Row 0 is clientes, listed before pessoas and produtos.
        clickRow(list, 0);
        click(d, "btnOk");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(list->currentItem()->text(), "clientes");
        click(d, "btnOk");
    });
    EXPECT_EQ(manage("--delete--"), 1);
    // One warning per OK pressed with a selection: two in all.
    EXPECT_EQ(user->messages(), QStringList({warning, warning}));
    EXPECT_FALSE(QFile::exists(path("clientes.dat")));
    EXPECT_EQ(listSources(dc()), QStringList({"pessoas|pessoas", "produtos|produtos"}));

    // A default database is refused by the editor once the dialog has closed.
    user->shown.clear();
    user->buttonAnswers = {plat::Yes};
    onNextModal([](QDialog *d) {
        clickRow(child<QListWidget>(d, "ListBox1"), 0);
        click(d, "btnOk");
    });
    // Answering Yes still gives 1, yet pessoas.dat stays and exactly two messages are shown.
    EXPECT_EQ(manage("--delete--"), 1);
    EXPECT_EQ(user->messages().size(), 2);
    EXPECT_TRUE(QFile::exists(path("pessoas.dat")));

    onNextModal([](QDialog *d) { click(d, "btnCancel"); });
    EXPECT_EQ(manage("--delete--"), 0);
}

TEST_F(ManageTest, EditingASourceShowsItAndSavesOnClose) {
    writeKeys("clientes.dat", RecordKind::People, {"Bia", "Caio"});
    onNextModal([](QDialog *editor) {
        // Edit3 carries field 2 of the person record, as the read below confirms.
        QLineEdit *cidade = child<QLineEdit>(editor, "Edit3");
        cidade->selectAll();
        typeText(cidade, "Natal");
        click(editor, "btnFechar");
    });
    EXPECT_EQ(manage("clientes"), 1);
    // Merge data follows at once: the designer reads the edited record.
    EXPECT_EQ(fetch(dc(), "clientes", daFetch, "Cidade").value, "Natal");
    const QByteArray first = RecordFile::read(path("clientes.dat"), RecordKind::People).at(0);
    EXPECT_EQ(RecordLayout::of(RecordKind::People).value(first, 2), "Natal");

    // Closed without "Fechar": the answer is 0, and the edits are saved all the same.
    onNextModal([](QDialog *editor) {
        // Edit4 carries field 3; rejecting the editor skips "Fechar".
        typeText(child<QLineEdit>(editor, "Edit4"), "RN");
        editor->reject();
    });
    EXPECT_EQ(manage("clientes"), 0);
    EXPECT_EQ(RecordLayout::of(RecordKind::People).value(RecordFile::read(path("clientes.dat"), RecordKind::People).at(0), 3),
              "RN");
}

// A source whose file went away while the program ran: no editor, the answer 0 and the file's
// error for the designer to show; the call throws nothing back.
TEST_F(ManageTest, EditingASourceWhoseFileIsGoneAnswersZeroWithTheError) {
    writeKeys("clientes.dat", RecordKind::People, {"Bia"});
    ASSERT_EQ(listSources(dc()).size(), 3);
    ASSERT_TRUE(QFile::remove(path("clientes.dat")));
    // The answer starts at -1 so a call that left it untouched could not pass as 0.
    int32_t answer = -1;
    EXPECT_NO_THROW(answer = manage("clientes"));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(plat::errorInfo().contains(QStringLiteral("clientes.dat"))) << plat::errorInfo().toStdString();
    // No modal window may be left open after the failed call.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Without a keyring a server's password is asked once a session, in a box that never shows it;
// the server being unreachable changes neither.
TEST_F(ManageTest, AServersPasswordIsAskedOnceWithoutShowingIt) {
    SourceDefinition server;
    server.name = QStringLiteral("loja");
    server.kind = SourceDefinition::Kind::Server;
    server.driver = QStringLiteral("QPSQL");
    // The host is a local path, so no server can be reached there.
    server.host = path(QStringLiteral("sem-servidor"));
    server.database = QStringLiteral("loja");
    server.user = QStringLiteral("ana");
    server.table = QStringLiteral("produtos");
    NamedSources::save(server);
    connection = TSimpleCadDsUi::create();  // reads the list of sources afresh
    // One text answer serves as the password; a second prompt would find none left.
    user->textAnswers = {QStringLiteral("s3gredo")};
    fetch(dc(), "loja", daFirst);
    fetch(dc(), "loja", daFirst);
    QStringList asked;
    // Messages are left out so only prompts are counted: one, of kind "password", for two fetches.
    for (const auto &shown : user->shown)
        if (shown.kind != "message") asked << shown.kind;
    EXPECT_EQ(asked, QStringList{"password"});
    // Removing the saved sources keeps "loja" out of later tests.
    QFile::remove(NamedSources::path());
}

TEST_F(ManageTest, TheImportDialogBelongsToTheUsersWindowNotToTheClosedChoice) {
    // A dialog whose owner is the already closed choice of origin is not kept above the user's
    // window by the window manager and opens partly behind it.
    QWidget host;
    host.setWindowTitle("Tessaly");
    host.setGeometry(100, 100, 900, 640);
    host.show();
    host.activateWindow();
    // The host window is made active first; the import dialog must then take it as its parent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    chooseOrigin("rbImportar");
    onNextModal([&](QDialog *d) {
        EXPECT_EQ(d->parentWidget(), &host);
        // The dialog's frame must lie wholly inside the host's.
        EXPECT_TRUE(host.frameGeometry().contains(d->frameGeometry())) << "over the user's window";
        click(d, "btnFechar");
    });
    EXPECT_EQ(manage("--insert--"), 0);
}

}  // namespace

namespace {

class ExternalManageTest : public ManageTest {
protected:
    void SetUp() override {
        ManageTest::SetUp();
        // Removing the saved sources before and after keeps connections made here out of other
        // tests.
        QFile::remove(NamedSources::path());
        // The CSV has a header, two data rows, a quoted field holding the separator and an empty
        // last field.
        testing_support::writeFile(path("lista.csv"), "Codigo;Descricao;Copias\n7891;Caneta;2\n7892;\"Lápis; HB\";\n");
    }
    void TearDown() override {
        QFile::remove(NamedSources::path());
        ManageTest::TearDown();
    }
};

TEST_F(ExternalManageTest, ConnectingEditingAndDeletingAFileSource) {
    // A hostile name is refused and the dialog stays; then the file is connected under a bare name.
    user->textAnswers = {path("lista.csv")};
    onNextModal([this](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Conectar fonte externa");
        click(d, "btnArquivo");
        // The name is proposed from the file's base name, and the summary reports two records,
        // UTF-8 and ";".
        EXPECT_EQ(child<QLineEdit>(d, "edtNome")->text(), "lista");
        EXPECT_EQ(child<QLabel>(d, "lblTotal")->text(), "2 registros; UTF-8; separador ;");
        EXPECT_EQ(child<QTableWidget>(d, "grdAmostra")->item(1, 1)->text(), "Lápis; HB");
        child<QLineEdit>(d, "edtNome")->setText("../lista");
        // "../lista" is refused and the dialog stays open for another name.
        click(d, "btnOk");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(user->messages(), QStringList{"Este nome de cadastro é inválido.\nEste cadastro não pode ser criado."});
        child<QLineEdit>(d, "edtNome")->setText("planilha");
        click(d, "btnOk");
    });
    EXPECT_EQ(manage("--connect--"), 1);
    EXPECT_TRUE(testing_support::modalActionsDone());
    // The connected file is listed after the record files, with fields named from its header and a
    // count of 2.
    EXPECT_EQ(listSources(dc()), QStringList({"pessoas|pessoas", "produtos|produtos", "planilha|planilha"}));
    EXPECT_EQ(listFields(dc(), "planilha"), QStringList({"Codigo|Codigo", "Descricao|Descricao", "Copias|Copias"}));
    EXPECT_EQ(fetch(dc(), "planilha", daCount).value, "2");

    // A name already taken by a record file is refused too.
    onNextModal([this](QDialog *d) {
        child<QLineEdit>(d, "edtArquivo")->setText(path("lista.csv"));
        // PESSOAS collides with pessoas.dat despite its case and gets its own message.
        child<QLineEdit>(d, "edtNome")->setText("PESSOAS");
        click(d, "btnOk");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(user->messages().last(), "Já existe uma fonte de dados com este nome.");
        click(d, "btnCancel");
    });
    EXPECT_EQ(manage("--connect--"), 0);

    // Editing shows the source as it was kept.
    onNextModal([this](QDialog *d) {
        EXPECT_EQ(child<QLineEdit>(d, "edtArquivo")->text(), path("lista.csv"));
        EXPECT_EQ(child<QLineEdit>(d, "edtNome")->text(), "planilha");
        click(d, "btnCancel");
    });
    // Cancelling the source's dialog answers 0.
    EXPECT_EQ(manage("planilha"), 0);

    // Deleting drops the connection, never the file.
    user->buttonAnswers = {plat::Yes};
    onNextModal([](QDialog *d) {
        auto *list = child<QListWidget>(d, "ListBox1");
        ASSERT_EQ(list->count(), 3);
        // Row 2 is planilha.
        clickRow(list, 2);
        click(d, "btnOk");
    });
    EXPECT_EQ(manage("--delete--"), 1);
    EXPECT_EQ(listSources(dc()), QStringList({"pessoas|pessoas", "produtos|produtos"}));
    EXPECT_TRUE(QFile::exists(path("lista.csv")));
}

TEST_F(ExternalManageTest, AFileShowsWhatWasDetectedInTheControlsWhetherChosenOrTyped) {
    testing_support::writeFile(path("semcabecalho.txt"), "Ana|Recife\nBia|Natal\nCid|Olinda\n");
    struct DetectionCase {
        const char *file;
        bool typed;
        const char *encoding;
        const char *separator;
        bool header;
        int rows;
    };
    // The CSV is picked through the chooser and the pipe-separated file is typed and left with
    // Tab; each case gives what the boxes must show as detected inside their "Detectar" choice and
    // the sample rows, the header line not counted.
    const DetectionCase cases[] = {
        {"lista.csv", false, "Detectar (UTF-8)", "Detectar (;)", true, 2},
        {"semcabecalho.txt", true, "Detectar (Windows-1252)", "Detectar (|)", false, 3},
    };
    for (const DetectionCase &c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.typed) user->textAnswers = {path(c.file)};
        onNextModal([&](QDialog *d) {
            if (c.typed) {
                auto *file = child<QLineEdit>(d, "edtArquivo");
                file->setFocus();
                typeText(file, path(c.file));
                QTest::keyClick(file, Qt::Key_Tab);
            } else {
                click(d, "btnArquivo");
            }
            EXPECT_EQ(child<QComboBox>(d, "cmbCodificacao")->currentText(), c.encoding);
            EXPECT_EQ(child<QComboBox>(d, "cmbSeparador")->currentText(), c.separator);
            EXPECT_EQ(child<QCheckBox>(d, "chkCabecalho")->isChecked(), c.header);
            EXPECT_EQ(child<QTableWidget>(d, "grdAmostra")->rowCount(), c.rows);
            // A name fits the toolbar's list.
            auto *name = child<QLineEdit>(d, "edtNome");
            name->clear();
            name->setFocus();
            typeText(name, QString(40, u'n'));
            // Only 31 of the 40 typed characters are kept.
            EXPECT_EQ(name->text(), QString(31, u'n'));
            click(d, "btnCancel");
        });
        EXPECT_EQ(manage("--connect--"), 0);
        EXPECT_TRUE(testing_support::modalActionsDone());
    }
    // Neither file nor a cancelled dialog may raise a message.
    EXPECT_TRUE(user->messages().isEmpty()) << user->messages().join('|').toStdString();
}

// A password the server refused is not offered again: the next use asks for it and the source's
// dialog does not show it.
TEST_F(ExternalManageTest, APasswordTheServerRefusedIsAskedAgain) {
    PrivatePostgres server;
    // The test is skipped when no private PostgreSQL server can be started.
    if (!server.started()) GTEST_SKIP() << "no private PostgreSQL server: " << server.problem().toStdString();
    ASSERT_TRUE(server.execute("CREATE TABLE IF NOT EXISTS t (a text); INSERT INTO t VALUES ('x')"));
    NamedSources::save(server.source("loja", "t"));
    connection = TSimpleCadDsUi::create();
    user->textAnswers = {QStringLiteral("errada")};
    // The wrong password makes the fetch answer 0.
    EXPECT_EQ(fetch(dc(), "loja", daFirst).result, 0);
    onNextModal([](QDialog *d) {
        // The source's dialog shows an empty password box.
        EXPECT_EQ(child<QLineEdit>(d, "edtSenha")->text(), "");
        click(d, "btnCancel");
    });
    EXPECT_EQ(manage("loja"), 0);
    // The right password, given next, makes the fetch answer 1 and yields "x".
    user->textAnswers = {QString::fromLatin1(PrivatePostgres::Password)};
    EXPECT_EQ(fetch(dc(), "loja", daFirst).result, 1);
    EXPECT_EQ(fetchValue(dc(), "loja", "a"), "x");
    qsizetype asked = 0;
    for (const auto &shown : user->shown) asked += shown.kind == "password";
    // Two password prompts in all, one for each password tried.
    EXPECT_EQ(asked, 2);
}

}  // namespace
