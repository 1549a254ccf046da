#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

class QPainter;
class QPalette;
class QRect;

// The sixteen named colours of the colour pickers, and "Outra" after them. The table is written
// in red, green, blue; the pickers hand colours over as stored in documents, red in the low byte
// (0x00BBGGRR).
class TColorPalette {
public:
    static constexpr int NamedCount = 16;
    static constexpr int OtherIndex = 16;
    static constexpr int ItemCount = 17;
    static constexpr int ItemHeight = 18;

    static QString Name(int index);
    static QColor Color(int index);
    // The index of a stored colour among the sixteen; -1 when it is none of them.
    static int IndexOf(int32_t colorRef);

    static int32_t ToColorRef(const QColor &color) {
        return int32_t(color.red()) | int32_t(color.green()) << 8 | int32_t(color.blue()) << 16;
    }
    static QColor FromColorRef(int32_t colorRef) {
        return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    }
};

// What a colour picker holds: the selected colour and whether it is none of the sixteen.
struct TColorSelection {
    int32_t Color = 0;
    bool Custom = false;

    // Takes a colour; answers the item that shows it ("Outra" for any other colour).
    int Assign(int32_t color);
    // The user picked an item: a named one gives its colour, "Outra" keeps the colour held.
    void Choose(int index);
    // The swatch of an item: the held colour for "Outra" when it is a custom one, else invalid.
    QColor Swatch(int index) const;
};

// One picker item: background, the swatch (within the first 18 pixels when a name follows or
// swatchOnly is false, else across the item) framed in black, and the name at left + 22. An
// invalid swatch colour is drawn in the control's own colour.
void paintColorItem(QPainter &painter, const QRect &rect, const QColor &swatch, const QString &name, bool selected,
                    bool wholeWidth, const QPalette &palette);
