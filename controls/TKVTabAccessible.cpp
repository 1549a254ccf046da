/*
 * Exposes a tab strip to assistive tools. Factory creates a TKVTabAccessible for each strip once
 * TKVTab has installed it, and the strip's interface builds one TabItem per caption on first
 * request. Items are registered with QAccessible, which hands out their ids, and the strip's
 * interface deletes them when it goes. Each item reads its caption, rectangle and selection from
 * the strip every time it is asked, so it follows later changes.
 */
#include "controls/TKVTabAccessible.h"

#include "controls/TKVTab.h"

#include <QPointer>
#include <QWindow>

namespace {

// One painted tab.
class TabItem : public QAccessibleInterface {
public:
    TabItem(TKVTab *tab, int index) : FTab(tab), FIndex(index) {}

    // The strip can lose captions after an item was made, so an item past the end calls itself
    // invalid. QPointer turns null once the strip is deleted.
    bool isValid() const override { return FTab && FIndex < FTab->Tabs().size(); }
    // An item is not a QObject, so it has none to give.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FTab ? FTab->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FTab.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? FTab->Tabs().at(FIndex) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = FTab->TabRect(FIndex);
        // Only the corner is mapped to screen coordinates; the size from TabRect is kept.
        return QRect(FTab->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        // Selected means the item is the strip's current tab.
        s.selected = isValid() && FIndex == FTab->TabIndex();
        s.invisible = !FTab || !FTab->isVisible();
        return s;
    }

private:
    QPointer<TKVTab> FTab;
    int FIndex;
};

}  // namespace

TKVTabAccessible::TKVTabAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::PageTabList) {}

TKVTabAccessible::~TKVTabAccessible() {
    for (QAccessible::Id id : FChildren) QAccessible::deleteAccessibleInterface(id);
}

TKVTab *TKVTabAccessible::Tab() const { return static_cast<TKVTab *>(widget()); }

int TKVTabAccessible::childCount() const { return int(Tab()->Tabs().size()); }

QAccessibleInterface *TKVTabAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // Items are made in order up to the one asked for and then kept, so each index keeps one id
    // for indexOfChild to find. An index past the captions gets nullptr and creates nothing.
    while (FChildren.size() <= index)
        FChildren.append(QAccessible::registerAccessibleInterface(new TabItem(Tab(), int(FChildren.size()))));
    return QAccessible::accessibleInterface(FChildren[index]);
}

int TKVTabAccessible::indexOfChild(const QAccessibleInterface *child) const {
    for (int i = 0; i < FChildren.size(); ++i)
        if (QAccessible::accessibleInterface(FChildren[i]) == child) return i;
    return -1;
}

QString TKVTabAccessible::text(QAccessible::Text t) const {
    // When the widget has no accessible name, the strip is named by its current caption. value
    // gives an empty string when there are no captions.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Tab()->Tabs().value(Tab()->TabIndex());
    return QAccessibleWidget::text(t);
}

QAccessibleInterface *TKVTabAccessible::Factory(const QString &className, QObject *object) {
    // Only objects of class TKVTab get this interface. nullptr leaves the object to Qt's other
    // factories and its default.
    if (className == QLatin1String("TKVTab") && object && object->isWidgetType())
        return new TKVTabAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
