// The designer window: empty, with a document, and its menus.
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

using screenshots::SceneContext;

void loadSample(SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/produto.etq"))).get(), &loaded);
}

const bool empty = screenshots::registerScene(QStringLiteral("designer-empty"), [](SceneContext &c) {
    c.grab(QStringLiteral("designer-empty"), c.host());
});

const bool document = screenshots::registerScene(QStringLiteral("designer-document"), [](SceneContext &c) {
    loadSample(c);
    c.grab(QStringLiteral("designer-document"), c.host());
});

// Each menu of the menu bar, opened over the window.
const bool menus = screenshots::registerScene(QStringLiteral("designer-menus"), [](SceneContext &c) {
    loadSample(c);
    c.app().put_InterfaceForFax(plat::VARIANT_TRUE);
    for (QMenu *menu : c.designer().findChildren<QMenu *>()) {
        if (menu->objectName().isEmpty() || menu->parent() != c.designer().findChild<QMenuBar *>()) continue;
        menu->popup(c.host().mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        c.grab(QStringLiteral("menu-") + menu->objectName(), *menu);
        menu->hide();
    }
});

}  // namespace
