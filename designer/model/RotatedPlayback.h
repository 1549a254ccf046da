#pragma once
#include <QRectF>
#include <functional>

class QPainter;
class QPicture;

namespace plat {
class Metafile;
}

namespace veltora {

// Anything that draws itself scaled into a rectangle: a recorded QPicture or a metafile picture.
using PlayableMetafile = std::function<void(QPainter &, const QRectF &)>;

// A metafile picture played so that its frame fills the rectangle. The metafile must outlive
// the returned function.
PlayableMetafile playable(const plat::Metafile &metafile);
// A recording whose drawing covers frame (in the recording's coordinates).
PlayableMetafile playable(const QPicture &picture, const QRectF &frame);

// Plays Metafile into Rect on DC turned by Angle degrees, clockwise on the screen, about the
// centre of Rect. With Stretch it is played from Rect's top-left at the size
// (round(Width × Scale), round(Height × Scale)) instead of into Rect. The turn is made in the
// device's own pixels, so it stays a true rotation under an uneven scale.
void PlayRotatedMetafile(QPainter &DC, const PlayableMetafile &Metafile, const QRectF &Rect, double Angle,
                         int Width, int Height, bool Stretch, double Scale);

}  // namespace veltora
