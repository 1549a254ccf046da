/*
 * Plays enhanced-metafile records into a MetafileContext. play walks the buffer record by record,
 * using each record's type and byte size, and wraps each record in a Fields reader. record
 * dispatches on the type. It changes the context's state, fills its object table, or calls its
 * drawing methods, and helpers decode the regions, poly-polygons, fonts, text and bitmaps. A
 * record whose fields run short throws Error, which play catches so that only that record is lost.
 */
#include "platform/metafile/EmfPlayer.h"

#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/metafile/DibReader.h"
#include "platform/metafile/MetafileContext.h"

#include <QtEndian>
#include <cmath>

namespace plat {
namespace {

enum Type : uint32_t {
    EmrPolyBezier = 2, EmrPolygon = 3, EmrPolyline = 4, EmrPolyBezierTo = 5, EmrPolylineTo = 6,
    EmrPolyPolyline = 7, EmrPolyPolygon = 8, EmrSetWindowExtEx = 9, EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11, EmrSetViewportOrgEx = 12, EmrEof = 14, EmrSetPixelV = 15,
    EmrSetMapMode = 17, EmrSetBkMode = 18, EmrSetPolyFillMode = 19, EmrSetTextAlign = 22,
    EmrSetTextColor = 24, EmrSetBkColor = 25, EmrOffsetClipRgn = 26, EmrMoveToEx = 27,
    EmrExcludeClipRect = 29, EmrIntersectClipRect = 30, EmrScaleViewportExtEx = 31,
    EmrScaleWindowExtEx = 32, EmrSaveDc = 33, EmrRestoreDc = 34, EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36, EmrSelectObject = 37, EmrCreatePen = 38, EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40, EmrEllipse = 42, EmrRectangle = 43, EmrRoundRect = 44, EmrArc = 45,
    EmrChord = 46, EmrPie = 47, EmrCreatePalette = 49, EmrLineTo = 54, EmrArcTo = 55,
    EmrSetArcDirection = 57, EmrBeginPath = 59, EmrEndPath = 60, EmrCloseFigure = 61, EmrFillPath = 62,
    EmrStrokeAndFillPath = 63, EmrStrokePath = 64, EmrSelectClipPath = 67, EmrAbortPath = 68,
    EmrFillRgn = 71, EmrPaintRgn = 74, EmrExtSelectClipRgn = 75, EmrBitBlt = 76, EmrStretchBlt = 77,
    EmrStretchDiBits = 81, EmrExtCreateFontIndirectW = 82, EmrExtTextOutA = 83, EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85, EmrPolygon16 = 86, EmrPolyline16 = 87, EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89, EmrPolyPolyline16 = 90, EmrPolyPolygon16 = 91, EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94, EmrExtCreatePen = 95,
};

// The high bit of a SelectObject or FillRgn index marks a stock object rather than a slot of the
// handle table.
constexpr uint32_t StockBit = 0x80000000u;
// Upper bound on the rectangle count of one region.
constexpr uint32_t MaxRects = 1u << 16;

// Clamps handle indices so that a value such as 0xFFFFFFF0 becomes 2147483647 instead of wrapping
// negative.
int asIndex(uint32_t v) { return int(std::min<uint32_t>(v, INT32_MAX)); }

// The fields of one record, read from its start; a read past its end throws and the record is
// skipped. Offsets inside records count from the record's start.
class Fields {
public:
    // Skips the 8-byte type and size, so the first read returns the first field; offsets given to
    // block still count from the record's start.
    explicit Fields(QByteArray record) : r(std::move(record), QString()) { r.skip(8); }
    int32_t s32() { return r.readInt32(); }
    uint32_t u32() { return r.readUInt32(); }
    // Reinterprets the 32 stored bits as a float, without any numeric conversion.
    float f32() {
        const uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QPointF point() {
        // x is read into a local first. Function arguments are evaluated in unspecified order, so
        // two reads inside one call could swap x and y.
        const double x = s32();
        return QPointF(x, s32());
    }
    // A size is stored as two signed 32-bit values, just like a point.
    QSizeF size() {
        const QPointF p = point();
        return QSizeF(p.x(), p.y());
    }
    // Stored as left, top, right, bottom: the second point is the bottom-right corner, not a size.
    QRectF rect() {
        const QPointF tl = point();
        return QRectF(tl, point());
    }
    QPolygonF points(uint32_t count, bool small) {
        const qint64 each = small ? 4 : 8;
        // The count is checked against the bytes left before reserve sizes the polygon from it.
        // 16-bit records take 4 bytes a point, the others 8.
        if (qint64(count) * each > r.remaining()) r.fail();
        QPolygonF p;
        p.reserve(qsizetype(count));
        for (uint32_t i = 0; i < count; ++i) {
            if (small) {
                const double x = r.readInt16();
                p.append(QPointF(x, r.readInt16()));
            } else {
                p.append(point());
            }
        }
        return p;
    }
    // A block given by offset and length within the record.
    QByteArrayView block(uint32_t offset, uint32_t length) const {
        // Length is compared with what lies after offset, so offset plus length is never computed
        // and cannot wrap.
        if (offset > r.size() || length > r.size() - offset) r.fail();
        return QByteArrayView(r.data()).sliced(offset, length);
    }
    QTransform xform() {
        const double m11 = f32(), m12 = f32(), m21 = f32(), m22 = f32(), dx = f32(), dy = f32();
        // Matrix entries that are infinite or NaN are refused.
        for (double v : {m11, m12, m21, m22, dx, dy})
            if (!std::isfinite(v)) r.fail();
        return QTransform(m11, m12, m21, m22, dx, dy);
    }
    void skip(qint64 n) { r.skip(n); }
    qint64 remaining() const { return r.remaining(); }

    BinaryReader r;
};

// RGNDATA: a header and a list of rectangles in device units.
std::optional<QPainterPath> readRegion(Fields &f, uint32_t size) {
    // 32 bytes is the region header alone; any smaller size holds no rectangles.
    if (size < 32) return std::nullopt;
    f.skip(8);  // header size, type
    const uint32_t count = f.u32();
    f.skip(4 + 16);  // region size, bounds
    // Both the rectangle cap and the bytes left bound the loop. WindingFill makes the region the
    // union of its rectangles, overlapping ones included.
    if (count > MaxRects || qint64(count) * 16 > f.remaining()) return std::nullopt;
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (uint32_t i = 0; i < count; ++i) region.addRect(f.rect());
    return region;
}

// Reads the polygon count, the total point count and each polygon's count, then the points of each
// polygon in turn. The sum is kept in 64 bits, so many large counts cannot wrap below total.
QList<QPolygonF> polyPoly(Fields &f, bool small) {
    f.skip(16);  // bounds
    const uint32_t n = f.u32();
    const uint32_t total = f.u32();
    if (qint64(n) * 4 > f.remaining()) f.r.fail();
    std::vector<uint32_t> counts;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        counts.push_back(f.u32());
        sum += counts.back();
    }
    if (sum > total) f.r.fail();
    QList<QPolygonF> polys;
    for (uint32_t c : counts) polys.append(f.points(c, small));
    return polys;
}

// Five 32-bit fields come first. Italic, underline, strike-out and charset follow as four bytes,
// read here as one little-endian value, lowest byte first.
gdi::Font readFont(Fields &f) {
    gdi::Font font;
    font.height = f.s32();
    font.width = f.s32();
    font.escapement = f.s32();
    f.s32();  // orientation
    font.weight = f.s32();
    const uint32_t flags = f.u32();
    font.italic = (flags & 0xFF) != 0;
    font.underline = ((flags >> 8) & 0xFF) != 0;
    font.strikeOut = ((flags >> 16) & 0xFF) != 0;
    font.charset = int(flags >> 24);
    f.skip(4);  // precision, quality, pitch and family
    QString face;
    // The face name is at most 32 UTF-16 units and ends at the first NUL or at the end of the
    // record.
    for (int i = 0; i < 32 && f.remaining() >= 2; ++i) {
        const QChar c(f.r.readUInt16());
        if (c.isNull()) break;
        face.append(c);
    }
    font.face = face;
    return font;
}

// After the fixed header come the reference point, character count, string offset, options,
// rectangle and offset of the per-character advances. Both offsets count from the record's start.
void text(Fields &f, bool wide, MetafileContext &dc) {
    f.skip(16 + 4 + 8);  // bounds, graphics mode, scales
    const QPointF reference = f.point();
    const uint32_t chars = f.u32();
    const uint32_t offString = f.u32();
    const unsigned options = f.u32();
    const QRectF rect = f.rect();
    const uint32_t offDx = f.u32();
    // The cap of 2^20 keeps chars*2 and chars*4 far inside 32 bits before block checks them.
    if (chars > (1u << 20)) return;
    const QByteArrayView raw = f.block(offString, chars * (wide ? 2 : 1));
    QString s;
    if (wide) {
        for (uint32_t i = 0; i < chars; ++i) s.append(QChar(qFromLittleEndian<uint16_t>(raw.data() + 2 * i)));
    } else {
        // Narrow records are decoded as code page 1252.
        s = fromCp1252(raw);
    }
    std::vector<double> dx;
    // A zero offset means no advances; otherwise there is one 32-bit advance per character.
    if (offDx != 0 && chars > 0) {
        const QByteArrayView d = f.block(offDx, chars * 4);
        for (uint32_t i = 0; i < chars; ++i) dx.push_back(qFromLittleEndian<int32_t>(d.data() + 4 * i));
    }
    // The rectangle is passed only when the options say it is painted or clips the text.
    const bool hasRect = options & (MetafileContext::EtoOpaque | MetafileContext::EtoClipped);
    dc.text(reference, s, dx, options, hasRect ? std::optional<QRectF>(rect) : std::nullopt);
}

// The two record kinds store the same values in different orders. StretchDIBits gives the source,
// the blocks, usage and raster operation before the destination size. The blits give size and
// raster operation first and skip a source transform and a background colour. BitBlt copies at the
// destination size.
void bitmap(Fields &f, uint32_t type, MetafileContext &dc) {
    f.skip(16);  // bounds
    QPointF destAt = f.point();
    QSizeF destSize, srcSize;
    QPointF srcAt;
    uint32_t rop = 0, usage = 0, offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
    if (type == EmrStretchDiBits) {
        srcAt = f.point();
        srcSize = f.size();
        offBmi = f.u32(), cbBmi = f.u32(), offBits = f.u32(), cbBits = f.u32();
        usage = f.u32();
        rop = f.u32();
        destSize = f.size();
    } else {
        destSize = f.size();
        rop = f.u32();
        srcAt = f.point();
        f.skip(24 + 4);  // source transform, background colour
        usage = f.u32();
        offBmi = f.u32(), cbBmi = f.u32(), offBits = f.u32(), cbBits = f.u32();
        srcSize = type == EmrStretchBlt ? f.size() : destSize;
    }
    const QRectF dest(destAt, destSize);
    // Without a header block there is no source bitmap, so the raster operation works on the
    // destination alone.
    if (cbBmi == 0) {
        dc.patBlt(dest, rop);
        return;
    }
    const QImage image = DibReader::decode(f.block(offBmi, cbBmi), f.block(offBits, cbBits), int(usage));
    if (image.isNull()) return;
    // For StretchDIBits the top is recomputed below: a 100-row picture with source y 10 and height
    // 20 gives top 100 - 10 - 20 = 70.
    QRectF src(srcAt, srcSize);
    // The device-independent transfer counts source rows from the bottom of the picture.
    if (type == EmrStretchDiBits) src.moveTop(image.height() - srcAt.y() - srcSize.height());
    dc.image(dest, image, src, rop);
}

// Reads each record's fields in stored order from f. Records that only change state write
// dc.state() directly, object records fill the handle table, and the rest call dc's drawing
// methods.
void record(uint32_t type, Fields &f, MetafileContext &dc) {
    MetafileContext::State &s = dc.state();
    switch (type) {
    case EmrPolyBezier:
    case EmrPolyBezier16:
    case EmrPolyBezierTo:
    case EmrPolyBezierTo16:
    case EmrPolygon:
    case EmrPolygon16:
    case EmrPolyline:
    case EmrPolyline16:
    case EmrPolylineTo:
    case EmrPolylineTo16: {
        f.skip(16);  // bounds
        // The 16-bit variants are numbered 85 to 89, above every 32-bit variant in this case, so
        // one comparison tells them apart.
        const bool small = type >= EmrPolyBezier16;
        const QPolygonF points = f.points(f.u32(), small);
        switch (type) {
        case EmrPolyBezier: case EmrPolyBezier16: dc.polyBezier(points, false); break;
        case EmrPolyBezierTo: case EmrPolyBezierTo16: dc.polyBezier(points, true); break;
        case EmrPolygon: case EmrPolygon16: dc.polygon(points); break;
        case EmrPolyline: case EmrPolyline16: dc.polyline(points); break;
        default: dc.polylineTo(points);
        }
        break;
    }
    case EmrPolyPolyline: dc.polyPolyline(polyPoly(f, false)); break;
    case EmrPolyPolyline16: dc.polyPolyline(polyPoly(f, true)); break;
    case EmrPolyPolygon: dc.polyPolygon(polyPoly(f, false)); break;
    case EmrPolyPolygon16: dc.polyPolygon(polyPoly(f, true)); break;
    case EmrSetWindowExtEx: s.windowExt = f.size(); break;
    case EmrSetWindowOrgEx: s.windowOrg = f.point(); break;
    case EmrSetViewportExtEx: s.viewportExt = f.size(); break;
    case EmrSetViewportOrgEx: s.viewportOrg = f.point(); break;
    case EmrScaleViewportExtEx:
    case EmrScaleWindowExtEx: {
        const double xNum = f.s32(), xDenom = f.s32(), yNum = f.s32(), yDenom = f.s32();
        // A zero denominator leaves the extent unchanged. Otherwise a width of 1000 scaled by 3/2
        // becomes 1500.
        if (xDenom == 0 || yDenom == 0) return;
        QSizeF &ext = type == EmrScaleWindowExtEx ? s.windowExt : s.viewportExt;
        ext = QSizeF(ext.width() * xNum / xDenom, ext.height() * yNum / yDenom);
        break;
    }
    case EmrSetPixelV: {
        const QPointF at = f.point();
        dc.setPixel(at, gdi::colorRef(f.u32()));
        break;
    }
    case EmrSetMapMode: {
        const uint32_t mode = f.u32();
        // A mode outside the known range is ignored, and the previous mode stays.
        if (mode >= MetafileContext::MmText && mode <= MetafileContext::MmAnisotropic) s.mapMode = int(mode);
        break;
    }
    case EmrSetBkMode: s.bkMode = int(f.u32()); break;
    case EmrSetPolyFillMode: s.polyFillMode = int(f.u32()); break;
    case EmrSetTextAlign: s.textAlign = f.u32(); break;
    case EmrSetTextColor: s.textColor = gdi::colorRef(f.u32()); break;
    case EmrSetBkColor: s.bkColor = gdi::colorRef(f.u32()); break;
    // Only the value 2 selects clockwise arcs; any other value selects counter-clockwise.
    case EmrSetArcDirection: s.clockwiseArcs = f.u32() == 2; break;
    case EmrOffsetClipRgn: dc.offsetClip(f.point()); break;
    case EmrMoveToEx: dc.moveTo(f.point()); break;
    case EmrLineTo: dc.lineTo(f.point()); break;
    case EmrExcludeClipRect: dc.excludeClipRect(f.rect()); break;
    case EmrIntersectClipRect: dc.intersectClipRect(f.rect()); break;
    case EmrSaveDc: dc.saveDC(); break;
    case EmrRestoreDc: dc.restoreDC(f.s32()); break;
    case EmrSetWorldTransform: dc.modifyWorldTransform(f.xform(), 4); break;
    case EmrModifyWorldTransform: {
        const QTransform t = f.xform();
        // The transform is read before the mode that follows it, which keeps the stored order
        // regardless of argument evaluation.
        dc.modifyWorldTransform(t, int(f.u32()));
        break;
    }
    case EmrSelectObject: {
        const uint32_t index = f.u32();
        if (index & StockBit) dc.select(gdi::stockObject(index));
        else dc.selectObject(asIndex(index));
        break;
    }
    case EmrDeleteObject: dc.deleteObject(asIndex(f.u32())); break;
    case EmrCreatePen: {
        const int index = asIndex(f.u32());
        gdi::Pen pen;
        pen.style = int(f.u32());
        // Only the first coordinate of the stored width is used, taken as its magnitude; the
        // second is read and dropped.
        pen.width = std::abs(double(f.s32()));
        f.s32();
        pen.color = gdi::colorRef(f.u32());
        dc.setObject(index, pen);
        break;
    }
    case EmrExtCreatePen: {
        const int index = asIndex(f.u32());
        f.skip(16);  // brush bitmap offsets
        gdi::Pen pen;
        pen.style = int(f.u32());
        pen.width = f.u32();
        // A pen whose brush style is BsNull draws nothing.
        if (f.u32() == gdi::BsNull) pen.style = gdi::PsNull;  // the pen's brush
        pen.color = gdi::colorRef(f.u32());
        dc.setObject(index, pen);
        break;
    }
    case EmrCreateBrushIndirect: {
        const int index = asIndex(f.u32());
        gdi::Brush brush;
        brush.style = int(f.u32());
        brush.color = gdi::colorRef(f.u32());
        brush.hatch = int(f.u32());
        dc.setObject(index, brush);
        break;
    }
    case EmrCreateMonoBrush:
    case EmrCreateDibPatternBrushPt: {
        const int index = asIndex(f.u32());
        const uint32_t usage = f.u32();
        const uint32_t offBmi = f.u32(), cbBmi = f.u32(), offBits = f.u32(), cbBits = f.u32();
        // Falls back to a solid gray brush when the pattern bitmap cannot be decoded.
        gdi::Brush brush{gdi::BsDibPatternPt, Qt::gray, 0, {}};
        brush.pattern = DibReader::decode(f.block(offBmi, cbBmi), f.block(offBits, cbBits), int(usage));
        if (brush.pattern.isNull()) brush.style = gdi::BsSolid;
        dc.setObject(index, brush);
        break;
    }
    // A palette takes its slot in the table but carries nothing.
    case EmrCreatePalette: dc.setObject(asIndex(f.u32()), gdi::Palette{}); break;
    case EmrExtCreateFontIndirectW: {
        const int index = asIndex(f.u32());
        dc.setObject(index, readFont(f));
        break;
    }
    case EmrEllipse: dc.ellipse(f.rect()); break;
    case EmrRectangle: dc.rectangle(f.rect()); break;
    case EmrRoundRect: {
        const QRectF box = f.rect();
        // The corner size is stored after the box.
        dc.roundRect(box, f.size());
        break;
    }
    case EmrArc:
    case EmrArcTo:
    case EmrChord:
    case EmrPie: {
        const QRectF box = f.rect();
        const QPointF start = f.point();
        const QPointF end = f.point();
        const auto kind = type == EmrChord ? MetafileContext::Chord
                          : type == EmrPie ? MetafileContext::Pie
                                           : MetafileContext::Arc;
        // Arc and ArcTo share the Arc kind; the last argument tells them apart.
        dc.arc(box, start, end, kind, type == EmrArcTo);
        break;
    }
    case EmrBeginPath: dc.beginPath(); break;
    case EmrEndPath: dc.endPath(); break;
    case EmrCloseFigure: dc.closeFigure(); break;
    case EmrAbortPath: dc.abortPath(); break;
    case EmrFillPath: dc.fillPath(true, false); break;
    case EmrStrokePath: dc.fillPath(false, true); break;
    case EmrStrokeAndFillPath: dc.fillPath(true, true); break;
    case EmrSelectClipPath: dc.selectClipPath(int(f.u32())); break;
    case EmrExtSelectClipRgn: {
        // The region's byte size comes before the combine mode. A region that cannot be read
        // reaches combineClip as an empty optional.
        const uint32_t size = f.u32();
        const int mode = int(f.u32());
        dc.combineClip(readRegion(f, size), mode);
        break;
    }
    case EmrFillRgn:
    case EmrPaintRgn: {
        f.skip(16);  // bounds
        const uint32_t size = f.u32();
        // PaintRgn paints with the selected brush. FillRgn names its own brush, from the stock set
        // when the high bit is set and otherwise from the table. The record is dropped when that
        // slot holds no brush.
        std::optional<gdi::Brush> brush = s.brush;
        if (type == EmrFillRgn) {
            const uint32_t index = f.u32();
            const gdi::Object stock = gdi::stockObject(index);
            const gdi::Object *o = (index & StockBit) ? &stock : dc.object(asIndex(index));
            const auto *b = o ? std::get_if<gdi::Brush>(o) : nullptr;
            if (!b) return;
            brush = *b;
        }
        if (const auto region = readRegion(f, size)) dc.fillRegion(*region, *brush);
        break;
    }
    case EmrBitBlt:
    case EmrStretchBlt:
    case EmrStretchDiBits: bitmap(f, type, dc); break;
    case EmrExtTextOutA:
    case EmrExtTextOutW: text(f, type == EmrExtTextOutW, dc); break;
    default: break;  // comments, palettes, colour management and the rest: nothing to draw
    }
}

}  // namespace

// Sizes the handle table before any record can refer to a slot. Each record starts with its type
// and its byte size, header included. A size under 8 or one running past the buffer ends playback,
// and so does the end-of-file record.
void EmfPlayer::play(const QByteArray &bytes, int handleCount, MetafileContext &dc) {
    dc.resizeTable(handleCount);
    qsizetype pos = 0;
    while (bytes.size() - pos >= 8) {
        const uint32_t type = qFromLittleEndian<uint32_t>(bytes.constData() + pos);
        const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + pos + 4);
        if (size < 8 || size > uint64_t(bytes.size() - pos) || type == EmrEof) break;
        // Fields sees only this record's bytes, without a copy, so its reads cannot run into the
        // next record.
        Fields f(QByteArray::fromRawData(bytes.constData() + pos, qsizetype(size)));
        // The catch is inside the loop, so only the failing record is lost and pos still advances
        // by its size.
        try {
            record(type, f, dc);
        } catch (const Error &) {
            // a record shorter than its fields: skipped
        }
        pos += qsizetype(size);
    }
}

}  // namespace plat
