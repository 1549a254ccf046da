#pragma once
#include <QToolButton>

// A toolbar button that opens its menu at once. The style draws the menu's arrow in the button's
// corner without widening it, over the end of the text; this button keeps room for the arrow.
class TDropDownButton : public QToolButton {
public:
    explicit TDropDownButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
