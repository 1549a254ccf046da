#pragma once
#include "controls/TOwnerDrawDelegate.h"

#include <QComboBox>

// A drop-down list whose items, in the list and in the closed box, are drawn by its owner.
class TOwnerDrawCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TOwnerDrawCombo(QWidget *parent = nullptr);

    void SetItemPainter(TOwnerDrawDelegate::Painter painter, int itemHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TOwnerDrawDelegate::Painter FPainter;
};
