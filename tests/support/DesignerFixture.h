#pragma once
#include "designer/automation/IVeltoraApp.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ComPtr.h"
#include "platform/printer/FakePrinterBackend.h"
#include "tests/support/HostFakes.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QAction;

namespace testing_support {

// The designer as a host runs it, for window tests: a private program folder (a copy of the
// build's, registered in a private class registry), private HOME and settings, the scripted user,
// a fake printing system beside the real "PDF" printer, and the designer created by its class
// through the automation interface and bound to a host widget with a recording event sink and a
// fake data connection. Widgets and actions are found by objectName.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The copy of the program folder shared by the tests of this process; HOME lies beside it.
    static QString programFolder();
    static QString homeFolder();
    // The settings folder of the running test.
    QString settingsFolder() const;

    // A new automation object, not yet bound.
    plat::ComPtr<IVeltoraApp> createApp();
    // Binds app to the host widget (or headless with 0) and sizes it to the host.
    void bind(IVeltoraApp *target, bool headless = false);

    IVeltoraApp *app() const { return FApp.get(); }
    void releaseApp() { FApp.reset(); }
    // A new designer in place of the first, bound to the host widget, for a test that set up its
    // host first (the window asks the host for its sources when it is made); data replaces the
    // fake data connection when given.
    void rebind(IDataConnection *data = nullptr);
    QWidget *host() const { return FHost.get(); }
    void destroyHost() { FHost.reset(); }
    // The designer window inside the host widget; null when it is gone.
    QMainWindow *desktop() const;
    QAction *action(const QString &stem) const;
    // Triggers an action the way a click does, after checking that it is enabled.
    void trigger(const QString &stem);

    plat::ScriptedUserInteraction &ui() const { return *FUi; }
    plat::FakePrinterBackend &fakePrinter() const { return *FFakePrinter; }

    // Files for the test: its own temporary folder.
    QString tempFile(const QString &name) const { return FTemp.filePath(name); }

    // A new blank page named fileName, made as a user does through the page set-up's OK.
    void newNamedDocument(const QString &fileName);
    // A small saved document made by the designer itself (a new blank page saved as fileName).
    void makeDocument(const QString &fileName);

    plat::ComPtr<RecordingEvents> FEvents;
    plat::ComPtr<FakeDataConnection> FData;

private:
    QTemporaryDir FSettings;
    QTemporaryDir FTemp;
    std::unique_ptr<QWidget> FHost;
    plat::ComPtr<IVeltoraApp> FApp;
    plat::ScriptedUserInteraction *FUi = nullptr;
    plat::FakePrinterBackend *FFakePrinter = nullptr;
};

}  // namespace testing_support
