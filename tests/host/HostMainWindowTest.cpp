/*
 * Drives the host main window against a recording designer and checks the ordered call log, the
 * window's state and what was shown to the user. Each test builds the window through start(),
 * whose factory either returns the shared RecordingDesigner or throws the scripted error. SetUp
 * installs a new ScriptedUserInteraction as the platform UI before each test, so any message the
 * window shows lands in user->shown. Resize calls are filtered out wherever order matters, because
 * the window system can trigger them at any point after the window appears.
 */
#include "host/app/TfrmHostMain.h"
#include "platform/Error.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/widgets/HandleTable.h"
#include "tests/host/RecordingDesigner.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class HostMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setApplicationName(QStringLiteral("Tessaly"));
        // The raw pointer is taken before ownership moves to plat::setUi, so tests can still read
        // what the window showed while the platform owns the object.
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
        // One designer per test, shared with every window start() builds, so its call log spans
        // the whole test.
        designer = plat::ComPtr<RecordingDesigner>::adopt(new RecordingDesigner);
    }

    // FormCreate runs the start sequence, and processEvents lets queued work such as the first
    // resize reach the designer before the test reads calls.
    std::unique_ptr<TfrmHostMain> start(QStringList arguments = {}) {
        auto window = std::make_unique<TfrmHostMain>(
            [this] {
                // A non-empty designerError makes the factory throw plat::Error with that text, so
                // a test can check how the window copes when it gets no designer.
                if (!designerError.isEmpty()) throw plat::Error(designerError);
                return plat::ComPtr<IVeltoraApp>(designer.get());
            },
            nullptr, std::move(arguments));
        window->FormCreate();
        QCoreApplication::processEvents();
        return window;
    }

    // The calls without the resizes, which the window system may add at any time.
    QStringList callsBesidesResizes() const {
        QStringList calls = designer->calls;
        calls.removeIf([](const QString &c) { return c.startsWith(QStringLiteral("ResizeWorkSpace")); });
        return calls;
    }

    plat::ScriptedUserInteraction *user = nullptr;
    plat::ComPtr<RecordingDesigner> designer;
    // Empty by default, so start() returns the designer unless a test sets a message first.
    QString designerError;
};

TEST_F(HostMainWindowTest, StartsTheDesignerInOrderAndThenTheAssistant) {
    auto window = start();

    // The title, the binding and one resize must all have arrived before the first three entries
    // are inspected.
    ASSERT_GE(designer->calls.size(), 3);
    EXPECT_EQ(designer->calls.mid(0, 2), (QStringList{"put_Title(Tessaly)", "BindTo(events,nil,nil)"}));
    // The first resize comes straight after BindTo; its width and height are left open because
    // they depend on the window system.
    EXPECT_TRUE(designer->calls[2].startsWith("ResizeWorkSpace(0,0,"));
    // With resizes removed, the setup calls and the final NewAssist, made because no file was
    // given, must appear in exactly this order.
    EXPECT_EQ(callsBesidesResizes(),
              (QStringList{"put_Title(Tessaly)", "BindTo(events,nil,nil)", "put_VeltoraTools(false)",
                           "put_OrvaneTools(false)", "put_InterfaceForDB(true)", "put_Logo", "put_Layout(2)",
                           "NewAssist"}));
    // The handles are ids of the host's own window and logo, not pointers.
    EXPECT_EQ(plat::HandleTable::widgetOf(designer->windowHandle), window.get());
    // put_Logo also passed an id, and it must resolve to a loaded, non-null pixmap.
    QPixmap *logo = plat::HandleTable::pixmapOf(designer->logo);
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tessaly");
}

TEST_F(HostMainWindowTest, OpensTheFirstArgumentByItsAbsolutePath) {
    // Only the first argument is opened, and a path with spaces and non-ASCII letters must reach
    // Load whole.
    auto window = start({"pasta/doc com espaço.etq", "ignorado.etq"});

    const QString expected = QDir::current().absoluteFilePath("pasta/doc com espaço.etq");
    EXPECT_EQ(callsBesidesResizes().last(), "Load(" + expected + ")");
    // Opening a file takes the place of the assistant.
    EXPECT_FALSE(designer->calls.contains("NewAssist"));
}

