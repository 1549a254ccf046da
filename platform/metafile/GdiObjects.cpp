/*
 * Gives the drawing object a metafile gets when it selects a stock pen, brush, font or palette by
 * index.
 */
#include "platform/metafile/GdiObjects.h"

namespace plat::gdi {

// The high bit is masked off, so 0x80000008 and 8 both give the null pen. Unlisted indexes, 9
// among them, give an empty object, and selecting that changes nothing.
Object stockObject(uint32_t index) {
    switch (index & 0x7FFFFFFFu) {
    case 0: return Brush{BsSolid, Qt::white, 0, {}};
    case 1: return Brush{BsSolid, QColor(0xC0, 0xC0, 0xC0), 0, {}};
    case 2: return Brush{BsSolid, QColor(0x80, 0x80, 0x80), 0, {}};
    case 3: return Brush{BsSolid, QColor(0x40, 0x40, 0x40), 0, {}};
    case 4: return Brush{BsSolid, Qt::black, 0, {}};
    case 5: return Brush{BsNull, Qt::black, 0, {}};
    case 6: return Pen{PsSolid, 0, Qt::white};
    case 7: return Pen{PsSolid, 0, Qt::black};
    case 8: return Pen{PsNull, 0, Qt::black};
    case 10: case 11: case 16: return Font{0, 0, 0, 400, false, false, false, 0, QStringLiteral("Courier New")};
    case 12: case 13: case 14: case 17: return Font{0, 0, 0, 400, false, false, false, 0, QStringLiteral("Arial")};
    case 15: return Palette{};
    default: return std::monostate{};
    }
}

}  // namespace plat::gdi
