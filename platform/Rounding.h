#pragma once
#include <cmath>
#include <cstdint>

namespace plat {

// round(x) of the system: half to even, as the run-time library rounds.
inline int64_t roundHalfEven(double x) { return static_cast<int64_t>(std::nearbyint(x)); }
inline int roundInt(double x) { return static_cast<int>(std::nearbyint(x)); }

// trunc: towards zero.
inline int64_t truncate(double x) { return static_cast<int64_t>(std::trunc(x)); }

// div: integer division towards zero (C++ semantics, named for readers of the rules).
template <typename T>
constexpr T divTrunc(T a, T b) { return a / b; }

}  // namespace plat
