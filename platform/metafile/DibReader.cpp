/*
 * Decodes device-independent bitmaps into RGB32 images. readHeader reads either header form into a
 * Header, and infoSize gives the bytes that the header, masks and colour table fill. decodeBits
 * checks those sizes against its blocks, then builds a palette or channel masks and converts each
 * row. decode takes header and bits as two blocks; decodePacked splits one block at infoSize, and
 * both then share decodeBits.
 */
#include "platform/metafile/DibReader.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace plat {
namespace {

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;
constexpr uint32_t BiAlphaBitfields = 6;

uint32_t u32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<uint32_t>(b.data() + at); }
uint16_t u16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<uint16_t>(b.data() + at); }

// One channel described by a bit mask, widened to eight bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Mask 0x7C00 gives shift 10 and bits 5. A 10-bit mask 0x3FF00000 keeps only its top eight
    // bits, as shift 22 and bits 8. A zero mask leaves bits at 0.
    explicit Channel(uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m >> shift);
        if (bits > 8) {  // keep the top eight bits of a wide channel
            shift += bits - 8;
            bits = 8;
        }
    }
    // Widens the field to 0..255: at 5 bits, 31 gives 255 and 16 gives 16*255/31 = 131; a zero
    // mask gives 0.
    int value(uint32_t pixel) const {
        if (bits == 0) return 0;
        const uint32_t v = (pixel >> shift) & ((1u << bits) - 1u);
        return int(v * 255u / ((1u << bits) - 1u));
    }
};

struct Header {
    qint64 width = 0;
    qint64 height = 0;  // positive: rows stored bottom up
    int bitCount = 0;
    uint32_t compression = BiRgb;
    qsizetype headerSize = 0;
    qsizetype colorCount = 0;
    int colorEntrySize = 4;
    std::array<uint32_t, 3> masks{};
    qsizetype masksSize = 0;  // masks stored after a 40-byte header
};

// A first field of 12 marks the core header, with unsigned 16-bit sizes. Any other value must be
// 40 or more and lie within info, and that header has signed 32-bit sizes. Returns false when info
// is too short for the fields it claims.
bool readHeader(QByteArrayView info, Header &h) {
    if (info.size() < 4) return false;
    const uint32_t size = u32(info, 0);
    if (size == 12) {
        if (info.size() < 12) return false;
        h.width = u16(info, 4);
        h.height = u16(info, 6);
        h.bitCount = u16(info, 10);
        h.colorEntrySize = 3;
        h.headerSize = 12;
    } else {
        if (size < 40 || size > uint32_t(info.size())) return false;
        h.width = qint32(u32(info, 4));
        h.height = qint32(u32(info, 8));
        h.bitCount = u16(info, 14);
        h.compression = u32(info, 16);
        h.headerSize = qsizetype(size);
        const uint32_t used = u32(info, 32);
        // Headers of 52 bytes or more hold the masks themselves. After a 40-byte header come three
        // masks, or four with alpha, and masksSize counts them.
        if (h.compression == BiBitfields || h.compression == BiAlphaBitfields) {
            if (size >= 52) {
                h.masks = {u32(info, 40), u32(info, 44), u32(info, 48)};
            } else {
                h.masksSize = h.compression == BiAlphaBitfields ? 16 : 12;
                if (info.size() < 40 + h.masksSize) return false;
                h.masks = {u32(info, 40), u32(info, 44), u32(info, 48)};
            }
        }
        // Above 8 bits the colour table is optional and is only skipped over. At 8 bits or less
        // the count is capped at 2^bitCount, and zero means the full table.
        if (h.bitCount > 8) h.colorCount = qsizetype(std::min<uint32_t>(used, 256));
        else if (used != 0) h.colorCount = qsizetype(std::min<uint32_t>(used, 1u << h.bitCount));
    }
    if (h.bitCount <= 8 && h.colorCount == 0) h.colorCount = qsizetype(1) << h.bitCount;
    return true;
}

