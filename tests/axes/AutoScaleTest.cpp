// Finding and rounding axis bounds, typed bounds and the multi-scale box, without the dialog.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "AxesTestSupport.h"
#include "axes/Scaling.h"
#include "base/NumberText.h"

namespace {

GraphSettings& G() { return App().Doc.Graph; }

// A series whose X and Y both run from lo to hi.
std::unique_ptr<SeriesRecord> Extent(const std::string& lo, const std::string& hi, bool left = true) {
  auto s = MakeSeries(4, {{lo, lo}, {hi, hi}});
  s->YAxisLeft = left;
  return s;
}

// Exact for 0; otherwise within a few units of the 19th digit (0.88 comes out of 88 * 0.1 *
// 0.1, not from the literal).
void ExpectBound(long double got, long double want) {
  if (want == 0) {
    EXPECT_EQ(got, 0.0L);
  } else
    EXPECT_LE(std::fabs(got - want), std::fabs(want) * 1e-17L) << FormatC("%.21Lg vs %.21Lg", got, want);
  EXPECT_EQ(FormatNumber(got), FormatNumber(want));
}

// The scale dialog's texts, axis by axis: max and min of X, Y left and Y right.
ScaleFields Fields(std::array<std::string, 6> t, int32_t item = MultiDisable) {
  ScaleFields f;
  f.Max = {{t[0], t[2], t[4]}};
  f.Min = {{t[1], t[3], t[5]}};
  f.MultiScale = item;
  return f;
}

// AutoScale as the commands run it: its box given on the test's platform.
AutoScaleResult Auto(Axis axis) {
  AutoScaleResult r = AutoScale(G(), App().Doc.Series, axis);
  Tell(TestPlatform(), r.notices);
  return r;
}

struct AutoCase {
  const char* lo;
  const char* hi;
  Axis axis;
  long double min, max;
  int32_t major, ticks, minor, decimals, passes;
};

}  // namespace

TEST(AutoScale, WorkedResults) {
  const AutoCase cases[] = {
      {"0.3", "97", Axis::X, 0, 98, 7, 7, 7, 0, 2},
      {"0.3", "97", Axis::YLeft, 0, 98, 14, 7, 7, 0, 2},
      {"0.3", "97", Axis::YRight, 0, 98, 14, 7, 7, 0, 2},
      {"-5", "5", Axis::X, -5, 5, 10, 5, 5, 0, 1},
      {"-5", "5", Axis::YLeft, -5, 5, 10, 5, 5, 0, 1},
      {"0.125", "0.875", Axis::X, 0, 0.9L, 9, 9, 10, 2, 4},
      {"0.125", "0.875", Axis::YLeft, 0, 0.88L, 11, 11, 8, 2, 1},
      {"0.125", "0.875", Axis::YRight, 0, 0.88L, 11, 11, 8, 2, 1},
      {"-40", "250", Axis::X, -250, 250, 10, 5, 5, 0, 1},
      {"-40", "250", Axis::YLeft, -250, 250, 10, 5, 5, 0, 1},
      {"1000", "1005", Axis::X, 1000, 1010, 10, 5, 5, 0, 1},
      {"1000", "1005", Axis::YRight, 1000, 1010, 10, 5, 5, 0, 1},
      // Close bounds keep more digits: r = 1.005, and the range below 1 scales the band by 10
      // more, so 100.75 rounds in units of 0.1 to 100.8.
      {"100.25", "100.75", Axis::X, 100.2L, 100.8L, 10, 5, 6, 2, 1},
      {"100.25", "100.75", Axis::YLeft, 100.2L, 100.8L, 20, 10, 3, 2, 1},
      {"-0.875", "-0.125", Axis::X, -0.9L, 0, 9, 9, 10, 2, 4},
      {"-0.875", "-0.125", Axis::YLeft, -0.88L, 0, 11, 11, 8, 2, 1},
  };
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(FormatC("%s to %s, axis %d", c.lo, c.hi, static_cast<int>(c.axis)));
    ResetTestState();
    auto s = Extent(c.lo, c.hi, c.axis != Axis::YRight);
    const AutoScaleResult r = Auto(c.axis);
    EXPECT_TRUE(r.Done);
    ExpectBound(G().Max[c.axis], c.max);
    ExpectBound(G().Min[c.axis], c.min);
    EXPECT_EQ(G().MajorGrid(c.axis), c.major);
    EXPECT_EQ(G().TickCount[c.axis], c.ticks);
    EXPECT_EQ(G().MinorGrid(c.axis), c.minor);
    EXPECT_EQ(G().Decimals[c.axis], c.decimals);
    EXPECT_EQ(r.Passes, c.passes);
    EXPECT_FALSE(G().MultiScale[c.axis]);
    EXPECT_EQ(TestPlatform().beeps, 0);
    EXPECT_TRUE(TestPlatform().messages.empty());
  }
}

