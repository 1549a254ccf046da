#include "controls/TDropDownButton.h"

#include <QStyle>

TDropDownButton::TDropDownButton(QWidget *parent) : QToolButton(parent) { setPopupMode(InstantPopup); }

QSize TDropDownButton::sizeHint() const {
    QSize size = QToolButton::sizeHint();
    size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return size;
}

QSize TDropDownButton::minimumSizeHint() const { return sizeHint(); }
