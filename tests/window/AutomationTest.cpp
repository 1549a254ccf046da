// The automation object as a host drives it: slots in their order, the rules before binding and
// after closing, and the release of the object at awkward moments.
#include "platform/com/ErrorInfo.h"
#include "platform/widgets/HandleTable.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QDockWidget>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace testing_support;
using plat::VARIANT_BOOL;

namespace {

// Calls a slot by its index in the interface's table, as a host compiled elsewhere does.
template <typename... Args>
plat::HRESULT callSlot(IVeltoraApp *app, int slot, Args... args) {
    using Fn = plat::HRESULT (*)(IVeltoraApp *, Args...);
    // The first word of the object is read as the address of its table of function pointers; the
    // entry at slot is called with the object first and then args, whose types are deduced from
    // the call, which is why callers write literals as int32_t(7).
    void **table = *reinterpret_cast<void ***>(app);
    return reinterpret_cast<Fn>(table[slot])(app, args...);
}

// Adds nothing to DesignerTest; the tests use its helpers as they stand.
class AutomationTest : public DesignerTest {};

// Each property pair by its slots: what the setter hides, read back through the getter's slot.
struct FlagSlots {
    const char *property;
    int getSlot;
    int putSlot;
    // The value the getter must report, and the visibility the window must show, right after
    // binding.
    bool initially;
    // Reads the window's state independently of the automation object.
    std::function<bool(QMainWindow *)> shown;
};

TEST_F(AutomationTest, PropertySlotsInTheirOrderShowAndHideTheirCommands) {
    auto actionShown = [](const char *stem) {
        return [stem](QMainWindow *w) { return w->findChild<QAction *>(QLatin1String(stem))->isVisible(); };
    };
    auto widgetShown = [](const char *name) {
        // isHidden reflects only an explicit hide, so a widget counts as shown even while its
        // parent window is not visible.
        return [name](QMainWindow *w) { return !w->findChild<QWidget *>(QLatin1String(name))->isHidden(); };
    };
    // Each row gives the getter slot first and then the setter slot.
    const FlagSlots table[] = {
        {"CanExit", 20, 21, true, actionShown("Sair1")},
        {"VeltoraTools", 22, 23, true, actionShown("btnMapaRisc")},
        {"InterfaceForFiles", 24, 25, true, actionShown("Open")},
        {"ShowStatusBar", 28, 29, true, [](QMainWindow *w) { return !w->statusBar()->isHidden(); }},
        {"InterfaceForHelp", 31, 32, true,
         [](QMainWindow *w) { return w->findChild<QMenu *>(QStringLiteral("Ajuda1"))->menuAction()->isVisible(); }},
        {"InterfaceForDB", 33, 34, true, widgetShown("Toolbar972")},
        {"InterfaceForCliparts", 36, 37, false, widgetShown("TBXDockablePanel1")},
        {"InterfaceForFax", 38, 39, false, actionShown("Imprimirparafax1")},
        {"InterfaceForPrint", 43, 44, true, actionShown("Print")},
        {"OrvaneTools", 45, 46, true, actionShown("btnFileMan")},
    };
    for (const FlagSlots &row : table) {
        SCOPED_TRACE(row.property);
        VARIANT_BOOL value = 1;
        ASSERT_EQ(callSlot(app(), row.getSlot, &value), plat::S_OK);
        EXPECT_EQ(value, plat::toVariantBool(row.initially));
        EXPECT_EQ(row.shown(desktop()), row.initially);
        // Flips to the opposite value and then back, so each row leaves the window as it found it
        // and the next row starts from its initial state.
        for (const bool on : {!row.initially, row.initially}) {
            ASSERT_EQ(callSlot(app(), row.putSlot, plat::toVariantBool(on)), plat::S_OK);
            // Both the window and the getter are checked after each put.
            EXPECT_EQ(row.shown(desktop()), on);
            ASSERT_EQ(callSlot(app(), row.getSlot, &value), plat::S_OK);
            EXPECT_EQ(value, plat::toVariantBool(on));
        }
    }
}

TEST_F(AutomationTest, OtherSlotsReachTheirOperations) {
    plat::Bstr title(QStringLiteral("Outro Título"));
    ASSERT_EQ(callSlot(app(), 17, title.get()), plat::S_OK);
    // readBack starts empty, and out() hands its address to the getter to fill.
    plat::Bstr readBack;
    ASSERT_EQ(callSlot(app(), 16, readBack.out()), plat::S_OK);
    EXPECT_EQ(readBack.toString(), QStringLiteral("Outro Título"));

    ASSERT_EQ(callSlot(app(), 19, laBoth), plat::S_OK);
    // Seeded with laPages, so a getter that wrote nothing would fail against the laBoth set just
    // before.
    Layouts layout = laPages;
    ASSERT_EQ(callSlot(app(), 18, &layout), plat::S_OK);
    EXPECT_EQ(layout, laBoth);

    ASSERT_EQ(callSlot(app(), 15, int32_t(7)), plat::S_OK);
    // Starts at 0, so it can only equal 7 if the getter writes it.
    int32_t logo = 0;
    ASSERT_EQ(callSlot(app(), 14, &logo), plat::S_OK);
    EXPECT_EQ(logo, 7);

    // The four values are left, top, width and height of the window's new geometry.
    ASSERT_EQ(callSlot(app(), 8, int32_t(10), int32_t(20), int32_t(600), int32_t(400)), plat::S_OK);
    EXPECT_EQ(desktop()->geometry(), QRect(10, 20, 600, 400));

    // Close (10) with no document asks nothing and answers true.
    VARIANT_BOOL closed = 0;
    ASSERT_EQ(callSlot(app(), 10, &closed), plat::S_OK);
    EXPECT_EQ(closed, plat::VARIANT_TRUE);
    EXPECT_TRUE(ui().messages().isEmpty());

    // CloseQuery (9) lets the designer go: it answers true and tells the host.
    VARIANT_BOOL mayClose = 0;
    ASSERT_EQ(callSlot(app(), 9, &mayClose), plat::S_OK);
    EXPECT_EQ(mayClose, plat::VARIANT_TRUE);
    // Exactly one Closed event; the window itself goes later, so waitUntil polls for it.
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("Closed")).size(), 1);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));
}

