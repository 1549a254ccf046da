#pragma once
#include "designer/dialogs/TObjectPage.h"

class QLineEdit;
class TRotationGroup;

// Page "ArtText": the text and rotation of artistic and simple text.
class TObjPageText : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageText(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;
    bool TakesField() const override { return true; }
    void InsertField(const QString &placeholder) override;

private:
    QLineEdit *FText;
    TRotationGroup *FRotation;
};
