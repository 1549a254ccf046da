// The data merge commands against a host that records every call.
#include "designer/automation/IDataConnection.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/desktop/TMergeCommands.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TFieldResolver.h"
#include "platform/Rounding.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "tests/support/ModalDialogs.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

using testing_support::child;
using testing_support::onNextModal;

namespace {

// A host with two sources, "Pessoas" and "Produtos"; each call is written down.
class RecordingConnection : public plat::ComObject<IDataConnection> {
public:
    // Each DataFetch, GetDataSource and Manage call adds one line here. GetDataField calls are not
    // recorded.
    QStringList calls;
    // The value returned for every action other than daFetch, i.e. for record moves.
    int32_t moveAnswer = 1;
    int32_t manageAnswer = 0;
    QStringList sources = {QStringLiteral("Pessoas"), QStringLiteral("Produtos")};
    // While set, every fetch fails with error info and returns 0.
    bool vanished = false;

    int32_t DataFetch(plat::BSTR source, plat::BSTR field, DataActions action, plat::BSTR *value) override {
        // Recorded as "fetch <source> <action number> <field>". A move passes an empty field,
        // which gives a trailing space, e.g. "fetch Pessoas 2 ".
        calls << QStringLiteral("fetch %1 %2 %3").arg(plat::fromBstr(source)).arg(int(action)).arg(plat::fromBstr(field));
        if (vanished) {  // as a host fails: no exception back through the call
            plat::setErrorInfo(QStringLiteral("Arquivo de dados não encontrado"));
            return 0;
        }
        // Only daFetch writes a value, e.g. "valor de NOME"; a move leaves value alone.
        if (action == daFetch) *value = plat::toBstr(QStringLiteral("valor de ") + plat::fromBstr(field));
        return action == daFetch ? 1 : moveAnswer;
    }
    int32_t GetDataSource(int32_t index, plat::BSTR *display, plat::BSTR *) override {
        calls << QStringLiteral("source %1").arg(index);
        // An index past the list returns 0, which ends the enumeration; with sources emptied,
        // index 0 already does.
        if (index >= sources.size()) return 0;
        *display = plat::toBstr(sources[index]);
        return 1;
    }
    int32_t GetDataField(plat::BSTR, int32_t index, plat::BSTR *display, plat::BSTR *name) override {
        // Every source has the same two fields, whatever source is asked for: 0 is Nome/NOME and 1
        // is Cidade/CIDADE.
        if (index > 1) return 0;
        *display = plat::toBstr(index == 0 ? QStringLiteral("Nome") : QStringLiteral("Cidade"));
        *name = plat::toBstr(index == 0 ? QStringLiteral("NOME") : QStringLiteral("CIDADE"));
        return 1;
    }
    int32_t Manage(plat::BSTR name) override {
        calls << QStringLiteral("manage ") + plat::fromBstr(name);
        return manageAnswer;
    }

    // filter matches substrings, so this counts every recorded fetch, moves included.
    int fetches() const { return int(calls.filter(QStringLiteral("fetch")).size()); }
};

// Turns each menu item into "Caption Tag", e.g. "Pessoas 0" or "(nenhum) -1".
QStringList captions(const QList<TMergeCommands::TMenuItem> &items) {
    QStringList out;
    for (const auto &i : items) out << QStringLiteral("%1 %2").arg(i.Caption).arg(i.Tag);
    return out;
}

class MergeCommandsTest : public ::testing::Test {
protected:
    // Installs the scripted UI for the whole program, so message boxes take their answers from
    // buttonAnswers and are recorded in shown. The document's data and field callbacks go through
    // the resolver to the host, so FieldValue ends in a DataFetch call.
    void SetUp() override {
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        user = ui.get();
        plat::setUi(std::move(ui));
        resolver.SetDataConnection(host.get());
        document.OnData = [this](veltora::TObjectManager &, const QString &source, const QString &field, uint8_t action,
                                 QString &value, bool &found) {
            resolver.ResolveField(source, field, DataActions(action), value, found);
        };
        document.OnFieldInfo = [this](veltora::TObjectManager &, const QString &source, int32_t index, QString &detail,
                                      QString &field) { resolver.ListDataField(source, index, detail, field); };
        commands.SetDataConnection(host.get());
    }
    // Removes the scripted UI, which user points into, so later tests do not reach it.
    void TearDown() override { plat::setUi(nullptr); }

    // Queues a Yes for the confirmation question first, because BindSourceClick asks before it
    // binds.
    void bind(const QString &source) {
        user->buttonAnswers.push_back(plat::Yes);
        commands.BindSourceClick({source, 0});
    }

