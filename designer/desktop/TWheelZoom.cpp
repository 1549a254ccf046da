/*
 * Stateless helpers for wheel zoom: Step walks the list of percentages, and ScrollFor computes the
 * scroll position that keeps the page point under the pointer.
 */
#include "designer/desktop/TWheelZoom.h"

#include <algorithm>
#include <cmath>

namespace veltora {

int TWheelZoom::Step(const std::vector<int> &percents, double currentPercent, int steps) {
    // Where the current zoom sits in the list: on a value, or between two.
    constexpr double Same = 0.5;
    // Values within 0.5 of the current zoom count as equal to it. The search takes the first
    // larger value going forward and the last smaller value going back, so the list is expected in
    // ascending order. For example, with {50, 100, 200}: from 100.3 one notch up goes to 200, and
    // from 75 one notch down goes to 50.
    double at = currentPercent;
    for (; steps > 0; --steps) {
        const auto next = std::find_if(percents.begin(), percents.end(), [&](int p) { return p > at + Same; });
        if (next == percents.end())
            break;
        at = *next;
    }
    for (; steps < 0; ++steps) {
        const auto previous =
            std::find_if(percents.rbegin(), percents.rend(), [&](int p) { return p < at - Same; });
        if (previous == percents.rend())
            break;
        at = *previous;
    }
    // When no step was possible, the current zoom comes back rounded, for example 87.6 becomes 88.
    return int(std::lround(at));
}

QPoint TWheelZoom::ScrollFor(QPointF pointerInPage, double oldZoom, double newZoom, QPoint pagePos, QPoint pointer) {
    // For example, a pointer at (100, 50) at 100 % becomes (200, 100) at 200 %. With pagePos (20,
    // 20) and pointer (110, 60), the scroll is (110, 60).
    const QPointF scaled = pointerInPage * (newZoom / oldZoom);
    return (QPointF(pagePos) + scaled).toPoint() - pointer;
}

}  // namespace veltora
