#pragma once
#include <QByteArrayView>
#include <QImage>

namespace plat {

// Device-independent bitmaps as metafiles carry them: a BITMAPINFOHEADER (or an older
// BITMAPCOREHEADER) with its colour table, and the bits. Uncompressed 1, 4, 8, 16, 24 and 32 bits
// per pixel and bit-field masks are understood; anything else, or bits shorter than the header
// promises, gives a null image.
class DibReader {
public:
    // Colour table usage of the records: RGB entries, or indices into a palette we do not keep.
    enum Usage { RgbColors = 0, PalColors = 1 };

    // The header with its colour table in one block, the bits in another (the enhanced records).
    static QImage decode(QByteArrayView info, QByteArrayView bits, int usage = RgbColors);
    // Header, colour table and bits packed one after the other (the older records).
    static QImage decodePacked(QByteArrayView packed, int usage = RgbColors);

    // Large enough for any real picture, small enough that a forged header cannot exhaust memory.
    static constexpr qint64 MaxPixels = qint64(1) << 26;
};

}  // namespace plat
