// The designer window: empty, with a document, and its menus.
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QWidget>

namespace {

using screenshots::SceneContext;

// Loads arquivos/produto.etq from the program folder through the automation interface, so the
// scenes below show a document.
void loadSample(SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/produto.etq"))).get(), &loaded);
}

// The host is taken before anything is loaded, which shows the designer with no document.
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
        // Only named menus whose direct parent is the menu bar are opened. Submenus, which are
        // parented to other menus, and unnamed menus are skipped.
        if (menu->objectName().isEmpty() || menu->parent() != c.designer().findChild<QMenuBar *>()) continue;
        // Each menu pops up at the host's top-left in global coordinates. Processing events lets
        // it lay out and paint before the picture, and hiding it afterwards leaves one open menu
        // per picture.
        menu->popup(c.host().mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        c.grab(QStringLiteral("menu-") + menu->objectName(), *menu);
        menu->hide();
    }
});

}  // namespace

namespace {

// The help window on the guide's contents and on a search.
const bool help = screenshots::registerScene(QStringLiteral("designer-help"), [](SceneContext &c) {
    // Every action named "Contents" is triggered. The help window is then looked up among the
    // designer's children, and the scene ends without pictures when it is not found.
    for (QAction *action : c.designer().findChildren<QAction *>())
        if (action->objectName() == QLatin1String("Contents")) action->trigger();
    auto *window = c.designer().findChild<QWidget *>(QStringLiteral("HelpWindow"));
    if (!window) return;
    QApplication::processEvents();
    c.grab(QStringLiteral("help-contents"), *window);
    // A chapter with pictures, chosen in the contents.
    if (auto *contents = window->findChild<QTreeWidget *>(QStringLiteral("HelpContents"))) {
        // Without Qt::MatchRecursive, findItems searches only the top-level items of column 0.
        const QList<QTreeWidgetItem *> found = contents->findItems(QStringLiteral("Impressão"), Qt::MatchExactly);
        if (!found.isEmpty()) {
            // Emits the tree's itemClicked signal for column 0, so whatever is connected to it
            // runs as if the user had clicked the item.
            QMetaObject::invokeMethod(contents, "itemClicked", Q_ARG(QTreeWidgetItem *, found.first()), Q_ARG(int, 0));
            QApplication::processEvents();
            c.grab(QStringLiteral("help-figure"), *window);
        }
    }
    if (auto *search = window->findChild<QLineEdit *>(QStringLiteral("HelpSearch"))) {
        for (QAction *action : c.designer().findChildren<QAction *>())
            if (action->objectName() == QLatin1String("ProcurarAjudaSobre1")) action->trigger();
        // The text is set after the search action has run, and the next line lets handlers react
        // to it before the picture.
        search->setText(QStringLiteral("contador"));
        QApplication::processEvents();
        c.grab(QStringLiteral("help-search"), *window);
    }
    window->close();
});

}  // namespace
