/*
 * Computes ruler ticks and converts indent points to marker pixels and back, without painting;
 * TRulerBar paints the ticks returned here.
 */
#include "designer/desktop/TRuler.h"

#include "platform/Rounding.h"

#include <cmath>

namespace veltora {

std::vector<TRuler::Tick> TRuler::Ticks(double zoom, double pxPerMm, int extent, bool horizontal) {
    std::vector<Tick> ticks;
    if (!(pxPerMm > 0) || !(zoom > 0))
        return ticks;
    const int shift = horizontal ? 1 : 0;
    // Example at zoom 0.4: majors every 20 mm with a 5 mm step. The 5, 10 and 15 mm ticks match no
    // branch below, so only 0, 2, 4… cm are marked. At 0.75 the step is 2 mm, with lines at 2, 4,
    // 6 and 8.
    const int majorEvery = zoom > 0.5 ? 10 : 20;
    const int stepMm = zoom > 3 ? 1 : zoom > 0.5 ? 2 : 5;
    // Each tick's place comes from its own millimetre number: a position summed step by step
    // drifts, and its millimetre digit with it.
    for (int64_t n = 0;; n += stepMm) {
        const double p = double(n) * pxPerMm;
        // Origin is added before zooming, so the origin moves with the zoom. Example: zoom 2, 4
        // px/mm, n = 10 gives round((28 + 40) × 2) = 136; ties round to even.
        const int x = int(plat::roundHalfEven((Origin + p) * zoom));
        if (n % majorEvery == 0)
            ticks.push_back({Major, int(plat::roundHalfEven(n / 10.0)), x - shift});
        else if (zoom > 3 || (zoom > 1 && n % 2 == 0))
            ticks.push_back({MinorDigit, FirstDecimal(n / 10.0), x - shift});
        else if (zoom > 0.5 && zoom <= 1)
            ticks.push_back({MinorLine, 0, x});
        // The check follows the push, so the last tick lies at or beyond extent.
        if (x >= extent)
            break;
    }
    return ticks;
}

QString TRuler::MajorLabel(int centimetres, double scaleFactor) {
    // Truncates toward zero: 3 cm at a factor of 0.3937 gives 1.18, shown as "1".
    return QString::number(int64_t(std::trunc(centimetres * scaleFactor)));
}

int TRuler::IndentMarkerLeft(double indentPoints, int edge) {
    // Subtracting 4 puts the marker's middle column (left + 4) on the indent. Example: 18 pt with
    // the edge at 100 gives 24 + 100 − 4 = 120.
    return int(std::trunc(indentPoints * 4 / 3)) + edge - 4;
}

// The inverse: (120 − 100 + 4) / (4/3) = 18 points. Truncation drops any fraction, so a round trip
// may lose part of a point.
int TRuler::IndentFromMarker(int markerLeft, int edge) { return int(std::trunc((markerLeft - edge + 4) / (4.0 / 3))); }

int TRuler::FirstDecimal(double value) {
    // Fifteen significant digits write 1.3 as "1.3" rather than its full binary expansion. A whole
    // number has no dot and gives 0.
    const QString text = QString::number(value, 'g', 15);
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0 || dot + 1 >= text.size() || !text[dot + 1].isDigit())
        return 0;
    return text[dot + 1].digitValue();
}

}  // namespace veltora
