// The designer window itself: which commands are offered when, the toolbars and their saved
// places, the page's painting, help, the keyboard while text is edited, and what a screen reader
// can name.
#include "controls/TElidedLabel.h"
#include "designer/model/TScreenMetrics.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <functional>

using namespace testing_support;

namespace {

class DesignerWindowTest : public DesignerTest {
protected:
    void newDocument() { newNamedDocument(tempFile(QStringLiteral("n.etq"))); }
    QToolBar *toolbar(const char *name) const { return desktop()->findChild<QToolBar *>(QLatin1String(name)); }
    // A designer as a host starts it again: the old one released, a new one in the same host.
    void restartDesigner() {
        releaseApp();
        EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));
        FRestarted = createApp();
        bind(FRestarted.get());
    }
    plat::ComPtr<IVeltoraApp> FRestarted;
};

TEST_F(DesignerWindowTest, CommandsFollowTheDocumentsPresence) {
    const QStringList documentCommands{"Save", "SaveAs", "SalvarComoModelo1", "IncluirCampo1", "Print", "PrintPreview",
                                       "ConfigurarEtiqueta1", "Bold", "AlignLeft", "ToolbarButton971",
                                       "MergeSwitch", "btnPointer", "btnRect", "btnBarcode"};
    const QStringList alwaysOn{"New", "Open", "Contents", "Sair1"};
    auto check = [&](bool open) {
        for (const QString &stem : documentCommands) EXPECT_EQ(action(stem)->isEnabled(), open) << stem.toStdString();
        for (const QString &stem : alwaysOn) EXPECT_TRUE(action(stem)->isEnabled()) << stem.toStdString();
        for (const char *menu : {"Editar1", "Objecto1"})
            EXPECT_EQ(desktop()->findChild<QMenu *>(QLatin1String(menu))->menuAction()->isEnabled(), open) << menu;
        EXPECT_EQ(desktop()->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->isEnabled(), open);
        // Nothing is selected either way: the commands on a selection stay off.
        for (const char *stem : {"Cut", "Copy", "Alinhar1", "Group", "Ungroup", "BringToFront"})
            EXPECT_FALSE(action(QLatin1String(stem))->isEnabled()) << stem;
    };
    {
        SCOPED_TRACE("no document");
        check(false);
    }
    newDocument();
    {
        SCOPED_TRACE("new document");
        check(true);
    }
    ui().buttonAnswers.push_back(plat::No);
    plat::VARIANT_BOOL closed = 0;
    app()->Close(&closed);
    {
        SCOPED_TRACE("closed again");
        check(false);
    }
}

TEST_F(DesignerWindowTest, ToolbarListShowsTheToolbarsRealState) {
    QMenu *list = desktop()->findChild<QMenu *>(QStringLiteral("BarrasdeFerramenta1"));
    toolbar("Toolbar974")->close();  // as the close button of a floating toolbar does
    emit list->aboutToShow();
    EXPECT_FALSE(action(QStringLiteral("Fonte3"))->isChecked());
    EXPECT_TRUE(action(QStringLiteral("Padro1"))->isChecked());
    EXPECT_FALSE(action(QStringLiteral("TBXItem1"))->isChecked());
    action(QStringLiteral("Fonte3"))->trigger();
    EXPECT_FALSE(toolbar("Toolbar974")->isHidden());
    action(QStringLiteral("Padro1"))->trigger();
    EXPECT_TRUE(toolbar("Toolbar971")->isHidden());
}

TEST_F(DesignerWindowTest, ToolbarPlacesComeBackAtTheNextStart) {
    desktop()->addToolBar(Qt::LeftToolBarArea, toolbar("Toolbar973"));
    toolbar("Toolbar974")->hide();
    restartDesigner();
    EXPECT_EQ(desktop()->toolBarArea(toolbar("Toolbar973")), Qt::LeftToolBarArea);
    EXPECT_TRUE(toolbar("Toolbar974")->isHidden());
}

