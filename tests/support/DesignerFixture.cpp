/*
 * Provides the fixture for designer window tests. One folder set per process, made on first use,
 * holds a copy of the program folder without its executables and a HOME folder with a PDF
 * subfolder. SetUp points each test at its own settings folder, installs a scripted user and a
 * printer made of a fake backend and a PDF file backend, and registers the server library from the
 * copy. It then creates the designer through its class and binds it to a shown host widget.
 * TearDown releases the designer before the host and puts back a fresh scripted user and no
 * printer.
 */
#include "tests/support/DesignerFixture.h"

#include "platform/Folders.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "platform/widgets/HandleTable.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace testing_support {

namespace {

// Copies the program folder without its programs: the library, the data files and folders.
void copyProgramFolder(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Executables are skipped unless their names end in .so, so shared libraries that carry
        // the executable bit are still copied.
        if (file.isExecutable() && !file.fileName().endsWith(QStringLiteral(".so"))) continue;
        // The target keeps the file's path relative to the source folder, and mkpath creates its
        // parent folders first.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file.filePath());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file.filePath(), target);
    }
}

struct ProcessFolders {
    QTemporaryDir root;
    QString program;
    QString home;
    ProcessFolders() {
        program = root.filePath(QStringLiteral("bin"));
        home = root.filePath(QStringLiteral("home"));
        QDir().mkpath(home + QStringLiteral("/PDF"));
        copyProgramFolder(testing_support::programDir(), program);
        // HOME is set for the whole process, so every test in it shares this home folder.
        qputenv("HOME", home.toLocal8Bit());
    }
};

// Built on the first call and kept until the process ends, when the temporary root and everything
// copied into it is removed.
ProcessFolders &folders() {
    static ProcessFolders f;
    return f;
}

}  // namespace

// Both folders end with a slash so callers can append a file name directly, as SetUp does for the
// library and the PDF folder.
QString DesignerTest::programFolder() { return folders().program + QLatin1Char('/'); }
QString DesignerTest::homeFolder() { return folders().home + QLatin1Char('/'); }
QString DesignerTest::settingsFolder() const { return FSettings.path() + QStringLiteral("/Brevant/"); }

void DesignerTest::SetUp() {
    plat::setProgramDir(programFolder());
    // Points configuration lookups at this test's own FSettings folder, which settingsFolder()
    // returns with a subfolder appended.
    qputenv("XDG_CONFIG_HOME", FSettings.path().toLocal8Bit());
    // Toolbar positions are kept by Qt's settings, whose folder is fixed per process.
    QSettings(QStringLiteral("Brevant"), QStringLiteral("Layout")).clear();

    // The raw pointers are taken before ownership moves into the platform, so ui() and
    // fakePrinter() reach the installed objects until TearDown replaces them.
    auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
    FUi = scripted.get();
    plat::setUi(std::move(scripted));
    auto fake = std::make_unique<plat::FakePrinterBackend>();
    FFakePrinter = fake.get();
    plat::PrinterDevice device;
    device.printerName = device.displayName = QStringLiteral("Etiquetas");
    plat::PrinterCapabilities caps;
    caps.papers = {{QStringLiteral("A4"), QStringLiteral("A4"), 2100, 2970, plat::kPaperA4}};
    caps.resolutions = {{300, 300}};
    FFakePrinter->addPrinter(device, caps);
    FFakePrinter->setDefaultPrinter(device.printerName);
    // The printer is built from the fake backend, whose one printer is set as the default, and a
    // PDF file backend writing into the home PDF folder.
    plat::setPrinter(std::make_unique<plat::Printer>(std::move(fake),
                                                     std::make_unique<plat::PdfFileBackend>(homeFolder() + QStringLiteral("PDF"))));

    // The designer class is registered from the copied library before createApp makes it; on
    // failure, SetUp ends with the error text.
    ASSERT_EQ(plat::registerServerLibrary(programFolder() + QStringLiteral("libveltora.so")), plat::S_OK)
        << plat::errorInfo().toStdString();

    FEvents = plat::ComPtr<RecordingEvents>::adopt(new RecordingEvents);
    FData = plat::ComPtr<FakeDataConnection>::adopt(new FakeDataConnection);
    // bind() later sizes the workspace to this 1024 by 700 host.
    FHost = std::make_unique<QWidget>();
    FHost->setObjectName(QStringLiteral("Host"));
    FHost->resize(1024, 700);
    FHost->show();
    FApp = createApp();
    ASSERT_TRUE(FApp);
    FApp->put_Title(plat::Bstr(QStringLiteral("Tessaly")).get());
    bind(FApp.get());
}

