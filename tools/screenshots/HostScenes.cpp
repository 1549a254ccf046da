// The host program as a user starts it, and the record windows it owns.
#include "tools/screenshots/Scene.h"

#include "host/app/DesignerFactory.h"
#include "host/app/TfrmHostMain.h"
#include "host/recordsui/RecordScreens.h"
#include "host/recordsui/TSimpleCadDsUi.h"
#include "host/recordsui/TfrmFonteExterna.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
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

// An external source's connection with a typed file read: what was detected shows in the boxes.
const bool externalSource = screenshots::registerScene(QStringLiteral("external-source"), [](SceneContext &c) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("etiquetas_da_loja_do_centro.csv")));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("Codigo;Descri\xC3\xA7\xC3\xA3o;Pre\xC3\xA7o;Copias\n7891;Caneta azul;2,50;2\n7892;L\xC3\xA1pis HB;1,20;1\n"
               "7893;Borracha;0,90;3\n");
    file.close();
    TfrmFonteExterna dialog([](const QString &) { return false; });
    dialog.show();
    auto *path = dialog.findChild<QLineEdit *>(QStringLiteral("edtArquivo"));
    path->setText(file.fileName());
    path->setModified(true);
    emit path->editingFinished();
    c.grab(QStringLiteral("external-source"), dialog);
});

}  // namespace