TEST_F(DesignerWindowTest, DamagedSavedPlacesGiveTheDefaultArrangement) {
    desktop()->addToolBar(Qt::LeftToolBarArea, toolbar("Toolbar973"));
    releaseApp();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));
    QSettings settings(QStringLiteral("Brevant"), QStringLiteral("Layout"));
    const QByteArray saved = settings.value(QStringLiteral("Toolbars")).toByteArray();
    ASSERT_FALSE(saved.isEmpty());
    for (const QByteArray &damaged : {QByteArray("não é um estado"), saved.left(saved.size() / 2)}) {
        settings.setValue(QStringLiteral("Toolbars"), damaged);
        settings.sync();
        FRestarted = createApp();
        bind(FRestarted.get());
        for (const char *name : {"Toolbar971", "Toolbar974", "Toolbar972", "Toolbar973"}) {
            EXPECT_EQ(desktop()->toolBarArea(toolbar(name)), Qt::TopToolBarArea) << name;
            EXPECT_FALSE(toolbar(name)->isHidden()) << name;
        }
        FRestarted.reset();
        EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));
    }
}

TEST_F(DesignerWindowTest, PageShowsTheLabelWithItsShadowOnlyWithADocument) {
    QWidget *page = desktop()->findChild<QWidget *>(QStringLiteral("Panel3"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isHidden());
    newDocument();
    ASSERT_FALSE(page->isHidden());
    const QImage image = page->grab().toImage();
    const QRgb background = page->palette().color(QPalette::Dark).rgb();
    // Label inside, white; the shadow's corner strips are the work area's colour.
    EXPECT_EQ(image.pixel(20, 20), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(image.width() - 1, 1), background);
    EXPECT_EQ(image.pixel(1, image.height() - 1), background);
    // The shadow's outline runs down the right edge, 1 mm away from the label.
    bool shadowEdge = false;
    for (int x = image.width() - 3; x < image.width(); ++x)
        shadowEdge |= image.pixel(x, image.height() / 2) == QColor(Qt::black).rgb();
    EXPECT_TRUE(shadowEdge);
    // The shadow is solid: a black band 1 mm wide right of and below the label.
    const int dx = qRound(veltora::TScreenMetrics::PixelsPerMmX());
    const int dy = qRound(veltora::TScreenMetrics::PixelsPerMmY());
    ASSERT_GE(dx, 2);
    for (int x = image.width() - dx; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, image.height() / 2), QColor(Qt::black).rgb()) << "column " << x;
    for (int y = image.height() - dy; y < image.height(); ++y)
        EXPECT_EQ(image.pixel(image.width() / 2, y), QColor(Qt::black).rgb()) << "row " << y;
}

// The status text names the stock and its model, and for a page of the user's own size after a
// stock, that size.
TEST_F(DesignerWindowTest, StatusTextNamesTheModelOrTheCustomSize) {
    newDocument();
    auto *text = desktop()->findChild<QLabel *>(QStringLiteral("StatusText"));
    ASSERT_TRUE(text);
    const auto shown = [text] { return text->toolTip().isEmpty() ? text->text() : text->toolTip(); };
    const auto configure = [this](const std::function<void(QDialog *)> &choose) {
        onNextModal([&](QDialog *dialog) {
            choose(dialog);
            QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("btnOk")), Qt::LeftButton);
        });
        trigger(QStringLiteral("ConfigurarEtiqueta1"));
        EXPECT_TRUE(modalActionsDone());
    };
    configure([](QDialog *dialog) {
        child<QTabWidget>(dialog, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto *stocks = child<QComboBox>(dialog, QStringLiteral("cbTipo"));
        stocks->setCurrentIndex(0);
        emit stocks->activated(0);
    });
    const QString stock = shown();
    ASSERT_TRUE(stock.startsWith(QStringLiteral("Tipo: "))) << stock.toStdString();
    EXPECT_FALSE(stock.endsWith(QStringLiteral("Modelo: "))) << stock.toStdString();
    configure([](QDialog *dialog) {
        child<QTabWidget>(dialog, QStringLiteral("PageControl1"))->setCurrentIndex(0);
        child<QAbstractButton>(dialog, QStringLiteral("rbPersonalizado"))->setChecked(true);
        child<QLineEdit>(dialog, QStringLiteral("EditLargura"))->setText(QStringLiteral("100"));
        child<QLineEdit>(dialog, QStringLiteral("EditAltura"))->setText(QStringLiteral("60"));
    });
    EXPECT_EQ(shown(), QStringLiteral("Tipo: Documento   Modelo: 100 x 60 mm"));
}

