#pragma once
// Builds document files byte by byte, the way the format lays them out, so that tests can state
// the bytes they expect and write the older generations without fixture files.
#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace docbytes {

class Bytes {
public:
    Bytes &u8(uint8_t v) { return put(v, 1); }
    Bytes &i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
    Bytes &u16(uint16_t v) { return put(v, 2); }
    Bytes &i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
    Bytes &f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return put(bits, 8);
    }
    Bytes &raw(const QByteArray &bytes) {
        data.append(bytes);
        return *this;
    }
    Bytes &text(const QString &s) { return raw(plat::toCp1252(s)); }
    // Texts with their length before them.
    Bytes &str32(const QString &s) { return i32(int32_t(plat::toCp1252(s).size())).text(s); }
    Bytes &str16(const QByteArray &s) { return i16(int16_t(s.size())).raw(s); }
    Bytes &strU16(const QString &s) { return u16(uint16_t(plat::toCp1252(s).size())).text(s); }
    Bytes &append(const Bytes &other) { return raw(other.data); }

    QByteArray data;

private:
    Bytes &put(uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            data.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// The header of a current file up to the layout record.
inline Bytes currentHeader(const QByteArray &version, const QString &printer, const QString &source,
                           uint8_t sourceKind) {
    Bytes b;
    b.raw("ZOZEDUREVCM").raw(version.leftJustified(2, '\0'));
    if (version.toInt() > 3)
        b.str32(printer);
    b.str32(source).u8(sourceKind);
    return b;
}

// The layout record of a layout without catalogue stock.
struct Layout {
    uint8_t pageKind = 0;
    int32_t columns = 0, designLeft = 0, designTop = 0, pageWidth = 0, pageHeight = 0;
    double labelWidth = 0, labelHeight = 0, marginLeft = 0, marginTop = 0, columnGap = 0, rowGap = 0;
    int32_t landscape = 0;
    uint8_t continuous = 0;

    void write(Bytes &b) const {
        b.u8(pageKind).i32(0).i32(0).i32(columns).i32(designLeft).i32(designTop).i32(pageWidth).i32(pageHeight);
        b.f64(labelWidth).f64(labelHeight).f64(marginLeft).f64(marginTop).f64(columnGap).f64(rowGap);
        b.i32(landscape).u8(continuous);
    }
};

// The common part of an object record.
struct Common {
    int32_t groupId = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    uint8_t kind = 0;
    uint8_t shadow = 0;
    int32_t brushColor = 0xFFFFFF;
    uint8_t brushStyle = 0;
    int32_t penColor = 0;
    uint8_t penStyle = 0;
    int16_t penWidth = 1;
    QString fontName = QStringLiteral("Sans Serif");
    int16_t fontSize = 8;
    int32_t fontColor = 0;
    uint8_t bold = 0, italic = 0, underline = 0, strikeOut = 0;
    int32_t baseWidth = 0, baseHeight = 0;
    double angle = 0;

    // The part both generations share: up to the strike-out byte.
    void writeOlder(Bytes &b) const {
        b.i32(groupId).i32(left).i32(top).i32(width).i32(height).u8(kind).u8(shadow);
        b.i32(brushColor).u8(brushStyle).u8(0).u8(0).u8(0);
        b.i32(penColor).u8(penStyle).u8(0).i16(penWidth);
        b.raw(plat::toCp1252(fontName).leftJustified(51, '\0'));
        b.i16(fontSize).i32(fontColor).u8(bold).u8(italic).u8(underline).u8(strikeOut);
    }
    void write(Bytes &b) const {
        writeOlder(b);
        b.i32(baseWidth).i32(baseHeight).f64(angle);
    }
};

// Where two byte strings first differ, for a readable failure.
inline qsizetype firstDifference(const QByteArray &a, const QByteArray &b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

}  // namespace docbytes

#define EXPECT_SAME_BYTES(actual, expected)                                                                  \
    EXPECT_TRUE((actual) == (expected)) << "sizes " << (actual).size() << " and " << (expected).size()       \
                                        << ", first difference at " << docbytes::firstDifference(actual, expected)
