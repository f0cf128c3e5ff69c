// Axis bounds from the data (Find), typed into the scale dialog, or rounded to round numbers
// with matching grids (Auto).
#include <cmath>

#include "axes/NiceNumber.h"
#include "axes/Scaling.h"
#include "base/NumberText.h"

using round_numbers::Finite;
using round_numbers::Frac;
using round_numbers::Int;

namespace {

// One bound text: empty is 0; "1,5" reads as 1.5; anything else that is no number beeps.
void ReadBound(const std::string& text, long double& bound, Notices& told) {
  if (text.empty()) {
    bound = 0;
    return;
  }
  long double v;
  if (TryParseNumber(CommaToPoint(text), v))
    bound = v;
  else
    told.push_back(BeepNotice());
}

void ReadAxis(GraphSettings& g, const ScaleFields& f, Axis axis, Notices& told) {
  if (g.MultiScale[axis]) return;
  ReadBound(f.Max[axis], g.Max[axis], told);
  ReadBound(f.Min[axis], g.Min[axis], told);
  if (g.Max[axis] == g.Min[axis]) g.MultiScale[axis] = true;
}

// A bound scaled by powers of ten into the band [S div 10, S): 0.875 with S = 100 becomes
// 87.5 after two steps up.  Back() undoes the steps on another value: 88 -> 0.88.
struct Scaled {
  long double t = 0;
  int32_t steps = 0;
  bool up = true;  // multiplied by 10 (false: by 0.1)

  static Scaled Of(long double v, int32_t s) {
    Scaled r{v, 0, true};
    if (v == 0) return r;
    if (std::fabs(v) < s) {
      while (s / 10 > std::fabs(r.t) && r.steps < round_numbers::MaxDecadeSteps) {
        r.t *= 10;
        ++r.steps;
      }
    } else {
      r.up = false;
      while (std::fabs(r.t) >= s && r.steps < round_numbers::MaxDecadeSteps) {
        r.t *= 0.1L;
        ++r.steps;
      }
    }
    return r;
  }
  long double Back(long double v) const {
    for (int32_t i = 0; i < steps; ++i) v *= up ? 0.1L : 10.0L;
    return Finite(v);
  }
};

struct NiceAxis : round_numbers::GridCounts {
  long double max = 0, min = 0;
  int32_t passes = 0;
};

// Passes of the grid search before it settles for the last one.  Each pass moves one bound
// out by a unit of its scale, and within a dozen units the range has a divisor in 4..10, so
// this is only a guard.
constexpr int32_t MaxPasses = 1000;

NiceAxis RoundAxis(long double max, long double min, bool xAxis) {
  NiceAxis a;
  a.max = max;
  a.min = min;
  long double& mx = a.max;
  long double& mn = a.min;

  // Significance: bounds close together relative to their size keep more digits.
  // 1000 and 1005: r = 1.005, q = 200, so both are scaled into [20, 200): 100.5 and 100.
  int32_t s = 100;
  if (mx != 0 && mn != 0) {
    const long double ax = std::fabs(mx), an = std::fabs(mn);
    const long double r = ax > an ? ax / an : an / ax;
    if (r > 3) {
      if ((mx > 0) == (mn > 0)) (ax < an ? mx : mn) = 0;  // a one-sided axis starts at zero
    } else if (r <= 1.01L) {
      const long double fr = Frac(r);
      const long double q = fr == 0 ? 10 : 1 / fr;
      if (q <= 1000000) {
        s = static_cast<int32_t>(Int(q));
        if (mx - mn < 1) s *= 10;
      }
    }
  }

  // Maximum up, minimum down, to a whole number of the scaled band: 0.875 -> 87.5 -> 88
  // -> 0.88; -0.875 -> -88 -> -0.88.
  Scaled tmax = Scaled::Of(mx, s), tmin = Scaled::Of(mn, s);
  if (mx != 0) mx = tmax.Back(Frac(tmax.t) == 0 ? tmax.t : Int(tmax.t) + 1);
  if (mn != 0) mn = tmin.Back(Frac(tmin.t) == 0 ? tmin.t : (mn > 0 ? Int(tmin.t) : Int(tmin.t) - 1));

  bool narrow = false;
  int64_t f = 1;
  for (;;) {
    ++a.passes;
    if (mx > 0 && mn < 0) {  // symmetric about zero: -40..250 becomes -250..250
      if (std::fabs(mx) < std::fabs(mn))
        mx = -mn;
      else
        mn = -mx;
    }
    long double d = Finite(mx - mn);
    if (!(d > 0)) throw round_numbers::Fault{"Invalid floating point operation."};
    if (d < 1) narrow = true;
    int32_t ku = 0, kd = 0;
    if (d >= 100) {
      while (d >= 100 && kd < round_numbers::MaxDecadeSteps) {
        d *= 0.1L;
        ++kd;
      }
    } else {
      while (d < 10 && ku < round_numbers::MaxDecadeSteps) {
        d *= 10;
        ++ku;
      }
    }
    f = round_numbers::WholePart(d);

    a.decimals = ku < kd ? 0 : (narrow ? ku : ku + 1);
    if (mx - mn > 1 && a.decimals > 0) --a.decimals;

    int32_t g = round_numbers::LargestDivisor(f, 20);
    if (xAxis) {  // at most 10 major X intervals: 14 -> 7, 15 -> 5
      if (g > 10 && g % 2 == 0)
        g /= 2;
      else if (g > 10 && g % 3 == 0)
        g /= 3;
    }
    a.ticks = g % 2 == 0 ? g / 2 : g;
    a.major = g;

    if (xAxis ? (g >= 4 && g <= 10) : g >= 4) break;
    if (mx > 0 && mn < 0) break;  // a range across zero takes its first pass
    if (a.passes >= MaxPasses) break;

    // Move the bound away from zero by one unit of its scale and try again.  The unit
    // counts from the unrounded scaled value, so the first move may leave the bound as it
    // was: 87.5 + 1 = 88.5 gives 88 again, and only the next pass gives 89.
    if (mx <= 0) {
      tmin.t -= 1;
      mn = tmin.Back(Int(tmin.t));
    } else {
      tmax.t += 1;
      mx = tmax.Back(Int(tmax.t));
    }
  }
  a.minor = f == a.major ? 5 : round_numbers::LargestDivisor(f / a.major, 10);
  return a;
}

}  // namespace

