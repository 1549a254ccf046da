#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace veltora {

// The tick marks of a ruler at a zoom, computed ahead of painting.
class TRuler {
public:
    enum Kind : uint8_t { Major = 1, MinorDigit = 2, MinorLine = 3 };
    struct Tick {
        uint8_t kind;
        int value;     // the centimetre number (Major) or the millimetre digit (MinorDigit)
        int position;  // pixels in the ruler's paint box

        bool operator==(const Tick &) const = default;
    };

    // The page's origin lies this far into the ruler at 100 %.
    static constexpr int Origin = 28;

    // Ticks from the page's origin until one lies at or beyond extent pixels. Major ticks fall on
    // every centimetre (every two below 75 %); between them a grey digit at every millimetre
    // above 300 %, at every second one above 100 %, a short line every 2 mm above 50 %. On the
    // horizontal ruler numbers and digits sit one pixel left of their place. No ticks for a
    // non-positive zoom or resolution.
    static std::vector<Tick> Ticks(double zoom, double pxPerMm, int extent, bool horizontal);
    // The number a major tick shows in the user's unit (1 cm = scaleFactor units), cut to whole.
    static QString MajorLabel(int centimetres, double scaleFactor);
    // Paragraph indent markers: a marker's left edge (ruler pixels) for an indent in points, the
    // editor's left edge at edge, and back; 4/3 pixels a point.
    static int IndentMarkerLeft(double indentPoints, int edge);
    static int IndentFromMarker(int markerLeft, int edge);
    // The first digit after the decimal separator of a number written with 15 significant digits.
    static int FirstDecimal(double value);
};

}  // namespace veltora
