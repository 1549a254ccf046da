/*
 * Keeps a metafile device context's state and draws it onto a QPainter for the players. Points go
 * from logical units through the world and page transforms to the reference device, then through
 * deviceToTarget and the painter's world transform found at construction. The clip is kept in
 * device space. Clip changes only mark it dirty, and applyClip rebuilds the painter's clip before
 * drawing. While a path bracket is open, shapes gather in a logical path instead of being drawn.
 */
#include "platform/metafile/MetafileContext.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// Saves beyond this depth are dropped.
constexpr size_t MaxSavedStates = 4096;
constexpr int MaxObjects = 65536;
// Half-width of the square universe builds, which combineClip uses for difference and xor when
// there is no clip.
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

// The point is scaled onto a unit circle first, so the angle is the ellipse parameter arcTo
// expects. y is negated because those angles run counter-clockwise on a y-down surface. Radii 2
// and 1 about the origin with the point (2, −1) give atan2(1, 1) = 45°.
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

// The painter's transform and clip are read before save, so applyClip can reinstate them and the
// destructor's restore undoes every change made here.
MetafileContext::MetafileContext(QPainter &painter, const QTransform &deviceToTarget, State initial,
                                 QSizeF pixelsPerMm)
    : FPainter(painter),
      FDeviceToTarget(deviceToTarget),
      FBase(painter.worldTransform()),
      FHadClip(painter.hasClipping()),
      FPixelsPerMm(pixelsPerMm),
      FState(std::move(initial)) {
    if (FHadClip) FBaseClip = painter.clipPath();
    FPainter.save();
}

MetafileContext::~MetafileContext() { FPainter.restore(); }

void MetafileContext::saveDC() {
    if (FSaved.size() < MaxSavedStates) FSaved.push_back(FState);
}

// Negative arguments count back from the newest save and positive ones forward from the oldest.
// With three saves, −1 restores the third and keeps two, and 2 restores the second and keeps one.
// Zero or out of range does nothing.
void MetafileContext::restoreDC(int which) {
    const qint64 depth = qint64(FSaved.size());
    const qint64 level = which < 0 ? depth + which : qint64(which) - 1;
    if (which == 0 || level < 0 || level >= depth) return;
    FState = FSaved[size_t(level)];
    FSaved.resize(size_t(level));
    FClipDirty = true;
}

void MetafileContext::resizeTable(int size) { FObjects.assign(size_t(std::clamp(size, 0, MaxObjects)), {}); }

int MetafileContext::freeSlot() const {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (std::holds_alternative<std::monostate>(FObjects[i])) return int(i);
    return -1;
}

void MetafileContext::setObject(int index, gdi::Object object) {
    if (index >= 0 && size_t(index) < FObjects.size()) FObjects[size_t(index)] = std::move(object);
}

void MetafileContext::deleteObject(int index) { setObject(index, std::monostate{}); }

const gdi::Object *MetafileContext::object(int index) const {
    return index >= 0 && size_t(index) < FObjects.size() ? &FObjects[size_t(index)] : nullptr;
}

void MetafileContext::selectObject(int index) {
    if (const gdi::Object *o = object(index)) select(*o);
}

// A region replaces the clip, already in device space. Palettes and empty slots change nothing.
void MetafileContext::select(const gdi::Object &o) {
    if (const auto *pen = std::get_if<gdi::Pen>(&o)) FState.pen = *pen;
    else if (const auto *brush = std::get_if<gdi::Brush>(&o)) FState.brush = *brush;
    else if (const auto *font = std::get_if<gdi::Font>(&o)) FState.font = *font;
    else if (const auto *region = std::get_if<gdi::Region>(&o)) combineClip(region->path, RgnCopy);
}

