// Random input through the designer window: clicks, double clicks, drags, keys, typed text and
// commands, for a fixed number of actions from a seed. Any abort, sanitizer report, failed check
// or hang prints the seed and the last actions, so that
//   MONKEY_SEED=<seed> MONKEY_ACTIONS=<count> tests/test_monkey
// replays it. Dialogs that open get a few random actions of their own and are then closed.
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

using namespace testing_support;

namespace {

// The last actions, for the report of a failure however it happens.
class ActionLog {
public:
    void Start(uint32_t seed, int count) {
        std::lock_guard lock(FMutex);
        FSeed = seed;
        FCount = count;
    }
    // Only the last 40 lines are kept, but FDone keeps numbering every action of the run, so
    // printed lines show their true positions.
    void Add(const QString &action) {
        std::lock_guard lock(FMutex);
        FLines.push_back(QStringLiteral("%1: %2").arg(FDone).arg(action).toStdString());
        if (FLines.size() > 40) FLines.pop_front();
        ++FDone;
        // FProgress copies FDone into an atomic, so the StallWatch thread can read progress
        // without taking the mutex.
        FProgress = FDone;
    }
    int Progress() const { return FProgress; }
    // Print can be reached from the sanitizer death callback, the stall thread or the end-of-test
    // failure report; it prints the replay command first.
    void Print() {
        std::lock_guard lock(FMutex);
        std::fprintf(stderr, "\nmonkey: seed %u, %d actions asked; replay with MONKEY_SEED=%u MONKEY_ACTIONS=%d\n", FSeed,
                     FCount, FSeed, FCount);
        std::fprintf(stderr, "monkey: the last actions:\n");
        for (const std::string &line : FLines) std::fprintf(stderr, "  %s\n", line.c_str());
        std::fflush(stderr);
    }

private:
    std::mutex FMutex;
    std::deque<std::string> FLines;
    uint32_t FSeed = 0;
    int FCount = 0;
    int FDone = 0;
    std::atomic<int> FProgress{0};
};

// A function-local static, so the sanitizer callback and the stall thread reach the same log no
// matter which test object is alive.
ActionLog &actionLog() {
    static ActionLog log;
    return log;
}

// Returns fallback when the variable is unset or is not an unsigned number.
uint32_t envNumber(const char *name, uint32_t fallback) {
    bool ok = false;
    const uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Commands that leave the test's world: the window's end, the help browser, and the clipart
// panel, whose pictures are dragged through the window system.
const QStringList kLeftAlone = {QStringLiteral("Sair1"), QStringLiteral("Contents"), QStringLiteral("ProcurarAjudaSobre1"),
                                QStringLiteral("TBXItem1")};
// Dialogs whose confirmation stays inside the document; every other dialog is cancelled.
const QStringList kConfirmable = {QStringLiteral("TInitAssist"), QStringLiteral("TfrmCfgEti"), QStringLiteral("TObjProperties"),
                                  QStringLiteral("TfrmAlign"), QStringLiteral("TfrmScale"), QStringLiteral("TIncluirCampo"),
                                  QStringLiteral("TIncluirContador")};

class DesignerMonkeyTest : public DesignerTest {
protected:
    // Every test starts with a fake data connection holding people and products; new files take
    // the source named Pessoas.
    void SetUp() override {
        DesignerTest::SetUp();
        FData->sources = FakeDataConnection::peopleAndProducts();
        FEvents->newFileSource = QStringLiteral("Pessoas");
    }

    // Uniform in 0..below-1. A non-positive bound yields 0, because the distribution cannot take
    // an empty range.
    int Random(int below) { return below <= 0 ? 0 : std::uniform_int_distribution<int>(0, below - 1)(FRandom); }
    bool Chance(int percent) { return Random(100) < percent; }
    // qMax(1, …) makes a zero-sized widget give point (0, 0) instead of an empty range.
    QPoint RandomPoint(const QWidget *w) { return {Random(qMax(1, w->width())), Random(qMax(1, w->height()))}; }
    void Log(const QString &action) { actionLog().Add(action); }

    template <typename T>
    QList<T *> Visible(QWidget *root) {
        QList<T *> found;
        for (T *w : root->findChildren<T *>())
            if (w->isVisible() && w->isEnabled()) found << w;
        return found;
    }

    // Where the pointer goes: mostly the page, else any control of the window but the buttons of
    // the commands left alone.
    QWidget *Target(QWidget *root) {
        if (QWidget *page = root->findChild<QWidget *>(QStringLiteral("Panel3")); page && page->isVisible() && Chance(70))
            return page;
        QList<QWidget *> widgets = Visible<QWidget>(root);
        // A tool button carrying a left-alone action is dropped, so a random click cannot run that
        // command.
        widgets.removeIf([](QWidget *w) {
            const auto *button = qobject_cast<QToolButton *>(w);
            return button && button->defaultAction() && kLeftAlone.contains(button->defaultAction()->objectName());
        });
        // Falls back to the window itself when no control qualifies.
        return widgets.isEmpty() ? root : widgets[Random(int(widgets.size()))];
    }

    static QString Name(const QWidget *w) {
        return QString::fromLatin1(w->metaObject()->className()) + u'/' + w->objectName();
    }

    // A mouse event as the window system delivers it; nothing once the widget is gone, since an
    // event may close or delete the widget it went to.
    static void Send(const QPointer<QWidget> &w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers modifiers, QPoint at) {
        if (!w) return;
        // The global position comes from mapToGlobal, so handlers that read either position see
        // the same point.
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(w, &event);
    }

    void Pointer(QWidget *root) {
        // A QPointer, so each later Send finds out whether an earlier event deleted the widget.
        const QPointer<QWidget> w = Target(root);
        const QPoint at = RandomPoint(w);
        const Qt::MouseButton button = Chance(85) ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers modifiers = Chance(15) ? Qt::ShiftModifier : Qt::NoModifier;
        // A press reports its own button as held, while a release reports no buttons held, as the
        // window system does.
        const auto press = [&](QEvent::Type type, QPoint where) { Send(w, type, button, button, modifiers, where); };
        const auto release = [&](QPoint where) { Send(w, QEvent::MouseButtonRelease, button, Qt::NoButton, modifiers, where); };
        switch (Random(3)) {
        case 0:
            Log(QStringLiteral("click %1 at %2,%3").arg(Name(w)).arg(at.x()).arg(at.y()));
            press(QEvent::MouseButtonPress, at);
            release(at);
            break;
        case 1:
            Log(QStringLiteral("double click %1 at %2,%3").arg(Name(w)).arg(at.x()).arg(at.y()));
            press(QEvent::MouseButtonPress, at);
            release(at);
            // The double-click event follows a complete press and release, the order the window
            // system uses.
            press(QEvent::MouseButtonDblClick, at);
            release(at);
            break;
        default: {
            const QPoint to = RandomPoint(w);
            Log(QStringLiteral("drag %1 from %2,%3 to %4,%5").arg(Name(w)).arg(at.x()).arg(at.y()).arg(to.x()).arg(to.y()));
            press(QEvent::MouseButtonPress, at);
            for (int step = 1; step <= 4; ++step)
                Send(w, QEvent::MouseMove, Qt::NoButton, button, modifiers, at + (to - at) * step / 4);
            release(to);
        }
        }
    }

    void Keys(QWidget *root) {
        QPointer<QWidget> w = QApplication::focusWidget();
        // A focus widget outside the designer window, or no focus at all, is replaced by a random
        // target.
        if (!w || !root->isAncestorOf(w)) w = Target(root);
        if (Chance(40)) {
            static const char *const words[] = {"a", "Ana", "123", "«Nome»", "1,5", "-", "çã", " ", "Etiqueta de teste"};
            const QString text = QString::fromUtf8(words[Random(int(std::size(words)))]);
            Log(QStringLiteral("type \"%1\" into %2").arg(text, Name(w)));
            for (const QChar c : text) {
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    // Key code 0 with only text delivers a typed character, including non-ASCII
                    // ones, without naming a key.
                    QKeyEvent event(type, 0, Qt::NoModifier, QString(c));
                    // Checked before each event, since a key may close or delete the widget.
                    if (w) QApplication::sendEvent(w, &event);
                }
            }
            return;
        }
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,  Qt::Key_Down,      Qt::Key_Delete,
                                       Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Home,
                                       Qt::Key_A,      Qt::Key_C,      Qt::Key_V,   Qt::Key_X,         Qt::Key_G,
                                       Qt::Key_U,      Qt::Key_B,      Qt::Key_F,   Qt::Key_S,         Qt::Key_Z};
        const Qt::Key key = keys[Random(int(std::size(keys)))];
        // Control comes 40% of the time, Shift 60% × 20% = 12%, and no modifier the remaining 48%.
        const Qt::KeyboardModifiers modifiers =
            Chance(40) ? Qt::ControlModifier : Chance(20) ? Qt::ShiftModifier : Qt::NoModifier;
        Log(QStringLiteral("key %1 mod %2 on %3").arg(int(key)).arg(int(modifiers)).arg(Name(w)));
        QTest::keyPress(w, key, modifiers);
        if (w) QTest::keyRelease(w, key, modifiers);
    }

