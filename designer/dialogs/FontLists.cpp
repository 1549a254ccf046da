/*
 * Builds the font name and size lists from the printer font list, which is loaded on first need.
 * It also draws each font row as the name followed by type letters. The list widget variant
 * installs a delegate. The combo variant installs the painter only on a TOwnerDrawCombo, so a
 * plain combo shows just the names at the fitted width. Rows are painted by index into the same
 * list that fontNames returns, so the items must stay in that order.
 */
#include "designer/dialogs/FontLists.h"

#include "controls/TOwnerDrawCombo.h"
#include "controls/TOwnerDrawDelegate.h"
#include "designer/printing/PrinterFonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <algorithm>

namespace fontlists {

namespace {
const QList<TPrinterFontEntry> &fonts() {
    // Loading is tried again on each call for as long as the list stays empty.
    if (PrinterFonts().isEmpty())
        LoadPrinterFonts();
    return PrinterFonts();
}

constexpr int ItemHeight = 18;
constexpr int TextLeft = 32;  // the names start after the type marks
}  // namespace

QStringList fontNames() {
    QStringList names;
    for (const TPrinterFontEntry &entry : fonts())
        names << entry.Name;
    return names;
}

QStringList sizeItems() {
    QStringList sizes;
    for (int size = 5; size <= 19; ++size)
        sizes << QString::number(size);
    for (int size : {25, 30, 35, 40, 45, 50, 60, 70})
        sizes << QString::number(size);
    return sizes;
}

void paintFontItem(QPainter &painter, const QRect &rect, int row, bool selected, const QPalette &palette) {
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    // Rows outside the font list get only the background.
    if (row < 0 || row >= fonts().size())
        return;
    const TPrinterFontEntry &entry = fonts().at(row);
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter.drawText(rect.adjusted(TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, entry.Name);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(QColor(0, 0, 128));
    const struct {
        int flag;
        int x;
        const char *mark;
    } marks[] = {{kRasterFont, 2, "R"}, {kDeviceFont, 12, "D"}, {kTrueTypeFont, 22, "T"}};
    for (const auto &mark : marks)
        if (entry.FontType & mark.flag)
            painter.drawText(QRect(rect.left() + mark.x, rect.top(), 10, rect.height()), Qt::AlignVCenter,
                             QString::fromLatin1(mark.mark));
}

// A list of the names as wide as the longest name after the type marks, beside the scroll bar.
void fitWidth(QAbstractItemView &list) {
    int widest = 0;
    for (const QString &name : fontNames())
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(name));
    // For example, with the widest name at 150, a frame of 1 and a scroll bar of 16, the width is
    // 32 + 150 + 8 + 2 + 16 = 208.
    list.setMinimumWidth(TextLeft + widest + TextLeft / 4 + 2 * list.frameWidth() +
                         list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list));
}

void fillFontList(QListWidget &list) {
    list.addItems(fontNames());
    fitWidth(list);
    // The delegate is parented to the list, so the list reference it captures stays valid for as
    // long as the delegate lives.
    list.setItemDelegate(new TOwnerDrawDelegate(
        [&list](QPainter &painter, const QRect &rect, int row, bool selected) {
            paintFontItem(painter, rect, row, selected, list.palette());
        },
        ItemHeight, &list));
}

void fillFontList(QComboBox &combo) {
    combo.addItems(fontNames());
    fitWidth(*combo.view());
    // A combo that is not a TOwnerDrawCombo keeps its plain drawing.
    if (auto *ownerDrawn = qobject_cast<TOwnerDrawCombo *>(&combo))
        ownerDrawn->SetItemPainter(
            [&combo](QPainter &painter, const QRect &rect, int row, bool selected) {
                paintFontItem(painter, rect, row, selected, combo.palette());
            },
            ItemHeight);
}

}  // namespace fontlists
