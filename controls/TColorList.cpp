#include "controls/TColorList.h"

#include "controls/TOwnerDrawDelegate.h"

#include <QScopedValueRollback>

TColorList::TColorList(QWidget *parent) : QListWidget(parent) {
    for (int i = 0; i < TColorPalette::ItemCount; ++i)
        addItem(TColorPalette::Name(i));
    setItemDelegate(new TOwnerDrawDelegate(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            paintColorItem(painter, rect, m_selection.Swatch(row), TColorPalette::Name(row), selected, false,
                           palette());
        },
        TColorPalette::ItemHeight, this));
    setUniformItemSizes(true);
    setCurrentRow(0);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_assigning && row >= 0)
            Chosen(row);
    });
}

void TColorList::SetSelColor(int32_t color) {
    QScopedValueRollback guard(m_assigning, true);
    setCurrentRow(m_selection.Assign(color));
    viewport()->update();
}

void TColorList::Chosen(int row) {
    m_selection.Choose(row);
    viewport()->update();
    emit Change(m_selection.Color, TColorPalette::Name(row));
}
