#pragma once
#include <QRect>

class QPainter;

namespace veltora {

class TGridSettings;

// The grid drawn on the label when the preferences show it: light lines every grid spacing from
// the label's top-left corner. At small zooms only every second, fourth, ... line is drawn, so
// that lines stay at least MinGap pixels apart.
class TPageGrid {
public:
    static constexpr int MinGap = 6;

    // label: the label's rectangle on the page (pixels at the zoom given).
    static void Paint(QPainter &painter, const QRect &label, const TGridSettings &settings, double zoom);
};

}  // namespace veltora