    void Command(QMainWindow *window) {
        QList<QAction *> commands;
        // Candidates are enabled, visible, named actions that are neither separators, nor submenu
        // holders, nor left alone.
        for (QAction *a : window->findChildren<QAction *>())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu() && !a->objectName().isEmpty() &&
                !kLeftAlone.contains(a->objectName()))
                commands << a;
        // The menus that the window fills as they open.
        for (const char *name : {"SourceMenu", "GerenciarDados1", "Reabrir1", "PrinterMenu"}) {
            QMenu *menu = window->findChild<QMenu *>(QLatin1String(name));
            if (!menu || !Chance(10)) continue;
            Log(QStringLiteral("open menu %1").arg(QLatin1String(name)));
            // Emitting aboutToShow lets the window fill the menu without showing it, so its items
            // become candidates; each such menu is opened 10% of the time.
            emit menu->aboutToShow();
            for (QAction *a : menu->actions())
                if (a->isEnabled() && !a->isSeparator()) commands << a;
        }
        if (commands.isEmpty()) return;
        QAction *chosen = commands[Random(int(commands.size()))];
        Log(QStringLiteral("command %1 \"%2\"").arg(chosen->objectName(), chosen->text()));
        // A triggered command may open a modal dialog; its nested event loop is where the modal
        // timer acts.
        chosen->trigger();
    }

    void Combo(QWidget *root) {
        const QList<QComboBox *> combos = Visible<QComboBox>(root);
        if (combos.isEmpty()) return;
        QComboBox *combo = combos[Random(int(combos.size()))];
        if (combo->count() == 0) return;
        const int index = Random(combo->count());
        Log(QStringLiteral("choose %1 in %2").arg(index).arg(Name(combo)));
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand to run the
        // handlers for a user's choice.
        emit combo->activated(index);
    }

    // A few random actions inside the dialog, then it is confirmed or cancelled.
    void Dialog(QDialog *dialog) {
        // The class name without any namespace, as kConfirmable lists it.
        const QString kind = QString::fromLatin1(dialog->metaObject()->className()).section(QStringLiteral("::"), -1);
        // FDialogSteps is shared by every dialog and counts down once per call. Starting from 3,
        // the first two calls each take an action and the third closes the dialog.
        if (--FDialogSteps > 0) {
            switch (Random(3)) {
            case 0: {
                const QList<QLineEdit *> edits = Visible<QLineEdit>(dialog);
                if (edits.isEmpty()) break;
                QLineEdit *edit = edits[Random(int(edits.size()))];
                Log(QStringLiteral("in %1 type into %2").arg(kind, edit->objectName()));
                QTest::keyClicks(edit, Chance(50) ? QStringLiteral("12") : QStringLiteral("x,5"));
                break;
            }
            case 1:
                Combo(dialog);
                break;
            default: {
                // Anything but the push buttons, which end the dialog their own way.
                QList<QAbstractButton *> buttons;
                for (QAbstractButton *b : Visible<QAbstractButton>(dialog))
                    if (!qobject_cast<QPushButton *>(b)) buttons << b;
                if (buttons.isEmpty()) break;
                QAbstractButton *button = buttons[Random(int(buttons.size()))];
                Log(QStringLiteral("in %1 click %2").arg(kind, Name(button)));
                QTest::mouseClick(button, Qt::LeftButton);
            }
            }
            return;
        }
        // The next dialog gets 1 to 4 calls. With 1, its first call already closes it.
        FDialogSteps = 1 + Random(4);
        if (kConfirmable.contains(kind) && Chance(50)) {
            Log(QStringLiteral("confirm %1").arg(kind));
            // Confirmation happens only half the time, and only for the dialogs listed in
            // kConfirmable.
            pressOk(dialog);
        }
        // A dialog that refused its values stays: it is cancelled then.
        if (dialog->isVisible()) {
            Log(QStringLiteral("cancel %1").arg(kind));
            dialog->reject();
        }
    }

    // Seeded by the test from MONKEY_SEED, so one seed always replays the same choices.
    std::mt19937 FRandom;
    int FDialogSteps = 3;
};

