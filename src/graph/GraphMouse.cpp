/*
 * Interprets mouse clicks on the graph window against the layout of its latest screen drawing and
 * the settings. Offset maps a floating title's data position to pixels for hit-testing, and Value
 * maps a click back to data values when a title is placed. GraphMouseDown runs a two-click cycle:
 * a click on a title marks its slot unsettled and sets floatMoving, and the next click inside the
 * plot places the first unsettled title there and ends the mode. Clicks outside the plot are
 * sorted by band into the title, legend and scale areas.
 */
#include "graph/GraphMouse.h"

#include <algorithm>
#include <cmath>


namespace {
// Characters of a UTF-8 text.
int64_t CharCount(const std::string& s) {
  int64_t n = 0;
  // Bytes of the form 10xxxxxx continue a character, so only lead and single-byte characters are
  // counted.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Pixel offset of v between lo and hi over extent pixels (logarithmically when log is set),
// or false when it cannot be worked out.
bool Offset(long double v, long double lo, long double hi, bool log, int32_t extent, int32_t& out) {
  // A logarithmic axis uses natural logarithms, since the ratio is the same in any base.
  // Non-positive values have no position.
  if (log) {
    if (!(v > 0 && lo > 0 && hi > 0)) return false;
    v = std::log(v);
    lo = std::log(lo);
    hi = std::log(hi);
  }
  if (hi == lo) return false;
  // Worked example: v = 5 between 0 and 10 over 300 pixels gives 150.
  const long double r = static_cast<long double>(extent) * (v - lo) / (hi - lo);
  if (!std::isfinite(r)) return false;
  // The value is clamped before the cast so that an extreme ratio cannot overflow int32.
  out = static_cast<int32_t>(std::clamp(r, -1.0E9L, 1.0E9L));
  return true;
}

// The data value at pixel offset p of extent between lo and hi.
bool Value(int32_t p, int32_t extent, long double lo, long double hi, bool log, long double& out) {
  if (extent == 0) return false;
  long double v;
  if (log)
    v = std::exp(std::log(lo) + p * (std::log(hi) - std::log(lo)) / extent);
  else
    v = lo + p * (hi - lo) / extent;
  // A non-finite result, such as one from the logarithm of a non-positive bound, rejects the
  // click.
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

int32_t FloatingTitleAt(const DrawnLayout& ll, const GraphSettings& g, int32_t x, int32_t y) {
  const int64_t h = ll.TextHeight / 2 + 1;
  for (size_t j = 0; j < g.FloatTitle.size(); ++j) {
    if (g.FloatTitle[j].empty()) continue;
    int32_t ox, oy;
    if (!Offset(g.FloatX[j], g.Min[Axis::X], g.Max[Axis::X], g.LogX, ll.PlotWidth, ox) ||
        !Offset(g.FloatY[j], g.Min[Axis::YLeft], g.Max[Axis::YLeft], g.LogY, ll.PlotHeight, oy))
      continue;
    // Screen y grows downward, so the offset is subtracted from the plot bottom. Using int64 keeps
    // these sums from overflowing.
    const int64_t fx = static_cast<int64_t>(ll.Left) + ox, fy = static_cast<int64_t>(ll.Bottom) - oy;
    // The text starts at fx; nine twentieths of the text height is about one character.
    const int64_t right = fx + static_cast<int64_t>(ll.TextHeight) * 9 * CharCount(g.FloatTitle[j]) / 20;
    // The hit box starts ten pixels left of the text and reaches h above and below it. The first
    // slot in order whose box holds the click wins. Example: with text height 20, a five-character
    // title reaches 45 pixels to the right.
    if (fx - 10 < x && x < right && fy - h < y && y < fy + h) return static_cast<int32_t>(j);
  }
  return -1;
}

Notices PlaceFloatingTitle(const DrawnLayout& ll, GraphSettings& g, int32_t k, int32_t x, int32_t y) {
  Notices told;
  const size_t slot = static_cast<size_t>(k);
  long double v;
  // Each coordinate is placed on its own. One that cannot be converted keeps its old value and
  // adds a beep.
  if (Value(x - ll.Left, ll.PlotWidth, g.Min[Axis::X], g.Max[Axis::X], g.LogX, v))
    g.FloatX[slot] = v;
  else
    told.push_back(BeepNotice());
  if (Value(ll.Bottom - y, ll.PlotHeight, g.Min[Axis::YLeft], g.Max[Axis::YLeft], g.LogY, v))
    g.FloatY[slot] = v;
  else
    told.push_back(BeepNotice());
  return told;
}

GraphClick GraphMouseDown(const GraphClickState& p, int32_t x, int32_t y, Notices& told) {
  const DrawnLayout& ll = p.layout;
  const bool inPlot = ll.Left < x && x < ll.Left + ll.PlotWidth && ll.Bottom - ll.PlotHeight < y && y < ll.Bottom;
  if (inPlot) {
    // While moving, any click inside the plot places the lowest-numbered unsettled title, ends the
    // mode and asks for a redraw. A click outside the plot leaves the mode on.
    if (p.floatMoving) {
      const auto it = std::find(p.floatSettled.begin(), p.floatSettled.end(), false);
      if (it != p.floatSettled.end()) {
        const int32_t k = static_cast<int32_t>(it - p.floatSettled.begin());
        Append(told, PlaceFloatingTitle(ll, p.graph, k, x, y));
        *it = true;
      }
      p.floatMoving = false;
      return GraphClick::Redraw;
    }
    // Otherwise, a click on a title starts moving it, and the redraw shows it as unsettled.
    const int32_t j = FloatingTitleAt(ll, p.graph, x, y);
    if (j < 0) return GraphClick::Nothing;
    p.floatSettled[static_cast<size_t>(j)] = false;
    p.floatMoving = true;
    return GraphClick::Redraw;
  }
  // The checks run from the bottom of the window upward, so their order matters. The legend rows
  // come first, then more than one row below the X axis, then the scale band, then the sides. What
  // is left, above the plot, goes to the main titles.
  if (y > ll.LegendTop) return GraphClick::SeriesTitles;
  if (y > ll.Bottom + ll.RowHeight) return GraphClick::XTitles;
  if (y > ll.Bottom - ll.PlotHeight) return GraphClick::Scale;
  if (x < 2 * ll.Left || x > ll.PlotWidth) return GraphClick::YTitles;
  return GraphClick::MainTitles;
}
