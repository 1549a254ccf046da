/*
 * Builds test metafiles in memory. Bytes collects little-endian fields through chained calls.
 * WmfBuilder and EmfBuilder add each record to a private Bytes as it is recorded, and they add the
 * header and end-of-file record only when plain, placeable or build is called, so one builder can
 * be built more than once. rawRecord inserts bytes exactly as given, which lets tests place
 * damaged records between well-formed ones. The free functions build bitmap and record bodies that
 * are fed to these builders.
 */
#pragma once
// Builds small WMF and EMF files byte by byte for the tests of the metafile player.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace mftest {

// Little-endian bytes.
class Bytes {
public:
    Bytes &u8(int v) { FData.append(char(v & 0xFF)); return *this; }
    // Low byte first: 0x1234 becomes 34 12.
    Bytes &u16(int v) { return u8(v).u8(v >> 8); }
    Bytes &u32(uint32_t v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
    Bytes &f32(float v) {
        uint32_t bits;
        // Copies the float's bit pattern so it can be written as an integer.
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes &raw(const QByteArray &b) { FData.append(b); return *this; }
    Bytes &wide(const QString &s) {
        // UTF-16 code units with no terminator.
        for (QChar c : s) u16(c.unicode());
        return *this;
    }
    Bytes &padTo(int multiple) {
        while (FData.size() % multiple) u8(0);
        return *this;
    }
    const QByteArray &data() const { return FData; }
    qsizetype size() const { return FData.size(); }

private:
    QByteArray FData;
};

// A packed 24-bit device-independent bitmap, rows bottom up: header, then bits.
inline QByteArray dibInfo24(int width, int height) {
    Bytes b;
    // A 40-byte info header: size 40, width, positive height (so rows run bottom up), 1 plane, 24
    // bits, no compression and zeros for the rest.
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    return b.data();
}
inline QByteArray dibBits24(const QImage &image) {
    Bytes b;
    // Rows go from last to first, each pixel as blue, green, red. Each row is padded to 4 bytes,
    // so a 2-pixel row of 6 bytes takes 8.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            b.u8(qBlue(p)).u8(qGreen(p)).u8(qRed(p));
        }
        b.padTo(4);
    }
    return b.data();
}

// 16-bit records: size in words, function, parameters.
class WmfBuilder {
public:
    WmfBuilder &record(uint16_t function, std::initializer_list<int> words, const QByteArray &tail = {}) {
        Bytes params;
        for (int w : words) params.u16(w);
        // Parameters plus tail are padded to whole 16-bit words.
        params.raw(tail).padTo(2);
        // The size counts words and includes the 3 words of size and function, so four parameter
        // words give a size of 7.
        FRecords.u32(uint32_t(3 + params.size() / 2)).u16(function).raw(params.data());
        return *this;
    }
    // Any bytes as a record, its size field included, for damaged files.
    WmfBuilder &rawRecord(const QByteArray &bytes) {
        FRecords.raw(bytes);
        return *this;
    }
    QByteArray plain(int objects) const {
        Bytes b;
        const QByteArray body = records();
        // The 18-byte header: type 1, header size 9 words, version 0x0300, file size in words (18
        // + body) / 2, object count, then zeros.
        b.u16(1).u16(9).u16(0x0300).u32(uint32_t((18 + body.size()) / 2)).u16(objects).u32(0).u16(0);
        return b.raw(body).data();
    }
    QByteArray placeable(QRect box, int inch, int objects) const {
        Bytes b;
        // The placeable header: key, handle 0, the box as left, top, right and bottom, units per
        // inch, reserved 0 and checksum 0.
        b.u32(0x9AC6CDD7).u16(0).u16(box.left()).u16(box.top()).u16(box.left() + box.width())
            .u16(box.top() + box.height()).u16(inch).u32(0).u16(0);
        return b.raw(plain(objects)).data();
    }

private:
    QByteArray records() const {
        Bytes end;
        // The end record is 3 words with function 0.
        end.u32(3).u16(0);
        return FRecords.data() + end.data();
    }
    Bytes FRecords;
};

