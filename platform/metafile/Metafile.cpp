/*
 * Recognises a metafile by its header and plays it. fromBytes tries an enhanced header, then a
 * placeable header followed by a plain one, then a plain header alone, and from each derives the
 * frame and the size in hundredths of a millimetre. play builds the transform from the records'
 * space onto the target and hands a MetafileContext to the matching player. The context saves the
 * painter when built and restores it when it leaves scope at the end of play.
 */
#include "platform/metafile/Metafile.h"

#include "platform/metafile/EmfPlayer.h"
#include "platform/metafile/MetafileContext.h"
#include "platform/metafile/WmfPlayer.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>

namespace plat {
namespace {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr qsizetype PlaceableSize = 22;
constexpr qsizetype WmfHeaderSize = 18;
constexpr uint32_t EmfSignature = 0x464D4520u;  // " EMF"
constexpr qsizetype EmfHeaderMinimum = 88;
constexpr double ScreenPixelsPerMm = 96 / 25.4;

// These readers do no bounds check, so each caller first makes sure the bytes reach far enough.
uint32_t u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }
uint16_t u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }
int32_t s32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
int16_t s16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<int16_t>(b.constData() + at); }

// A plain header is 18 bytes. Its first field must be 1 or 2, and its second, the header size in
// 16-bit words, must be 9.
bool wmfHeaderAt(const QByteArray &b, qsizetype at) {
    if (b.size() - at < WmfHeaderSize) return false;
    const uint16_t type = u16(b, at);
    return (type == 1 || type == 2) && u16(b, at + 2) == 9;
}

// Built from two corners, so the width is right − left.
QRectF rectAt(const QByteArray &b, qsizetype at) {
    return QRectF(QPointF(s32(b, at), s32(b, at + 4)), QPointF(s32(b, at + 8), s32(b, at + 12)));
}

int clampToInt(double v) { return int(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX))); }

// Width or height of a frame given by two edges, never zero.
int extent(int from, int to) { return to - from != 0 ? to - from : 1; }

}  // namespace