TEST_F(AutomationTest, SeparatorBeforeHelpAndExitStandsWhileEitherIsShown) {
    // The separator is the action just before "Contents" on the standard toolbar.
    QToolBar *standard = desktop()->findChild<QToolBar *>(QStringLiteral("Toolbar971"));
    const QList<QAction *> items = standard->actions();
    QAction *separator = items[items.indexOf(action(QStringLiteral("Contents"))) - 1];
    ASSERT_TRUE(separator->isSeparator());
    const struct {
        bool exit, help, separatorShown;
    } table[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto &row : table) {
        // Called through the interface's methods here, not through slots.
        app()->put_CanExit(plat::toVariantBool(row.exit));
        app()->put_InterfaceForHelp(plat::toVariantBool(row.help));
        EXPECT_EQ(separator->isVisible(), row.separatorShown) << row.exit << row.help;
    }
}

// Without a designer window only the calls that need none succeed.
void expectUnboundRules(IVeltoraApp *target) {
    // With nothing to size, ResizeWorkSpace still succeeds.
    EXPECT_EQ(target->ResizeWorkSpace(0, 0, 10, 10), plat::S_OK);
    // Preset to 5, so the check proves Close wrote nothing.
    VARIANT_BOOL untouched = 5;
    EXPECT_EQ(target->Close(&untouched), plat::S_OK);
    EXPECT_EQ(untouched, 5);
    VARIANT_BOOL mayClose = 0;
    EXPECT_EQ(target->CloseQuery(&mayClose), plat::S_OK);
    EXPECT_EQ(mayClose, plat::VARIANT_TRUE);
    // The 9 is overwritten with 0, and the two creation calls overwrite a preset true with false.
    int32_t assisted = 9;
    EXPECT_EQ(target->NewAssist(&assisted), plat::S_OK);
    EXPECT_EQ(assisted, 0);
    VARIANT_BOOL created = plat::VARIANT_TRUE;
    EXPECT_EQ(target->NewNamed(plat::Bstr(QStringLiteral("/tmp/x.etq")).get(), &created), plat::S_OK);
    EXPECT_EQ(created, plat::VARIANT_FALSE);
    created = plat::VARIANT_TRUE;
    EXPECT_EQ(target->NewNamedFromModel(nullptr, nullptr, &created), plat::S_OK);
    EXPECT_EQ(created, plat::VARIANT_FALSE);

    VARIANT_BOOL loaded = 0;
    // Calls that need the window fail with E_UNEXPECTED; Load also sets the error info a host can
    // read.
    EXPECT_EQ(target->Load(plat::Bstr(QStringLiteral("/tmp/x.etq")).get(), &loaded), plat::E_UNEXPECTED);
    EXPECT_FALSE(plat::errorInfo().isEmpty());
    int32_t logo = 0;
    EXPECT_EQ(target->get_Logo(&logo), plat::E_UNEXPECTED);
    EXPECT_EQ(target->put_CanExit(plat::VARIANT_FALSE), plat::E_UNEXPECTED);
    plat::Bstr files;
    VARIANT_BOOL faxed = 0;
    EXPECT_EQ(target->PrintToFax(files.out(), &faxed), plat::E_UNEXPECTED);
    EXPECT_EQ(target->Print(plat::VARIANT_TRUE), plat::E_UNEXPECTED);
    // The title belongs to the library, not to the window.
    EXPECT_EQ(target->put_Title(plat::Bstr(QStringLiteral("T")).get()), plat::S_OK);
}

