// The grid dialog's rules without the dialog: typed counts, "Clear", "View", and grid,
// scale-number and decimal counts derived from the current axis bounds.
#include <cmath>

#include "axes/AutoGrid.h"
#include "axes/NiceNumber.h"
#include "base/NumberText.h"

using round_numbers::Frac;

namespace {

constexpr const char* LogText = "Log";

std::string Num(int32_t v) { return std::to_string(v); }

// One field: empty stands for emptyValue; "5" and "+5" read, "1,5", "x" and out-of-range
// values beep and leave the setting alone.
void ReadCount(const std::string& text, int32_t lo, int32_t hi, int32_t emptyValue, int32_t& setting, Notices& told) {
  if (text.empty()) {
    setting = emptyValue;
    return;
  }
  int32_t v;
  if (ParseInt32(CommaToPoint(text), v) && v >= lo && v <= hi)
    setting = v;
  else
    told.push_back(BeepNotice());
}

struct GridChoice : round_numbers::GridCounts {
  int32_t stage = 1;
  bool ragged = false;
};

// One stage: the range scaled into a band of decades, then divided as evenly as the
// whole number of the band allows.  lowBand 10 is [10, 100); 100 is [100, 1000), or
// (100, 1000] when closedTop (the left Y axis).
struct Stage {
  int32_t ku = 0, kd = 0;
  bool ragged = false;
  int64_t f = 1;
  int32_t g = 1;
};

Stage Measure(long double d, long double lowBand, bool closedTop, bool reduce) {
  Stage st;
  const long double highBand = lowBand * 10;
  if (d >= highBand) {
    while ((closedTop ? d > highBand : d >= highBand) && st.kd < round_numbers::MaxDecadeSteps) {
      d *= 0.1L;
      ++st.kd;
    }
  } else {
    while ((closedTop ? d <= lowBand : d < lowBand) && st.ku < round_numbers::MaxDecadeSteps) {
      d *= 10;
      ++st.ku;
    }
  }
  const long double fr = std::fabs(Frac(d));
  st.ragged = 1.0E-11L < fr && fr < 0.99999999999L;
  st.f = round_numbers::WholePart(d);
  st.g = round_numbers::LargestDivisor(st.f, 20);
  if (reduce) {
    if (st.g > 10 && st.g % 2 == 0)
      st.g /= 2;
    else if (st.g > 10 && st.g % 3 == 0)
      st.g /= 3;
  }
  return st;
}

// 0..98 on X: 98 = 7 * 14, so 7 major intervals of 14, minor grid 7.  0..3.7: 37 is prime,
// so the hundreds band takes over: 370 gives 10 major intervals with no minor grid.
GridChoice DeriveGrid(long double max, long double min, Axis axis) {
  const long double d0 = std::fabs(round_numbers::Finite(max - min));
  const bool narrow = d0 < 1;
  const bool reduce = axis == Axis::X;

  Stage st = Measure(d0, 10, false, reduce);
  GridChoice c;
  c.decimals = st.ku < st.kd ? 0 : (narrow ? st.ku - 1 : st.ku);
  if (st.g == 1 || st.ragged) {
    st = Measure(d0, 100, axis == Axis::YLeft, reduce);
    c.stage = 2;
    c.decimals = st.ku < st.kd ? 0 : (narrow ? st.ku - 2 : st.ku - 1);
    if (c.decimals < 0) c.decimals = 0;
  }
  c.major = st.g;
  c.ticks = st.g % 2 == 0 ? st.g / 2 : st.g;
  c.minor = st.f == st.g ? 5 : round_numbers::LargestDivisor(st.f / st.g, 10);
  c.ragged = st.ragged;
  if (st.ragged) {  // 23.45 has no even division: one interval, two decimals
    c.major = c.minor = c.ticks = 1;
    c.decimals = 2;
  }
  return c;
}
}  // namespace

AutoGridResult AutoGrid(GraphSettings& g, Axis axis) {
  if (g.IsLog(axis) || g.Max[axis] == g.Min[axis]) {
    AutoGridResult refused;
    refused.notices = {BeepNotice()};
    return refused;
  }
  GridChoice c;
  try {
    c = DeriveGrid(g.Max[axis], g.Min[axis], axis);
  } catch (const round_numbers::Fault& fault) {
    AutoGridResult faulted;
    faulted.notices = {ErrorNotice(fault.text)};
    return faulted;
  }
  round_numbers::StoreGridCounts(g, axis, c);
  return {true, c.stage, c.ragged, {}};
}

GridFields GridFieldsFromSettings(const GraphSettings& g) {
  GridFields f;
  for (Axis a : AllAxes) {
    const bool log = g.IsLog(a);
    if (a != Axis::YRight) {  // the Y axes share their grid
      f.Major(a) = log ? LogText : Num(g.MajorGrid(a));
      f.Minor(a) = log ? LogText : Num(g.MinorGrid(a));
    }
    f.Ticks[a] = log ? LogText : Num(g.TickCount[a]);
    f.Decimals[a] = log ? LogText : Num(g.Decimals[a]);
  }
  return f;
}

Notices ApplyGridFields(GraphSettings& g, const GridFields& f) {
  Notices told;
  for (Axis a : AllAxes) {
    if (f.Minor(a) == LogText) continue;
    if (a != Axis::YRight) {
      ReadCount(f.Minor(a), 1, 10, 1, g.MinorGrid(a), told);
      ReadCount(a == Axis::X ? f.XMajor : f.YMajor, 1, 20, 1, g.MajorGrid(a), told);
    }
    ReadCount(f.Ticks[a], 1, 20, 1, g.TickCount[a], told);
    ReadCount(f.Decimals[a], 0, 8, 0, g.Decimals[a], told);
  }
  return told;
}

bool ApplyGridView(GraphSettings& g, const GridFields& f, Notices& told) {
  if (g.LogX && g.LogY) {
    told.push_back(BeepNotice());
    return false;
  }
  Append(told, ApplyGridFields(g, f));
  for (Axis a : AllAxes)
    if (g.Max[a] != g.Min[a]) g.MultiScale[a] = false;
  return true;
}

void ClearGrids(GraphSettings& g, const DocumentObserver& views, GridFields* shown) {
  for (Axis a : AllAxes) {
    if (g.IsLog(a)) continue;
    g.MinorGrid(a) = g.MajorGrid(a) = g.TickCount[a] = 1;
    g.Decimals[a] = 2;
    if (shown) {
      shown->Minor(a) = shown->Major(a) = shown->Ticks[a] = "1";
      shown->Decimals[a] = "2";
    }
  }
  if (g.LogX && g.LogY) {
    views.Report({BeepNotice()});
    return;
  }
  views.EnsureGraph();
  views.Redraw();
}
