#pragma once
#include "designer/dialogs/TObjectPage.h"

class QButtonGroup;

// Page "Line": the direction of a line.
class TObjPageLine : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageLine(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;

private:
    QButtonGroup *FDirection;
};
