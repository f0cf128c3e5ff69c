/*
 * Converts a font's point size to device pixels at a given resolution, rounding to the nearest
 * pixel.
 */
#include "graph/Canvas.h"

int32_t PointsToPixels(int32_t pt, int32_t dpi) {
  const int64_t num = static_cast<int64_t>(pt) * dpi;
  // Adding or subtracting 36 (half of 72) before the truncating division rounds halves away from
  // zero: 9 pt at 96 dpi gives 864, and (864 + 36) / 72 = 12.
  return static_cast<int32_t>((num >= 0 ? num + 36 : num - 36) / 72);
}
