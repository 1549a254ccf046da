#pragma once
#include "designer/dialogs/TObjectPage.h"

#include <QByteArray>

class QLabel;
class QPushButton;

// Page "Ole": the embedded object. No object server exists here, so an object can be neither
// inserted nor edited; the stored one is kept byte for byte unless the user clears it.
class TObjPageOle : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageOle(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;

private:
    void ShowContent();

    QByteArray FData;
    QString FClassName;
    QLabel *FContainer;
    QPushButton *FClear;
};
