// The host program as a user starts it, and the record windows it owns.
#include "tools/screenshots/Scene.h"

#include "host/app/DesignerFactory.h"
#include "host/app/TfrmHostMain.h"
#include "host/recordsui/RecordScreens.h"
#include "host/recordsui/TSimpleCadDsUi.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QTimer>

namespace {

using screenshots::SceneContext;

// The host's own start: the new-document assistant over the maximised window, then the window.
const bool start = screenshots::registerScene(QStringLiteral("host-start"), [](SceneContext &c) {
    TfrmHostMain window([] { return createDesigner(plat::programFile(QStringLiteral("libveltora.so"))); },
                        [] { return plat::ComPtr<IDataConnection>(TSimpleCadDsUi::create().get()); }, {});
    c.grabNextModal(QStringLiteral("host-assistant"));
    window.FormCreate();
    bool assistantDone = false;
    QTimer::singleShot(0, [&] { assistantDone = true; });
    while (!assistantDone) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    c.grab(QStringLiteral("host-window"), window);
});

const bool records = screenshots::registerScene(QStringLiteral("records"), [](SceneContext &c) {
    showRecordScreens([&c](QWidget *screen, const QString &name) { c.grab(name, *screen); });
});

}  // namespace
