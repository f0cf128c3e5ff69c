/*
 * Sets axis bounds to the extent of the series' data. The public routines first order each series'
 * rows where needed, then Find folds each series' extent, taken in the current log modes, into one
 * running Extent per wanted axis and writes back only the wanted axes.
 */
#include "axes/FindScale.h"

#include "series/SeriesRecord.h"

namespace {
struct Extent {
  // The start values lie beyond any data, so the first Take replaces both.
  long double max = -1.0E+4932L, min = 1.0E+4932L;
  void Take(long double hi, long double lo) {
    if (hi > max) max = hi;
    if (lo < min) min = lo;
  }
  // No data leaves the start values in place: both become 0.
  void Store(long double& hi, long double& lo) const {
    hi = max < -1.0E+4930L ? 0 : max;
    lo = min > 1.0E+4930L ? 0 : min;
  }
};

void Find(GraphSettings& g, const std::vector<SeriesRecord*>& series, const PerAxis<bool>& wanted) {
  PerAxis<Extent> ex;
  for (const SeriesRecord* s : series) {
    const SeriesExtent e = s->Extent(g.LogX, g.LogY);
    if (wanted[Axis::X]) ex[Axis::X].Take(e.XMax, e.XMin);
    // A series counts only toward the Y axis of its own side.
    const Axis y = s->YAxisLeft ? Axis::YLeft : Axis::YRight;
    if (wanted[y]) ex[y].Take(e.YMax, e.YMin);
  }
  for (Axis a : AllAxes)
    if (wanted[a]) ex[a].Store(g.Max[a], g.Min[a]);
}
}  // namespace

void FindScaleOfOrdered(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis) {
  PerAxis<bool> wanted;
  wanted[axis] = true;
  Find(g, series, wanted);
}

void FindScale(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis) {
  for (SeriesRecord* s : series) OrderRows(*s);
  FindScaleOfOrdered(g, series, axis);
}

void FindAllScales(GraphSettings& g, const std::vector<SeriesRecord*>& series) {
  for (SeriesRecord* s : series) OrderRows(*s);
  Find(g, series, PerAxis<bool>{{true, true, true}});
}
