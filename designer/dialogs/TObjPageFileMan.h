#pragma once
#include "designer/dialogs/TObjectPage.h"

#include <array>

class QCheckBox;
class QLineEdit;

// Page "FileMan": the code and the drawing options of a filing label.
class TObjPageFileMan : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageFileMan(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;
    bool TakesField() const override { return true; }
    void InsertField(const QString &placeholder) override;

private:
    QLineEdit *FCode;
    // "Fonte acompanhando codificação", "Inverter Ordem do Texto", "Sem Texto", "Texto Horizontal",
    // "Código interno", "Estilo para ano".
    std::array<QCheckBox *, 6> FFlags;
};