TEST(AutoScale, NoDataStopsAfterFinding) {
  auto empty = MakeSeries(3);
  G().Max[Axis::X] = 7;
  const AutoScaleResult r = Auto(Axis::X);
  EXPECT_FALSE(r.Done);
  EXPECT_FALSE(r.Fault);  // a normal stop: the caller goes on
  EXPECT_EQ(G().Max[Axis::X], 0.0L);
  EXPECT_EQ(G().Min[Axis::X], 0.0L);
  EXPECT_TRUE(G().MultiScale[Axis::X]);
  EXPECT_EQ(G().XMajorGrid, 1);
  EXPECT_EQ(G().Decimals[Axis::X], 2);
}

TEST(AutoScale, YRoutinesShareTheYGridAndAllowTwenty) {
  auto left = Extent("0", "98");           // 98 = 14 * 7
  auto right = Extent("0", "0.9", false);  // 90 = 18 * 5
  Auto(Axis::YLeft);
  EXPECT_EQ(G().YMajorGrid, 14);
  EXPECT_EQ(G().TickCount[Axis::YLeft], 7);
  Auto(Axis::YRight);
  EXPECT_EQ(G().YMajorGrid, 18);  // the right axis's range decides now
  EXPECT_EQ(G().YMinorGrid, 5);
  EXPECT_EQ(G().TickCount[Axis::YRight], 9);
  EXPECT_EQ(G().TickCount[Axis::YLeft], 7);  // left ticks stay
  // X for the same data is held to 10 at most.
  Auto(Axis::X);
  EXPECT_EQ(G().XMajorGrid, 7);
}

TEST(FindScale, AxesTakeTheirOwnSeries) {
  auto left = MakeSeries(4, {{"1", "10"}, {"2", "20"}});
  auto right = MakeSeries(4, {{"-3", "500"}, {"8", "600"}});
  right->YAxisLeft = false;
  G().MultiScale[Axis::X] = true;
  FindAllScales(G(), App().Doc.Series);
  EXPECT_EQ(G().Min[Axis::X], -3.0L);
  EXPECT_EQ(G().Max[Axis::X], 8.0L);
  EXPECT_EQ(G().Min[Axis::YLeft], 10.0L);
  EXPECT_EQ(G().Max[Axis::YLeft], 20.0L);
  EXPECT_EQ(G().Min[Axis::YRight], 500.0L);
  EXPECT_EQ(G().Max[Axis::YRight], 600.0L);
  EXPECT_TRUE(G().MultiScale[Axis::X]);

  right->YAxisLeft = true;
  FindScale(G(), App().Doc.Series, Axis::YRight);  // no series on the right any more
  EXPECT_EQ(G().Max[Axis::YRight], 0.0L);
  EXPECT_EQ(G().Min[Axis::YRight], 0.0L);
}

// Values at the edges of the extended range: either a sound result or the overflow message,
// never a hang or infinite bounds.
TEST(AutoScale, ExtremeMagnitudes) {
  {
    SCOPED_TRACE("1e4900");
    auto s = Extent("0", "1e4900");
    const AutoScaleResult r = Auto(Axis::X);
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(G().Min[Axis::X], 0.0L);
    EXPECT_GE(G().Max[Axis::X], 1e4900L);
    EXPECT_LE(G().Max[Axis::X], 1.2e4900L);
    EXPECT_GE(G().XMajorGrid, 4);
    EXPECT_LE(G().XMajorGrid, 10);
  }
  {
    // Cells hold no value from 9.999999999999999999E+4930 up, but negative ones of any size.
    SCOPED_TRACE("rounding down past the most negative value");
    ResetTestState();
    auto s = Extent("-1.15e4932", "0");
    const AutoScaleResult r = Auto(Axis::X);
    EXPECT_FALSE(r.Done);
    EXPECT_TRUE(r.Fault);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(G().Min[Axis::X], -1.15e4932L);  // the found extent stays
    EXPECT_TRUE(G().MultiScale[Axis::X]);
  }
  {
    SCOPED_TRACE("range wider than the largest value");
    ResetTestState();
    auto s = Extent("-1.15e4932", "9e4930");
    const AutoScaleResult r = Auto(Axis::YLeft);
    EXPECT_FALSE(r.Done);
    EXPECT_TRUE(r.Fault);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(G().Min[Axis::YLeft], -1.15e4932L);
    EXPECT_EQ(G().YMajorGrid, 1);
  }
  {
    SCOPED_TRACE("denormal range");
    ResetTestState();
    auto s = Extent("0", "1e-4940");
    const AutoScaleResult r = Auto(Axis::X);
    EXPECT_TRUE(r.Done);
    EXPECT_TRUE(std::isfinite(G().Max[Axis::X]));
    EXPECT_GT(G().Max[Axis::X], 0.0L);
    EXPECT_TRUE(TestPlatform().messages.empty());
  }
}

