// Leaving the program through the designer's "Sair", with the designer library itself inside the
// host window: one save question, and the answer decides.
#include "host/app/DesignerFactory.h"
#include "host/app/TfrmHostMain.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::onNextModal;

// SetUp hands a ScriptedUserInteraction to plat::setUi, which takes ownership, and keeps a raw
// pointer for scripting answers and reading messages.
class HostExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setApplicationName(QStringLiteral("Tessaly"));
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }
    // Every queued modal action must have been consumed, so a dialog that never appeared fails the
    // test.
    void TearDown() override { EXPECT_TRUE(testing_support::modalActionsDone()); }

    // The host started without a document (the assistant cancelled), then a new document.
    std::unique_ptr<TfrmHostMain> startWithNewDocument() {
        auto window = std::make_unique<TfrmHostMain>(
            [] { return createDesigner(plat::programDir() + QStringLiteral("libveltora.so")); }, nullptr, QStringList());
        // The assistant shown by FormCreate is rejected, and events are processed until that
        // queued action has run.
        onNextModal([](QDialog *assistant) { assistant->reject(); });
        window->FormCreate();
        while (!testing_support::modalActionsDone()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Queued before NewNamed, so the configuration dialog it opens is accepted with OK.
        onNextModal([](QDialog *configuration) { testing_support::pressOk(configuration); });
        plat::VARIANT_BOOL created = plat::VARIANT_FALSE;
        EXPECT_EQ(window->Designer()->NewNamed(plat::Bstr(document()).get(), &created), plat::S_OK);
        EXPECT_TRUE(created);
        // Start-up messages are cleared so that only what Sair shows is checked.
        user->shown.clear();
        return window;
    }
    QString document() const { return folder.filePath(QStringLiteral("novo.etq")); }
    // Returns null when no child QMainWindow with that object name is in the host.
    static QMainWindow *designer(QWidget *host) { return host->findChild<QMainWindow *>(QStringLiteral("LayoutDesktop")); }

    plat::ScriptedUserInteraction *user = nullptr;
    QTemporaryDir folder;
};

TEST_F(HostExitTest, SairAsksOnceAndTheAnswerDecides) {
    // answer is the reply to the save question, ends says whether the event loop should run to
    // completion, and saved says whether the document file exists afterwards.
    struct Case {
        const char *name;
        plat::MsgButton answer;
        bool ends;
        bool saved;
    };
    const Case cases[] = {
        {"Não", plat::No, true, false},
        {"Sim", plat::Yes, true, true},
        {"Cancelar", plat::Cancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first makes the existence check reflect this case alone.
        QFile::remove(document());
        std::unique_ptr<TfrmHostMain> window = startWithNewDocument();
        ASSERT_NE(designer(window.get()), nullptr);
        QAction *sair = designer(window.get())->findChild<QAction *>(QStringLiteral("Sair1"));
        ASSERT_NE(sair, nullptr);

        // A single answer is queued, matching the single question expected.
        user->buttonAnswers = {c.answer};
        sair->trigger();
        if (c.ends) {
            // When the answer lets the program end, the event loop runs until it quits and must
            // return 0.
            EXPECT_EQ(QCoreApplication::exec(), 0);
        }
        // Whatever the answer, this exact question must have been the only message shown.
        EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Este novo documento não foi salvo.\rDeseja salvá-lo?")});
        EXPECT_EQ(QFileInfo::exists(document()), c.saved);
        if (!c.ends) {
            // Designer and document exactly as they were, and the host window with them.
            EXPECT_TRUE(window->isVisible());
            ASSERT_NE(designer(window.get()), nullptr);
            EXPECT_TRUE(designer(window.get())->isVisible());
            // The Save action staying enabled is taken as the document still being open and
            // unsaved after Cancel.
            QAction *save = designer(window.get())->findChild<QAction *>(QStringLiteral("Save"));
            ASSERT_NE(save, nullptr);
            EXPECT_TRUE(save->isEnabled());
        }
    }
}

}  // namespace
