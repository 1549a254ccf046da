#include "controls/TColorCombo.h"

TColorCombo::TColorCombo(QWidget *parent) : TOwnerDrawCombo(parent) {
    for (int i = 0; i < TColorPalette::ItemCount; ++i)
        addItem(TColorPalette::Name(i));
    SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            paintColorItem(painter, rect, m_selection.Swatch(row), m_literals ? TColorPalette::Name(row) : QString(),
                           selected, !m_literals, palette());
        },
        TColorPalette::ItemHeight);
    setCurrentIndex(0);
    setMinimumWidth(135);
    connect(this, &QComboBox::activated, this, &TColorCombo::Chosen);
}

void TColorCombo::SetLiterals(bool value) {
    m_literals = value;
    update();
}

void TColorCombo::SetSelColor(int32_t color) {
    setCurrentIndex(m_selection.Assign(color));
    update();
}

void TColorCombo::Chosen(int index) {
    m_selection.Choose(index);
    emit Change(m_selection.Color, TColorPalette::Name(index));
}
