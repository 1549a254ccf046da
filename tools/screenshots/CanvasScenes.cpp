// Designing on the page: every page of "Objeto" (with the colour pickers), frames, handles and the
// rotation handle, a rubber band, the rulers at 25, 100 and 400 %, the indent markers while a text
// box is edited in place, and the position panel.
#include "tools/screenshots/Scene.h"

#include "platform/Folders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {

using screenshots::SceneContext;

void loadSample(SceneContext &c) {
    plat::VARIANT_BOOL loaded = 0;
    c.app().Load(plat::Bstr(plat::programFile(QStringLiteral("arquivos/produto.etq"))).get(), &loaded);
}

void trigger(SceneContext &c, const char *stem) {
    if (auto *action = c.designer().findChild<QAction *>(QLatin1String(stem)))
        action->trigger();
}

void zoom(SceneContext &c, const QString &item) {
    auto *list = c.designer().findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    list->setCurrentIndex(list->findText(item));
    emit list->activated(list->currentIndex());
    QApplication::processEvents();
}

QWidget &page(SceneContext &c) { return *c.designer().findChild<QWidget *>(QStringLiteral("Panel3")); }

void mouse(QWidget &target, QEvent::Type type, QPoint pos) {
    QMouseEvent event(type, pos, target.mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&target, &event);
}

// The next modal dialog, once it shows: each visible tab grabbed, then "OK".
void grabTabsOfNextModal(SceneContext &c, const QString &name) {
    auto *poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&c, poll, name] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        if (auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) {
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    c.grab(QStringLiteral("%1-%2").arg(name).arg(i), *dialog);
                }
        if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk")))
            ok->click();
    });
    poll->start();
}

void draw(SceneContext &c, const char *tool, QRect rect) {
    trigger(c, tool);
    mouse(page(c), QEvent::MouseButtonPress, rect.topLeft());
    mouse(page(c), QEvent::MouseMove, rect.center());
    mouse(page(c), QEvent::MouseMove, rect.bottomRight());
    mouse(page(c), QEvent::MouseButtonRelease, rect.bottomRight());
    QApplication::processEvents();
}

const bool objeto = screenshots::registerScene(QStringLiteral("canvas-objeto"), [](SceneContext &c) {
    loadSample(c);
    // At 200 % a new text box opens the dialog instead of the in-place editor.
    zoom(c, QStringLiteral("200%"));
    const struct {
        const char *tool;
        const char *name;
    } tools[] = {{"btnBarcode", "objeto-codbar"}, {"btnExtText", "objeto-arttext"}, {"btnSimpleText", "objeto-simpletext"},
                 {"btnText", "objeto-text"},      {"btnImage", "objeto-image"},     {"btnMapaRisc", "objeto-mapa"},
                 {"btnOle", "objeto-ole"},        {"btnFileMan", "objeto-fileman"}};
    for (const auto &t : tools) {
        grabTabsOfNextModal(c, QLatin1String(t.name));
        draw(c, t.tool, QRect(20, 20, 200, 80));
    }
    // Shapes and lines open no dialog when drawn: "Borda" opens it on the new one.
    for (const auto &[tool, name] : {std::pair{"btnRect", "objeto-retangulo"}, {"btnLine", "objeto-linha"}}) {
        draw(c, tool, QRect(20, 20, 200, 80));
        grabTabsOfNextModal(c, QLatin1String(name));
        trigger(c, "Cor1");
    }
});

const bool pageScene = screenshots::registerScene(QStringLiteral("canvas-page"), [](SceneContext &c) {
    loadSample(c);
    // One object selected: its frame and handles, the rulers' extent markers, the position panel.
    mouse(page(c), QEvent::MouseButtonPress, QPoint(60, 40));
    mouse(page(c), QEvent::MouseButtonRelease, QPoint(60, 40));
    QApplication::processEvents();
    c.grab(QStringLiteral("canvas-selecao"), c.host());
    // A rubber band on its way.
    mouse(page(c), QEvent::MouseButtonPress, QPoint(5, 5));
    mouse(page(c), QEvent::MouseMove, QPoint(180, 120));
    QApplication::processEvents();
    c.grab(QStringLiteral("canvas-elastico"), c.host());
    mouse(page(c), QEvent::MouseButtonRelease, QPoint(180, 120));
});

const bool rulers = screenshots::registerScene(QStringLiteral("canvas-rulers"), [](SceneContext &c) {
    loadSample(c);
    for (const char *item : {"25%", "100%", "400%"}) {
        zoom(c, QLatin1String(item));
        c.grab(QStringLiteral("canvas-regua-") + QString::fromLatin1(item).chopped(1), c.host());
    }
});

const bool indents = screenshots::registerScene(QStringLiteral("canvas-indent"), [](SceneContext &c) {
    loadSample(c);
    zoom(c, QStringLiteral("100%"));
    draw(c, "btnText", QRect(30, 30, 220, 90));
    c.grab(QStringLiteral("canvas-recuos"), c.host());
});

}  // namespace
