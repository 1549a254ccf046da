#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <variant>

namespace plat::gdi {

// The drawing objects a metafile creates, selects and deletes, with the meanings of their
// fields as the records carry them. Lengths are in logical units.

enum PenStyle { PsSolid = 0, PsDash = 1, PsDot = 2, PsDashDot = 3, PsDashDotDot = 4, PsNull = 5, PsInsideFrame = 6 };
enum BrushStyle { BsSolid = 0, BsNull = 1, BsHatched = 2, BsPattern = 3, BsDibPattern = 5, BsDibPatternPt = 6 };

struct Pen {
    int style = PsSolid;  // low byte: line style; then end cap (0x0F00) and join (0xF000)
    double width = 0;     // 0: one device pixel
    QColor color = Qt::black;
};

struct Brush {
    int style = BsSolid;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;  // pattern brushes
};

struct Font {
    int height = 0;       // < 0: character height; > 0: cell height; 0: a default size
    int width = 0;        // average character width; 0: the font's own
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    QString face;
};

struct Palette {};  // takes a slot in the object table; colours are not managed

// A region in the device space of the metafile.
struct Region {
    QPainterPath path;
};

using Object = std::variant<std::monostate, Pen, Brush, Font, Palette, Region>;

// Stock objects of the enhanced format (index with the high bit set).
Object stockObject(uint32_t index);

// COLORREF: 0x00BBGGRR.
inline QColor colorRef(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace plat::gdi
