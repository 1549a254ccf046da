// Commands that fail, and commands without a document: a failure is shown with its message and
// leaves the window and its document as they were; the data commands that need no document work
// from the start.
#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"
#include "host/records/RecordStore.h"
#include "host/records/TSimpleCadDs.h"
#include "platform/Error.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <stdexcept>

using namespace testing_support;

namespace {

class CommandFailureTest : public DesignerTest {
protected:
    QMenu *menu(const QString &name) const { return desktop()->findChild<QMenu *>(name); }
    QStringList entries(const QString &name) const {
        QStringList out;
        for (QAction *a : menu(name)->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    QAction *entry(const QString &menuName, const QString &caption) const {
        for (QAction *a : menu(menuName)->actions())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }
    void newDocument() { newNamedDocument(tempFile(QStringLiteral("n.etq"))); }
};

// The host failing inside a command, in the ways a host can: the system's error or any other.
TEST_F(CommandFailureTest, AFailingCommandIsReportedAndTheWindowAndDocumentStay) {
    struct Case {
        const char *name;
        std::function<void()> fail;
        QString shown;
    };
    const Case cases[] = {
        {"system error", [] { throw plat::Error(QStringLiteral("O anfitrião falhou")); }, QStringLiteral("O anfitrião falhou")},
        {"other error", [] { throw std::runtime_error("sem memória"); }, QStringLiteral("sem memória")},
    };
    FData->sources = {{QStringLiteral("Pessoas"), {QStringLiteral("Nome")}, {{QStringLiteral("Ana")}}}};
    newDocument();
    QMenu *sources = menu(QStringLiteral("SourceMenu"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui().shown.clear();
        FData->onCall = [&c](const QString &call) {
            if (call.startsWith(QStringLiteral("GetDataSource"))) c.fail();
        };
        emit sources->aboutToShow();  // the drop-down asks the host for its list
        ASSERT_EQ(ui().shown.size(), 1);
        EXPECT_EQ(ui().shown[0].text, c.shown);
        EXPECT_EQ(ui().shown[0].icon, plat::MsgIcon::Error);
        ASSERT_NE(desktop(), nullptr);
        EXPECT_TRUE(desktop()->isVisible());
        EXPECT_TRUE(action(QStringLiteral("Save"))->isEnabled()) << "the document is still open";
    }
    // The next command works as before.
    FData->onCall = nullptr;
    emit sources->aboutToShow();
    EXPECT_EQ(sources->actions().size(), 2);
    trigger(QStringLiteral("Save"));
    EXPECT_TRUE(QFile::exists(tempFile(QStringLiteral("n.etq"))));
}

// The host's own data connection over a record file that goes away while the program runs.
class MissingSourceTest : public CommandFailureTest {
protected:
    // Editing a source opens it, as the host's editor does before it shows itself.
    class EditingConnection : public TSimpleCadDs {
    public:
        static plat::ComPtr<EditingConnection> create() { return plat::ComPtr<EditingConnection>::adopt(new EditingConnection); }

    protected:
        int32_t ManageCommand(const QString &dbName) override {
            Cadastro().OpenDatabase(dbName);
            return 1;
        }
    };

    void SetUp() override {
        CommandFailureTest::SetUp();
        writeSource();
        // The designer bound to the host's connection instead of the fake one.
        FConnection = EditingConnection::create();
        rebind(FConnection.get());
    }
    void TearDown() override {
        releaseApp();
        QFile::remove(file());
        CommandFailureTest::TearDown();
    }
    static QString file() { return programFolder() + QStringLiteral("clientes.dat"); }
    static void writeSource() {
        const RecordLayout &layout = RecordLayout::of(RecordKind::People);
        QByteArray record = layout.emptyRecord();
        layout.setValue(record, 0, QStringLiteral("Ana"));
        writeFile(file(), RecordFile::serialize(RecordKind::People, {record}));
    }

    plat::ComPtr<EditingConnection> FConnection;
};

TEST_F(MissingSourceTest, EveryRouteToAVanishedSourceShowsTheFileError) {
    const std::pair<const char *, std::function<void()>> routes[] = {
        {"Incluir Campo", [this] { trigger(QStringLiteral("IncluirCampo1")); }},
        {"Gerenciar Dados", [this] { entry(QStringLiteral("GerenciarDados1"), QStringLiteral("clientes"))->trigger(); }},
        {"merge switch", [this] { trigger(QStringLiteral("MergeSwitch")); }},
    };
    for (const auto &[name, route] : routes) {
        SCOPED_TRACE(name);
        writeSource();  // there when the document is bound to it, gone before the command
        FEvents->newFileSource = QStringLiteral("clientes");
        plat::VARIANT_BOOL created = 0;
        onNextModal([](QDialog *dialog) { pressOk(dialog); });
        ASSERT_EQ(app()->NewNamed(plat::Bstr(tempFile(QStringLiteral("c.etq"))).get(), &created), plat::S_OK);
        ASSERT_TRUE(created);
        ASSERT_TRUE(QFile::remove(file()));
        ui().shown.clear();

        route();
        ASSERT_FALSE(ui().shown.isEmpty());
        EXPECT_EQ(ui().shown.last().caption, QStringLiteral("Erro"));
        EXPECT_TRUE(ui().shown.last().text.contains(QStringLiteral("clientes.dat"))) << ui().shown.last().text.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_NE(desktop(), nullptr);
        EXPECT_TRUE(action(QStringLiteral("Save"))->isEnabled()) << "the document is still open";
        EXPECT_FALSE(action(QStringLiteral("MergeSwitch"))->isChecked());
        ui().buttonAnswers.push_back(plat::No);  // the next new document's save question
    }
}

// Started without a document (the assistant cancelled): the data sources and the counters are
// at hand.
TEST_F(CommandFailureTest, DataCommandsThatNeedNoDocumentWorkBeforeTheFirstOne) {
    FData->sources = {{QStringLiteral("Pessoas"), {}, {}}, {QStringLiteral("Produtos"), {}, {}}};
    rebind();  // a window made now lists the host's sources
    EXPECT_EQ(entries(QStringLiteral("GerenciarDados1")),
              (QStringList{"Criar fonte de dados...", "Conectar fonte externa...", "Excluir fonte de dados...", "-",
                           "Pessoas", "Produtos"}));
    FData->calls.clear();
    entry(QStringLiteral("GerenciarDados1"), QStringLiteral("Criar fonte de dados..."))->trigger();
    EXPECT_EQ(FData->calls.filter(QStringLiteral("Manage")), QStringList{QStringLiteral("Manage(--insert--)")});

    QStringList opened;
    const auto note = [&opened](QDialog *dialog) {
        opened << QString::fromLatin1(dialog->metaObject()->className()).section(QStringLiteral("::"), -1);
        dialog->reject();
    };
    onNextModal(note);
    trigger(QStringLiteral("Counters"));
    onNextModal(note);
    trigger(QStringLiteral("TBXItem3"));
    EXPECT_EQ(opened, (QStringList{"TfrmContadores", "TIncluirContador"}));
    EXPECT_FALSE(action(QStringLiteral("IncluirCampo1"))->isEnabled());
}

}  // namespace
