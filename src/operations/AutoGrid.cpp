// The grid dialog's rules without the dialog: typed counts, "Clear", "View", and grid,
// scale-number and decimal counts derived from the current axis bounds.
#include <cmath>

#include "session/Session.h"
#include "base/Platform.h"
#include "operations/AutoGrid.h"
#include "operations/NiceNumber.h"
#include "base/NumberText.h"

using round_numbers::Frac;

namespace {

constexpr const char* LogText = "Log";

std::string Num(int32_t v) { return std::to_string(v); }

// One field: empty stands for emptyValue; "5" and "+5" read, "1,5", "x" and out-of-range
// values beep and leave the setting alone.
void ReadCount(const std::string& text, int32_t lo, int32_t hi, int32_t emptyValue, int32_t& setting) {
  if (text.empty()) {
    setting = emptyValue;
    return;
  }
  int32_t v;
  // The range check follows the parse, so "25" in a field limited to 20 beeps and keeps the old
  // value just as "x" does.
  if (ParseInt32(CommaToPoint(text), v) && v >= lo && v <= hi) setting = v;
  else Plat().Beep();
}

using round_numbers::Axis;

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

// The span is multiplied by 10 (counted in ku) or by 0.1 (counted in kd) until it falls in the
// band. For example, 0.37 with lowBand 10 becomes 37 with ku 2, and 2500 becomes 25 with kd 2.
// With closedTop, a span of exactly 1000 stays 1000 in the hundreds band.
Stage Measure(long double d, long double lowBand, bool closedTop, bool reduce) {
  Stage st;
  const long double highBand = lowBand * 10;
  if (d >= highBand) {
    while ((closedTop ? d > highBand : d >= highBand) && st.kd < round_numbers::MaxDecadeSteps) { d *= 0.1L; ++st.kd; }
  } else {
    while ((closedTop ? d <= lowBand : d < lowBand) && st.ku < round_numbers::MaxDecadeSteps) { d *= 10; ++st.ku; }
  }
  const long double fr = std::fabs(Frac(d));
  // Repeated scaling leaves tiny fractions, so a value within about 1e-11 of a whole number still
  // counts as whole.
  st.ragged = 1.0E-11L < fr && fr < 0.99999999999L;
  st.f = round_numbers::WholePart(d);
  st.g = round_numbers::LargestDivisor(st.f, 20);
  // On X a divisor above 10 is halved or thirded when it can be, giving fewer major intervals.
  if (reduce) {
    if (st.g > 10 && st.g % 2 == 0) st.g /= 2;
    else if (st.g > 10 && st.g % 3 == 0) st.g /= 3;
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
  // A span scaled down takes no decimals; otherwise each upward scaling adds one, less one for a
  // span under 1. For example, 0.37 with ku 2 gives 1 decimal.
  c.decimals = st.ku < st.kd ? 0 : (narrow ? st.ku - 1 : st.ku);
  // The hundreds band is tried when the tens band has no divisor above 1 or leaves a fraction.
  if (st.g == 1 || st.ragged) {
    st = Measure(d0, 100, axis == Axis::YL, reduce);
    c.stage = 2;
    c.decimals = st.ku < st.kd ? 0 : (narrow ? st.ku - 2 : st.ku - 1);
    if (c.decimals < 0) c.decimals = 0;
  }
  c.major = st.g;
  // An even major count gets half as many ticks, so 14 intervals give 7 ticks.
  c.ticks = st.g % 2 == 0 ? st.g / 2 : st.g;
  // When the divisor is the whole band number, the minor count falls back to 5; otherwise the
  // quotient f/g is divided by at most 10.
  c.minor = st.f == st.g ? 5 : round_numbers::LargestDivisor(st.f / st.g, 10);
  c.ragged = st.ragged;
  if (st.ragged) {  // 23.45 has no even division: one interval, two decimals
    c.major = c.minor = c.ticks = 1;
    c.decimals = 2;
  }
  return c;
}

AutoGridResult AutoGrid(Axis axis) {
  GraphSettings& g = App().Graph;
  const bool log = axis == Axis::X ? g.LogX : g.LogY;
  const long double max = axis == Axis::X ? g.XMax : axis == Axis::YL ? g.YLMax : g.YRMax;
  const long double min = axis == Axis::X ? g.XMin : axis == Axis::YL ? g.YLMin : g.YRMin;
  // A logarithmic axis or a zero span beeps and returns the default result, and nothing is stored.
  if (log || max == min) {
    Plat().Beep();
    return {};
  }
  GridChoice c;
  // A round_numbers::Fault raised by DeriveGrid is shown in an error box, and the settings are
  // left untouched.
  try {
    c = DeriveGrid(max, min, axis);
  } catch (const round_numbers::Fault& fault) {
    Plat().MessageBox(fault.text, MsgType::Error, MbOK);
    return {};
  }
  round_numbers::StoreGridCounts(g, axis, c);
  return {true, c.stage, c.ragged};
}

}  // namespace

GridFields GridFieldsFromSettings() {
  const GraphSettings& g = App().Graph;
  GridFields f;
  // "Log" fills every field of a logarithmic axis; ApplyGridFields later uses it to skip that
  // axis.
  if (g.LogX) {
    f.XMajor = f.XMinor = f.XTicks = f.XDec = LogText;
  } else {
    f.XMajor = Num(g.XMajorGrid);
    f.XMinor = Num(g.XMinorGrid);
    f.XTicks = Num(g.XTickCount);
    f.XDec = Num(g.XDecimals);
  }
  if (g.LogY) {
    f.YMajor = f.YMinor = f.YLTicks = f.YLDec = f.YRTicks = f.YRDec = LogText;
  } else {
    f.YMajor = Num(g.YMajorGrid);
    f.YMinor = Num(g.YMinorGrid);
    f.YLTicks = Num(g.YLTickCount);
    f.YLDec = Num(g.YLDecimals);
    f.YRTicks = Num(g.YRTickCount);
    f.YRDec = Num(g.YRDecimals);
  }
  return f;
}

void ApplyGridFields(const GridFields& f) {
  GraphSettings& g = App().Graph;
  // Only the minor field is tested for "Log", for X here and for both Y axes below.
  if (f.XMinor != LogText) {
    ReadCount(f.XMinor, 1, 10, 1, g.XMinorGrid);
    ReadCount(f.XMajor, 1, 20, 1, g.XMajorGrid);
    ReadCount(f.XTicks, 1, 20, 1, g.XTickCount);
    ReadCount(f.XDec, 0, 8, 0, g.XDecimals);
  }
  if (f.YMinor != LogText) {
    ReadCount(f.YMinor, 1, 10, 1, g.YMinorGrid);
    ReadCount(f.YMajor, 1, 20, 1, g.YMajorGrid);
    ReadCount(f.YLTicks, 1, 20, 1, g.YLTickCount);
    ReadCount(f.YLDec, 0, 8, 0, g.YLDecimals);
    ReadCount(f.YRTicks, 1, 20, 1, g.YRTickCount);
    ReadCount(f.YRDec, 0, 8, 0, g.YRDecimals);
  }
}

bool ApplyGridView(const GridFields& f) {
  GraphSettings& g = App().Graph;
  // When both axes are logarithmic there is nothing to apply, so the call only beeps.
  if (g.LogX && g.LogY) {
    Plat().Beep();
    return false;
  }
  ApplyGridFields(f);
  // The multi-scale flag is cleared only for an axis whose bounds differ.
  if (g.XMax != g.XMin) g.XMultiScale = false;
  if (g.YLMax != g.YLMin) g.YLMultiScale = false;
  if (g.YRMax != g.YRMin) g.YRMultiScale = false;
  return true;
}

// shown may be null, in which case only the settings are reset; each linear axis returns to one
// interval and two decimals.
void ClearGrids(GridFields* shown) {
  GraphSettings& g = App().Graph;
  if (!g.LogX) {
    g.XMinorGrid = g.XMajorGrid = g.XTickCount = 1;
    g.XDecimals = 2;
    if (shown) {
      shown->XMinor = shown->XMajor = shown->XTicks = "1";
      shown->XDec = "2";
    }
  }
  if (!g.LogY) {
    g.YMinorGrid = g.YMajorGrid = g.YLTickCount = g.YRTickCount = 1;
    g.YLDecimals = g.YRDecimals = 2;
    if (shown) {
      shown->YMinor = shown->YMajor = shown->YLTicks = shown->YRTicks = "1";
      shown->YLDec = shown->YRDec = "2";
    }
  }
  // When both axes are logarithmic nothing above was reset, so there is no graph rebuild or
  // redraw.
  if (g.LogX && g.LogY) {
    Plat().Beep();
    return;
  }
  App().EnsureGraph();
  App().Redraw();
}

AutoGridResult AutoGridX() { return AutoGrid(Axis::X); }
AutoGridResult AutoGridYL() { return AutoGrid(Axis::YL); }
AutoGridResult AutoGridYR() { return AutoGrid(Axis::YR); }