AutoScaleResult AutoScale(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis) {
  FindScale(g, series, axis);
  long double& max = g.Max[axis];
  long double& min = g.Min[axis];
  if (max == min) return {};

  NiceAxis a{};
  try {
    a = RoundAxis(max, min, axis == Axis::X);
  } catch (const round_numbers::Fault& fault) {
    AutoScaleResult faulted;
    faulted.Fault = true;
    faulted.notices = {ErrorNotice(fault.text)};
    return faulted;
  }
  max = a.max;
  min = a.min;
  round_numbers::StoreGridCounts(g, axis, a);
  g.MultiScale[axis] = false;
  return {true, a.passes, false, {}};
}

Notices ApplyScaleFields(GraphSettings& g, const ScaleFields& f) {
  Notices told;
  g.MultiScale[Axis::X] = f.MultiScale == MultiX || f.MultiScale == MultiBoth;
  g.MultiScale[Axis::YLeft] = f.MultiScale == MultiY || f.MultiScale == MultiBoth;
  g.MultiScale[Axis::YRight] = g.MultiScale[Axis::YLeft];
  for (Axis axis : AllAxes) ReadAxis(g, f, axis, told);
  return told;
}

bool MultiScaleConflictsWithLog(const GraphSettings& g, int32_t item) {
  return (g.LogX && g.LogY) || (g.LogX && (item == MultiX || item == MultiBoth)) ||
         (g.LogY && (item == MultiY || item == MultiBoth));
}

void MultiScaleSelected(GraphSettings& g, ScaleFields& f, bool byShow, const DocumentObserver& views) {
  if (MultiScaleConflictsWithLog(g, f.MultiScale)) {
    views.Report({BeepNotice()});
    if (f.MultiScale != MultiDisable) {
      f.MultiScale = MultiDisable;
      MultiScaleSelected(g, f, false, views);
    }
    return;
  }
  if (!byShow) views.Report(ApplyScaleFields(g, f));
  views.Redraw();
}
