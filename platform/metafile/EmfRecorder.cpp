/*
 * Records painting as an enhanced metafile that can be drawn back. A paint engine keeps the pen,
 * brush, transform, opacity and clip that the painter hands it. Each path or polygon, filled or
 * stroked, is mapped into pixel space and passed to fill, which writes one solid-colour polygon
 * set together with the records that create, select and delete its brush. Pictures are flattened
 * onto white and written as one bitmap record. bytes wraps the gathered records in a header and an
 * end record whose sizes and counts depend on everything recorded, so it belongs after painting
 * has ended.
 */
#include "platform/metafile/EmfRecorder.h"

#include "platform/BinaryReader.h"
#include "platform/metafile/WmfWriter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>

namespace plat {
namespace {

constexpr uint32_t EmrHeader = 1, EmrPolyPolygon = 8, EmrEof = 14, EmrSetPolyFillMode = 19, EmrSelectObject = 37,
                   EmrCreateBrushIndirect = 39, EmrDeleteObject = 40, EmrStretchDiBits = 81;
constexpr uint32_t NullPen = 0x80000008u, WhiteBrush = 0x80000000u, SrcCopy = 0x00CC0020;
constexpr uint32_t EmfSignature = 0x464D4520u;

// The reference device: 40 device units to the millimetre, which is about 10.6 to each painted
// pixel, so that curves keep their shape after rounding to whole units.
constexpr int UnitsPerMm = 40;
// Device units per pixel, 40 × 25.4 / 96 ≈ 10.58: 1.5 pixels become lround(15.875) = 16 units.
constexpr double UnitsPerPixel = UnitsPerMm * 25.4 / 96;
// The header states a 320 × 240 mm device of 12800 × 9600 units, from which a reader gets 40 units
// to the millimetre back.
constexpr int DeviceMm[2] = {320, 240};

int32_t unit(double pixels) {
    // Held within half the 32-bit range, so the difference of two units, as in the bitmap's
    // destination extent, still fits in 32 bits.
    return int32_t(std::clamp(std::lround(pixels * UnitsPerPixel), long(INT_MIN / 2), long(INT_MAX / 2)));
}

// A colour as the device shows it: what is not opaque is mixed with the white of the label.
QColor onWhite(const QColor &color, double opacity) {
    // Coverage is the colour's alpha times the engine opacity, and the result is opaque.
    // Half-covered pure red gives 127.5 + 127.5 = 255 red and lround(127.5) = 128 green and blue.
    const double a = color.alphaF() * opacity;
    const auto mix = [a](double c) { return int(std::lround(255 * (1 - a) + c * 255 * a)); };
    return QColor(mix(color.redF()), mix(color.greenF()), mix(color.blueF()));
}

// The one colour a brush is drawn in.
QColor solidColorOf(const QBrush &brush) {
    // A gradient is reduced to its middle stop: the second of three, the last of two (index 1); no
    // stops give black.
    if (const QGradient *gradient = brush.gradient()) {
        const QGradientStops stops = gradient->stops();
        if (stops.isEmpty()) return Qt::black;
        return stops.at(stops.size() / 2).second;
    }
    return brush.color();
}

class EmfEngine : public QPaintEngine {
public:
    EmfEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // The transform is taken before the clip in the same update, so a clip set together with a new
    // transform is mapped by the new one. Clips are kept in pixel space, where fill compares
    // paths. Intersecting combines only with an enabled clip, otherwise the new clip replaces the
    // old. NoClip turns clipping off but keeps the stored path.
    void updateState(const QPaintEngineState &state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) FPen = state.pen();
        if (dirty & DirtyBrush) FBrush = state.brush();
        if (dirty & DirtyTransform) FTransform = state.transform();
        if (dirty & DirtyOpacity) FOpacity = state.opacity();
        if (dirty & DirtyClipEnabled) FClipOn = state.isClipEnabled();
        if (dirty & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath clip;
            if (dirty & DirtyClipPath) clip = state.clipPath();
            else clip.addRegion(state.clipRegion());
            clip = FTransform.map(clip);
            const Qt::ClipOperation operation = state.clipOperation();
            if (operation == Qt::NoClip) {
                FClipOn = false;
            } else {
                FClip = operation == Qt::IntersectClip && FClipOn ? FClip.intersected(clip) : clip;
                FClipOn = true;
            }
        }
    }

