#pragma once
#include "controls/TColorPalette.h"
#include "controls/TOwnerDrawCombo.h"

// Drop-down colour picker: the sixteen named colours and "Outra".
class TColorCombo : public TOwnerDrawCombo {
    Q_OBJECT
public:
    explicit TColorCombo(QWidget *parent = nullptr);

    // Whether the names are shown; without them the swatches fill the items.
    bool Literals() const { return FLiterals; }
    void SetLiterals(bool value);
    int32_t SelColor() const { return FSelection.Color; }
    void SetSelColor(int32_t color);
    bool IsCustom() const { return FSelection.Custom; }

signals:
    // The user chose an item.
    void Change(int32_t color, const QString &name);

private:
    void Chosen(int index);

    TColorSelection FSelection;
    bool FLiterals = true;
};
