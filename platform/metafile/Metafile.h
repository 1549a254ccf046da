#pragma once
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <optional>

class QPainter;

namespace plat {

// A Windows metafile picture: placeable WMF, plain WMF or EMF, kept as its bytes and played
// record by record onto a QPainter. Playback draws what it understands and skips the rest; a
// damaged file draws what comes before the damage.
class Metafile {
public:
    enum class Kind { PlaceableWmf, Wmf, Emf };

    // nullopt when the bytes carry no metafile header this reader knows.
    static std::optional<Metafile> fromBytes(const QByteArray &bytes);

    Kind kind() const { return FKind; }
    const QByteArray &bytes() const { return FBytes; }
    // The picture's frame in its own units: WMF logical units (the placeable bounds, or the
    // window the records set), EMF hundredths of a millimetre (the header's frame).
    QRectF frame() const { return FFrame; }
    // Natural size in hundredths of a millimetre. A WMF without placeable header has no physical
    // size; it is taken at 96 logical units to the inch.
    QSize sizeHiMetric() const { return FSizeHiMetric; }

    // Plays the picture so that its frame fills target, in the painter's current coordinates.
    // The painter's state is left as it was.
    void play(QPainter &painter, const QRectF &target) const;

private:
    Metafile() = default;

    QByteArray FBytes;
    Kind FKind = Kind::Wmf;
    QRectF FFrame;
    QSize FSizeHiMetric;
    qsizetype FRecordsStart = 0;  // WMF: first record after the header(s)
    QSizeF FDevicePixelsPerMm;    // EMF reference device
};

}  // namespace plat
