#pragma once
#include "designer/dialogs/TObjectPage.h"

class QComboBox;
class QLineEdit;
class QScrollBar;
class TRotationGroup;

// Page "CodBar": type, code, scale, height and rotation of a barcode.
class TObjPageBarcode : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageBarcode(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    // The code must be one the type can encode, unless it is empty or holds a field placeholder.
    bool Check() override;
    void Apply(veltora::TDragObj &object) override;
    bool TakesField() const override { return true; }
    void InsertField(const QString &placeholder) override;

private:
    QComboBox *FType;
    QLineEdit *FCode;
    QScrollBar *FScale;
    QScrollBar *FHeight;
    TRotationGroup *FRotation;
};
