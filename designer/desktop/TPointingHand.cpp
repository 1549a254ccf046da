/*
 * Gives the hand at once to the toolbar's existing direct child widgets, then to each child the
 * toolbar later reports as polished, so controls added afterwards get it too.
 */
#include "designer/desktop/TPointingHand.h"

#include <QChildEvent>
#include <QToolBar>

namespace veltora {

TPointingHand::TPointingHand(QToolBar &bar) : QObject(&bar) {
    for (QWidget *control : bar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setCursor(Qt::PointingHandCursor);
    bar.installEventFilter(this);
}

bool TPointingHand::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::ChildPolished)
        if (auto *control = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            control->setCursor(Qt::PointingHandCursor);
    // Returns false so the toolbar still handles every event itself.
    return false;
}

}  // namespace veltora