TEST(ApplyScaleFields, ReadsTheAxesThatAreNotMultiScale) {
  struct Case {
    int32_t item;
    ScaleFields f;
    bool xMulti, ylMulti, yrMulti;
    long double xMax, xMin, ylMax, ylMin;
    int beeps;
  };
  const Case cases[] = {
      // Comma as decimal point, empty text as 0.
      {MultiDisable, Fields({"10", "2,5", "", "-1", "3", "4"}), false, false, false, 10, 2.5L, 0, -1, 0},
      // A bad text beeps and keeps its bound; the other texts are still read.
      {MultiDisable, Fields({"abc", "2", "1e99999", "-1", "3", "4"}), false, false, false, 50, 2, 60, -1, 2},
      // Equal bounds put the axis into multi-scale mode.
      {MultiDisable, Fields({"5", "5", "7", "1", "3", "3"}), true, false, true, 5, 5, 7, 1, 0},
      // Multi-scale axes are not read at all.
      {MultiX, Fields({"x", "y", "8", "2", "3", "4"}), true, false, false, 50, 40, 8, 2, 0},
      {MultiY, Fields({"8", "2", "x", "y", "z", "w"}), false, true, true, 8, 2, 60, 30, 0},
      {MultiBoth, Fields({"x", "y", "x", "y", "z", "w"}), true, true, true, 50, 40, 60, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.Max[Axis::X] + " " + c.f.Min[Axis::X] + " item " + std::to_string(c.item));
    ResetTestState();
    G().Max[Axis::X] = 50, G().Min[Axis::X] = 40, G().Max[Axis::YLeft] = 60, G().Min[Axis::YLeft] = 30;
    ScaleFields f = c.f;
    f.MultiScale = c.item;
    Tell(TestPlatform(), ApplyScaleFields(G(), f));
    EXPECT_EQ(G().MultiScale[Axis::X], c.xMulti);
    EXPECT_EQ(G().MultiScale[Axis::YLeft], c.ylMulti);
    EXPECT_EQ(G().MultiScale[Axis::YRight], c.yrMulti);
    EXPECT_EQ(G().Max[Axis::X], c.xMax);
    EXPECT_EQ(G().Min[Axis::X], c.xMin);
    EXPECT_EQ(G().Max[Axis::YLeft], c.ylMax);
    EXPECT_EQ(G().Min[Axis::YLeft], c.ylMin);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
  }
}

TEST(MultiScaleBox, LogAxesRefuseMultiScale) {
  struct Case {
    bool logX, logY;
    int32_t item;
    int beeps;
    int32_t after;
    bool applied;  // the fields went into the settings
  };
  const Case cases[] = {
      {false, false, MultiX, 0, MultiX, true},
      {true, false, MultiX, 1, MultiDisable, true},  // falls back to "Disable", which applies
      {true, false, MultiY, 0, MultiY, true},
      {false, true, MultiBoth, 1, MultiDisable, true},
      {false, true, MultiX, 0, MultiX, true},
      {true, true, MultiY, 2, MultiDisable, false},  // "Disable" itself is refused as well
      {true, true, MultiDisable, 1, MultiDisable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatC("log %d %d item %d", c.logX, c.logY, c.item));
    ResetTestState();
    const int& redraws = App().RedrawCount;
    G().LogX = c.logX, G().LogY = c.logY;
    ScaleFields f = Fields({"9", "1", "9", "1", "9", "1"}, c.item);
    MultiScaleSelected(G(), f, false, App());
    EXPECT_EQ(f.MultiScale, c.after);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    // Applying always takes at least one axis out of the default multi-scale mode here.
    EXPECT_EQ(!(G().MultiScale[Axis::X] && G().MultiScale[Axis::YLeft] && G().MultiScale[Axis::YRight]), c.applied);
    EXPECT_EQ(redraws, c.applied ? 1 : 0);
  }
}

TEST(MultiScaleBox, SelectionOnOpeningAppliesNothing) {
  ScaleFields f = Fields({"9", "1", "9", "1", "9", "1"});
  MultiScaleSelected(G(), f, true, App());
  EXPECT_EQ(G().Max[Axis::X], 0.0L);
  EXPECT_EQ(TestPlatform().beeps, 0);
}
