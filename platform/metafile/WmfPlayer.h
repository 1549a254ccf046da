#pragma once
#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace plat {

class MetafileContext;

// Plays the records of a Windows metafile (16-bit records) onto a context. The context's
// mapping is set up by the caller: the records' window is mapped onto a fixed viewport, so
// records that change the mapping mode or the viewport are not followed.
class WmfPlayer {
public:
    // First window origin and extent the records set, for a file without placeable header.
    struct Window {
        QPointF origin;
        std::optional<QSizeF> extent;
    };
    static Window findWindow(const QByteArray &bytes, qsizetype recordsStart);

    static void play(const QByteArray &bytes, qsizetype recordsStart, int objectCount, MetafileContext &dc);
};

}  // namespace plat
