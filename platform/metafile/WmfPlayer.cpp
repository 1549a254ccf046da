/*
 * Plays back the records of a Windows metafile onto a MetafileContext. forEachRecord walks the
 * stream by each record's size header and hands each record's parameter bytes to a callback. play
 * passes them through Params into record, which decodes the fields in their stored order and calls
 * the context's state, object-table, drawing and clipping methods. Params reads through a
 * BinaryReader that throws Error on a short read, and play catches it per record, so one truncated
 * record is skipped while later ones still play. findWindow makes a separate pass that only
 * collects the first window origin and the first nonzero window extent.
 */
#include "platform/metafile/WmfPlayer.h"

#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/metafile/DibReader.h"
#include "platform/metafile/MetafileContext.h"

#include <QtEndian>
#include <functional>

namespace plat {
namespace {

// Record function numbers that record and forEachRecord act on; any other value reaches the
// default case and is ignored.
enum Function : uint16_t {
    MetaEof = 0x0000,
    MetaSaveDc = 0x001E,
    MetaRealizePalette = 0x0035,
    MetaCreatePalette = 0x00F7,
    MetaSetBkMode = 0x0102,
    MetaSetPolyFillMode = 0x0106,
    MetaRestoreDc = 0x0127,
    MetaPaintRegion = 0x012B,
    MetaSelectClipRegion = 0x012C,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDibCreatePatternBrush = 0x0142,
    MetaDeleteObject = 0x01F0,
    MetaCreatePatternBrush = 0x01F9,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaOffsetWindowOrg = 0x020F,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaOffsetClipRgn = 0x0220,
    MetaFillRegion = 0x0228,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaScaleWindowExt = 0x0410,
    MetaExcludeClipRect = 0x0415,
    MetaIntersectClipRect = 0x0416,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaSetPixel = 0x041F,
    MetaTextOut = 0x0521,
    MetaPolyPolygon = 0x0538,
    MetaRoundRect = 0x061C,
    MetaPatBlt = 0x061D,
    MetaCreateRegion = 0x06FF,
    MetaArc = 0x0817,
    MetaPie = 0x081A,
    MetaChord = 0x0830,
    MetaDibBitBlt = 0x0940,
    MetaExtTextOut = 0x0A32,
    MetaDibStretchBlt = 0x0B41,
    MetaStretchDib = 0x0F43,
};

constexpr int MaxScans = 1 << 16;

// Reads the parameters of one record; a read past its end throws and the record is skipped.
class Params {
public:
    // Holds only the parameter bytes, which start right after the record's six-byte header.
    explicit Params(QByteArray data) : r(std::move(data), QString()) {}
    int16_t s16() { return r.readInt16(); }
    uint16_t u16() { return r.readUInt16(); }
    uint32_t u32() { return r.readUInt32(); }
    // Coordinates are stored y first. y goes into a local before x is read, because the order in
    // which constructor arguments are evaluated is unspecified.
    QPointF yx() {
        const double y = s16();
        return QPointF(s16(), y);
    }
    // x goes into a local for the same reason, so x is always read before y.
    QPointF xy() {
        const double x = s16();
        return QPointF(x, s16());
    }
    // Bottom, right, top, left: the order of the rectangle records.
    QRectF bottomRightTopLeft() {
        const QPointF br = yx();
        const QPointF tl = yx();
        return QRectF(tl, br);
    }
    QPolygonF points(int count) {
        // Each point takes four bytes, so an oversized count fails here, before reserve allocates
        // for it.
        if (qint64(count) * 4 > r.remaining()) r.fail();
        QPolygonF p;
        p.reserve(count);
        for (int i = 0; i < count; ++i) p.append(xy());
        return p;
    }
    // Returns the unread bytes without consuming them; the packed bitmaps that end a record are
    // read this way.
    QByteArrayView rest() const { return QByteArrayView(r.data()).sliced(r.pos()); }
    QByteArray bytes(int count) { return r.readBytes(count); }
    void skip(int count) { r.skip(count); }
    qint64 remaining() const { return r.remaining(); }

