#pragma once
#include <QAccessibleWidget>
#include <QList>

class TKVTab;

// What screen readers see of a tab strip: a page tab list whose children are its painted tabs,
// named by their captions; the strip itself is named by the current tab.
class TKVTabAccessible : public QAccessibleWidget {
public:
    explicit TKVTabAccessible(QWidget *widget);
    ~TKVTabAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

private:
    TKVTab *Tab() const;
    mutable QList<QAccessible::Id> FChildren;  // registered on first request
};