// 32-bit records after a header record.
class EmfBuilder {
public:
    EmfBuilder &record(uint32_t type, const Bytes &body) {
        Bytes padded = body;
        padded.padTo(4);
        // The size counts the 8 bytes of type and size plus the body padded to 4.
        FRecords.u32(type).u32(uint32_t(8 + padded.size())).raw(padded.data());
        return *this;
    }
    EmfBuilder &rawRecord(const QByteArray &bytes) {
        FRecords.raw(bytes);
        return *this;
    }
    // frame in hundredths of a millimetre; device in pixels over millimetres.
    QByteArray build(QRect frame, QSize devicePixels, QSize millimetres, int handles) const {
        Bytes eof;
        // The end-of-file record: type 14, size 20, no palette entries, palette offset 16, then
        // the size 20 again.
        eof.u32(14).u32(20).u32(0).u32(16).u32(20);
        const QByteArray body = FRecords.data() + eof.data();
        Bytes h;
        // The header record has type 1 and 88 bytes.
        h.u32(1).u32(88);
        // Bounds in device pixels, inclusive, so 1000 pixels give 0..999.
        h.u32(0).u32(0).u32(uint32_t(devicePixels.width() - 1)).u32(uint32_t(devicePixels.height() - 1));
        h.u32(uint32_t(frame.left())).u32(uint32_t(frame.top())).u32(uint32_t(frame.left() + frame.width()))
            .u32(uint32_t(frame.top() + frame.height()));
        // The signature, version, total file size of 88 plus body, the count field written as 0,
        // and the handle count.
        h.u32(0x464D4520).u32(0x10000).u32(uint32_t(88 + body.size())).u32(0).u16(handles).u16(0);
        h.u32(0).u32(0).u32(0);
        // The reference device size in pixels, then in millimetres.
        h.u32(uint32_t(devicePixels.width())).u32(uint32_t(devicePixels.height()));
        h.u32(uint32_t(millimetres.width())).u32(uint32_t(millimetres.height()));
        return h.raw(body).data();
    }

private:
    Bytes FRecords;
};

// Record bodies of the enhanced format used by several tests.
inline Bytes rectl(int l, int t, int r, int b) {
    Bytes x;
    x.u32(uint32_t(l)).u32(uint32_t(t)).u32(uint32_t(r)).u32(uint32_t(b));
    return x;
}

inline Bytes logFontW(int height, int escapement, const QString &face) {
    Bytes f;
    // Height, width 0, escapement, an orientation equal to the escapement, and weight 400.
    f.u32(uint32_t(height)).u32(0).u32(uint32_t(escapement)).u32(uint32_t(escapement)).u32(400);
    // Eight zero bytes for the italic flag through the pitch field.
    f.u32(0).u32(0);
    f.wide(face);
    // The face name is padded with zeros to 32 UTF-16 units.
    for (qsizetype i = face.size(); i < 32; ++i) f.u16(0);
    return f;
}

// EMR_EXTTEXTOUTW without character advances.
inline Bytes extTextOutW(int x, int y, const QString &text) {
    // The text sits right after the fixed part: 8 + 16 + 12 + 8 + 4 + 4 + 4 + 16 + 4 = 76 bytes
    // from the start of the record.
    const uint32_t offString = 8 + 16 + 12 + 8 + 4 + 4 + 4 + 16 + 4;
    Bytes t;
    // Bounds (0, 0, -1, -1), graphics mode 1 and both scales at 1.
    t.raw(rectl(0, 0, -1, -1).data()).u32(1).f32(1).f32(1);
    t.u32(uint32_t(x)).u32(uint32_t(y)).u32(uint32_t(text.size())).u32(offString).u32(0);
    // The advances offset is 0, so no advances are given.
    t.raw(rectl(0, 0, 0, 0).data()).u32(0);
    t.wide(text);
    return t;
}

}  // namespace mftest
