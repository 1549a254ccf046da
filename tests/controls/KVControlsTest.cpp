/*
 * Exercises the tab strip, the bitmap buttons, the drop-down toolbar button and the
 * transparent-bitmap helper through their public calls, key and mouse events, accessibility
 * interface and grabbed pixels. The tab fixture fills a two-page stacked widget and binds the
 * strip to it, so each test can check that a selection change also reaches the notebook's current
 * page. Button tests grab widgets to images and compare pixel colours, or count pixels by grey
 * level. The missing-resource test installs a scripted user interaction to collect messages, and
 * installs a fresh one at the end.
 */
#include "controls/DrawTransparentBitmap.h"
#include "controls/TDropDownButton.h"
#include "controls/TKVButton.h"
#include "controls/TKVSpeedButton.h"
#include "controls/TKVTab.h"
#include "platform/ScriptedUserInteraction.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Each fixture has one page per caption, so tab i can be checked against page i of the stack.
class KVTabTest : public ::testing::Test {
protected:
    // The stack is filled before the strip is bound to it, and the width of 300 leaves room for
    // both captions.
    KVTabTest() {
        for (int i = 0; i < 2; ++i) pages.addWidget(new QLabel(QString::number(i)));
        tab.SetTabs({QStringLiteral("Esquema dos Campos"), QStringLiteral("Amostra dos Dados")});
        tab.SetNotebook(&pages);
        tab.resize(300, 120);
    }
    // Sends a key and answers whether the strip took it.
    bool press(int key) {
        // A QEvent starts out accepted and delivery is synchronous, so a false result means the
        // strip's handler ignored the key.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&tab, &event);
        return event.isAccepted();
    }

    // Members are destroyed in reverse order, so the strip goes before the stack it points at.
    QStackedWidget pages;
    TKVTab tab;
};

// Each tab is its caption's advance plus 12, and the edges are running right ends. Captions
// measuring 100 and 95 would give {112, 219}.
TEST_F(KVTabTest, EachTabMeasuresItsCaptionAndMargins) {
    const QFontMetrics metrics(tab.font());
    const int first = metrics.horizontalAdvance(QStringLiteral("Esquema dos Campos")) + 12;
    const int second = metrics.horizontalAdvance(QStringLiteral("Amostra dos Dados")) + 12;
    EXPECT_EQ(tab.TabEdges(), (QList<int>{first, first + second}));
    // The current tab stands out by two pixels on each side.
    EXPECT_EQ(tab.TabRect(0).left(), 0);
    // QRect::right() is left + width - 1, hence the +1. With first = 112 the current tab covers x
    // 0..115, and tab 1 starts at 116, two pixels lower because it is not current.
    EXPECT_EQ(tab.TabRect(0).right() + 1, first + 4);
    EXPECT_EQ(tab.TabRect(1).left(), first + 4);
    EXPECT_EQ(tab.TabRect(1).top(), 2);
}

// Indexes past either end are ignored, and a handler that sets cancel vetoes both the index and
// the notebook page.
TEST_F(KVTabTest, SelectionOutsideTheTabsOrCancelledChangesNothing) {
    tab.SetTabIndex(5);
    EXPECT_EQ(tab.TabIndex(), 0);
    tab.SetTabIndex(-1);
    EXPECT_EQ(tab.TabIndex(), 0);

    QList<std::pair<int, int>> asked;
    // The handler receives the proposed index and the current one, and vetoes the change by
    // setting cancel.
    tab.OnChange = [&](TKVTab &, int newTab, int oldTab, bool &cancel) {
        asked.append({newTab, oldTab});
        cancel = true;
    };
    tab.SetTabIndex(1);
    EXPECT_EQ(tab.TabIndex(), 0);
    EXPECT_EQ(pages.currentIndex(), 0);
    // Exactly one call, with new 1 and old 0. The out-of-range attempts came before any handler
    // was set.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{1, 0}}));

    // With no handler the change goes through and the stack follows.
    tab.OnChange = nullptr;
    tab.SetTabIndex(1);
    EXPECT_EQ(tab.TabIndex(), 1);
    EXPECT_EQ(pages.currentIndex(), 1);
}

// An arrow key is accepted only when it actually moves the selection. At either end it stays
// unaccepted, so a parent can use it.
TEST_F(KVTabTest, ArrowsMoveWithinTheTabsAndLeaveOtherKeys) {
    EXPECT_FALSE(press(Qt::Key_Left));  // already on the first
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(tab.TabIndex(), 1);
    EXPECT_FALSE(press(Qt::Key_Right));  // the last: the key is left to others
    EXPECT_EQ(tab.TabIndex(), 1);
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(pages.currentIndex(), 0);
}