    // The fill goes out first so the stroke lands over it. A cosmetic pen is stroked after
    // mapping, so its width stays in pixels, zero giving one pixel. Other pens are stroked in the
    // painter's units and the outline is then mapped, so their width scales with the transform.
    void drawPath(const QPainterPath &path) override {
        if (FBrush.style() != Qt::NoBrush) fill(FTransform.map(path), solidColorOf(FBrush));
        if (FPen.style() != Qt::NoPen) {
            // A cosmetic pen is as wide in the output as on the screen, whatever the transform.
            QPainterPathStroker stroker(FPen);
            stroker.setWidth(std::max(FPen.isCosmetic() ? 1.0 : 0.01, FPen.widthF()));
            const QColor color = solidColorOf(FPen.brush());
            if (FPen.isCosmetic()) fill(stroker.createStroke(FTransform.map(path)), color);
            else fill(FTransform.map(stroker.createStroke(path)), color);
        }
    }

    // A polyline has no inside: the brush is set aside while the open path is stroked, then put
    // back.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode) {
            const QBrush brush = std::exchange(FBrush, QBrush());
            drawPath(path);
            FBrush = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    // The picture fills the bounding box of its mapped target, so a turned picture is drawn
    // upright. Offsets in the record count from its start including the 8-byte head: 8 + 72 fixed
    // bytes put the bitmap info at 80 and its 40 bytes put the pixels at 120.
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags) override {
        // Turned pictures keep their place and size; the bitmap record draws them upright.
        const QRect at = FTransform.mapRect(target).toAlignedRect();
        QImage part = image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
        if (part.isNull() || at.isEmpty()) return;
        QImage flat(part.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        for (int y = 0; y < part.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(part.constScanLine(y));
            QRgb *out = reinterpret_cast<QRgb *>(flat.scanLine(y));
            for (int x = 0; x < part.width(); ++x) out[x] = onWhite(QColor::fromRgba(in[x]), FOpacity).rgb();
        }
        const QByteArray dib = packedDib(flat);
        BinaryWriter r;
        bounds(r, QRectF(at));
        r.writeInt32(unit(at.left()));
        r.writeInt32(unit(at.top()));
        r.writeInt32(0);
        r.writeInt32(0);
        r.writeInt32(flat.width());
        r.writeInt32(flat.height());
        const uint32_t infoSize = 40;
        r.writeUInt32(80);  // the bitmap info follows the fixed part
        r.writeUInt32(infoSize);
        r.writeUInt32(80 + infoSize);
        r.writeUInt32(uint32_t(dib.size() - infoSize));
        r.writeUInt32(0);  // RGB colours
        r.writeUInt32(SrcCopy);
        // An integer rectangle's right edge is inclusive, hence +1: x 10 with width 5 gives
        // unit(15) − unit(10) = 159 − 106 = 53.
        r.writeInt32(unit(at.right() + 1) - unit(at.left()));
        r.writeInt32(unit(at.bottom() + 1) - unit(at.top()));
        r.writeBytes(dib);
        record(EmrStretchDiBits, r.data());
    }

    // Bounds are inclusive, hence −1. The frame is in hundredths of a millimetre at 96 pixels to
    // the inch, so 96 pixels give 2540. The record count adds the header and end record. Only
    // handle 1 is ever used, so the table has two slots.
    QByteArray bytes(QSizeF size) const {
        const int32_t width = unit(size.width()), height = unit(size.height());
        BinaryWriter h;
        h.writeInt32(0), h.writeInt32(0), h.writeInt32(width - 1), h.writeInt32(height - 1);  // bounds
        h.writeInt32(0), h.writeInt32(0);
        h.writeInt32(int32_t(std::lround(size.width() * 2540 / 96)));  // frame, hundredths of a millimetre
        h.writeInt32(int32_t(std::lround(size.height() * 2540 / 96)));
        h.writeUInt32(EmfSignature);
        h.writeUInt32(0x10000);
        const uint32_t headerSize = 88, eofSize = 20;
        h.writeUInt32(headerSize + uint32_t(FRecords.size()) + eofSize);
        h.writeUInt32(FCount + 2);
        h.writeUInt16(2);  // handles: the reserved one and the brush
        h.writeUInt16(0);
        h.writeUInt32(0), h.writeUInt32(0), h.writeUInt32(0);  // description, palette
        h.writeInt32(DeviceMm[0] * UnitsPerMm), h.writeInt32(DeviceMm[1] * UnitsPerMm);
        h.writeInt32(DeviceMm[0]), h.writeInt32(DeviceMm[1]);
        BinaryWriter out;
        out.writeUInt32(EmrHeader);
        out.writeUInt32(headerSize);
        out.writeBytes(h.data());
        out.writeBytes(FRecords);
        out.writeUInt32(EmrEof);
        out.writeUInt32(eofSize);
        out.writeUInt32(0), out.writeUInt32(16), out.writeUInt32(eofSize);
        return out.data();
    }

private:
    // The clip is applied first, and a fill that is fully transparent or clipped away writes
    // nothing. Curves are flattened into subpath polygons. The brush is created in handle 1 and
    // selected with the stock null pen, so only the fill shows. Selecting the stock white brush
    // afterwards frees handle 1 for deletion, leaving it ready for the next fill.
    void fill(QPainterPath path, const QColor &color) {
        if (FClipOn) path = path.intersected(FClip);
        if (color.alphaF() * FOpacity <= 0 || path.isEmpty()) return;
        const QList<QPolygonF> polygons = path.toSubpathPolygons();
        BinaryWriter r;
        bounds(r, path.boundingRect());
        r.writeUInt32(uint32_t(polygons.size()));
        uint32_t points = 0;
        for (const QPolygonF &p : polygons) points += uint32_t(p.size());
        r.writeUInt32(points);
        for (const QPolygonF &p : polygons) r.writeUInt32(uint32_t(p.size()));
        for (const QPolygonF &p : polygons)
            for (const QPointF &pt : p) r.writeInt32(unit(pt.x())), r.writeInt32(unit(pt.y()));

        const QColor shown = onWhite(color, FOpacity);
        // Winding is written as 2, odd-even as 1.
        word(EmrSetPolyFillMode, path.fillRule() == Qt::WindingFill ? 2 : 1);
        BinaryWriter brush;
        brush.writeUInt32(1);  // handle
        brush.writeUInt32(0);  // solid
        // Colours go out as 0x00BBGGRR.
        brush.writeUInt32(uint32_t(shown.red() | shown.green() << 8 | shown.blue() << 16));
        brush.writeUInt32(0);
        record(EmrCreateBrushIndirect, brush.data());
        word(EmrSelectObject, 1);
        word(EmrSelectObject, NullPen);
        record(EmrPolyPolygon, r.data());
        word(EmrSelectObject, WhiteBrush);
        word(EmrDeleteObject, 1);
    }

    void bounds(BinaryWriter &r, const QRectF &rect) {
        r.writeInt32(unit(rect.left())), r.writeInt32(unit(rect.top()));
        r.writeInt32(unit(rect.right())), r.writeInt32(unit(rect.bottom()));
    }
    void word(uint32_t type, uint32_t value) {
        BinaryWriter w;
        w.writeUInt32(value);
        record(type, w.data());
    }
    // Fields are zero-padded to a multiple of four and the size counts the 8-byte head, so 6 bytes
    // of fields make a 16-byte record.
    void record(uint32_t type, const QByteArray &fields) {
        BinaryWriter head;
        head.writeUInt32(type);
        const qsizetype padded = (fields.size() + 3) & ~qsizetype(3);
        head.writeUInt32(uint32_t(8 + padded));
        FRecords += head.data();
        FRecords += fields;
        FRecords += QByteArray(padded - fields.size(), '\0');
        ++FCount;
    }

    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
    double FOpacity = 1.0;
    QPainterPath FClip;
    bool FClipOn = false;
    QByteArray FRecords;
    uint32_t FCount = 0;
};

}  // namespace

EmfRecorder::EmfRecorder(QSizeF size) : FSize(size), FEngine(std::make_unique<EmfEngine>()) {}

EmfRecorder::~EmfRecorder() = default;

QPaintEngine *EmfRecorder::paintEngine() const { return FEngine.get(); }

// FEngine is only made as an EmfEngine, in the constructor, so the downcast holds.
QByteArray EmfRecorder::bytes() const { return static_cast<const EmfEngine &>(*FEngine).bytes(FSize); }

// Pixel sizes round up and millimetres assume 96 dots per inch: a width of 200.5 reports 201
// pixels and lround(53.05) = 53 mm.
int EmfRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return int(std::ceil(FSize.width()));
    case PdmHeight: return int(std::ceil(FSize.height()));
    case PdmWidthMM: return int(std::lround(FSize.width() * 25.4 / 96));
    case PdmHeightMM: return int(std::lround(FSize.height() * 25.4 / 96));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

}  // namespace plat
