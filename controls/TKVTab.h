#pragma once
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QStackedWidget;

// A one-row tab strip drawn by the program; the page of an attached notebook follows the tab.
class TKVTab : public QWidget {
    Q_OBJECT
public:
    // Asked before the tab changes; setting cancel keeps the current tab.
    using TTabEvent = std::function<void(TKVTab &sender, int newTab, int oldTab, bool &cancel)>;

    static constexpr int RowHeight = 21;
    static constexpr int TextMargin = 6;

    explicit TKVTab(QWidget *parent = nullptr);

    const QStringList &Tabs() const { return FTabs; }
    // New captions start again on the first tab.
    void SetTabs(const QStringList &tabs);
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index) { SelectTab(index); }
    QStackedWidget *Notebook() const { return FNotebook; }
    void SetNotebook(QStackedWidget *notebook);
    QColor Color() const;
    void SetColor(const QColor &color);
    TTabEvent OnChange;

    // Does nothing for the current tab or an index outside the tabs.
    void SelectTab(int newTab);
    // Where tab i is drawn, in the control's pixels.
    QRect TabRect(int i) const;
    // The right edge of each tab: the captions' widths plus the margins, summed.
    const QList<int> &TabEdges() const;

    QSize sizeHint() const override { return QSize(100, 80); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UpdateLayout() const;

    QStringList FTabs;
    int FTabIndex = 0;
    QStackedWidget *FNotebook = nullptr;
    QColor FColor;  // invalid: the palette's button face
    mutable QList<int> FEdges;
    mutable bool FLayoutNeeded = true;
};
