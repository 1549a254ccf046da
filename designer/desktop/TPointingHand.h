#pragma once
#include <QObject>

class QToolBar;

namespace veltora {

// Shows the pointing hand over every button and control of a toolbar. The toolbar's own cursor
// does not serve: the toolbar sets it back at every move of the pointer over it (for its handle),
// so each control of the toolbar gets the hand itself, as it is made.
class TPointingHand : public QObject {
public:
    explicit TPointingHand(QToolBar &bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace veltora
