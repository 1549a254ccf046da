#pragma once
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace veltora {

// The position panel's values and the fit zoom's target area.
class TMeasures {
public:
    // A length in 1/100 mm in the user's unit (1 cm = scaleFactor units), with two decimals and
    // a decimal comma.
    static QString Length(int32_t hundredthsMm, double scaleFactor);

    struct Texts {
        QString left, top, width, height;
    };
    // The four values of bounds (1/100 mm), in the order of "E:", "T:", "L:", "A:".
    static Texts Of(const QRect &bounds, double scaleFactor);

    // The area a fit zoom fills: the work area less 20 pixels on the right, and for the full
    // page 20 at the bottom, the height left open for the page width. None for a work area too
    // small to hold anything (empty or minimised), where a fit would give a zoom of zero.
    static std::optional<QRect> FitArea(const QRect &workArea, bool fullPage);
};

}  // namespace veltora
