// The one graph of the program: axis bounds, scale modes, grids, titles and floating titles.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Powers.h"

// The three axes of the graph; the two Y axes share their log mode and their grid.
enum class Axis : uint8_t { X, YLeft, YRight };
inline constexpr std::array<Axis, 3> AllAxes{Axis::X, Axis::YLeft, Axis::YRight};

// One value per axis, indexed by Axis.
template <class T>
struct PerAxis {
  std::array<T, 3> values{};
  T& operator[](Axis a) { return values[static_cast<size_t>(a)]; }
  const T& operator[](Axis a) const { return values[static_cast<size_t>(a)]; }
  bool operator==(const PerAxis&) const = default;
};

struct GraphSettings {
  PerAxis<long double> Max{}, Min{};
  PerAxis<bool> MultiScale{{true, true, true}};
  bool LogX = false, LogY = false;
  bool LogLabelsExp = true;  // set once at start; the reset leaves it alone
  int32_t XMajorGrid = 1, XMinorGrid = 1, YMajorGrid = 1, YMinorGrid = 1;
  PerAxis<int32_t> TickCount{{1, 1, 1}};
  PerAxis<int32_t> Decimals{{2, 2, 2}};
  std::array<std::string, 3> MainTitle, XTitle;  // [0] is line 1
  std::string YLTitle, YRTitle;
  std::array<std::string, 10> FloatTitle;  // [0] is slot 1
  std::array<long double, 10> FloatX{}, FloatY{};

  bool IsLog(Axis a) const { return a == Axis::X ? LogX : LogY; }
  // The grid counts of an axis: X has its own, the Y axes share one pair.
  int32_t& MajorGrid(Axis a) { return a == Axis::X ? XMajorGrid : YMajorGrid; }
  int32_t& MinorGrid(Axis a) { return a == Axis::X ? XMinorGrid : YMinorGrid; }
  int32_t MajorGrid(Axis a) const { return a == Axis::X ? XMajorGrid : YMajorGrid; }
  int32_t MinorGrid(Axis a) const { return a == Axis::X ? XMinorGrid : YMinorGrid; }
};

// Every field back to its default except LogLabelsExp.
void ResetGraphSettings(GraphSettings& g);
