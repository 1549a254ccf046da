/*
 * Supplies the shared sample picture. The record functions return builders rather than bytes, so a
 * caller can build them as they are or pass its own records to sampleEmf. sampleWmf and sampleEmf
 * wrap the records with their headers, and the truncation test uses both as whole valid files.
 */
#pragma once
// One small picture written as a placeable WMF and as an EMF, over a square frame of 1000
// logical units: a red rectangle, a blue ellipse, green text and a 2 × 2 bitmap.
#include "tests/platform/MetafileBuilder.h"

#include <QImage>

namespace mftest {

// Four distinct colours, so a flipped or mirrored bitmap shows up.
inline QImage quadrants() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 0));
    image.setPixel(1, 0, qRgb(255, 0, 255));
    image.setPixel(0, 1, qRgb(0, 255, 255));
    image.setPixel(1, 1, qRgb(128, 0, 0));
    return image;
}

// The text record body: the byte count, the text padded to an even length, then y before x.
inline QByteArray wmfTextOut(int x, int y, const QByteArray &text) {
    Bytes tail;
    tail.raw(text).padTo(2).u16(y).u16(x);
    Bytes all;
    all.u16(int(text.size())).raw(tail.data());
    return all.data();
}

inline WmfBuilder sampleWmfRecords() {
    const QImage bitmap = quadrants();
    WmfBuilder w;
    // Object indices follow creation order: red brush 0, null pen 1, blue brush 2, font 3.
    w.record(0x020B, {0, 0})                      // window origin
        .record(0x020C, {1000, 1000})             // window extent
        .record(0x02FC, {0, 0x00FF, 0, 0})        // red brush -> 0
        .record(0x012D, {0})
        .record(0x02FA, {5, 0, 0, 0, 0})          // null pen -> 1
        .record(0x012D, {1})
        .record(0x041B, {400, 400, 100, 100})     // rectangle
        .record(0x02FC, {0, 0, 0x00FF, 0})        // blue brush -> 2
        .record(0x012D, {2})
        .record(0x0418, {500, 900, 100, 500})     // ellipse
        .record(0x02FB, {-200, 0, 0, 0, 400, 0, 0, 0, 0}, QByteArray("Arial\0", 6))  // font -> 3
        .record(0x012D, {3})
        .record(0x0209, {0xFF00, 0})              // green text
        .record(0x0102, {1})                      // transparent background
        .record(0x0521, {}, wmfTextOut(100, 600, "HI"))
        .record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 300, 300, 600, 600},
                dibInfo24(2, 2) + dibBits24(bitmap));
    return w;
}

// A box of 1000 units at 1000 units per inch, or one inch square.
inline QByteArray sampleWmf() { return sampleWmfRecords().placeable(QRect(0, 0, 1000, 1000), 1000, 4); }

inline EmfBuilder sampleEmfRecords() {
    const QImage bitmap = quadrants();
    Bytes stretch;
    // The destination rectangle and position, source position 0,0 and source size 2 × 2.
    stretch.raw(rectl(600, 600, 900, 900).data()).u32(600).u32(600).u32(0).u32(0).u32(2).u32(2);
    // The bitmap info comes at offset 80, just after the fixed fields (8 + 16 + 8 + 8 + 8 + 24 +
    // 8), and is 40 bytes long, so the bits start at 120. Usage is 0, and 0x00CC0020 is the raster
    // operation.
    stretch.u32(80).u32(40).u32(120).u32(uint32_t(dibBits24(bitmap).size())).u32(0).u32(0x00CC0020);
    stretch.u32(300).u32(300).raw(dibInfo24(2, 2)).raw(dibBits24(bitmap));
    Bytes font;
    // Object index 3, followed by the font description.
    font.u32(3).raw(logFontW(-200, 0, QStringLiteral("Arial")).data());
    EmfBuilder e;
    // Brush 1 has colour 0x0000FF and brush 2 has 0xFF0000; these are the red and the blue of the
    // picture.
    e.record(39, Bytes().u32(1).u32(0).u32(0x0000FF).u32(0))
        .record(37, Bytes().u32(1))
        .record(37, Bytes().u32(0x80000008))  // stock null pen
        .record(43, rectl(100, 100, 400, 400))
        .record(39, Bytes().u32(2).u32(0).u32(0xFF0000).u32(0))
        .record(37, Bytes().u32(2))
        .record(42, rectl(500, 100, 900, 500))
        .record(82, font)
        .record(37, Bytes().u32(3))
        .record(24, Bytes().u32(0x00FF00))
        .record(18, Bytes().u32(1))
        .record(84, extTextOutW(100, 600, QStringLiteral("HI")))
        .record(81, stretch);
    return e;
}

// The default lets callers build the sample as it is, or pass altered records under the same
// header values.
inline QByteArray sampleEmf(const EmfBuilder &records = sampleEmfRecords()) {
    return records.build(QRect(0, 0, 10000, 10000), QSize(1000, 1000), QSize(100, 100), 4);
}

}  // namespace mftest
