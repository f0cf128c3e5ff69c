// Small arithmetic shared by the automatic scales and grids: whole and fractional parts,
// divisors, decade scaling with guards, and the floating-point faults these can meet.
#pragma once
#include <cmath>
#include <cstdint>

#include "axes/GraphSettings.h"

namespace round_numbers {

// The grid and scale-number counts that an automatic routine chooses for one axis.
struct GridCounts {
  int32_t major = 1, minor = 1, ticks = 1, decimals = 2;
};

// Stores the counts of one axis; the two Y axes share their major and minor grid.
inline void StoreGridCounts(GraphSettings& g, Axis axis, const GridCounts& c) {
  g.MajorGrid(axis) = c.major;
  g.MinorGrid(axis) = c.minor;
  g.TickCount[axis] = c.ticks;
  g.Decimals[axis] = c.decimals;
}

// Int(v) cuts toward zero; Frac(v) = v - Int(v) keeps the sign of v.
inline long double Int(long double v) { return std::trunc(v); }
inline long double Frac(long double v) { return v - std::trunc(v); }

// A whole number that lies a hair below an integer counts as that integer: a range of
// 0.9 scaled by 10 twice may come out as 89.999999999999999996, which is 90.
inline int64_t WholePart(long double d) {
  return static_cast<int64_t>(Int(d)) + (std::fabs(Frac(d)) > 0.99999999999L ? 1 : 0);
}

// The largest j in 1..limit that divides n (n >= 1): 98 -> 14 (limit 20), 97 -> 1.
inline int32_t LargestDivisor(int64_t n, int32_t limit) {
  for (int32_t j = limit; j > 1; --j)
    if (n % j == 0) return j;
  return 1;
}

// Number of decades an extended value can span, denormals included (about 4951 + 4932);
// no scaling loop on a finite, non-zero value runs longer.
constexpr int32_t MaxDecadeSteps = 10000;

// A floating-point fault met during a command: the command is abandoned and the text shown.
struct Fault {
  const char* text;
};

inline long double Finite(long double v) {
  if (!std::isfinite(v)) throw Fault{"Floating point overflow."};
  return v;
}

}  // namespace round_numbers