// At 1024 pixels a long status text gives way: the measures' unit, ten letters long, shows whole
// and stands apart from the text, which ends in "…" with the whole of it as its tip.
TEST_F(DesignerWindowTest, StatusTextGivesWayToTheMeasuresAtNarrowWidths) {
    newDocument();
    ASSERT_EQ(app()->ResizeWorkSpace(0, 0, 1024, 700), plat::S_OK);
    auto *bar = desktop()->findChild<QWidget *>(QStringLiteral("StatusBar1"));
    auto *panel = desktop()->findChild<QWidget *>(QStringLiteral("Panel6"));
    auto *unit = desktop()->findChild<QLabel *>(QStringLiteral("lblUnit"));
    auto *text = desktop()->findChild<QLabel *>(QStringLiteral("StatusText"));
    ASSERT_TRUE(bar && panel && unit && text);
    unit->setText(QStringLiteral("Centímetro"));
    panel->show();
    const QString longText = QStringLiteral("Tipo: ") + QString(60, u'X') + QStringLiteral("   Modelo: ") + QString(60, u'Y');
    static_cast<TElidedLabel *>(text)->SetFullText(longText);
    EXPECT_TRUE(waitUntil([&] { return text->text() != longText && !text->text().isEmpty(); }))
        << "bar " << bar->width() << " text " << text->width() << " " << text->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return unit->width() >= unit->sizeHint().width(); }))
        << unit->width() << " < " << unit->sizeHint().width();
    const int unitRight = unit->mapTo(bar, QPoint(unit->width(), 0)).x();
    const int textLeft = text->geometry().left() + text->contentsMargins().left();
    EXPECT_LT(unitRight, textLeft);
    EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
    EXPECT_EQ(text->toolTip(), longText);
}

