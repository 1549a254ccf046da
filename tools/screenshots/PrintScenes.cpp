// Printing and counters: the pages of "Imprimir" the sample document offers, and the counters
// manager. (The sheet page with chosen positions needs a catalogue stock: the dialog tests'
// showPrintScreens takes it, with VELTORA_SCREENSHOT_DIR set.)
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

namespace {

using screenshots::SceneContext;

void loadSample(SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/produto.etq"))).get(), &loaded);
}

void triggerCommand(SceneContext &c, const char *stem) {
    if (auto *action = c.designer().findChild<QAction *>(QLatin1String(stem))) action->trigger();
}

const bool print = screenshots::registerScene(QStringLiteral("imprimir"), [](SceneContext &c) {
    loadSample(c);
    auto *poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&c, poll] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page)) continue;
            tabs->setCurrentIndex(page);
            c.grab(QStringLiteral("imprimir-") + tabs->widget(page)->objectName().mid(3).toLower(), *dialog);
        }
        dialog->reject();
    });
    poll->start();
    triggerCommand(c, "Print");
});

const bool counters = screenshots::registerScene(QStringLiteral("contadores"), [](SceneContext &c) {
    loadSample(c);
    c.grabNextModal(QStringLiteral("contadores"));
    triggerCommand(c, "Counters");
});

}  // namespace