    BinaryReader r;
};

// The fields are height, width, escapement, an ignored orientation and weight, then eight flag
// bytes of which the first four are used, then the face name.
gdi::Font readFont(Params &p) {
    gdi::Font f;
    f.height = p.s16();
    f.width = p.s16();
    f.escapement = p.s16();
    p.s16();  // orientation
    f.weight = p.s16();
    const QByteArray flags = p.bytes(8);
    f.italic = flags[0] != 0;
    f.underline = flags[1] != 0;
    f.strikeOut = flags[2] != 0;
    f.charset = uchar(flags[3]);
    // The face takes up to 32 bytes, or fewer if the record is shorter, and is cut at its first
    // NUL.
    QByteArray face = p.bytes(int(std::min<qint64>(32, p.remaining())));
    const qsizetype end = face.indexOf('\0');
    if (end >= 0) face.truncate(end);
    f.face = fromCp1252(face);
    return f;
}

// A region as scans of horizontal bands, each a list of left-right pairs, in logical units.
QPainterPath readRegion(Params &p, const QTransform &toDevice) {
    // Each band is mapped to device units when the region is created, so later changes to the
    // mapping do not move it.
    p.skip(10);  // next in chain, object type, object count, region size
    const int scans = p.s16();
    p.skip(10);  // largest scan, bounds
    QPainterPath region;
    // Each scan holds a value count, top, bottom, count values as left-right pairs, then a
    // repeated count that is skipped. A scan with count 4 and pairs (0,5) and (8,12) adds two
    // rectangles; a negative scan count adds none.
    for (int i = 0; i < std::min(scans, MaxScans); ++i) {
        const int count = p.u16();
        const double top = p.s16();
        const double bottom = p.s16();
        for (int j = 0; j + 1 < count; j += 2) {
            const double left = p.s16();
            const double right = p.s16();
            region.addPolygon(toDevice.map(QPolygonF(QRectF(QPointF(left, top), QPointF(right, bottom)))));
            region.closeSubpath();
        }
        p.skip(2);
    }
    // With winding fill, overlapping or touching band rectangles all stay inside; odd-even filling
    // would cut holes where they overlap.
    region.setFillRule(Qt::WindingFill);
    return region;
}

QString readText(Params &p, int count) {
    return fromCp1252(p.bytes(count));
}

// The fields are the raster operation, then a usage word (stretch DIB only), the source size (all
// but DibBitBlt), the source origin, the destination size and the destination origin. DibBitBlt
// reuses the destination size as its source size.
void bitmap(Params &p, MetafileContext &dc, uint16_t function, uint32_t words) {
    const uint32_t rop = p.u32();
    const bool stretchDib = function == MetaStretchDib;
    const int usage = stretchDib ? int(p.u16()) : int(DibReader::RgbColors);
    QSizeF srcSize;
    if (function != MetaDibBitBlt) {
        const double height = p.s16();
        srcSize = QSizeF(p.s16(), height);
    }
    const QPointF srcAt = p.yx();
    // Without a bitmap the record is a pattern fill, with one reserved word.
    const bool noBitmap = !stretchDib && words == uint32_t(function >> 8) + 3;
    if (noBitmap) p.skip(2);
    const double destHeight = p.s16();
    const QSizeF destSize(p.s16(), destHeight);
    const QPointF destAt = p.yx();
    if (function == MetaDibBitBlt) srcSize = destSize;
    const QRectF dest(destAt, destSize);
    if (noBitmap) {
        dc.patBlt(dest, rop);
        return;
    }
    const QImage image = DibReader::decodePacked(p.rest(), usage);
    if (image.isNull()) return;
    QRectF src(srcAt, srcSize);
    // The device-independent transfer counts source rows from the bottom of the picture.
    if (stretchDib) src.moveTop(image.height() - srcAt.y() - srcSize.height());
    dc.image(dest, image, src, rop);
}

// Parameters are stored mostly last argument first, which is why end is read before start and the
// corner before the rectangle. Any read past the end throws and leaves the context as the earlier
// calls set it.
void record(uint16_t function, uint32_t words, Params &p, MetafileContext &dc) {
    MetafileContext::State &s = dc.state();
    switch (function) {
    case MetaSaveDc: dc.saveDC(); break;
    case MetaRestoreDc: dc.restoreDC(p.s16()); break;
    case MetaSetBkColor: s.bkColor = gdi::colorRef(p.u32()); break;
    case MetaSetTextColor: s.textColor = gdi::colorRef(p.u32()); break;
    case MetaSetBkMode: s.bkMode = p.u16(); break;
    case MetaSetPolyFillMode: s.polyFillMode = p.u16(); break;
    case MetaSetTextAlign: s.textAlign = p.u16(); break;
    case MetaSetWindowOrg: s.windowOrg = p.yx(); break;
    case MetaSetWindowExt: {
        const QPointF e = p.yx();
        // The extent is stored y first, so the components are swapped into width and height.
        s.windowExt = QSizeF(e.x(), e.y());
        break;
    }
    case MetaOffsetWindowOrg: s.windowOrg += p.yx(); break;
    case MetaScaleWindowExt: {
        const double yDenom = p.s16(), yNum = p.s16(), xDenom = p.s16(), xNum = p.s16();
        // A zero denominator leaves the extent unchanged. A width of 1000 with xNum 1 and xDenom 2
        // becomes 500.
        if (xDenom != 0 && yDenom != 0)
            s.windowExt = QSizeF(s.windowExt.width() * xNum / xDenom, s.windowExt.height() * yNum / yDenom);
        break;
    }
    case MetaMoveTo: dc.moveTo(p.yx()); break;
    case MetaLineTo: dc.lineTo(p.yx()); break;
    case MetaRectangle: dc.rectangle(p.bottomRightTopLeft()); break;
    case MetaEllipse: dc.ellipse(p.bottomRightTopLeft()); break;
    case MetaRoundRect: {
        const QPointF corner = p.yx();
        dc.roundRect(p.bottomRightTopLeft(), QSizeF(corner.x(), corner.y()));
        break;
    }
    case MetaArc:
    case MetaPie:
    case MetaChord: {
        const QPointF end = p.yx();
        const QPointF start = p.yx();
        const auto kind = function == MetaArc ? MetafileContext::Arc
                          : function == MetaPie ? MetafileContext::Pie
                                                : MetafileContext::Chord;
        dc.arc(p.bottomRightTopLeft(), start, end, kind);
        break;
    }
    case MetaPolygon: dc.polygon(p.points(p.s16())); break;
    case MetaPolyline: dc.polyline(p.points(p.s16())); break;
    case MetaPolyPolygon: {
        const int n = p.u16();
        // Each count takes two bytes; if the record cannot hold them all, nothing is drawn. points
        // checks each polygon's own length.
        if (qint64(n) * 2 > p.remaining()) return;
        std::vector<int> counts;
        for (int i = 0; i < n; ++i) counts.push_back(p.u16());
        QList<QPolygonF> polygons;
        for (int c : counts) polygons.append(p.points(c));
        dc.polyPolygon(polygons);
        break;
    }
    case MetaSetPixel: {
        const QColor c = gdi::colorRef(p.u32());
        dc.setPixel(p.yx(), c);
        break;
    }
    case MetaTextOut: {
        // The string is padded to an even length, and the reference point follows it.
        const int count = p.s16();
        const QString text = readText(p, count);
        if (count & 1) p.skip(1);
        dc.text(p.yx(), text, {}, 0, std::nullopt);
        break;
    }
    case MetaExtTextOut: {
        const QPointF at = p.yx();
        const int count = p.s16();
        const unsigned options = p.u16();
        std::optional<QRectF> rect;
        // The clipping or opaque rectangle is present only when one of these two flags is set.
        if (options & (MetafileContext::EtoOpaque | MetafileContext::EtoClipped)) {
            const double left = p.s16(), top = p.s16(), right = p.s16(), bottom = p.s16();
            rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        const QString text = readText(p, count);
        if (count & 1) p.skip(1);
        std::vector<double> dx;
        // Advances are taken only when there is one for each character; otherwise dx stays empty.
        if (p.remaining() >= qint64(count) * 2)
            for (int i = 0; i < count; ++i) dx.push_back(p.s16());
        dc.text(at, text, dx, options, rect);
        break;
    }
    // The fields are style, width x, an ignored width y and color. New objects take the lowest
    // free slot.
    case MetaCreatePenIndirect: {
        gdi::Pen pen;
        pen.style = p.u16();
        pen.width = std::abs(p.s16());
        p.s16();
        pen.color = gdi::colorRef(p.u32());
        dc.setObject(dc.freeSlot(), pen);
        break;
    }
    case MetaCreateBrushIndirect: {
        gdi::Brush brush;
        brush.style = p.u16();
        brush.color = gdi::colorRef(p.u32());
        brush.hatch = p.u16();
        dc.setObject(dc.freeSlot(), brush);
        break;
    }
    case MetaCreateFontIndirect: {
        const int slot = dc.freeSlot();
        // Object indices in later select and delete records count on this slot being filled, so an
        // empty font holds it before readFont can throw.
        dc.setObject(slot, gdi::Font{});  // the slot is taken even when the record is short
        dc.setObject(slot, readFont(p));
        break;
    }
    case MetaDibCreatePatternBrush: {
        const int slot = dc.freeSlot();
        // The gray placeholder holds the slot before any read can throw, and it stays if the style
        // is BsPattern or the bitmap fails to decode.
        gdi::Brush brush{gdi::BsSolid, Qt::gray, 0, {}};
        dc.setObject(slot, brush);
        const int style = p.u16();
        const int usage = p.u16();
        if (style != gdi::BsPattern) brush.pattern = DibReader::decodePacked(p.rest(), usage);
        brush.style = brush.pattern.isNull() ? gdi::BsSolid : gdi::BsDibPatternPt;
        dc.setObject(slot, brush);
        break;
    }
    // Bitmaps of these records are not decoded; a gray solid brush only keeps the slot numbering
    // in step.
    case MetaCreatePatternBrush: dc.setObject(dc.freeSlot(), gdi::Brush{gdi::BsSolid, Qt::gray, 0, {}}); break;
    // Palettes are otherwise ignored, but still take a slot so later indices match.
    case MetaCreatePalette: dc.setObject(dc.freeSlot(), gdi::Palette{}); break;
    case MetaCreateRegion: {
        const int slot = dc.freeSlot();
        dc.setObject(slot, gdi::Region{});
        // The bands are mapped with the mapping that is current when the region is created.
        dc.setObject(slot, gdi::Region{readRegion(p, dc.logicalToDevice())});
        break;
    }
    case MetaSelectObject: dc.selectObject(p.u16()); break;
    case MetaDeleteObject: dc.deleteObject(p.u16()); break;
    case MetaSelectClipRegion: {
        // An index that is empty or holds a non-region object passes an empty optional in copy
        // mode.
        const gdi::Object *o = dc.object(p.u16());
        const auto *region = o ? std::get_if<gdi::Region>(o) : nullptr;
        dc.combineClip(region ? std::optional<QPainterPath>(region->path) : std::nullopt, MetafileContext::RgnCopy);
        break;
    }
    case MetaFillRegion:
    // PaintRegion uses the selected brush. FillRegion reads a second index for its brush and draws
    // nothing unless that object is a brush.
    case MetaPaintRegion: {
        const gdi::Object *o = dc.object(p.u16());
        const auto *region = o ? std::get_if<gdi::Region>(o) : nullptr;
        if (!region) return;
        if (function == MetaPaintRegion) {
            dc.fillRegion(region->path, s.brush);
        } else if (const gdi::Object *b = dc.object(p.u16())) {
            if (const auto *brush = std::get_if<gdi::Brush>(b)) dc.fillRegion(region->path, *brush);
        }
        break;
    }
    case MetaIntersectClipRect: dc.intersectClipRect(p.bottomRightTopLeft()); break;
    case MetaExcludeClipRect: dc.excludeClipRect(p.bottomRightTopLeft()); break;
    case MetaOffsetClipRgn: dc.offsetClip(p.yx()); break;
    case MetaPatBlt: {
        // The fields are the raster operation, height, width, y and x.
        const uint32_t rop = p.u32();
        const QPointF hw = p.yx();
        dc.patBlt(QRectF(p.yx(), QSizeF(hw.x(), hw.y())), rop);
        break;
    }
    case MetaStretchDib:
    case MetaDibStretchBlt:
    case MetaDibBitBlt: bitmap(p, dc, function, words); break;
    default: break;  // mapping mode, viewport, palettes, escapes and the rest: not followed
    }
}

// Calls visit for every whole record until the end record or the first damaged one.
void forEachRecord(const QByteArray &bytes, qsizetype start,
                   const std::function<void(uint16_t, uint32_t, QByteArray)> &visit) {
    // Each header is a 32-bit size in 16-bit words, counting its own three words, followed by a
    // 16-bit function. A size of 5 words spans 10 bytes and leaves 4 parameter bytes.
    qsizetype pos = start;
    while (pos >= 0 && bytes.size() - pos >= 6) {
        const uint32_t words = qFromLittleEndian<uint32_t>(bytes.constData() + pos);
        const uint16_t function = qFromLittleEndian<uint16_t>(bytes.constData() + pos + 4);
        // Stops at a size smaller than the header, a size past the end of the data, or the end
        // record; nothing after that point is visited.
        if (words < 3 || words > uint64_t(bytes.size() - pos) / 2 || function == MetaEof) break;
        const qsizetype length = qsizetype(words) * 2;
        // fromRawData shares the bytes without copying, so the data passed to visit stays valid
        // only while bytes does.
        visit(function, words, QByteArray::fromRawData(bytes.constData() + pos + 6, length - 6));
        pos += length;
    }
}

}  // namespace

// Only the first origin and the first extent with both components nonzero are kept, so a zero
// extent does not hide a later usable one. A short record is ignored.
WmfPlayer::Window WmfPlayer::findWindow(const QByteArray &bytes, qsizetype recordsStart) {
    Window w;
    bool originSeen = false;
    forEachRecord(bytes, recordsStart, [&](uint16_t function, uint32_t, QByteArray data) {
        Params p(std::move(data));
        try {
            if (function == MetaSetWindowOrg && !originSeen) {
                w.origin = p.yx();
                originSeen = true;
            } else if (function == MetaSetWindowExt && !w.extent) {
                const QPointF e = p.yx();
                if (e.x() != 0 && e.y() != 0) w.extent = QSizeF(e.x(), e.y());
            }
        } catch (const Error &) {
        }
    });
    return w;
}

void WmfPlayer::play(const QByteArray &bytes, qsizetype recordsStart, int objectCount, MetafileContext &dc) {
    // The table is sized from the header's object count before any record creates or selects an
    // object.
    dc.resizeTable(objectCount);
    forEachRecord(bytes, recordsStart, [&](uint16_t function, uint32_t words, QByteArray data) {
        Params p(std::move(data));
        try {
            record(function, words, p, dc);
        } catch (const Error &) {
            // a record shorter than its parameters: skipped
        }
    });
}

}  // namespace plat