    plat::ScriptedUserInteraction *user = nullptr;
    plat::ComPtr<RecordingConnection> host = plat::ComPtr<RecordingConnection>::adopt(new RecordingConnection);
    TFieldResolver resolver;
    veltora::TObjectManager document;
    QWidget desktop;
    // Declared after document and desktop, so both exist when commands is built with them.
    TMergeCommands commands{document, &desktop};
};

TEST_F(MergeCommandsTest, SourceListsAreAskedAfreshEachTime) {
    // "(nenhum)" with tag -1 always comes first. The host is asked again on each call, so emptying
    // its sources changes the very next list.
    EXPECT_EQ(captions(commands.SourceDropDownClick()), (QStringList{"(nenhum) -1", "Pessoas 0", "Produtos 1"}));
    host->sources = {};
    EXPECT_EQ(captions(commands.SourceDropDownClick()), QStringList{"(nenhum) -1"});
    // With no sources, the manage menu holds only create (-1), delete (-2) and the separator "-"
    // with tag 0.
    EXPECT_EQ(captions(commands.BuildManageMenu()),
              (QStringList{"Criar fonte de dados... -1", "Excluir fonte de dados... -2", "- 0"}));
    commands.SetDataConnection(nullptr);
    EXPECT_EQ(captions(commands.SourceDropDownClick()), QStringList{"(nenhum) -1"});
}

TEST_F(MergeCommandsTest, BindingAndUnbindingAsk) {
    // Nothing bound: "(nenhum)" asks nothing.
    commands.BindSourceClick({QStringLiteral("(nenhum)"), -1});
    EXPECT_TRUE(user->shown.isEmpty());

    // Refusing the question leaves the document unbound: kind 255 and the caption "(nenhum)".
    user->buttonAnswers.push_back(plat::No);
    commands.BindSourceClick({QStringLiteral("Pessoas"), 0});
    EXPECT_EQ(document.DataSourceKind(), 255);
    EXPECT_EQ(commands.SourceCaption(), QStringLiteral("(nenhum)"));
    bind(QStringLiteral("Pessoas"));
    EXPECT_EQ(document.DataSource(), QStringLiteral("Pessoas"));
    EXPECT_EQ(document.DataSourceKind(), 0);
    EXPECT_EQ(commands.SourceCaption(), QStringLiteral("Pessoas"));
    // shown[0] is the refused question; shown[1] is the one answered Yes by bind.
    ASSERT_EQ(user->shown.size(), 2);
    EXPECT_EQ(user->shown[1].text, QStringLiteral("Deseja associar o arquivo de dados Pessoas ?"));
    EXPECT_EQ(user->shown[1].caption, QStringLiteral("Associar Arquivo"));
    EXPECT_EQ(user->shown[1].icon, plat::MsgIcon::Question);

    // Binding another source while merge display is on keeps it on; the next fetch uses the new name.
    commands.MergeSwitchClick(true);
    bind(QStringLiteral("Produtos"));
    EXPECT_TRUE(commands.MergeOn());
    host->calls.clear();
    // This fetch must name the newly bound source, so the rebind has reached the fetch path.
    document.FieldValue(QStringLiteral("NOME"));
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("fetch Produtos 0 NOME")});

    // Unbinding turns merge display off first.
    user->buttonAnswers.push_back(plat::Yes);
    // Unbinding asks its own question, which is answered Yes here.
    commands.BindSourceClick({QStringLiteral("(nenhum)"), -1});
    EXPECT_EQ(user->shown.last().text, QStringLiteral("Deseja desvincular o documento do arquivo de dados?"));
    EXPECT_FALSE(commands.MergeOn());
    EXPECT_EQ(document.MergeMode(), 0);
    EXPECT_EQ(document.DataSourceKind(), 255);
    EXPECT_EQ(commands.SourceCaption(), QStringLiteral("(nenhum)"));
}

// Only the low byte of a move's answer counts: 256 is no move, and nothing is fetched again.
TEST_F(MergeCommandsTest, NavigationRefetchesOnlyWhenTheHostMoved) {
    document.CreateObject(veltora::okTextBox, QRect(0, 0, 80, 20), QStringLiteral("«NOME»"), false);
    bind(QStringLiteral("Pessoas"));
    commands.MergeSwitchClick(true);
    struct Case {
        void (TMergeCommands::*click)();
        int32_t answer;
        QString move;
        bool refetched;
    };
    // Nonzero low bytes (1, 0x101, 2) move and refetch; 0 and 256 (low byte 0) do not. Each
    // click's action number shows in the recorded move.
    const QList<Case> cases = {
        {&TMergeCommands::NextRecordClick, 1, QStringLiteral("fetch Pessoas 2 "), true},
        {&TMergeCommands::NextRecordClick, 256, QStringLiteral("fetch Pessoas 2 "), false},
        {&TMergeCommands::ToolbarButton972Click, 0, QStringLiteral("fetch Pessoas 1 "), false},
        {&TMergeCommands::PreviousRecordClick, 0x101, QStringLiteral("fetch Pessoas 3 "), true},
        {&TMergeCommands::ToolbarButton973Click, 2, QStringLiteral("fetch Pessoas 4 "), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move.toStdString() + QString::number(c.answer).toStdString());
        host->calls.clear();
        host->moveAnswer = c.answer;
        (commands.*c.click)();
        ASSERT_FALSE(host->calls.isEmpty());
        EXPECT_EQ(host->calls.first(), c.move);
        // The move is recorded as a fetch too, so a refetch means more than one fetch.
        EXPECT_EQ(host->fetches() > 1, c.refetched) << host->calls.join(u';').toStdString();
    }
}