// A 40-byte header at 8 bits with 256 RGB entries gives 40 + 256*4 = 1064 bytes; palette indices
// take 2 bytes each.
qsizetype infoSize(const Header &h, int usage) {
    const int entry = (usage == DibReader::PalColors) ? 2 : h.colorEntrySize;
    return h.headerSize + h.masksSize + h.colorCount * entry;
}

QImage decodeBits(QByteArrayView info, QByteArrayView bits, const Header &h, int usage) {
    const bool supportedDepth = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
                                h.bitCount == 24 || h.bitCount == 32;
    const bool fields = h.compression == BiBitfields || h.compression == BiAlphaBitfields;
    if (!supportedDepth || (h.compression != BiRgb && !(fields && (h.bitCount == 16 || h.bitCount == 32))))
        return {};
    // Indices into a logical palette: we keep no palettes, so such pictures are skipped.
    if (h.bitCount <= 8 && usage == DibReader::PalColors) return {};
    const qint64 width = h.width;
    const qint64 height = h.height < 0 ? -h.height : h.height;
    // The pixel cap is checked before any product of sizes, so stride*height and the image
    // allocation stay bounded.
    if (width <= 0 || height <= 0 || width * height > DibReader::MaxPixels) return {};
    // Rows are padded to 4 bytes: 3 pixels at 24 bits give (72+31)/32*4 = 12.
    const qint64 stride = ((width * h.bitCount + 31) / 32) * 4;
    if (stride * height > bits.size()) return {};
    if (infoSize(h, usage) > info.size()) return {};

    std::vector<QRgb> palette;
    if (h.bitCount <= 8) {
        const qsizetype at = h.headerSize + h.masksSize;
        for (qsizetype i = 0; i < h.colorCount; ++i) {
            const auto *e = reinterpret_cast<const uchar *>(info.data() + at + i * h.colorEntrySize);
            palette.push_back(qRgb(e[2], e[1], e[0]));
        }
        // Padding with black to 2^bitCount entries keeps every index the bits can hold inside the
        // palette, even when the table is short.
        palette.resize(size_t(1) << h.bitCount, qRgb(0, 0, 0));
    }
    std::array<uint32_t, 3> masks = h.masks;
    // Without masks, 16 bits means 5-5-5 and 32 bits means 8-8-8.
    if (!fields) {
        if (h.bitCount == 16) masks = {0x7C00, 0x03E0, 0x001F};
        else masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (qint64 y = 0; y < height; ++y) {
        // A positive height stores the bottom row first, so output row y reads stored row
        // height-1-y.
        const qint64 row = h.height < 0 ? y : height - 1 - y;
        const auto *src = reinterpret_cast<const uchar *>(bits.data() + row * stride);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            switch (h.bitCount) {
            // The leftmost pixel sits in the high bits: bit 7 at 1 bit per pixel, the high nibble
            // at 4.
            case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
            case 8: dst[x] = palette[src[x]]; break;
            case 16: {
                const uint32_t p = uint32_t(src[2 * x]) | (uint32_t(src[2 * x + 1]) << 8);
                dst[x] = qRgb(red.value(p), green.value(p), blue.value(p));
                break;
            }
            case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            default: {
                const uint32_t p = qFromLittleEndian<uint32_t>(src + 4 * x);
                dst[x] = qRgb(red.value(p), green.value(p), blue.value(p));
            }
            }
        }
    }
    return image;
}

}  // namespace

QImage DibReader::decode(QByteArrayView info, QByteArrayView bits, int usage) {
    Header h;
    if (!readHeader(info, h)) return {};
    return decodeBits(info, bits, h, usage);
}

QImage DibReader::decodePacked(QByteArrayView packed, int usage) {
    Header h;
    if (!readHeader(packed, h)) return {};
    // The bits begin right after the colour table, whose size depends on usage.
    const qsizetype split = infoSize(h, usage);
    if (split > packed.size()) return {};
    return decodeBits(packed.first(split), packed.sliced(split), h, usage);
}

}  // namespace plat