// A freshly created object that is never bound.
TEST_F(AutomationTest, BeforeBindingOnlyTheWindowlessCallsSucceed) {
    plat::ComPtr<IVeltoraApp> unbound = createApp();
    expectUnboundRules(unbound.get());
}

TEST_F(AutomationTest, AfterAClosingCloseQueryOnlyTheWindowlessCallsSucceed) {
    VARIANT_BOOL mayClose = 0;
    // Asserting true means the designer window was let go, leaving the object unbound for the
    // shared rules.
    ASSERT_EQ(app()->CloseQuery(&mayClose), plat::S_OK);
    ASSERT_TRUE(mayClose);
    expectUnboundRules(app());
    // A second close query asks nothing and tells the host nothing more.
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("Closed")).size(), 1);
}

TEST_F(AutomationTest, SecondBindToFailsAndKeepsTheFirstWindow) {
    QPointer<QMainWindow> first = desktop();
    // A negative HRESULT is a failure code; the call passes the same host handle and sinks again.
    EXPECT_LT(app()->BindTo(plat::HandleTable::idOf(host()), FEvents.get(), FData.get(), nullptr), 0);
    EXPECT_EQ(desktop(), first.data());
    // Still exactly one designer window below the host.
    EXPECT_EQ(host()->findChildren<QMainWindow *>(QStringLiteral("LayoutDesktop")).size(), 1);
}

TEST_F(AutomationTest, UnknownWindowHandleIsRefused) {
    plat::ComPtr<IVeltoraApp> other = createApp();
    // The handle passed resolves to no window, so binding must fail.
    EXPECT_LT(other->BindTo(987654, nullptr, nullptr, nullptr), 0);
}

