// A colour as three 8-bit channels: what the series tables, the drawing and every canvas use.
#pragma once
#include <cstdint>

struct RGB {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const RGB&) const = default;
};