// Ends the program with the report when no action was logged for a long while (a hang).
class StallWatch {
public:
    // Polls every 200 ms. The clock restarts whenever Progress changes; once it stays the same for
    // more than seconds, the log is printed and the process aborts, since a hung event loop cannot
    // end the test any other way.
    explicit StallWatch(int seconds)
        : FThread([this, seconds] {
              int last = -1;
              auto since = std::chrono::steady_clock::now();
              while (!FFinished) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const int now = actionLog().Progress();
                  if (now != last) {
                      last = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds)) {
                      std::fprintf(stderr, "monkey: no progress for %d s\n", seconds);
                      actionLog().Print();
                      std::abort();
                  }
              }
          }) {}
    // The destructor stops the thread, which notices within one 200 ms sleep and is then joined.
    ~StallWatch() {
        FFinished = true;
        FThread.join();
    }

private:
    std::atomic<bool> FFinished{false};
    std::thread FThread;
};

TEST_F(DesignerMonkeyTest, RandomInputLeavesTheProgramStanding) {
    // With MONKEY_SEED or MONKEY_ACTIONS unset, the fixed defaults apply, so plain runs repeat the
    // same sequence.
    const uint32_t seed = envNumber("MONKEY_SEED", 20261213);
    const int count = int(envNumber("MONKEY_ACTIONS", 3000));
    FRandom.seed(seed);
    actionLog().Start(seed, count);
    std::printf("monkey: seed %u, %d actions\n", seed, count);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback([] { actionLog().Print(); });
    // Created after Start, and stopped and joined when the test body leaves scope.
    const StallWatch watch(int(envNumber("MONKEY_STALL_SECONDS", 120)));
    // The destructor runs on every exit, including an ASSERT's early return, and prints the log
    // when the test has failed.
    struct ReportOnFailure {
        ~ReportOnFailure() {
            if (::testing::Test::HasFailure()) actionLog().Print();
        }
    } report;

    // Dialogs and menus run event loops of their own, in which this timer acts. Each step inside
    // a dialog runs apart from the timer's own call, so that a dialog it opens gets the timer too.
    QTimer modal;
    modal.setInterval(5);
    // Keeps at most one dialog step queued while an earlier one waits to run.
    bool stepPending = false;
    QObject::connect(&modal, &QTimer::timeout, [this, &stepPending] {
        // A popup is closed before any modal widget is handled, since it would take the input
        // first.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            Log(QStringLiteral("close popup %1").arg(Name(popup)));
            popup->close();
            return;
        }
        QWidget *active = QApplication::activeModalWidget();
        if (!active || stepPending) return;
        stepPending = true;
        // The step runs from a later pass of the event loop, not inside the timer's call, so a
        // dialog it opens starts its own loop while the timer is free to fire in it. The active
        // widget as context drops the call if that widget is destroyed first.
        QTimer::singleShot(0, active, [this, &stepPending, target = QPointer<QWidget>(active)] {
            stepPending = false;
            // Skipped when the widget is gone or another modal widget has come on top meanwhile.
            if (!target || target != QApplication::activeModalWidget()) return;
            if (auto *dialog = qobject_cast<QDialog *>(target.data())) {
                Dialog(dialog);
            } else {
                // A modal widget that is not a QDialog is simply closed.
                Log(QStringLiteral("close %1").arg(Name(target)));
                target->close();
            }
        });
    });
    // A new blank page bound to a source, its configuration confirmed as it is.
    const auto newDocument = [this, &modal] {
        Log(QStringLiteral("new document"));
        // The timer is stopped so it does not act on the new document's dialogs. The configuration
        // dialog is confirmed by onNextModal, and a question is answered No.
        modal.stop();
        ui().buttonAnswers = {plat::No};
        onNextModal([](QDialog *dialog) { pressOk(dialog); });
        plat::VARIANT_BOOL created = 0;
        EXPECT_EQ(app()->NewNamed(plat::Bstr(tempFile(QStringLiteral("macaco.etq"))).get(), &created), plat::S_OK);
        modal.start();
    };
    newDocument();

    // The loop stops at the first failure so the report shows the actions that led to it.
    for (int done = 0; done < count && !HasFailure(); ++done) {
        QMainWindow *window = desktop();
        ASSERT_NE(window, nullptr) << "the designer window is gone";
        // Questions get a random answer; files are never chosen.
        const plat::MsgButton answers[] = {plat::Yes, plat::No, plat::Cancel, plat::Ok};
        // Each action sets one random answer for any question it raises.
        ui().buttonAnswers = {answers[Random(4)]};
        // Of ten outcomes, four are pointer actions, two keys, one a combo choice and three a
        // command.
        switch (Random(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            Pointer(window);
            break;
        case 4:
        case 5:
            Keys(window);
            break;
        case 6:
            Combo(window);
            break;
        default:
            Command(window);
        }
        // A popup left open by the action is closed so the next action reaches the window.
        if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isVisible()) << "the designer window went away";
        // A document to work on most of the time.
        if (!action(QStringLiteral("Save"))->isEnabled() && Chance(30)) newDocument();
    }
    // The timer is stopped so it cannot act during the final checks.
    modal.stop();
    ASSERT_NE(desktop(), nullptr);
    EXPECT_TRUE(desktop()->isVisible());
}

}  // namespace