std::optional<Metafile> Metafile::fromBytes(const QByteArray &bytes) {
    Metafile m;
    m.FBytes = bytes;
    if (bytes.size() >= EmfHeaderMinimum && u32(bytes, 0) == 1 && u32(bytes, 40) == EmfSignature) {
        m.FKind = Kind::Emf;
        // A reference device of 12800 units over 320 mm gives 40 pixels per mm. A zero or negative
        // field keeps 96 / 25.4 ≈ 3.78.
        const QSize device(s32(bytes, 72), s32(bytes, 76));
        const QSize millimetres(s32(bytes, 80), s32(bytes, 84));
        m.FDevicePixelsPerMm = QSizeF(ScreenPixelsPerMm, ScreenPixelsPerMm);
        if (device.width() > 0 && millimetres.width() > 0)
            m.FDevicePixelsPerMm.setWidth(double(device.width()) / millimetres.width());
        if (device.height() > 0 && millimetres.height() > 0)
            m.FDevicePixelsPerMm.setHeight(double(device.height()) / millimetres.height());
        // The frame is inclusive-inclusive in hundredths of a millimetre; an empty frame falls
        // back to the bounds, which are in device pixels. Edges are 32-bit: their differences
        // are taken as doubles.
        QRectF used = rectAt(bytes, 24);
        // Bounds in device pixels become hundredths of a millimetre by × 100 / pixels per mm, so
        // 400 pixels at 40 per mm give 1000. Each side is at least 1.
        if (used.width() <= 0 || used.height() <= 0) {
            const QRectF bounds = rectAt(bytes, 8);
            used = QRectF(bounds.left() * 100 / m.FDevicePixelsPerMm.width(),
                          bounds.top() * 100 / m.FDevicePixelsPerMm.height(),
                          std::max(1.0, bounds.width() * 100 / m.FDevicePixelsPerMm.width()),
                          std::max(1.0, bounds.height() * 100 / m.FDevicePixelsPerMm.height()));
        }
        m.FFrame = used;
        m.FSizeHiMetric = QSize(clampToInt(used.width()), clampToInt(used.height()));
        return m;
    }
    if (bytes.size() >= PlaceableSize && u32(bytes, 0) == PlaceableKey && wmfHeaderAt(bytes, PlaceableSize)) {
        m.FKind = Kind::PlaceableWmf;
        const int left = s16(bytes, 6), top = s16(bytes, 8), right = s16(bytes, 10), bottom = s16(bytes, 12);
        const int inch = u16(bytes, 14) != 0 ? u16(bytes, 14) : 1440;
        m.FFrame = QRectF(left, top, extent(left, right), extent(top, bottom));
        // At 1440 units to the inch, a frame 1440 wide gives 2540.
        m.FSizeHiMetric = QSize(int(std::lround(std::abs(m.FFrame.width()) * 2540.0 / inch)),
                                 int(std::lround(std::abs(m.FFrame.height()) * 2540.0 / inch)));
        // The header check required 9 words, so the records always start at 22 + 18 = 40.
        m.FRecordsStart = PlaceableSize + u16(bytes, PlaceableSize + 2) * 2;
        return m;
    }
    if (wmfHeaderAt(bytes, 0)) {
        m.FKind = Kind::Wmf;
        m.FRecordsStart = WmfHeaderSize;
        const WmfPlayer::Window window = WmfPlayer::findWindow(bytes, m.FRecordsStart);
        // With no window extent in the records, 1000 × 1000 is taken. At 96 units to the inch, 960
        // units give 25400.
        const QSizeF size = window.extent.value_or(QSizeF(1000, 1000));
        m.FFrame = QRectF(window.origin, size);
        m.FSizeHiMetric = QSize(int(std::lround(std::abs(size.width()) * 2540.0 / 96)),
                                 int(std::lround(std::abs(size.height()) * 2540.0 / 96)));
        return m;
    }
    return std::nullopt;
}

void Metafile::play(QPainter &painter, const QRectF &target) const {
    if (!painter.isActive() || target.isEmpty()) return;
    MetafileContext::State initial;
    const QSizeF frameSize(std::abs(FFrame.width()), std::abs(FFrame.height()));
    if (FKind == Kind::Emf) {
        // Device units become hundredths of a millimetre, the frame corner moves to the origin,
        // and the frame is scaled onto the target and placed at its corner.
        const QTransform toTarget =
            QTransform::fromScale(100 / FDevicePixelsPerMm.width(), 100 / FDevicePixelsPerMm.height()) *
            QTransform::fromTranslate(-FFrame.left(), -FFrame.top()) *
            QTransform::fromScale(target.width() / frameSize.width(), target.height() / frameSize.height()) *
            QTransform::fromTranslate(target.left(), target.top());
        MetafileContext dc(painter, toTarget, initial, FDevicePixelsPerMm);
        EmfPlayer::play(FBytes, u16(FBytes, 56), dc);
        return;
    }
    // The records' window is mapped onto a viewport the size of the frame, which fills target.
    initial.mapMode = MetafileContext::MmAnisotropic;
    initial.windowOrg = FFrame.topLeft();
    initial.windowExt = FFrame.size();
    initial.viewportExt = frameSize;
    const QTransform toTarget =
        QTransform::fromScale(target.width() / frameSize.width(), target.height() / frameSize.height()) *
        QTransform::fromTranslate(target.left(), target.top());
    MetafileContext dc(painter, toTarget, initial, QSizeF(ScreenPixelsPerMm, ScreenPixelsPerMm));
    const qsizetype header = FKind == Kind::PlaceableWmf ? PlaceableSize : 0;
    // Offset 10 of the plain header holds its object count.
    WmfPlayer::play(FBytes, FRecordsStart, u16(FBytes, header + 10), dc);
}

}  // namespace plat