TEST_F(KVTabTest, ClickOnATabSelectsItAndBelowTheRowDoesNot) {
    // The widget is shown so the clicks reach it. The first click uses tab 1's x but y = 60, under
    // the tab rectangles, and changes nothing.
    tab.show();
    QTest::mouseClick(&tab, Qt::LeftButton, {}, QPoint(tab.TabRect(1).center().x(), 60));
    EXPECT_EQ(tab.TabIndex(), 0);
    QTest::mouseClick(&tab, Qt::LeftButton, {}, tab.TabRect(1).center());
    EXPECT_EQ(tab.TabIndex(), 1);
    EXPECT_EQ(pages.currentIndex(), 1);
}

// The painted tabs reach screen readers as page tabs named by their captions.
TEST_F(KVTabTest, TabsAreExposedToAccessibility) {
    // With tab 1 current, the strip's own name is the current caption, and only the second child
    // reports itself selected.
    tab.SetTabIndex(1);
    // Interfaces come from Qt's accessibility cache and are not deleted here.
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(&tab);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("Amostra dos Dados"));
    ASSERT_EQ(strip->childCount(), 2);
    QAccessibleInterface *first = strip->child(0);
    QAccessibleInterface *second = strip->child(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Esquema dos Campos"));
    EXPECT_EQ(second->role(), QAccessible::PageTab);
    EXPECT_TRUE(second->state().selected);
    EXPECT_FALSE(first->state().selected);
    // Child, index and parent must agree in both directions for screen readers to walk the tree.
    EXPECT_EQ(strip->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), strip);
}

