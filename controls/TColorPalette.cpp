/*
 * Holds the table of sixteen named colours and the logic the pickers share. Name and Color read
 * the table, and IndexOf matches a stored 0x00BBGGRR value against it. TColorSelection keeps the
 * held colour and its custom flag in step with the items, and paintColorItem draws one item.
 */
#include "controls/TColorPalette.h"

#include <QPainter>
#include <QPalette>
#include <array>

namespace {

// One table row in red, green, blue order; ToColorRef converts it before any comparison with
// stored colours.
struct Entry {
    const char *name;  // UTF-8
    int red, green, blue;
};

constexpr std::array<Entry, TColorPalette::NamedCount> Entries{{
    {"Preto", 0, 0, 0},
    {"Azul", 0, 0, 255},
    {"Turquesa", 0, 255, 255},
    {"Verde Brilhante", 0, 255, 0},
    {"Rosa", 255, 0, 255},
    {"Vermelho", 255, 0, 0},
    {"Amarelo", 255, 255, 0},
    {"Branco", 255, 255, 255},
    {"Azul escuro", 0, 0, 128},
    {"Azul-pretóleo", 0, 128, 128},
    {"Verde", 0, 128, 0},
    {"Violeta", 128, 0, 128},
    {"Vermelho escuro", 128, 0, 0},
    {"Amarelo escuro", 128, 128, 0},
    {"Cinza 50%", 128, 128, 128},
    {"Cinza 25%", 192, 192, 192},
}};

}  // namespace

// Any index outside the table, including OtherIndex 16, reads "Outra".
QString TColorPalette::Name(int index) {
    if (index >= 0 && index < NamedCount)
        return QString::fromUtf8(Entries[index].name);
    return QStringLiteral("Outra");
}

// at() throws std::out_of_range outside 0..15, so only named indices may be passed here.
QColor TColorPalette::Color(int index) {
    const Entry &e = Entries.at(index);
    return QColor(e.red, e.green, e.blue);
}

// A linear search over the table. A stored 0x000000FF has red in the low byte and matches
// "Vermelho" at index 5, while "Azul" (0, 0, 255) is stored as 0x00FF0000.
int TColorPalette::IndexOf(int32_t colorRef) {
    for (int i = 0; i < NamedCount; ++i)
        if (ToColorRef(Color(i)) == colorRef)
            return i;
    return -1;
}

int TColorSelection::Assign(int32_t color) {
    Color = color;
    const int index = TColorPalette::IndexOf(color);
    // For example, 0x00123456 matches no entry, so Custom is set, the colour is kept and item 16
    // ("Outra") shows it.
    Custom = index < 0;
    return Custom ? TColorPalette::OtherIndex : index;
}

void TColorSelection::Choose(int index) {
    // Choosing "Outra" or an out-of-range index leaves both the colour and the custom flag as they
    // were.
    if (index < 0 || index >= TColorPalette::NamedCount)
        return;
    Color = TColorPalette::ToColorRef(TColorPalette::Color(index));
    Custom = false;
}

QColor TColorSelection::Swatch(int index) const {
    if (index < TColorPalette::NamedCount)
        return TColorPalette::Color(index);
    // For "Outra" with no custom colour the result is an invalid colour, which paintColorItem
    // fills with the base colour.
    return Custom ? TColorPalette::FromColorRef(Color) : QColor();
}

void paintColorItem(QPainter &painter, const QRect &rect, const QColor &swatch, const QString &name, bool selected,
                    bool wholeWidth, const QPalette &palette) {
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    QRect box = rect;
    if (!wholeWidth)
        box.setWidth(TColorPalette::ItemHeight);
    box.adjust(2, 2, -2, -2);
    painter.setPen(Qt::black);
    painter.setBrush(swatch.isValid() ? swatch : palette.base().color());
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (name.isEmpty())
        return;
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // The name starts 22 px in, past the 18 px swatch column.
    painter.drawText(QRect(rect.left() + 22, rect.top() + 2, rect.width() - 22, rect.height() - 2),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
}
