/*
 * Draws a one-row tab strip and handles its keys and clicks. Tab positions come from UpdateLayout,
 * which caches running caption widths in FEdges until the captions or the font change. TabRect
 * turns those edges into the rectangles that paintEvent, mousePressEvent and the accessible items
 * all use. Key presses, clicks and SetTabIndex change the tab through SelectTab, which lets
 * OnChange cancel, then moves the notebook, tells accessibility and repaints.
 */
#include "controls/TKVTab.h"

#include "controls/TKVTabAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>

// The first strip constructed installs the accessible factory, once per process, through the
// function-local static's one-time initialisation.
TKVTab::TKVTab(QWidget *parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(&TKVTabAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    resize(100, 80);
}

void TKVTab::SetTabs(const QStringList &tabs) {
    FTabs = tabs;
    // Going back to the first tab here bypasses SelectTab, so OnChange is not asked and the
    // notebook's page is not moved.
    FTabIndex = 0;
    // The cached edges belong to the old captions.
    FLayoutNeeded = true;
    update();
}

void TKVTab::SetNotebook(QStackedWidget *notebook) {
    FNotebook = notebook;
    // An empty notebook is left alone, since it has no page 0.
    if (FNotebook && FNotebook->count() > 0) FNotebook->setCurrentIndex(0);
}

QColor TKVTab::Color() const { return FColor.isValid() ? FColor : palette().color(QPalette::Button); }

void TKVTab::SetColor(const QColor &color) {
    FColor = color;
    update();
}

void TKVTab::SelectTab(int newTab) {
    // Rejects the current index, so OnChange is never asked about a no-op. Also rejects any index
    // outside the captions, which covers an empty strip.
    if (newTab == FTabIndex || newTab < 0 || newTab >= FTabs.size()) return;
    bool cancel = false;
    // The handler sees both indices while FTabIndex still holds the old one. Setting cancel leaves
    // the tab, the notebook and the screen unchanged.
    if (OnChange) OnChange(*this, newTab, FTabIndex, cancel);
    if (cancel) return;
    FTabIndex = newTab;
    if (FNotebook) FNotebook->setCurrentIndex(newTab);
    // The strip is named by its current tab.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // repaint draws at once instead of queuing, so the new current tab shows before SelectTab
    // returns.
    repaint();
}

void TKVTab::UpdateLayout() const {
    // Does nothing until SetTabs or a font change sets FLayoutNeeded. The cache is mutable so that
    // the const TabRect and TabEdges can rebuild it.
    if (!FLayoutNeeded) return;
    FEdges.clear();
    int edge = 0;
    for (const QString &caption : FTabs) {
        // Edges are running totals: captions 14 and 20 pixels wide, with TextMargin 6, give edges
        // 26 and 58.
        edge += fontMetrics().horizontalAdvance(caption) + 2 * TextMargin;
        FEdges.append(edge);
    }
    FLayoutNeeded = false;
}

const QList<int> &TKVTab::TabEdges() const {
    UpdateLayout();
    return FEdges;
}

QRect TKVTab::TabRect(int i) const {
    UpdateLayout();
    // An index out of range, which is any index when there are no captions, gets an empty
    // rectangle that contains no point.
    if (i < 0 || i >= FEdges.size()) return {};
    int left = i == 0 ? 2 : FEdges[i - 1] + 2;
    int right = FEdges[i] + 2;
    int top = 0;
    int bottom = RowHeight;
    // The current tab widens 2 pixels on each side and spans the full row height. Other tabs start
    // 2 pixels lower and end one pixel higher, and a neighbour of the current tab gives up 2
    // pixels on the side facing it, so no two tabs overlap. With edges 26 and 58 and tab 0
    // current, tab 0 is (0,0)-(29,20) and tab 1 is (30,2)-(59,19).
    if (i == FTabIndex) {
        left -= 2;
        right += 2;
    } else {
        top = 2;
        bottom = RowHeight - 1;
        if (i == FTabIndex - 1) right -= 2;
        if (i == FTabIndex + 1) left += 2;
    }
    // right and bottom are exclusive so far, so the last pixel is right - 1 and bottom - 1.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TKVTab::keyPressEvent(QKeyEvent *event) {
    const int before = FTabIndex;
    if (event->key() == Qt::Key_Left) SelectTab(FTabIndex - 1);
    else if (event->key() == Qt::Key_Right) SelectTab(FTabIndex + 1);
    // Accepting only when the tab moved lets an arrow at either end, or a change OnChange
    // cancelled, go on to the parent.
    if (FTabIndex != before) event->accept();
    else event->ignore();
}

void TKVTab::mousePressEvent(QMouseEvent *event) {
    // Clicks at y 20 or below fall on the page's top line or the page itself, not on a tab.
    if (event->button() != Qt::LeftButton || event->position().y() >= RowHeight - 1) return;
    const QPoint at = event->position().toPoint();
    // Tabs never overlap, so the first hit is the only one.
    for (int i = 0; i < FTabs.size(); ++i)
        if (TabRect(i).contains(at)) {
            // Clicking the current tab only takes focus, which brings up its focus rectangle.
            if (i == FTabIndex) setFocus(Qt::MouseFocusReason);
            else SelectTab(i);
            return;
        }
}

void TKVTab::changeEvent(QEvent *event) {
    // Caption widths depend on the font, so the edges must be measured again.
    if (event->type() == QEvent::FontChange) FLayoutNeeded = true;
    QWidget::changeEvent(event);
}

void TKVTab::paintEvent(QPaintEvent *) {
    // The layout must be current before FEdges is read directly below.
    UpdateLayout();
    QPainter p(this);
    const QColor face = Color();
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const int base = RowHeight - 1;

    // The page frame below the row.
    const QRect page(0, base, width(), height() - base);
    p.fillRect(page, face);
    p.setPen(light);
    p.drawLine(page.left(), page.top(), page.left(), page.bottom());
    p.setPen(shadow);
    p.drawLine(page.right() - 1, page.top() + 1, page.right() - 1, page.bottom() - 1);
    p.drawLine(page.left() + 1, page.bottom() - 1, page.right() - 1, page.bottom() - 1);
    p.setPen(Qt::black);
    p.drawLine(page.right(), page.top(), page.right(), page.bottom());
    p.drawLine(page.left(), page.bottom(), page.right(), page.bottom());
    // The highlight along the page's top is drawn here only to the right of the last tab. The loop
    // draws it under each non-current tab and leaves it out under the current one, so that tab
    // opens into the page.
    const int lastEdge = FEdges.isEmpty() ? 0 : TabRect(int(FEdges.size()) - 1).right() + 1;
    p.setPen(light);
    p.drawLine(lastEdge, base, width() - 2, base);

    p.setFont(font());
    for (int i = 0; i < FTabs.size(); ++i) {
        const QRect r = TabRect(i);
        const bool current = i == FTabIndex;
        p.fillRect(r, face);
        // Highlight on the left and top with the corners cut, shadow and black on the right.
        p.setPen(light);
        p.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.top() + 1);
        p.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
        p.setPen(shadow);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom());
        p.setPen(Qt::black);
        p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
        if (!current) {
            p.setPen(light);
            // Tab 0's line starts at x 0 so it also covers the 2-pixel gap left of the first tab.
            p.drawLine(i == 0 ? 0 : r.left(), base, r.right(), base);
        }
        p.setPen(palette().color(QPalette::ButtonText));
        // The current tab reaches 2 pixels further left, so its caption is moved right by 2 and
        // stays where it was.
        const int textLeft = r.left() + TextMargin + (current ? 2 : 0);
        p.drawText(QRect(textLeft, 0, r.right() - textLeft, RowHeight), Qt::AlignVCenter | Qt::TextSingleLine,
                   FTabs[i]);
        if (current && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            // The focus rectangle sits 3 pixels inside the tab, clear of its bevel lines.
            option.rect = r.adjusted(3, 3, -3, -3);
            option.backgroundColor = face;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }
}
