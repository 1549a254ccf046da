/*
 * Combo-box picker of the sixteen palette colours plus "Outra". Items paint through paintColorItem
 * with swatches from the held TColorSelection. SetSelColor maps a stored colour to its item, and a
 * user's choice updates the selection and emits Change.
 */
#include "controls/TColorCombo.h"

TColorCombo::TColorCombo(QWidget *parent) : TOwnerDrawCombo(parent) {
    for (int i = 0; i < TColorPalette::ItemCount; ++i)
        addItem(TColorPalette::Name(i));
    SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            // Without literals the name passed is empty, so the swatch spans the whole item.
            paintColorItem(painter, rect, FSelection.Swatch(row), FLiterals ? TColorPalette::Name(row) : QString(),
                           selected, !FLiterals, palette());
        },
        TColorPalette::ItemHeight);
    setCurrentIndex(0);
    setMinimumWidth(135);
    // QComboBox emits activated only on a user's choice, not on setCurrentIndex, so SetSelColor
    // emits no Change.
    connect(this, &QComboBox::activated, this, &TColorCombo::Chosen);
}

void TColorCombo::SetLiterals(bool value) {
    FLiterals = value;
    update();
}

void TColorCombo::SetSelColor(int32_t color) {
    setCurrentIndex(FSelection.Assign(color));
    update();
}

void TColorCombo::Chosen(int index) {
    FSelection.Choose(index);
    emit Change(FSelection.Color, TColorPalette::Name(index));
}
