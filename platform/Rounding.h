#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace plat {

// Converting a double outside the target's range is undefined behaviour, so every helper here
// saturates: NaN gives 0, values beyond the range give its nearest end.
template <typename Int>
constexpr Int saturate(double x) {
    // 2^31 and 2^63 are exact doubles; the largest value itself is not, so compare against the
    // first value outside the range.
    constexpr double above = -double(std::numeric_limits<Int>::min());
    if (std::isnan(x)) return 0;
    if (x >= above) return std::numeric_limits<Int>::max();
    if (x <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(x);
}

// round(x) of the system: half to even, as the run-time library rounds.
inline int64_t roundHalfEven(double x) { return saturate<int64_t>(std::nearbyint(x)); }
inline int roundInt(double x) { return saturate<int>(std::nearbyint(x)); }

// trunc: towards zero.
inline int64_t truncate(double x) { return saturate<int64_t>(std::trunc(x)); }

// div: integer division towards zero (C++ semantics, named for readers of the rules).
template <typename T>
constexpr T divTrunc(T a, T b) { return a / b; }

}  // namespace plat