TEST_F(MergeCommandsTest, AVanishedSourceIsReportedOnceAndMergeStaysOff) {
    document.CreateObject(veltora::okTextBox, QRect(0, 0, 80, 20), QStringLiteral("«NOME»"), false);
    bind(QStringLiteral("Pessoas"));
    host->vanished = true;
    // Clears earlier messages so only what the merge switch shows is checked.
    user->shown.clear();
    commands.MergeSwitchClick(true);
    EXPECT_FALSE(commands.MergeOn());
    EXPECT_EQ(document.MergeMode(), 0);
    // The host's error text reaches the user once, as a single message.
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Arquivo de dados não encontrado")});
}

TEST_F(MergeCommandsTest, ManagingSources) {
    bind(QStringLiteral("Pessoas"));
    int rebuilt = 0;
    // Counts ManageMenuChanged emissions, i.e. how often the manage menu must be rebuilt.
    QObject::connect(&commands, &TMergeCommands::ManageMenuChanged, [&rebuilt] { ++rebuilt; });
    // Refused by the host: nothing changes.
    commands.ManageSourceClick({QStringLiteral("Criar fonte de dados..."), -1});
    EXPECT_EQ(rebuilt, 0);
    host->manageAnswer = 1;
    commands.ManageSourceClick({QStringLiteral("Excluir fonte de dados..."), -2});
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(host->calls.filter(QStringLiteral("manage")),
              (QStringList{QStringLiteral("manage --insert--"), QStringLiteral("manage --delete--")}));

    // Editing the bound source while merge display is on fetches every field anew; another
    // source, or merge display off, never does.
    document.CreateObject(veltora::okTextBox, QRect(0, 0, 80, 20), QStringLiteral("«NOME»"), false);
    struct Case {
        QString source;
        bool merging;
        bool refetched;
    };
    const QList<Case> cases = {{QStringLiteral("Produtos"), true, false},
                               {QStringLiteral("Pessoas"), false, false},
                               {QStringLiteral("Pessoas"), true, true}};
    for (const Case &c : cases) {
        // The merge switch is set before each click, so each case starts from its own merge state.
        commands.MergeSwitchClick(c.merging);
        host->calls.clear();
        commands.ManageSourceClick({c.source, 0});
        EXPECT_EQ(host->fetches() > 0, c.refetched) << c.source.toStdString();
        EXPECT_EQ(commands.MergeOn(), c.merging);
    }
}

TEST_F(MergeCommandsTest, IncluirCampoNeedsASourceAndMakesABoxSizedToTheZoom) {
    // With no source bound, the command shows only the message and adds no box.
    commands.IncluirCampo1Click();
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].caption, QStringLiteral("Incluir Campo"));
    EXPECT_EQ(user->shown[0].text, QStringLiteral("Este documento não foi mesclado com nenhum arquivo de dados.\r"
                                                  "Vincule-a a um arquivo e tente novamente."));
    bind(QStringLiteral("Pessoas"));
    const QString placeholder = QChar(0xAB) + QStringLiteral("Cidade") + QChar(0xBB);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    const QFontMetrics metrics(font, &desktop);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        // SetZoom takes percent, so zoom 2.0 is 200.
        document.SetZoom(zoom * 100);
        // Answers the next modal dialog: picks the second field, Cidade, and clicks btnIncluir.
        onNextModal([](QDialog *d) {
            auto *list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
            list->setCurrentItem(list->topLevelItem(1));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnIncluir")), Qt::LeftButton);
        });
        commands.IncluirCampo1Click();
        const veltora::TDragObj &box = *document.Objects().back();
        EXPECT_EQ(box.Kind(), veltora::okTextBox);
        // The size is the placeholder «Cidade» in Arial 10 pt plus 4 pixels each way, times the
        // zoom and rounded. At zoom 2.0, a text 40 pixels wide gives a width of 88.
        EXPECT_EQ(box.BoundsRect(),
                  QRect(0, 0, plat::roundInt((metrics.horizontalAdvance(placeholder) + 4) * zoom),
                        plat::roundInt((metrics.height() + 4) * zoom)));
    }
    // One box per zoom; the first click, with no source bound, added none.
    EXPECT_EQ(document.Objects().size(), 2u);
}

// While a text box is edited in place, the placeholder replaces the editor's selection.
TEST_F(MergeCommandsTest, APlaceholderGoesIntoTheTextBeingEdited) {
    desktop.show();
    veltora::TInPlaceEditor editor(&desktop);
    document.SetEditor(&editor);
    editor.setPlainText(QStringLiteral("Olá mundo"));
    editor.show();
    QTextCursor cursor = editor.textCursor();
    // Selects positions 4 to 9, i.e. "mundo", so the placeholder replaces that word.
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    const QString placeholder = QChar(0xAB) + QStringLiteral("Nome") + QChar(0xBB);
    commands.InsertText(placeholder);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Olá ") + placeholder);
    // With an editor set, the placeholder goes into its text and no new box is made.
    EXPECT_TRUE(document.Objects().empty());
    // Clears the editor from the document before the local editor is destroyed at the end of the
    // test.
    document.SetEditor(nullptr);
}

}  // namespace
