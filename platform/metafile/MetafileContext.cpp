#include "platform/metafile/MetafileContext.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr size_t MaxSavedStates = 4096;
constexpr int MaxObjects = 65536;
constexpr double Universe = 1e9;

constexpr unsigned TaUpdateCp = 1;
constexpr unsigned TaRight = 2;
constexpr unsigned TaCenter = 6;
constexpr unsigned TaBottom = 8;
constexpr unsigned TaBaseline = 24;

constexpr uint32_t SrcAnd = 0x008800C6;
constexpr uint32_t SrcPaint = 0x00EE0086;
constexpr uint32_t SrcInvert = 0x00660046;
constexpr uint32_t NotSrcCopy = 0x00330008;
constexpr uint32_t PatCopy = 0x00F00021;
constexpr uint32_t Blackness = 0x00000042;
constexpr uint32_t Whiteness = 0x00FF0062;

QPainterPath universe() {
    QPainterPath p;
    p.addRect(QRectF(-Universe, -Universe, 2 * Universe, 2 * Universe));
    return p;
}

double angleOn(const QPointF &c, double rx, double ry, const QPointF &p) {
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

// A rotation with the same scale on both axes, no mirror.
bool turnAndEvenScale(const QTransform &t) {
    const double size = std::hypot(t.m11(), t.m12());
    const double tolerance = 1e-3 * size;
    return size > 0 && std::abs(t.m11() - t.m22()) <= tolerance && std::abs(t.m12() + t.m21()) <= tolerance;
}

QFont qtFont(const gdi::Font &f, int pixels) {
    QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
    font.setPixelSize(std::max(1, pixels));
    font.setWeight(QFont::Weight(f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

}  // namespace

MetafileContext::MetafileContext(QPainter &painter, const QTransform &deviceToTarget, State initial,
                                 QSizeF pixelsPerMm)
    : m_painter(painter),
      m_deviceToTarget(deviceToTarget),
      m_base(painter.worldTransform()),
      m_hadClip(painter.hasClipping()),
      m_pixelsPerMm(pixelsPerMm),
      m_state(std::move(initial)) {
    if (m_hadClip) m_baseClip = painter.clipPath();
    m_painter.save();
}

MetafileContext::~MetafileContext() { m_painter.restore(); }

void MetafileContext::saveDC() {
    if (m_saved.size() < MaxSavedStates) m_saved.push_back(m_state);
}

void MetafileContext::restoreDC(int which) {
    const qint64 depth = qint64(m_saved.size());
    const qint64 level = which < 0 ? depth + which : qint64(which) - 1;
    if (which == 0 || level < 0 || level >= depth) return;
    m_state = m_saved[size_t(level)];
    m_saved.resize(size_t(level));
    m_clipDirty = true;
}

void MetafileContext::resizeTable(int size) { m_objects.assign(size_t(std::clamp(size, 0, MaxObjects)), {}); }

int MetafileContext::freeSlot() const {
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (std::holds_alternative<std::monostate>(m_objects[i])) return int(i);
    return -1;
}

void MetafileContext::setObject(int index, gdi::Object object) {
    if (index >= 0 && size_t(index) < m_objects.size()) m_objects[size_t(index)] = std::move(object);
}

void MetafileContext::deleteObject(int index) { setObject(index, std::monostate{}); }

const gdi::Object *MetafileContext::object(int index) const {
    return index >= 0 && size_t(index) < m_objects.size() ? &m_objects[size_t(index)] : nullptr;
}

void MetafileContext::selectObject(int index) {
    if (const gdi::Object *o = object(index)) select(*o);
}

void MetafileContext::select(const gdi::Object &o) {
    if (const auto *pen = std::get_if<gdi::Pen>(&o)) m_state.pen = *pen;
    else if (const auto *brush = std::get_if<gdi::Brush>(&o)) m_state.brush = *brush;
    else if (const auto *font = std::get_if<gdi::Font>(&o)) m_state.font = *font;
    else if (const auto *region = std::get_if<gdi::Region>(&o)) combineClip(region->path, RgnCopy);
}

QTransform MetafileContext::logicalToDevice() const {
    const State &s = m_state;
    double sx = 1, sy = 1;
    const double mmX = m_pixelsPerMm.width(), mmY = m_pixelsPerMm.height();
    switch (s.mapMode) {
    case MmLoMetric: sx = mmX * 0.1; sy = -mmY * 0.1; break;
    case MmHiMetric: sx = mmX * 0.01; sy = -mmY * 0.01; break;
    case MmLoEnglish: sx = mmX * 0.254; sy = -mmY * 0.254; break;
    case MmHiEnglish: sx = mmX * 0.0254; sy = -mmY * 0.0254; break;
    case MmTwips: sx = mmX * 25.4 / 1440; sy = -mmY * 25.4 / 1440; break;
    case MmIsotropic:
    case MmAnisotropic: {
        const double wx = s.windowExt.width() != 0 ? s.windowExt.width() : 1;
        const double wy = s.windowExt.height() != 0 ? s.windowExt.height() : 1;
        sx = s.viewportExt.width() / wx;
        sy = s.viewportExt.height() / wy;
        if (s.mapMode == MmIsotropic) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    }
    default: break;
    }
    const QTransform page(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
                          s.viewportOrg.y() - s.windowOrg.y() * sy);
    return s.world * page;
}

QTransform MetafileContext::full() const { return logicalToDevice() * m_deviceToTarget * m_base; }

void MetafileContext::modifyWorldTransform(const QTransform &t, int mode) {
    switch (mode) {
    case 1: m_state.world = QTransform(); break;
    case 2: m_state.world = t * m_state.world; break;
    case 3: m_state.world = m_state.world * t; break;
    case 4: m_state.world = t; break;
    default: break;
    }
}

void MetafileContext::combineClip(const std::optional<QPainterPath> &region, int mode) {
    std::optional<QPainterPath> &clip = m_state.clip;
    if (mode == RgnCopy) {
        clip = region;
    } else if (region) {
        const QPainterPath base = clip ? *clip : universe();
        switch (mode) {
        case RgnAnd: clip = clip ? clip->intersected(*region) : *region; break;
        case RgnOr: if (clip) clip = clip->united(*region); break;
        case RgnDiff: clip = base.subtracted(*region); break;
        case RgnXor: clip = base.united(*region).subtracted(base.intersected(*region)); break;
        default: return;
        }
    }
    m_clipDirty = true;
}

void MetafileContext::intersectClipRect(const QRectF &r) {
    QPainterPath p;
    p.addPolygon(logicalToDevice().map(QPolygonF(r.normalized())));
    p.closeSubpath();
    combineClip(p, RgnAnd);
}

void MetafileContext::excludeClipRect(const QRectF &r) {
    QPainterPath p;
    p.addPolygon(logicalToDevice().map(QPolygonF(r.normalized())));
    p.closeSubpath();
    combineClip(p, RgnDiff);
}

void MetafileContext::offsetClip(QPointF offset) {
    if (!m_state.clip) return;
    const QTransform l2d = logicalToDevice();
    m_state.clip->translate(l2d.map(offset) - l2d.map(QPointF()));
    m_clipDirty = true;
}

void MetafileContext::applyClip() {
    if (!m_clipDirty) return;
    m_painter.setTransform(m_base);
    if (m_hadClip) m_painter.setClipPath(m_baseClip);
    else m_painter.setClipping(false);
    if (m_state.clip) {
        m_painter.setTransform(m_deviceToTarget * m_base);
        m_painter.setClipPath(*m_state.clip, m_hadClip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_clipDirty = false;
}

void MetafileContext::beginPath() {
    m_path = QPainterPath();
    m_pathOpen = true;
}

void MetafileContext::abortPath() {
    m_path = QPainterPath();
    m_pathOpen = false;
}

void MetafileContext::closeFigure() {
    if (m_pathOpen) m_path.closeSubpath();
}

void MetafileContext::fillPath(bool fill, bool stroke) {
    if (m_pathOpen) return;
    const QPainterPath path = m_path;
    m_path = QPainterPath();
    drawShape(path, fill, stroke);
}

void MetafileContext::selectClipPath(int mode) {
    if (m_pathOpen) return;
    QPainterPath device = logicalToDevice().map(m_path);
    device.setFillRule(m_state.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    m_path = QPainterPath();
    combineClip(device, mode);
}

QPen MetafileContext::makePen() const {
    const gdi::Pen &p = m_state.pen;
    const int style = p.style & 0x0F;
    if (style == gdi::PsNull) return Qt::NoPen;
    QPen pen(p.color);
    if (p.width > 0) pen.setWidthF(p.width);
    else pen.setCosmetic(true);
    switch (style) {
    case gdi::PsDash: pen.setStyle(Qt::DashLine); break;
    case gdi::PsDot: pen.setStyle(Qt::DotLine); break;
    case gdi::PsDashDot: pen.setStyle(Qt::DashDotLine); break;
    case gdi::PsDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    switch (p.style & 0x0F00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap);
    }
    switch (p.style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush MetafileContext::makeBrush(const gdi::Brush &b) const {
    switch (b.style) {
    case gdi::BsNull: return Qt::NoBrush;
    case gdi::BsHatched: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? hatches[b.hatch] : Qt::SolidPattern);
    }
    case gdi::BsPattern:
    case gdi::BsDibPattern:
    case gdi::BsDibPatternPt:
        if (!b.pattern.isNull()) return QBrush(b.pattern);
        return QBrush(b.color);
    default: return QBrush(b.color);
    }
}

void MetafileContext::drawShape(const QPainterPath &logical, bool fill, bool stroke) {
    if (m_pathOpen) {
        m_path.addPath(logical);
        return;
    }
    QPainterPath path = logical;
    path.setFillRule(m_state.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    applyClip();
    m_painter.setTransform(full());
    m_painter.setBackgroundMode(m_state.bkMode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_state.bkColor);
    m_painter.setPen(stroke ? makePen() : QPen(Qt::NoPen));
    m_painter.setBrush(fill ? makeBrush(m_state.brush) : QBrush(Qt::NoBrush));
    m_painter.drawPath(path);
}

void MetafileContext::moveTo(QPointF p) {
    if (m_pathOpen) m_path.moveTo(p);
    m_state.position = p;
}

void MetafileContext::ensurePathStart() {
    if (m_path.elementCount() == 0) m_path.moveTo(m_state.position);
}

void MetafileContext::lineTo(QPointF p) {
    polylineTo(QPolygonF{p});
}

void MetafileContext::polyline(const QPolygonF &points) {
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(points);
    drawShape(path, false, true);
}

void MetafileContext::polylineTo(const QPolygonF &points) {
    if (points.isEmpty()) return;
    if (m_pathOpen) {
        ensurePathStart();
        for (const QPointF &p : points) m_path.lineTo(p);
    } else {
        QPainterPath path(m_state.position);
        for (const QPointF &p : points) path.lineTo(p);
        drawShape(path, false, true);
    }
    m_state.position = points.last();
}

void MetafileContext::polyPolyline(const QList<QPolygonF> &lines) {
    QPainterPath path;
    for (const QPolygonF &l : lines)
        if (l.size() >= 2) path.addPolygon(l);
    drawShape(path, false, true);
}

void MetafileContext::polyPolygon(const QList<QPolygonF> &polygons) {
    QPainterPath path;
    for (const QPolygonF &p : polygons) {
        if (p.size() < 2) continue;
        path.addPolygon(p);
        path.closeSubpath();
    }
    drawShape(path, true, true);
}

void MetafileContext::polyBezier(const QPolygonF &points, bool fromCurrent) {
    if (points.isEmpty()) return;
    QPainterPath path(fromCurrent ? m_state.position : points.first());
    qsizetype i = fromCurrent ? 0 : 1;
    for (; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (fromCurrent) {
        m_state.position = path.currentPosition();
        if (m_pathOpen) {
            ensurePathStart();
            m_path.connectPath(path);
            return;
        }
    }
    drawShape(path, false, true);
}

void MetafileContext::rectangle(const QRectF &r) {
    QPainterPath path;
    path.addRect(r.normalized());
    drawShape(path, true, true);
}

void MetafileContext::roundRect(const QRectF &r, QSizeF corner) {
    QPainterPath path;
    path.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    drawShape(path, true, true);
}

void MetafileContext::ellipse(const QRectF &r) {
    QPainterPath path;
    path.addEllipse(r.normalized());
    drawShape(path, true, true);
}

void MetafileContext::arc(const QRectF &box, QPointF start, QPointF end, ShapeKind kind, bool lineFromCurrent) {
    const QRectF b = box.normalized();
    if (b.width() <= 0 || b.height() <= 0) return;
    const QPointF c = b.center();
    const double a0 = angleOn(c, b.width() / 2, b.height() / 2, start);
    const double a1 = angleOn(c, b.width() / 2, b.height() / 2, end);
    // The direction is seen on the device: a flipped mapping turns it round in logical space.
    bool counterClockwise = !m_state.clockwiseArcs;
    if (logicalToDevice().determinant() < 0) counterClockwise = !counterClockwise;
    double sweep = std::fmod(a1 - a0, 360.0);
    if (counterClockwise && sweep <= 0) sweep += 360;
    if (!counterClockwise && sweep >= 0) sweep -= 360;

    QPainterPath path;
    if (kind == Pie) {
        path.moveTo(c);
    } else if (lineFromCurrent) {
        path.moveTo(m_state.position);
        QPainterPath probe;
        probe.arcMoveTo(b, a0);
        path.lineTo(probe.currentPosition());
    } else {
        path.arcMoveTo(b, a0);
    }
    path.arcTo(b, a0, sweep);
    if (lineFromCurrent) m_state.position = path.currentPosition();
    if (kind != Arc) path.closeSubpath();
    drawShape(path, kind != Arc, true);
}

void MetafileContext::setPixel(QPointF p, const QColor &c) {
    applyClip();
    const QPointF at = full().map(p);
    m_painter.setTransform(QTransform());
    m_painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), c);
}

void MetafileContext::fillRegion(const QPainterPath &deviceRegion, const gdi::Brush &brush) {
    applyClip();
    m_painter.setTransform(m_deviceToTarget * m_base);
    m_painter.fillPath(deviceRegion, makeBrush(brush));
}

void MetafileContext::text(QPointF reference, const QString &text, const std::vector<double> &dx,
                           unsigned options, const std::optional<QRectF> &rect) {
    const State &s = m_state;
    const QTransform l2d = logicalToDevice();
    const QPointF ref = (s.textAlign & TaUpdateCp) ? s.position : reference;
    applyClip();
    if ((options & EtoOpaque) && rect) {
        m_painter.setTransform(full());
        m_painter.fillRect(rect->normalized(), s.bkColor);
    }
    if (text.isEmpty()) return;

    // The font is sized in the painter's device pixels, then placed by a transform, so small
    // logical units still give well-formed glyphs.
    const double xScale = std::hypot(l2d.m11(), l2d.m12());
    const double yScale = std::hypot(l2d.m21(), l2d.m22());
    const QTransform toPainter = m_deviceToTarget * m_base;
    const double painterScale = std::sqrt(std::abs(toPainter.determinant()));
    const double height = s.font.height == 0 ? 16.0 : std::abs(double(s.font.height)) * yScale;
    const double pixels = height * painterScale;
    if (!(pixels >= 0.5) || pixels > 20000) return;
    QFont font = qtFont(s.font, int(std::lround(pixels)));
    double glyphHeight = font.pixelSize();
    if (s.font.height > 0) {  // cell height: ascent plus descent
        const QFontMetricsF cell(font);
        const double cellHeight = cell.ascent() + cell.descent();
        if (cellHeight > 0) font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cellHeight))));
        const QFontMetricsF sized(font);
        glyphHeight = sized.ascent() + sized.descent();
    }
    const QFontMetricsF fm(font);
    if (glyphHeight <= 0) return;
    const double k = height / glyphHeight;  // device units per glyph pixel
    double sx = 1;
    if (s.font.width != 0 && fm.averageCharWidth() > 0)
        sx = std::clamp(std::abs(s.font.width) * xScale / k / fm.averageCharWidth(), 0.01, 100.0);

    std::vector<double> positions;
    double total = 0;
    if (!dx.empty()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions.push_back(total);
            if (size_t(i) < dx.size()) total += dx[size_t(i)] * xScale / (k * sx);
        }
    } else {
        total = fm.horizontalAdvance(text);
    }
    double x0 = 0;
    if ((s.textAlign & TaCenter) == TaCenter) x0 = -total / 2;
    else if (s.textAlign & TaRight) x0 = -total;
    double y0 = fm.ascent();
    if ((s.textAlign & TaBaseline) == TaBaseline) y0 = 0;
    else if (s.textAlign & TaBottom) y0 = -fm.descent();

    const double e = s.font.escapement / 10.0 * M_PI / 180.0;
    const QPointF o = l2d.map(ref);
    const QTransform glyphs = QTransform::fromScale(sx * k, k) *
                              QTransform(std::cos(e), -std::sin(e), std::sin(e), std::cos(e), o.x(), o.y()) *
                              toPainter;
    if ((options & EtoClipped) && rect) {
        m_painter.setTransform(full());
        m_painter.setClipRect(rect->normalized(), Qt::IntersectClip);
        m_clipDirty = true;
    }
    m_painter.setTransform(glyphs);
    if (s.bkMode == 2 && !(options & EtoOpaque))
        m_painter.fillRect(QRectF(x0, y0 - fm.ascent(), total, fm.ascent() + fm.descent()), s.bkColor);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // Glyphs stretched, sheared or mirrored are drawn as outlines: the glyph cache is only fed
    // turns and even scales, where it is safe.
    const bool outlines = !turnAndEvenScale(glyphs);
    QPainterPath outline;
    auto draw = [&](const QPointF &at, const QString &part) {
        if (outlines) outline.addText(at, font, part);
        else m_painter.drawText(at, part);
    };
    m_painter.setFont(font);
    m_painter.setPen(s.textColor);
    if (positions.empty()) {
        draw(QPointF(x0, y0), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) draw(QPointF(x0 + positions[size_t(i)], y0), QString(text[i]));
    }
    if (outlines) m_painter.fillPath(outline, s.textColor);
    if (s.textAlign & TaUpdateCp) {
        const QPointF advance = QPointF(std::cos(e), -std::sin(e)) * (total * sx * k);
        bool invertible = false;
        const QTransform back = l2d.inverted(&invertible);
        if (invertible) m_state.position = back.map(o + advance);
    }
}

void MetafileContext::image(const QRectF &dest, const QImage &img, const QRectF &src, uint32_t rop) {
    if (img.isNull() || m_pathOpen) return;
    const QRect part = QRectF(img.rect()).intersected(src.normalized()).toAlignedRect();
    if (part.isEmpty() || dest.width() == 0 || dest.height() == 0) return;
    QImage picture = img.copy(part);
    picture = picture.mirrored(dest.width() < 0, dest.height() < 0);
    const bool rasterOps = m_painter.paintEngine() && m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SrcAnd:
        if (!rasterOps) return;  // a mask on its own would hide what lies below
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case SrcPaint:
        if (rasterOps) mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case SrcInvert:
        if (rasterOps) mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case NotSrcCopy: picture.invertPixels(); break;
    default: break;
    }
    // Qt is never given a mirroring transform for an image: the picture is mirrored here
    // instead, and a transform without turn or shear is applied to the rectangle itself.
    const QRectF box = dest.normalized();
    QTransform t = full();
    if (t.determinant() < 0) {
        picture = picture.mirrored(false, true);
        t = QTransform(1, 0, 0, -1, 0, box.top() + box.bottom()) * t;
    }
    applyClip();
    m_painter.setCompositionMode(mode);
    if (t.m12() == 0 && t.m21() == 0 && t.type() <= QTransform::TxScale) {
        m_painter.setTransform(QTransform());
        m_painter.drawImage(t.mapRect(box), picture);
    } else {
        m_painter.setTransform(t);
        m_painter.drawImage(box, picture);
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetafileContext::patBlt(const QRectF &dest, uint32_t rop) {
    QBrush brush;
    switch (rop) {
    case PatCopy: brush = makeBrush(m_state.brush); break;
    case Blackness: brush = QBrush(Qt::black); break;
    case Whiteness: brush = QBrush(Qt::white); break;
    default: return;
    }
    applyClip();
    m_painter.setTransform(full());
    m_painter.fillRect(dest.normalized(), brush);
}

}  // namespace plat
