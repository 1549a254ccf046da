/*
 * List-box picker of the same seventeen items, painted by a delegate from the held
 * TColorSelection. Row changes become user choices that update the selection and emit Change,
 * except the ones SetSelColor makes itself.
 */
#include "controls/TColorList.h"

#include "controls/TOwnerDrawDelegate.h"

#include <QScopedValueRollback>

TColorList::TColorList(QWidget *parent) : QListWidget(parent) {
    for (int i = 0; i < TColorPalette::ItemCount; ++i)
        addItem(TColorPalette::Name(i));
    setItemDelegate(new TOwnerDrawDelegate(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            paintColorItem(painter, rect, FSelection.Swatch(row), TColorPalette::Name(row), selected, false,
                           palette());
        },
        TColorPalette::ItemHeight, this));
    setUniformItemSizes(true);
    setCurrentRow(0);
    // currentRowChanged also fires on programmatic changes. FAssigning keeps SetSelColor's own
    // change from counting as a choice, and row -1, which means no current row, is ignored.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!FAssigning && row >= 0)
            Chosen(row);
    });
}

void TColorList::SetSelColor(int32_t color) {
    // The rollback restores FAssigning when SetSelColor returns.
    QScopedValueRollback guard(FAssigning, true);
    setCurrentRow(FSelection.Assign(color));
    viewport()->update();
}

void TColorList::Chosen(int row) {
    FSelection.Choose(row);
    // Repainted because choosing a named item clears Custom, which turns the "Outra" swatch blank.
    viewport()->update();
    emit Change(FSelection.Color, TColorPalette::Name(row));
}