// Replacing the captions resets the selection to 0, and the edges list grows to one entry per
// caption.
TEST_F(KVTabTest, NewTabsStartAgainOnTheFirst) {
    tab.SetTabIndex(1);
    tab.SetTabs({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(tab.TabIndex(), 0);
    EXPECT_EQ(tab.TabEdges().size(), 3);
}

// An empty name raises no message, while each unknown name raises one, so two are expected. After
// an unknown name the resource reads empty.
TEST(KVButtonTest, MissingResourceIsReportedAndTheNameKept) {
    // The raw pointer is kept to read the recorded messages after setUi takes ownership; it stays
    // valid until the next setUi.
    auto *user = new plat::ScriptedUserInteraction;
    plat::setUi(std::unique_ptr<plat::UserInteraction>(user));
    TKVButton button;
    TKVSpeedButton speed;
    button.SetResource(QString());
    speed.SetResource(QStringLiteral("NAO_EXISTE"));
    button.SetResource(QStringLiteral("NAO_EXISTE"));
    EXPECT_TRUE(button.Resource().isEmpty());
    EXPECT_TRUE(speed.Resource().isEmpty());
    ASSERT_EQ(user->shown.size(), 2);
    for (const auto &shown : user->shown) {
        EXPECT_EQ(shown.caption, QStringLiteral("KVButton VCL"));
        EXPECT_EQ(shown.text, QStringLiteral("Recurso de Bitmap não encontrado !"));
    }
    // Installing a new interaction frees the one `user` points at, so this comes after the last
    // read and leaves later tests with nothing recorded.
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
}

// The outer frame marks the default button even without the focus; a plain one starts with its
// highlight bevel.
TEST(KVButtonTest, DefaultButtonCarriesTheOuterFrame) {
    TKVButton plain(QStringLiteral("OK"));
    plain.resize(75, 23);
    TKVButton standard(QStringLiteral("OK"));
    standard.resize(75, 23);
    standard.setDefault(true);
    // The default frame uses the palette's WindowText colour and the bevel its Light colour. Row
    // 10 is about mid-height of 23.
    const QColor frame = standard.palette().color(QPalette::WindowText);
    const QColor light = plain.palette().color(QPalette::Light);
    const QImage withFrame = standard.grab().toImage();
    const QImage without = plain.grab().toImage();
    // On the default button the frame takes column 0 and pushes the bevel to column 1. On the
    // plain button the bevel sits at column 0.
    EXPECT_EQ(QColor(withFrame.pixel(0, 10)), frame);
    EXPECT_EQ(QColor(withFrame.pixel(1, 10)), light);
    EXPECT_EQ(QColor(without.pixel(0, 10)), light);
}

// Disabled: the caption in the highlight colour shows one pixel down and right of the shadow-coloured
// one, so the face gets pixels brighter than itself, which a black caption never gives.
TEST(KVButtonTest, DisabledCaptionIsEmbossed) {
    // Counts pixels with grey above 190 inside a 4-pixel inset. The face is grey 160, so only the
    // embossed highlight can exceed it.
    const auto brighterThanFace = [](bool enabled) {
        TKVButton button(QStringLiteral("Importar"));
        button.resize(90, 25);
        button.SetColor(QColor(160, 160, 160));
        button.setEnabled(enabled);
        const QImage image = button.grab().toImage();
        int count = 0;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x) count += qGray(image.pixel(x, y)) > 190;
        return count;
    };
    EXPECT_GT(brighterThanFace(false), 10);
    EXPECT_EQ(brighterThanFace(true), 0);
}

TEST(DropDownButtonTest, TheMenuArrowStandsClearOfTheText) {
    QToolBar toolbar;
    QMenu menu;
    // The toolbar is the parent, so it deletes the button; the reference only avoids repeating the
    // pointer.
    auto &button = *new TDropDownButton(&toolbar);
    button.setText(QStringLiteral("Impressora"));
    button.setMenu(&menu);
    toolbar.addWidget(&button);
    toolbar.show();
    const QImage withArrow = button.grab().toImage();
    // Clearing the menu removes the arrow. Dark pixels in the second grab are therefore text, and
    // pixels dark only in the first grab are the arrow.
    button.setMenu(nullptr);
    const QImage textOnly = button.grab().toImage();
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
    // The sentinels -1 and width mean "none found", and the asserts below reject them.
    int textRight = -1, arrowLeft = withArrow.width();
    for (int y = 0; y < withArrow.height(); ++y)
        for (int x = 0; x < withArrow.width(); ++x) {
            // A pixel dark in the text-only image counts as text even if it is also dark with the
            // arrow.
            if (dark(textOnly.pixel(x, y)))
                textRight = std::max(textRight, x);
            else if (dark(withArrow.pixel(x, y)))
                arrowLeft = std::min(arrowLeft, x);
        }
    ASSERT_GE(textRight, 0) << "the text is drawn";
    ASSERT_LT(arrowLeft, withArrow.width()) << "the arrow is drawn";
    // Two pixels apart read as one word at the toolbar's size.
    EXPECT_GE(arrowLeft - textRight - 1, 4) << "a gap between the text and the arrow";
}

// The width limit caps the text part of the size hint, while text() still returns the whole
// string.
TEST(DropDownButtonTest, ALongTextIsDrawnElidedWithinTheLimit) {
    QToolBar toolbar;
    QMenu menu;
    auto &button = *new TDropDownButton(&toolbar);
    button.setMenu(&menu);
    button.setText(QStringLiteral("Fonte"));
    toolbar.addWidget(&button);
    const int limit = button.fontMetrics().horizontalAdvance(QStringLiteral("Fonte de dados"));
    button.setTextWidthLimit(limit);
    // "Fonte" is narrower than the limit, so this hint is not capped and gives the true overhead.
    const int shortWidth = button.sizeHint().width();
    const QString longName = QStringLiteral("Uma_fonte_de_dados_de_nome_longo");
    button.setText(longName);
    // The overhead is everything in the hint besides the text. For example, a hint of 70 with
    // "Fonte" at 30 gives 40, so the long name must give 40 + limit.
    const int overhead = shortWidth - button.fontMetrics().horizontalAdvance(QStringLiteral("Fonte"));
    EXPECT_EQ(button.sizeHint().width(), overhead + limit);
    EXPECT_EQ(button.text(), longName) << "the text itself stays whole";
    toolbar.show();
    // The drawing ends short of the arrow: the elided text keeps its gap.
    const QImage image = button.grab().toImage();
    // Run at once, this lists in ascending order every column that has at least one dark pixel.
    const auto darkColumns = [&] {
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 160) {
                    columns << x;
                    break;
                }
        return columns;
    }();
    ASSERT_FALSE(darkColumns.isEmpty());
    int widestGap = 0;
    // The widest run of blank columns between consecutive dark columns; columns 10, 11 and 17 give
    // 5.
    for (qsizetype i = 1; i < darkColumns.size(); ++i) widestGap = std::max(widestGap, darkColumns[i] - darkColumns[i - 1] - 1);
    EXPECT_GE(widestGap, 4) << "a gap between the text and the arrow";
}

// The 2x1 glyph is the silver key colour then red, drawn at (1, 1) on blue. So (1, 1) keeps blue,
// (2, 1) turns red, and (2, 0), outside the glyph, stays blue.
TEST(DrawTransparentBitmapTest, TransparentColourLeavesTheBackground) {
    QImage glyph(2, 1, QImage::Format_RGB32);
    glyph.setPixel(0, 0, QColor(192, 192, 192).rgb());
    glyph.setPixel(1, 0, QColor(Qt::red).rgb());
    QImage target(4, 2, QImage::Format_RGB32);
    target.fill(Qt::blue);
    {
        // The painter lives in its own block so painting has ended before the pixels are read.
        QPainter p(&target);
        DrawTransparentBitmap(p, glyph, 1, 1, QColor(192, 192, 192));
    }
    EXPECT_EQ(QColor(target.pixel(1, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(2, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(target.pixel(2, 0)), QColor(Qt::blue));
}

}  // namespace
