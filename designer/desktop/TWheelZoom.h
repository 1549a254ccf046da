#pragma once
#include <QPoint>
#include <QPointF>
#include <vector>

namespace veltora {

// Zooming with Ctrl and the mouse wheel: through the zoom list's percentages, about the pointer.
class TWheelZoom {
public:
    // The percentage steps notches away from the current zoom (any value, a fitted one too):
    // up goes to the next larger list value, down to the next smaller; past the ends the zoom stays.
    static int Step(const std::vector<int> &percents, double currentPercent, int steps);
    // Where the work area must scroll so that the page point under the pointer stays under it:
    // pointerInPage is the pointer in page pixels at the old zoom, pagePos the page's position in
    // the scrolled content at the new zoom, pointer the pointer in the visible area.
    static QPoint ScrollFor(QPointF pointerInPage, double oldZoom, double newZoom, QPoint pagePos, QPoint pointer);
};

}  // namespace veltora
