// Printing and merging: the pages of "Imprimir" with positions chosen on the sheet, the progress
// window, the counter and field dialogs, the merge toolbar of a bound document, and the preview
// of a merged run.
#include "tools/screenshots/Scene.h"

#include "designer/desktop/TLayoutDesktop.h"
#include "designer/dialogs/PrintScreens.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QToolBar>

namespace {

using screenshots::SceneContext;

const bool print = screenshots::registerScene(QStringLiteral("imprimir"), [](SceneContext &c) {
    showPrintScreens([&c](QWidget *screen, const QString &name) { c.grab(name, *screen); });
});

const bool merge = screenshots::registerScene(QStringLiteral("banco-de-dados"), [](SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/endereco.etq"))).get(), &loaded);
    auto *desktop = dynamic_cast<veltora::TLayoutDesktop *>(&c.designer());
    if (!desktop) return;
    desktop->BindDataSource(QStringLiteral("Pessoas"));
    desktop->findChild<QAction *>(QStringLiteral("MergeSwitch"))->setChecked(true);
    if (auto *toolbar = desktop->findChild<QToolBar *>(QStringLiteral("Toolbar972"))) c.grab(QStringLiteral("banco-de-dados"), *toolbar);
});

const bool preview = screenshots::registerScene(QStringLiteral("visualizar-impressao"), [](SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/endereco.etq"))).get(), &loaded);
    auto *desktop = dynamic_cast<veltora::TLayoutDesktop *>(&c.designer());
    if (!desktop) return;
    // The designer of these scenes has no data connection: the sheet of one label's copies.
    // The printer every machine has, as if chosen in the last print.
    plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini")))
        .writeString(QStringLiteral("LastPrint"), QStringLiteral("PrinterName"), QStringLiteral("PDF"));
    c.grabNextModal(QStringLiteral("visualizar-impressao"));
    desktop->findChild<QAction *>(QStringLiteral("PrintPreview"))->trigger();
});

}  // namespace