TEST_F(AutomationTest, HeadlessDesignerStaysHiddenUntilSized) {
    plat::ComPtr<IVeltoraApp> headless = createApp();
    bind(headless.get(), true);
    // The headless window belongs to no host widget and shows nothing until sized.
    const QWidgetList before = QApplication::topLevelWidgets();
    // Found among the top-level widgets by its object name, because it has no host parent.
    QMainWindow *window = nullptr;
    for (QWidget *w : before)
        if (w->objectName() == QStringLiteral("LayoutDesktop")) window = qobject_cast<QMainWindow *>(w);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FEvents->callsNamed(QStringLiteral("CaptionChanged")).size() == 1);  // the bound one's only
    // Sizing the work area is what makes the window visible.
    ASSERT_EQ(headless->ResizeWorkSpace(0, 0, 300, 200), plat::S_OK);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AutomationTest, TitleSetsNoCaptionButLeadsTheNextOne) {
    // Count before the title change, to show the title alone raises no caption event.
    const int before = int(FEvents->callsNamed(QStringLiteral("CaptionChanged")).size());
    app()->put_Title(plat::Bstr(QStringLiteral("Novo Título")).get());
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("CaptionChanged")).size(), before);
    const QString file = tempFile(QStringLiteral("a.etq"));
    makeDocument(file);
    // The next caption is the title followed by "- " and the file's path, e.g. "Novo Título-
    // /tmp/…/a.etq".
    EXPECT_EQ(FEvents->lastCaption(), QStringLiteral("Novo Título- ") + file);
}

TEST_F(AutomationTest, ReleaseFromTheClosedCallbackWaitsForTheDesignerToReturn) {
    // The release happens inside the Closed callback, while the designer is still handling "Sair1"
    // on the stack; the window must go only after that returns.
    FEvents->onClosed = [this] { releaseApp(); };
    trigger(QStringLiteral("Sair1"));
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("Closed")).size(), 1);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));
}

TEST_F(AutomationTest, ReleaseWhileADialogIsOpenDefersTheWindow) {
    QPointer<QMainWindow> window = desktop();
    bool stillThere = false;
    // While the dialog opened by NewNamed is up, the app is released; the window must still exist
    // at that moment, and the dialog is then rejected.
    onNextModal([&](QDialog *dialog) {
        releaseApp();
        stillThere = !window.isNull();
        dialog->reject();
    });
    VARIANT_BOOL created = plat::VARIANT_TRUE;
    plat::ComPtr<IVeltoraApp> keep(app());  // the call itself holds the object
    keep->NewNamed(plat::Bstr(tempFile(QStringLiteral("x.etq"))).get(), &created);
    // Dropping the last reference after the call returns lets the deferred window go.
    keep.reset();
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(testing_support::waitUntil([&] { return window.isNull(); }));
}

TEST_F(AutomationTest, HostWindowGoingFirstLeavesNothingToDeleteTwice) {
    QPointer<QMainWindow> window = desktop();
    // Deleting the host takes the designer window, its child, with it.
    destroyHost();
    EXPECT_TRUE(window.isNull());
    int32_t logo = 0;
    // With the window gone, calls that need it fail instead of touching freed memory.
    EXPECT_EQ(app()->get_Logo(&logo), plat::E_UNEXPECTED);
    // Releasing afterwards must not delete the window a second time.
    releaseApp();
}

TEST_F(AutomationTest, PrintToFaxAnswersTrueWithCrLfEndedLines) {
    makeDocument(tempFile(QStringLiteral("fax.etq")));
    // Faxing must raise no BeforePrint, so the count is kept to compare afterwards.
    const int printsBefore = int(FEvents->callsNamed(QStringLiteral("BeforePrint")).size());
    plat::Bstr files;
    VARIANT_BOOL produced = 0;
    ASSERT_EQ(app()->PrintToFax(files.out(), &produced), plat::S_OK) << plat::errorInfo().toStdString();
    EXPECT_EQ(produced, plat::VARIANT_TRUE);
    const QString list = files.toString();
    // Each file name is followed by CRLF, the last one included.
    ASSERT_TRUE(list.endsWith(QStringLiteral("\r\n")));
    for (const QString &file : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        // The produced files are removed once checked, leaving nothing behind.
        QFile::remove(file);
    }
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforePrint")).size(), printsBefore);
    EXPECT_TRUE(FEvents->callsNamed(QStringLiteral("AfterExport")).isEmpty());
}

}  // namespace
