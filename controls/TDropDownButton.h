#pragma once
#include <QToolButton>

// A toolbar button that opens its menu at once. The style draws the menu's arrow in the button's
// corner without widening it, over the end of the text; this button keeps room for the arrow.
// With a text width limit, a longer text is drawn elided, so the button never grows past it.
class TDropDownButton : public QToolButton {
public:
    explicit TDropDownButton(QWidget *parent = nullptr);

    // The widest the text is drawn, in pixels; 0 for no limit.
    void setTextWidthLimit(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FTextWidthLimit = 0;
};
