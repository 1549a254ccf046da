/*
 * Wraps metafiles and QPicture recordings as drawing functions and plays one turned about its
 * rectangle's centre.
 */
#include "designer/model/RotatedPlayback.h"

#include "platform/Rounding.h"
#include "platform/metafile/Metafile.h"

#include <QPainter>
#include <QPicture>
#include <cmath>

namespace veltora {

PlayableMetafile playable(const plat::Metafile &metafile) {
    return [&metafile](QPainter &p, const QRectF &target) { metafile.play(p, target); };
}

PlayableMetafile playable(const QPicture &picture, const QRectF &frame) {
    return [&picture, frame](QPainter &p, const QRectF &target) {
        // An empty frame draws nothing, which also avoids dividing by a zero width or height.
        if (frame.isEmpty()) return;
        p.save();
        // Maps frame onto target: move to target, scale by their size ratios, then shift frame's
        // corner to the origin.
        p.translate(target.topLeft());
        p.scale(target.width() / frame.width(), target.height() / frame.height());
        p.translate(-frame.topLeft());
        p.drawPicture(0, 0, picture);
        p.restore();
    };
}

void PlayRotatedMetafile(QPainter &DC, const PlayableMetafile &Metafile, const QRectF &Rect, double Angle,
                         int Width, int Height, bool Stretch, double Scale) {
    // fmod keeps the sign: 450 becomes 90 and −30 stays −30.
    const double angle = std::fmod(Angle, 360.0);
    const QRectF into = Stretch ? QRectF(Rect.topLeft(), QSizeF(plat::roundInt(Width * Scale),
                                                                plat::roundInt(Height * Scale)))
                                : Rect;
    DC.save();
    try {
        const QTransform current = DC.worldTransform();
        const QPointF centre = current.map(Rect.center());
        // Turn about the centre as the device sees it: y grows downwards, so a positive angle
        // turns clockwise on the screen.
        const QTransform turn = QTransform::fromTranslate(-centre.x(), -centre.y()) *
                                QTransform().rotate(angle) *
                                QTransform::fromTranslate(centre.x(), centre.y());
        // The turn follows the current transform, so it is applied in device coordinates about the
        // mapped centre.
        DC.setWorldTransform(current * turn);
        Metafile(DC, into);
    } catch (...) {
        // The painter's state is restored before any exception leaves, keeping save and restore
        // paired.
        DC.restore();
        throw;
    }
    DC.restore();
}

}  // namespace veltora