TEST_F(HostMainWindowTest, KeepsTheWorkSpaceTheSizeOfTheClientArea) {
    auto window = start();
    window->showNormal();
    window->resize(640, 480);
    QCoreApplication::processEvents();
    // Once the resize settles, the last call reports the new client area with its origin at 0,0.
    EXPECT_EQ(designer->calls.last(), "ResizeWorkSpace(0,0,640,480)");

    // Another window in front, then the host again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    // Clearing the log means the check below sees only the calls caused by reactivation.
    designer->calls.clear();
    QApplication::setActiveWindow(window.get());
    // waitUntil polls because activation reaches the window through the event loop, not at once.
    EXPECT_TRUE(testing_support::waitUntil([&] { return designer->calls.contains("ResizeWorkSpace(0,0,640,480)"); }));
}

TEST_F(HostMainWindowTest, ClosesOnlyWhenTheDesignerAgrees) {
    auto window = start();
    designer->closeAnswer = plat::VARIANT_FALSE;
    // With the designer answering no to CloseQuery, close() returns false and the window stays
    // shown.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    designer->closeAnswer = plat::VARIANT_TRUE;
    EXPECT_TRUE(window->close());
}

TEST_F(HostMainWindowTest, ClosedFromInsideTheCloseQueryEndsTheProgramThroughTheEventLoop) {
    auto window = start();
    // The designer fires Closed through the sink while the window is still inside its own close
    // query.
    designer->onCloseQuery = [this] { designer->events->Closed(); };
    // The close is posted to run inside exec(), so the test proves that Closed ends the event loop
    // with exit code 0 instead of leaving exec waiting.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(designer->calls.contains("CloseQuery"));
}

TEST_F(HostMainWindowTest, WithoutADesignerTheErrorIsShownAndTheWindowStillCloses) {
    designerError = QStringLiteral("Classe não registrada");
    auto window = start();

    // The factory's exception reaches the user once, with the application name as the caption.
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].caption, "Tessaly");
    EXPECT_EQ(user->shown[0].text, "Classe não registrada");
    window->resize(300, 200);
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->close());
    // The recording object received no calls at all, because the factory threw before it returned
    // the object.
    EXPECT_TRUE(designer->calls.isEmpty());
}

TEST_F(HostMainWindowTest, AFailedCallEndsTheStartWithItsMessage) {
    // Every call whose text starts with BindTo answers with a failure that carries a message.
    designer->failingCall = QStringLiteral("BindTo");
    auto window = start();

    // Nothing follows the failed BindTo: the start sequence stops at the first failing call.
    EXPECT_EQ(callsBesidesResizes(), (QStringList{"put_Title(Tessaly)", "BindTo(events,nil,nil)"}));
    EXPECT_EQ(user->messages(), QStringList{"falhou: BindTo"});
}

TEST_F(HostMainWindowTest, TheEventSinkOutlivesNoOneAndAnswersAsTheHost) {
    auto window = start();
    IEventsConnection *events = designer->events;
    ASSERT_NE(events, nullptr);
    // Balanced AddRef and Release pairs must not free the sink while the window lives.
    for (int i = 0; i < 5; ++i) {
        events->AddRef();
        events->Release();
    }
    plat::Bstr caption(QStringLiteral("Tessaly- /tmp/x.etq"));
    events->CaptionChanged(caption.get());
    EXPECT_EQ(window->windowTitle(), "Tessaly- /tmp/x.etq");

    plat::Bstr source(QStringLiteral("pessoas"));
    // BeforeNewFile returns 0 and leaves the source string null through its out parameter.
    EXPECT_EQ(events->BeforeNewFile(source.out()), 0);
    EXPECT_EQ(source.get(), nullptr);
    // A sink the designer still holds after the window went does nothing.
    events->AddRef();
    // The extra reference keeps the sink alive past the window, so the calls below reach a sink
    // whose window is gone.
    window.reset();
    events->CaptionChanged(caption.get());
    events->Release();
}

}  // namespace
