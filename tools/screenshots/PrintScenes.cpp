// Printing and counters: the three pages of "Imprimir" with positions chosen on the sheet, and the
// counters manager.
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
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

// A click on the sheet picture at a fraction of its size, as the user picks a label.
void clickSheet(QWidget &picture, double fx, double fy) {
    const QPointF at(picture.width() * fx, picture.height() * fy);
    QMouseEvent press(QEvent::MouseButtonPress, at, picture.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&picture, &press);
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
        tabs->setCurrentIndex(2);
        QApplication::processEvents();
        if (QWidget *picture = dialog->findChild<QWidget *>(QStringLiteral("Image1")))
            for (const auto &[fx, fy] : {std::pair{0.3, 0.2}, {0.7, 0.45}, {0.3, 0.7}}) clickSheet(*picture, fx, fy);
        for (int page = 0; page < tabs->count(); ++page) {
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
