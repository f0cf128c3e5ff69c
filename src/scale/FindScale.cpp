/*
 * Sets axis bounds from the data. Find prepares each open series and folds its X and Y extents
 * into one Extent per requested axis. It sends each series' Y extent to the left or right axis
 * according to YAxisLeft, then writes every requested extent into the graph settings.
 */
#include "app/AppState.h"
#include "scale/ScaleOps.h"
#include "series/Series.h"

namespace {
struct Extent {
  // The start values lie beyond any data, so the first Take replaces both of them.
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

void Find(bool x, bool yl, bool yr) {
  Extent ex, eyl, eyr;
  for (SeriesRecord* s : App().DataWindows) {
    PrepareSeries(*s, true);
    if (x) ex.Take(s->SerXMax, s->SerXMin);
    if (yl && s->YAxisLeft) eyl.Take(s->SerYMax, s->SerYMin);
    if (yr && !s->YAxisLeft) eyr.Take(s->SerYMax, s->SerYMin);
  }
  TGraphSettings& g = App().GraphSettings;
  if (x) ex.Store(g.XMax, g.XMin);
  if (yl) eyl.Store(g.YLMax, g.YLMin);
  if (yr) eyr.Store(g.YRMax, g.YRMin);
}
}  // namespace

void FindXScale() { Find(true, false, false); }
void FindYLScale() { Find(false, true, false); }
void FindYRScale() { Find(false, false, true); }
void FindAllScales() { Find(true, true, true); }
