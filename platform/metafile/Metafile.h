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

    Kind kind() const { return m_kind; }
    const QByteArray &bytes() const { return m_bytes; }
    // The picture's frame in its own units: WMF logical units (the placeable bounds, or the
    // window the records set), EMF hundredths of a millimetre (the header's frame).
    QRectF frame() const { return m_frame; }
    // Natural size in hundredths of a millimetre. A WMF without placeable header has no physical
    // size; it is taken at 96 logical units to the inch.
    QSize sizeHiMetric() const { return m_sizeHiMetric; }

    // Plays the picture so that its frame fills target, in the painter's current coordinates.
    // The painter's state is left as it was.
    void play(QPainter &painter, const QRectF &target) const;

private:
    Metafile() = default;

    QByteArray m_bytes;
    Kind m_kind = Kind::Wmf;
    QRectF m_frame;
    QSize m_sizeHiMetric;
    qsizetype m_recordsStart = 0;  // WMF: first record after the header(s)
    QSizeF m_devicePixelsPerMm;    // EMF reference device
};

}  // namespace plat
