// Pictures of the designer's screens for people to look at: each registered scene runs on a fresh
// designer created through the automation interface, as the host creates it.
#include "tools/screenshots/Scene.h"

#include "tools/screenshots/AccessibilityCheck.h"

#include "platform/Folders.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/widgets/HandleTable.h"
#include "platform/widgets/QtUserInteraction.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QMap>
#include <QTimer>
#include <cstdio>

namespace screenshots {

namespace {

// A function-local static is built on first use, so registrations from other files' static
// initialisers find the map ready whatever their order. QMap keeps the names sorted, so --list and
// the default run go alphabetically. Registering a name twice replaces the earlier scene.
QMap<QString, SceneFunction> &scenes() {
    static QMap<QString, SceneFunction> all;
    return all;
}

// One is built in main for each scene, around that scene's host and designer. FUnnamed is null
// unless the accessibility check is on.
class Context : public SceneContext {
public:
    Context(IVeltoraApp &app, QWidget &host, QString folder, QStringList *unnamed)
        : FApp(app), FHost(host), FFolder(std::move(folder)), FUnnamed(unnamed) {}

    IVeltoraApp &app() override { return FApp; }
    QWidget &host() override { return FHost; }
    // The result of findChild is dereferenced without a test, so a "LayoutDesktop" main window
    // must exist under the host after BindTo.
    QWidget &designer() override { return *FHost.findChild<QMainWindow *>(QStringLiteral("LayoutDesktop")); }

    void grab(const QString &name, QWidget &widget) override {
        QApplication::processEvents();
        // Each finding is prefixed with the picture's name, for example "designer-empty: "
        // followed by the control's path.
        if (FUnnamed)
            for (const QString &control : unnamedControls(widget)) *FUnnamed << name + QStringLiteral(": ") + control;
        // Only top-level windows are checked against the screen's free area, and going outside it
        // is reported without stopping the picture.
        if (widget.isWindow() && !widget.screen()->availableGeometry().contains(widget.frameGeometry()))
            std::fprintf(stderr, "%s: the window reaches outside the screen\n", qPrintable(name));
        const QString file = QDir(FFolder).filePath(name + QStringLiteral(".png"));
        if (!widget.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        else std::printf("%s\n", qPrintable(file));
    }

    // The call returns at once, before any dialog exists. A 50 ms timer then keeps firing inside
    // the modal loop the scene starts next, until a visible modal dialog appears.
    void grabNextModal(const QString &name) override {
        auto *poll = new QTimer(qApp);
        poll->setInterval(50);
        QObject::connect(poll, &QTimer::timeout, [this, poll, name] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // The timer is stopped and queued for deletion before the grab, so it cannot fire
            // again and take the same dialog twice.
            poll->deleteLater();
            poll->stop();
            grab(name, *dialog);
            // Rejecting the dialog ends its modal loop, and control goes back to the scene code
            // that opened it.
            dialog->reject();
        });
        poll->start();
    }

private:
    IVeltoraApp &FApp;
    QWidget &FHost;
    QString FFolder;
    QStringList *FUnnamed;
};

// The designer's class, registered from this program folder when the registry lacks it.
plat::ComPtr<IVeltoraApp> createDesigner() {
    plat::ClassEntry entry;
    // The library is registered only when the class lookup fails, so an existing registration is
    // kept.
    if (!plat::findClass(CLSID_VeltoraApp, entry))
        plat::registerServerLibrary(plat::programDir() + QStringLiteral("libveltora.so"));
    void *object = nullptr;
    // On failure the error text goes to stderr, and the empty pointer makes main stop with exit
    // code 1.
    if (plat::FAILED(plat::CoCreateInstance(CLSID_VeltoraApp, IVeltoraApp::IID_, &object))) {
        std::fprintf(stderr, "cannot create the designer: %s\n", qPrintable(plat::errorInfo()));
        return {};
    }
    return plat::ComPtr<IVeltoraApp>::adopt(static_cast<IVeltoraApp *>(object));
}

}  // namespace

// Returning true lets the call initialise a namespace-scope const bool, which runs the
// registration during static initialisation, before main.
bool registerScene(const QString &name, SceneFunction scene) {
    scenes().insert(name, std::move(scene));
    return true;
}

}  // namespace screenshots

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    plat::installDesktopUserInteraction();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes pictures of the designer's screens."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("output"), QStringLiteral("Folder for the pictures."), QStringLiteral("folder"),
                      QStringLiteral("screenshots")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("Lists the scenes.")});
    parser.addOption({QStringLiteral("check-accessibility"),
                      QStringLiteral("Fails, naming them, when controls of the screens have no accessible name.")});
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("Scenes to take (all by default)."));
    parser.process(app);

    const auto &all = screenshots::scenes();
    if (parser.isSet(QStringLiteral("list"))) {
        for (const QString &name : all.keys()) std::printf("%s\n", qPrintable(name));
        return 0;
    }
    const QString folder = parser.value(QStringLiteral("output"));
    QDir().mkpath(folder);
    QStringList wanted = parser.positionalArguments();
    // When no scene names are given, every registered scene runs, in sorted order.
    if (wanted.isEmpty()) wanted = all.keys();

    int failures = 0;
    QStringList unnamed;
    // With the option set, checked points at unnamed and every grab adds its findings to it.
    // Without the option it is null and grab skips the check.
    QStringList *checked = parser.isSet(QStringLiteral("check-accessibility")) ? &unnamed : nullptr;
    for (const QString &name : wanted) {
        // An unknown name counts as a failure, but the remaining scenes still run.
        if (!all.contains(name)) {
            std::fprintf(stderr, "no scene %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        // Each scene gets a new host and a new designer, both of which go away at the end of the
        // iteration, so no state carries from one scene to the next.
        QWidget host;
        host.setWindowTitle(QStringLiteral("Tessaly"));
        // The host as it starts, maximised: as large as the screen's free area.
        host.resize(QApplication::primaryScreen()->availableSize());
        host.show();
        plat::ComPtr<IVeltoraApp> designer = screenshots::createDesigner();
        // A designer that cannot be created ends the whole run at once, skipping the remaining
        // scenes and the report of unnamed controls.
        if (!designer) return 1;
        designer->put_Title(plat::Bstr(QStringLiteral("Tessaly")).get());
        // The host is already shown and sized at this point, so the workspace is given the
        // screen's free size.
        designer->BindTo(plat::HandleTable::idOf(&host), nullptr, nullptr, nullptr);
        designer->ResizeWorkSpace(0, 0, host.width(), host.height());
        designer->put_SilentClose(plat::VARIANT_TRUE);
        screenshots::Context context(*designer.get(), host, folder, checked);
        all[name](context);
    }
    for (const QString &control : unnamed) std::fprintf(stderr, "no accessible name: %s\n", qPrintable(control));
    // The exit code is 1 when any named scene was unknown or any control lacked a name, even
    // though all the pictures were still written.
    return failures || !unnamed.isEmpty() ? 1 : 0;
}