// Also once the pointer moved over a toolbar, which sets the toolbar's own cursor back to the arrow
// (the hand over its handle).
TEST_F(DesignerWindowTest, ThePointingHandShowsOverTheFourToolbarsOnly) {
    for (const char *name : {"Toolbar971", "Toolbar974", "Toolbar972", "Toolbar973"}) {
        SCOPED_TRACE(name);
        QToolBar *bar = desktop()->findChild<QToolBar *>(QLatin1String(name));
        ASSERT_TRUE(bar);
        const QPoint middle(bar->width() / 2, bar->height() / 2);
        QHoverEvent hover(QEvent::HoverMove, middle, bar->mapToGlobal(middle), middle - QPoint(1, 0));
        QApplication::sendEvent(bar, &hover);
        for (QAction *item : bar->actions()) {
            if (QWidget *button = bar->widgetForAction(item)) {
                EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << item->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(desktop()->menuBar()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DesignerWindowTest, MissingHelpIsReported) {
    for (const char *file : {"ajuda/index.html", "ajuda/indice.html"}) QFile::remove(programFolder() + QLatin1String(file));
    for (const char *stem : {"Contents", "ProcurarAjudaSobre1"}) {
        ui().shown.clear();
        trigger(QLatin1String(stem));
        ASSERT_EQ(ui().shown.size(), 1) << stem;
        EXPECT_EQ(ui().shown[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(ui().shown[0].text.contains(QStringLiteral("ajuda"))) << ui().shown[0].text.toStdString();
    }
    // The program folder is shared by the tests of this process: the guide comes back.
    for (const char *file : {"ajuda/index.html", "ajuda/indice.html"})
        QFile::copy(programDir() + QLatin1Char('/') + QLatin1String(file), programFolder() + QLatin1String(file));
}

QString helpShown(QWidget *window) {
    auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    if (!browser) return {};
    const QUrl source = browser->source();
    return source.fileName() + (source.hasFragment() ? QLatin1Char('#') + source.fragment() : QString());
}

// The guide opens in the program's own window, with no browser involved, and the search command
// opens it on its search field.
TEST_F(DesignerWindowTest, HelpOpensInsideTheProgram) {
    trigger(QStringLiteral("Contents"));
    auto *help = desktop()->findChild<QWidget *>(QStringLiteral("HelpWindow"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(helpShown(help), QStringLiteral("index.html"));
    trigger(QStringLiteral("ProcurarAjudaSobre1"));
    EXPECT_EQ(desktop()->findChildren<QWidget *>(QStringLiteral("HelpWindow")).size(), 1);
    EXPECT_TRUE(help->findChild<QLineEdit *>(QStringLiteral("HelpSearch"))->isVisible());
    EXPECT_TRUE(ui().shown.isEmpty());
}

// F1 opens the guide's page of the window or dialog in front; inside a modal dialog the help
// window belongs to the dialog, which would otherwise block it.
TEST_F(DesignerWindowTest, F1OpensThePageOfTheWindowInFront) {
    QString inDialog;
    bool helpUsable = false;
    onNextModal([&](QDialog *dialog) {
        QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_F1);
        auto *help = dialog->findChild<QWidget *>(QStringLiteral("HelpWindow"));
        if (help) {
            inDialog = helpShown(help);
            helpUsable = help->isVisible();
            help->close();
        }
        dialog->reject();
    });
    trigger(QStringLiteral("Preferncias1"));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(inDialog, QStringLiteral("desenho.html#preferencias"));
    EXPECT_TRUE(helpUsable);

    QTest::keyClick(desktop()->centralWidget(), Qt::Key_F1);
    auto *help = desktop()->findChild<QWidget *>(QStringLiteral("HelpWindow"));
    ASSERT_TRUE(help);
    EXPECT_EQ(helpShown(help), QStringLiteral("desenho.html"));
}

// "Ajuda" of a dialog opens the program's help window at the dialog's page, as F1 does: no
// browser is asked.
TEST_F(DesignerWindowTest, TheHelpButtonOfThePrintDialogOpensItsPage) {
    newDocument();
    QString shown;
    bool visible = false;
    onNextModal([&](QDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnAjuda")), Qt::LeftButton);
        if (auto *help = dialog->findChild<QWidget *>(QStringLiteral("HelpWindow"))) {
            shown = helpShown(help);
            visible = help->isVisible();
            help->close();
        }
        dialog->reject();
    });
    trigger(QStringLiteral("Print"));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(shown, QStringLiteral("impressao.html"));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(ui().shown.isEmpty());
}

// Ctrl+A, C, V and X edit the text while the in-place editor has the focus, even where the
// window's commands share those keys.
TEST_F(DesignerWindowTest, ClipboardAndSelectAllKeysGoToTheTextEditor) {
    newDocument();
    auto *editor = desktop()->findChild<QTextEdit *>();
    ASSERT_TRUE(editor);
    editor->setGeometry(10, 10, 200, 60);
    editor->show();
    editor->setPlainText(QStringLiteral("abc"));
    QApplication::setActiveWindow(host());
    editor->setFocus();
    EXPECT_TRUE(testing_support::waitUntil([&] { return editor->hasFocus(); }));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *stem : {"Alinhar1", "Copy", "Cut", "Paste"}) {
        action(QLatin1String(stem))->setEnabled(true);
        spies.push_back(std::make_unique<QSignalSpy>(action(QLatin1String(stem)), &QAction::triggered));
    }
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abcabc"));
    for (const auto &spy : spies) EXPECT_EQ(spy->count(), 0);
}

// Every control a user can act on has a name a screen reader can say.
void collectUnnamed(QAccessibleInterface *node, const QString &path, QStringList &unnamed, int depth = 0) {
    if (!node || depth > 40) return;
    static const QList<QAccessible::Role> interactive{
        QAccessible::PushButton, QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::MenuItem, QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
        QAccessible::SpinBox,    QAccessible::Slider,     QAccessible::PageTab,     QAccessible::ListItem};
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    const QString name = node->text(QAccessible::Name).trimmed();
    const QString here = path + QLatin1Char('/') + (name.isEmpty() ? node->object() ? node->object()->objectName() : QString() : name);
    if (interactive.contains(node->role()) && name.isEmpty()) unnamed << here;
    for (int i = 0; i < node->childCount(); ++i) collectUnnamed(node->child(i), here, unnamed, depth + 1);
}

TEST_F(DesignerWindowTest, EveryInteractiveControlHasAName) {
    newDocument();
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(desktop()), QStringLiteral("LayoutDesktop"), unnamed);
    for (QMenu *menu : desktop()->findChildren<QMenu *>())
        collectUnnamed(QAccessible::queryAccessibleInterface(menu), menu->objectName(), unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