void DesignerTest::TearDown() {
    // The designer is released before the host widget it is bound to; the modal check then fails
    // the test if a scripted dialog action was left unused.
    FApp.reset();
    FHost.reset();
    EXPECT_TRUE(modalActionsDone()) << "a dialog the test expected never opened";
    plat::setPrinter(nullptr);
    // A new scripted user replaces the test's own, which drops any actions the old one still held.
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
}

plat::ComPtr<IVeltoraApp> DesignerTest::createApp() {
    void *object = nullptr;
    const plat::HRESULT hr = plat::CoCreateInstance(CLSID_VeltoraApp, IVeltoraApp::IID_, &object);
    EXPECT_EQ(hr, plat::S_OK) << plat::errorInfo().toStdString();
    // When creation fails, object stays null, so the returned pointer is empty and callers assert
    // on it.
    return plat::ComPtr<IVeltoraApp>::adopt(static_cast<IVeltoraApp *>(object));
}

void DesignerTest::rebind(IDataConnection *data) {
    // The old designer is released before the new one is made and bound to the same host.
    FApp.reset();
    FApp = createApp();
    ASSERT_TRUE(FApp);
    FApp->put_Title(plat::Bstr(QStringLiteral("Tessaly")).get());
    // A given data connection replaces FData, which is used when data is null.
    ASSERT_EQ(FApp->BindTo(plat::HandleTable::idOf(FHost.get()), FEvents.get(), data ? data : FData.get(), nullptr),
              plat::S_OK)
        << plat::errorInfo().toStdString();
    ASSERT_EQ(FApp->ResizeWorkSpace(0, 0, FHost->width(), FHost->height()), plat::S_OK);
}

void DesignerTest::bind(IVeltoraApp *target, bool headless) {
    // Headless binding passes window 0 and skips sizing the workspace.
    const int32_t window = headless ? 0 : plat::HandleTable::idOf(FHost.get());
    ASSERT_EQ(target->BindTo(window, FEvents.get(), FData.get(), nullptr), plat::S_OK) << plat::errorInfo().toStdString();
    if (!headless) {
        ASSERT_EQ(target->ResizeWorkSpace(0, 0, FHost->width(), FHost->height()), plat::S_OK);
    }
}

QMainWindow *DesignerTest::desktop() const {
    return FHost ? FHost->findChild<QMainWindow *>(QStringLiteral("LayoutDesktop")) : nullptr;
}

QAction *DesignerTest::action(const QString &stem) const {
    QMainWindow *window = desktop();
    QAction *found = window ? window->findChild<QAction *>(stem) : nullptr;
    // This is a non-fatal failure: the test goes on and the caller gets null.
    if (!found) ADD_FAILURE() << "no action " << stem.toStdString();
    return found;
}

void DesignerTest::trigger(const QString &stem) {
    QAction *a = action(stem);
    // A failed assertion returns from trigger only and leaves the test running.
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled()) << stem.toStdString() << " is disabled";
    a->trigger();
}

void DesignerTest::newNamedDocument(const QString &fileName) {
    plat::VARIANT_BOOL created = plat::VARIANT_FALSE;
    // The handler is queued before NewNamed so that the page set-up dialog that call opens has its
    // OK pressed.
    onNextModal([](QDialog *dialog) { pressOk(dialog); });
    ASSERT_EQ(FApp->NewNamed(plat::Bstr(fileName).get(), &created), plat::S_OK);
    ASSERT_TRUE(created);
}

void DesignerTest::makeDocument(const QString &fileName) {
    newNamedDocument(fileName);
    // A fatal failure inside newNamedDocument only returns from that helper, so it is checked here
    // before saving.
    if (::testing::Test::HasFatalFailure()) return;
    trigger(QStringLiteral("Save"));
    ASSERT_TRUE(QFileInfo::exists(fileName));
}

}  // namespace testing_support
