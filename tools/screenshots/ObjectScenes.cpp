// The commands on objects: the font toolbar with a text selected, the status bar with a shape
// selected, the align, scale, preferences, colour table and about dialogs, the clipart strip.
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

namespace {

using screenshots::SceneContext;

// The sample address label: a rounded frame behind four lines of simple text.
void loadAddressLabel(SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/endereco.etq"))).get(), &loaded);
    QApplication::processEvents();
}

// A click on the page at a point given in millimetres (the page is shown at 100 %).
void clickPage(SceneContext &c, double xMm, double yMm) {
    QWidget *page = c.designer().findChild<QWidget *>(QStringLiteral("Panel3"));
    const QPointF at(xMm * page->logicalDpiX() / 25.4, yMm * page->logicalDpiY() / 25.4);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, page->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }
    QApplication::processEvents();
}

QAction *action(SceneContext &c, const char *stem) {
    return c.designer().findChild<QAction *>(QLatin1String(stem));
}

const bool fontToolbar = screenshots::registerScene(QStringLiteral("object-font-toolbar"), [](SceneContext &c) {
    loadAddressLabel(c);
    clickPage(c, 45, 7.5);  // the first line of text
    c.grab(QStringLiteral("object-font-toolbar"), *c.designer().findChild<QToolBar *>(QStringLiteral("Toolbar974")));
});

const bool statusBar = screenshots::registerScene(QStringLiteral("object-status-bar"), [](SceneContext &c) {
    loadAddressLabel(c);
    clickPage(c, 86, 37);  // the frame's corner, below the text
    c.grab(QStringLiteral("object-status-bar"), *static_cast<QMainWindow &>(c.designer()).statusBar());
});

const bool dialogs = screenshots::registerScene(QStringLiteral("object-dialogs"), [](SceneContext &c) {
    loadAddressLabel(c);
    clickPage(c, 45, 7.5);
    const std::pair<const char *, const char *> commands[] = {
        {"Alinhar1", "alinhamento"}, {"Escalonar1", "escalonar"}, {"Preferncias1", "preferencias"}, {"About", "sobre"}};
    for (const auto &[stem, name] : commands) {
        // A command that is off (nothing selected) opens nothing: no picture to wait for.
        if (!action(c, stem)->isEnabled()) {
            std::fprintf(stderr, "%s is disabled: no picture %s\n", stem, name);
            continue;
        }
        c.grabNextModal(QLatin1String(name));
        action(c, stem)->trigger();
    }
    // The colour tables open from the preferences: once those show, open the tables over them.
    auto *poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&c, poll] {
        auto *preferences = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!preferences || preferences->objectName() != QLatin1String("frmPref")) return;
        poll->stop();
        poll->deleteLater();
        c.grabNextModal(QStringLiteral("tabela-de-cores"));
        preferences->findChild<QAbstractButton *>(QStringLiteral("btnTabelas"))->click();
        preferences->reject();
    });
    poll->start();
    action(c, "Preferncias1")->trigger();
});

const bool cliparts = screenshots::registerScene(QStringLiteral("object-cliparts"), [](SceneContext &c) {
    loadAddressLabel(c);
    action(c, "TBXItem1")->trigger();
    QApplication::processEvents();
    c.grab(QStringLiteral("object-cliparts"), *c.designer().findChild<QDockWidget *>(QStringLiteral("TBXDockablePanel1")));
    c.grab(QStringLiteral("object-cliparts-window"), c.host());
});

}  // namespace