// Metric and English modes convert to reference-device pixels and flip y upward, so MmHiMetric at
// 40 pixels per mm gives 0.4 and −0.4. Isotropic keeps the smaller magnitude with each axis's
// sign, and a zero window extent counts as 1. The world transform applies before the page
// transform.
QTransform MetafileContext::logicalToDevice() const {
    const State &s = FState;
    double sx = 1, sy = 1;
    const double mmX = FPixelsPerMm.width(), mmY = FPixelsPerMm.height();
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

QTransform MetafileContext::full() const { return logicalToDevice() * FDeviceToTarget * FBase; }

// Mode 1 resets, 2 applies t before the current world, 3 after it, and 4 replaces it.
void MetafileContext::modifyWorldTransform(const QTransform &t, int mode) {
    switch (mode) {
    case 1: FState.world = QTransform(); break;
    case 2: FState.world = t * FState.world; break;
    case 3: FState.world = FState.world * t; break;
    case 4: FState.world = t; break;
    default: break;
    }
}

// Copy takes the region as given, and an empty one removes the clip. With no clip, And gives the
// region, Or leaves all visible, and Diff and Xor work against the square of universe. An unknown
// mode leaves the dirty flag untouched.
void MetafileContext::combineClip(const std::optional<QPainterPath> &region, int mode) {
    std::optional<QPainterPath> &clip = FState.clip;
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
    FClipDirty = true;
}

// Mapped as a polygon, so a turned mapping gives a turned clip.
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

// Only the linear part of the mapping moves the clip. At 0.4 and −0.4 per unit with no world
// transform, (10, 10) moves it by (4, −4).
void MetafileContext::offsetClip(QPointF offset) {
    if (!FState.clip) return;
    const QTransform l2d = logicalToDevice();
    FState.clip->translate(l2d.map(offset) - l2d.map(QPointF()));
    FClipDirty = true;
}

// Rebuilt each time from the clip found at construction, so a narrower clip left by clipped text
// does not linger. The painter's transform is left changed, so callers set theirs after this.
void MetafileContext::applyClip() {
    if (!FClipDirty) return;
    FPainter.setTransform(FBase);
    if (FHadClip) FPainter.setClipPath(FBaseClip);
    else FPainter.setClipping(false);
    if (FState.clip) {
        FPainter.setTransform(FDeviceToTarget * FBase);
        FPainter.setClipPath(*FState.clip, FHadClip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    FClipDirty = false;
}

void MetafileContext::beginPath() {
    FPath = QPainterPath();
    FPathOpen = true;
}

void MetafileContext::abortPath() {
    FPath = QPainterPath();
    FPathOpen = false;
}

void MetafileContext::closeFigure() {
    if (FPathOpen) FPath.closeSubpath();
}

// Ignored while the bracket is open. The path is consumed when drawn.
void MetafileContext::fillPath(bool fill, bool stroke) {
    if (FPathOpen) return;
    const QPainterPath path = FPath;
    FPath = QPainterPath();
    drawShape(path, fill, stroke);
}

// Mapped to device space, where clips are kept. polyFillMode 2 means winding.
void MetafileContext::selectClipPath(int mode) {
    if (FPathOpen) return;
    QPainterPath device = logicalToDevice().map(FPath);
    device.setFillRule(FState.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    FPath = QPainterPath();
    combineClip(device, mode);
}

// The low nibble is the line style, and PsInsideFrame draws solid. Zero width becomes a cosmetic
// one-pixel pen. Caps: 0x100 square, 0x200 flat, else round. Joins: 0x1000 bevel, 0x2000 mitre,
// else round.
QPen MetafileContext::makePen() const {
    const gdi::Pen &p = FState.pen;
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

// Hatch indexes outside 0 to 5 draw solid. A pattern brush with no image draws in its colour.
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

// Inside a bracket the shape only joins the path. applyClip must come before setTransform because
// it changes the painter's transform. Background mode 2 fills dash and hatch gaps with the
// background colour.
void MetafileContext::drawShape(const QPainterPath &logical, bool fill, bool stroke) {
    if (FPathOpen) {
        FPath.addPath(logical);
        return;
    }
    QPainterPath path = logical;
    path.setFillRule(FState.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    applyClip();
    FPainter.setTransform(full());
    FPainter.setBackgroundMode(FState.bkMode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    FPainter.setBackground(FState.bkColor);
    FPainter.setPen(stroke ? makePen() : QPen(Qt::NoPen));
    FPainter.setBrush(fill ? makeBrush(FState.brush) : QBrush(Qt::NoBrush));
    FPainter.drawPath(path);
}

void MetafileContext::moveTo(QPointF p) {
    if (FPathOpen) FPath.moveTo(p);
    FState.position = p;
}

void MetafileContext::ensurePathStart() {
    if (FPath.elementCount() == 0) FPath.moveTo(FState.position);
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

// Either way the last point becomes the current position.
void MetafileContext::polylineTo(const QPolygonF &points) {
    if (points.isEmpty()) return;
    if (FPathOpen) {
        ensurePathStart();
        for (const QPointF &p : points) FPath.lineTo(p);
    } else {
        QPainterPath path(FState.position);
        for (const QPointF &p : points) path.lineTo(p);
        drawShape(path, false, true);
    }
    FState.position = points.last();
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

// From the current position, each triple forms one curve. Otherwise the first point is the start,
// so seven points give two curves and leftovers are dropped. Only the fromCurrent form moves the
// position and joins the open figure.
void MetafileContext::polyBezier(const QPolygonF &points, bool fromCurrent) {
    if (points.isEmpty()) return;
    QPainterPath path(fromCurrent ? FState.position : points.first());
    qsizetype i = fromCurrent ? 0 : 1;
    for (; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (fromCurrent) {
        FState.position = path.currentPosition();
        if (FPathOpen) {
            ensurePathStart();
            FPath.connectPath(path);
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
    // The record gives the corner ellipse's full size, and Qt takes radii, so each is halved.
    path.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    drawShape(path, true, true);
}

void MetafileContext::ellipse(const QRectF &r) {
    QPainterPath path;
    path.addEllipse(r.normalized());
    drawShape(path, true, true);
}

// The sweep is counter-clockwise in (0, 360] or clockwise in [−360, 0), so equal rays give a whole
// ellipse. From 0° to 90°, counter-clockwise sweeps 90 and clockwise sweeps −270. A pie starts at
// the centre. With lineFromCurrent, a line leads to the arc's start and the arc's end becomes the
// current position.
void MetafileContext::arc(const QRectF &box, QPointF start, QPointF end, ShapeKind kind, bool lineFromCurrent) {
    const QRectF b = box.normalized();
    if (b.width() <= 0 || b.height() <= 0) return;
    const QPointF c = b.center();
    const double a0 = angleOn(c, b.width() / 2, b.height() / 2, start);
    const double a1 = angleOn(c, b.width() / 2, b.height() / 2, end);
    // The direction is seen on the device: a flipped mapping turns it round in logical space.
    bool counterClockwise = !FState.clockwiseArcs;
    if (logicalToDevice().determinant() < 0) counterClockwise = !counterClockwise;
    double sweep = std::fmod(a1 - a0, 360.0);
    if (counterClockwise && sweep <= 0) sweep += 360;
    if (!counterClockwise && sweep >= 0) sweep -= 360;

    QPainterPath path;
    if (kind == Pie) {
        path.moveTo(c);
    } else if (lineFromCurrent) {
        path.moveTo(FState.position);
        QPainterPath probe;
        probe.arcMoveTo(b, a0);
        path.lineTo(probe.currentPosition());
    } else {
        path.arcMoveTo(b, a0);
    }
    path.arcTo(b, a0, sweep);
    if (lineFromCurrent) FState.position = path.currentPosition();
    if (kind != Arc) path.closeSubpath();
    drawShape(path, kind != Arc, true);
}

// Fills the one painter pixel containing the mapped point, under an identity transform.
void MetafileContext::setPixel(QPointF p, const QColor &c) {
    applyClip();
    const QPointF at = full().map(p);
    FPainter.setTransform(QTransform());
    FPainter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), c);
}

void MetafileContext::fillRegion(const QPainterPath &deviceRegion, const gdi::Brush &brush) {
    applyClip();
    FPainter.setTransform(FDeviceToTarget * FBase);
    FPainter.fillPath(deviceRegion, makeBrush(brush));
}

void MetafileContext::text(QPointF reference, const QString &text, const std::vector<double> &dx,
                           unsigned options, const std::optional<QRectF> &rect) {
    const State &s = FState;
    const QTransform l2d = logicalToDevice();
    // With TaUpdateCp the text starts at the current position and later moves it. The opaque
    // rectangle is filled even for empty text.
    const QPointF ref = (s.textAlign & TaUpdateCp) ? s.position : reference;
    applyClip();
    if ((options & EtoOpaque) && rect) {
        FPainter.setTransform(full());
        FPainter.fillRect(rect->normalized(), s.bkColor);
    }
    if (text.isEmpty()) return;

    // The font is sized in the painter's device pixels, then placed by a transform, so small
    // logical units still give well-formed glyphs.
    const double xScale = std::hypot(l2d.m11(), l2d.m12());
    const double yScale = std::hypot(l2d.m21(), l2d.m22());
    const QTransform toPainter = FDeviceToTarget * FBase;
    const double painterScale = std::sqrt(std::abs(toPainter.determinant()));
    // A zero height means 16 device units. It is scaled into painter pixels by the square root of
    // the area scale. Sizes under half a pixel, over 20000 or not a number draw nothing.
    const double height = s.font.height == 0 ? 16.0 : std::abs(double(s.font.height)) * yScale;
    const double pixels = height * painterScale;
    if (!(pixels >= 0.5) || pixels > 20000) return;
    QFont font = qtFont(s.font, int(std::lround(pixels)));
    double glyphHeight = font.pixelSize();
    // A positive height sets the cell size, so 20 pixels with a 23-pixel cell give lround(400 /
    // 23) = 17.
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
    // A nonzero width stretches the glyphs by the ratio of the requested width to the average
    // width, held to 0.01–100.
    if (s.font.width != 0 && fm.averageCharWidth() > 0)
        sx = std::clamp(std::abs(s.font.width) * xScale / k / fm.averageCharWidth(), 0.01, 100.0);

    std::vector<double> positions;
    double total = 0;
    // Logical advances become glyph pixels and are summed into positions. Characters beyond dx
    // share the position after the last advance.
    if (!dx.empty()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions.push_back(total);
            if (size_t(i) < dx.size()) total += dx[size_t(i)] * xScale / (k * sx);
        }
    } else {
        total = fm.horizontalAdvance(text);
    }
    double x0 = 0;
    // Centre is tested first because its value contains the right bit, and baseline comes before
    // bottom for the same reason.
    if ((s.textAlign & TaCenter) == TaCenter) x0 = -total / 2;
    else if (s.textAlign & TaRight) x0 = -total;
    double y0 = fm.ascent();
    if ((s.textAlign & TaBaseline) == TaBaseline) y0 = 0;
    else if (s.textAlign & TaBottom) y0 = -fm.descent();

    const double e = s.font.escapement / 10.0 * M_PI / 180.0;
    const QPointF o = l2d.map(ref);
    // The glyph transform scales glyph pixels to device units, turns by the escapement (tenths of
    // a degree, counter-clockwise on screen) about the mapped reference, then maps to the painter.
    const QTransform glyphs = QTransform::fromScale(sx * k, k) *
                              QTransform(std::cos(e), -std::sin(e), std::sin(e), std::cos(e), o.x(), o.y()) *
                              toPainter;
    if ((options & EtoClipped) && rect) {
        FPainter.setTransform(full());
        FPainter.setClipRect(rect->normalized(), Qt::IntersectClip);
        // Marked dirty so the next applyClip removes this rectangle.
        FClipDirty = true;
    }
    FPainter.setTransform(glyphs);
    if (s.bkMode == 2 && !(options & EtoOpaque))
        FPainter.fillRect(QRectF(x0, y0 - fm.ascent(), total, fm.ascent() + fm.descent()), s.bkColor);
    FPainter.setBackgroundMode(Qt::TransparentMode);
    // Glyphs stretched, sheared or mirrored are drawn as outlines: the glyph cache is only fed
    // turns and even scales, where it is safe.
    const bool outlines = !turnAndEvenScale(glyphs);
    QPainterPath outline;
    auto draw = [&](const QPointF &at, const QString &part) {
        if (outlines) outline.addText(at, font, part);
        else FPainter.drawText(at, part);
    };
    FPainter.setFont(font);
    FPainter.setPen(s.textColor);
    if (positions.empty()) {
        draw(QPointF(x0, y0), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) draw(QPointF(x0 + positions[size_t(i)], y0), QString(text[i]));
    }
    if (outlines) FPainter.fillPath(outline, s.textColor);
    // The position moves by the text's width in device units along the escapement, mapped back to
    // logical units. A singular mapping leaves it unchanged.
    if (s.textAlign & TaUpdateCp) {
        const QPointF advance = QPointF(std::cos(e), -std::sin(e)) * (total * sx * k);
        bool invertible = false;
        const QTransform back = l2d.inverted(&invertible);
        if (invertible) FState.position = back.map(o + advance);
    }
}

void MetafileContext::image(const QRectF &dest, const QImage &img, const QRectF &src, uint32_t rop) {
    // Negative destination extents mirror the picture on that axis. SrcAnd is skipped without
    // raster operations, SrcPaint and SrcInvert fall back to plain drawing, and NotSrcCopy inverts
    // the pixels.
    if (img.isNull() || FPathOpen) return;
    const QRect part = QRectF(img.rect()).intersected(src.normalized()).toAlignedRect();
    if (part.isEmpty() || dest.width() == 0 || dest.height() == 0) return;
    QImage picture = img.copy(part);
    picture = picture.mirrored(dest.width() < 0, dest.height() < 0);
    const bool rasterOps = FPainter.paintEngine() && FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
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
    // A mirroring transform is undone by flipping the picture and prepending y → top + bottom − y,
    // which keeps the box in place.
    if (t.determinant() < 0) {
        picture = picture.mirrored(false, true);
        t = QTransform(1, 0, 0, -1, 0, box.top() + box.bottom()) * t;
    }
    applyClip();
    FPainter.setCompositionMode(mode);
    if (t.m12() == 0 && t.m21() == 0 && t.type() <= QTransform::TxScale) {
        FPainter.setTransform(QTransform());
        FPainter.drawImage(t.mapRect(box), picture);
    } else {
        FPainter.setTransform(t);
        FPainter.drawImage(box, picture);
    }
    FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Only the pattern copy and the black and white fills draw, and other operations are skipped.
void MetafileContext::patBlt(const QRectF &dest, uint32_t rop) {
    QBrush brush;
    switch (rop) {
    case PatCopy: brush = makeBrush(FState.brush); break;
    case Blackness: brush = QBrush(Qt::black); break;
    case Whiteness: brush = QBrush(Qt::white); break;
    default: return;
    }
    applyClip();
    FPainter.setTransform(full());
    FPainter.fillRect(dest.normalized(), brush);
}

}  // namespace plat
