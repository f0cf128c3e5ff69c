// Finding and rounding axis bounds, typed bounds and the multi-scale box, without the dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "operations/Scaling.h"
#include "base/NumberText.h"

namespace {

GraphSettings& G() { return App().Graph; }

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
  }
  else EXPECT_LE(std::fabs(got - want), std::fabs(want) * 1e-17L) << FormatC("%.21Lg vs %.21Lg", got, want);
  EXPECT_EQ(FormatNumber(got), FormatNumber(want));
}

enum class Routine { X, YL, YR };

struct AutoCase {
  const char* lo;
  const char* hi;
  Routine routine;
  long double min, max;
  int32_t major, ticks, minor, decimals, passes;
};

}  // namespace

TEST(AutoScale, WorkedResults) {
  const AutoCase cases[] = {
      {"0.3", "97", Routine::X, 0, 98, 7, 7, 7, 0, 2},
      {"0.3", "97", Routine::YL, 0, 98, 14, 7, 7, 0, 2},
      {"0.3", "97", Routine::YR, 0, 98, 14, 7, 7, 0, 2},
      {"-5", "5", Routine::X, -5, 5, 10, 5, 5, 0, 1},
      {"-5", "5", Routine::YL, -5, 5, 10, 5, 5, 0, 1},
      {"0.125", "0.875", Routine::X, 0, 0.9L, 9, 9, 10, 2, 4},
      {"0.125", "0.875", Routine::YL, 0, 0.88L, 11, 11, 8, 2, 1},
      {"0.125", "0.875", Routine::YR, 0, 0.88L, 11, 11, 8, 2, 1},
      {"-40", "250", Routine::X, -250, 250, 10, 5, 5, 0, 1},
      {"-40", "250", Routine::YL, -250, 250, 10, 5, 5, 0, 1},
      {"1000", "1005", Routine::X, 1000, 1010, 10, 5, 5, 0, 1},
      {"1000", "1005", Routine::YR, 1000, 1010, 10, 5, 5, 0, 1},
      // Close bounds keep more digits: r = 1.005, and the range below 1 scales the band by 10
      // more, so 100.75 rounds in units of 0.1 to 100.8.
      {"100.25", "100.75", Routine::X, 100.2L, 100.8L, 10, 5, 6, 2, 1},
      {"100.25", "100.75", Routine::YL, 100.2L, 100.8L, 20, 10, 3, 2, 1},
      {"-0.875", "-0.125", Routine::X, -0.9L, 0, 9, 9, 10, 2, 4},
      {"-0.875", "-0.125", Routine::YL, -0.88L, 0, 11, 11, 8, 2, 1},
  };
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(FormatC("%s to %s, routine %d", c.lo, c.hi, static_cast<int>(c.routine)));
    ResetTestState();
    auto s = Extent(c.lo, c.hi, c.routine != Routine::YR);
    AutoScaleResult r;
    long double *max, *min;
    int32_t *ticks, *decimals, major, minor;
    bool multi;
    switch (c.routine) {
      case Routine::X:
        r = AutoScaleX();
        max = &G().XMax, min = &G().XMin, ticks = &G().XTickCount, decimals = &G().XDecimals;
        major = G().XMajorGrid, minor = G().XMinorGrid, multi = G().XMultiScale;
        break;
      case Routine::YL:
        r = AutoScaleYL();
        max = &G().YLMax, min = &G().YLMin, ticks = &G().YLTickCount, decimals = &G().YLDecimals;
        major = G().YMajorGrid, minor = G().YMinorGrid, multi = G().YLMultiScale;
        break;
      default:
        r = AutoScaleYR();
        max = &G().YRMax, min = &G().YRMin, ticks = &G().YRTickCount, decimals = &G().YRDecimals;
        major = G().YMajorGrid, minor = G().YMinorGrid, multi = G().YRMultiScale;
        break;
    }
    EXPECT_TRUE(r.Done);
    ExpectBound(*max, c.max);
    ExpectBound(*min, c.min);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(*ticks, c.ticks);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(*decimals, c.decimals);
    EXPECT_EQ(r.Passes, c.passes);
    EXPECT_FALSE(multi);
    EXPECT_EQ(TestPlatform().beeps, 0);
    EXPECT_TRUE(TestPlatform().messages.empty());
  }
}

TEST(AutoScale, NoDataStopsAfterFinding) {
  auto empty = MakeSeries(3);
  G().XMax = 7;
  const AutoScaleResult r = AutoScaleX();
  EXPECT_FALSE(r.Done);
  EXPECT_FALSE(r.Fault);  // a normal stop: the caller goes on
  EXPECT_EQ(G().XMax, 0.0L);
  EXPECT_EQ(G().XMin, 0.0L);
  EXPECT_TRUE(G().XMultiScale);
  EXPECT_EQ(G().XMajorGrid, 1);
  EXPECT_EQ(G().XDecimals, 2);
}

TEST(AutoScale, YRoutinesShareTheYGridAndAllowTwenty) {
  auto left = Extent("0", "98");           // 98 = 14 * 7
  auto right = Extent("0", "0.9", false);  // 90 = 18 * 5
  AutoScaleYL();
  EXPECT_EQ(G().YMajorGrid, 14);
  EXPECT_EQ(G().YLTickCount, 7);
  AutoScaleYR();
  EXPECT_EQ(G().YMajorGrid, 18);  // the right axis's range decides now
  EXPECT_EQ(G().YMinorGrid, 5);
  EXPECT_EQ(G().YRTickCount, 9);
  EXPECT_EQ(G().YLTickCount, 7);  // left ticks stay
  // X for the same data is held to 10 at most.
  AutoScaleX();
  EXPECT_EQ(G().XMajorGrid, 7);
}

TEST(FindScale, AxesTakeTheirOwnSeries) {
  auto left = MakeSeries(4, {{"1", "10"}, {"2", "20"}});
  auto right = MakeSeries(4, {{"-3", "500"}, {"8", "600"}});
  right->YAxisLeft = false;
  G().XMultiScale = true;
  FindAllScales();
  EXPECT_EQ(G().XMin, -3.0L);
  EXPECT_EQ(G().XMax, 8.0L);
  EXPECT_EQ(G().YLMin, 10.0L);
  EXPECT_EQ(G().YLMax, 20.0L);
  EXPECT_EQ(G().YRMin, 500.0L);
  EXPECT_EQ(G().YRMax, 600.0L);
  EXPECT_TRUE(G().XMultiScale);

  right->YAxisLeft = true;
  FindYRScale();  // no series on the right any more
  EXPECT_EQ(G().YRMax, 0.0L);
  EXPECT_EQ(G().YRMin, 0.0L);
}

// Values at the edges of the extended range: either a sound result or the overflow message,
// never a hang or infinite bounds.
TEST(AutoScale, ExtremeMagnitudes) {
  {
    SCOPED_TRACE("1e4900");
    auto s = Extent("0", "1e4900");
    const AutoScaleResult r = AutoScaleX();
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(G().XMin, 0.0L);
    EXPECT_GE(G().XMax, 1e4900L);
    EXPECT_LE(G().XMax, 1.2e4900L);
    EXPECT_GE(G().XMajorGrid, 4);
    EXPECT_LE(G().XMajorGrid, 10);
  }
  {
    SCOPED_TRACE("rounding up past the largest value");
    ResetTestState();
    auto s = Extent("0", "1.15e4932");
    const AutoScaleResult r = AutoScaleX();
    EXPECT_FALSE(r.Done);
    EXPECT_TRUE(r.Fault);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(G().XMax, 1.15e4932L);  // the found extent stays
    EXPECT_TRUE(G().XMultiScale);
  }
  {
    SCOPED_TRACE("range wider than the largest value");
    ResetTestState();
    auto s = Extent("-9e4931", "9e4931");
    const AutoScaleResult r = AutoScaleYL();
    EXPECT_FALSE(r.Done);
    EXPECT_TRUE(r.Fault);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(G().YLMin, -9e4931L);
    EXPECT_EQ(G().YMajorGrid, 1);
  }
  {
    SCOPED_TRACE("denormal range");
    ResetTestState();
    auto s = Extent("0", "1e-4940");
    const AutoScaleResult r = AutoScaleX();
    EXPECT_TRUE(r.Done);
    EXPECT_TRUE(std::isfinite(G().XMax));
    EXPECT_GT(G().XMax, 0.0L);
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
      {MultiDisable, {"10", "2,5", "", "-1", "3", "4"}, false, false, false, 10, 2.5L, 0, -1, 0},
      // A bad text beeps and keeps its bound; the other texts are still read.
      {MultiDisable, {"abc", "2", "1e99999", "-1", "3", "4"}, false, false, false, 50, 2, 60, -1, 2},
      // Equal bounds put the axis into multi-scale mode.
      {MultiDisable, {"5", "5", "7", "1", "3", "3"}, true, false, true, 5, 5, 7, 1, 0},
      // Multi-scale axes are not read at all.
      {MultiX, {"x", "y", "8", "2", "3", "4"}, true, false, false, 50, 40, 8, 2, 0},
      {MultiY, {"8", "2", "x", "y", "z", "w"}, false, true, true, 8, 2, 60, 30, 0},
      {MultiBoth, {"x", "y", "x", "y", "z", "w"}, true, true, true, 50, 40, 60, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.MaxX + " " + c.f.MinX + " item " + std::to_string(c.item));
    ResetTestState();
    G().XMax = 50, G().XMin = 40, G().YLMax = 60, G().YLMin = 30;
    ScaleFields f = c.f;
    f.MultiScale = c.item;
    ApplyScaleFields(f);
    EXPECT_EQ(G().XMultiScale, c.xMulti);
    EXPECT_EQ(G().YLMultiScale, c.ylMulti);
    EXPECT_EQ(G().YRMultiScale, c.yrMulti);
    EXPECT_EQ(G().XMax, c.xMax);
    EXPECT_EQ(G().XMin, c.xMin);
    EXPECT_EQ(G().YLMax, c.ylMax);
    EXPECT_EQ(G().YLMin, c.ylMin);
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
    int redraws = 0;
    App().GraphWindowExists = [] { return true; };
    App().RedrawGraph = [&] { ++redraws; };
    G().LogX = c.logX, G().LogY = c.logY;
    ScaleFields f{"9", "1", "9", "1", "9", "1", c.item};
    MultiScaleSelected(f, false);
    EXPECT_EQ(f.MultiScale, c.after);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    // Applying always takes at least one axis out of the default multi-scale mode here.
    EXPECT_EQ(!(G().XMultiScale && G().YLMultiScale && G().YRMultiScale), c.applied);
    EXPECT_EQ(redraws, c.applied ? 1 : 0);
  }
}

TEST(MultiScaleBox, SelectionOnOpeningAppliesNothing) {
  ScaleFields f{"9", "1", "9", "1", "9", "1", MultiDisable};
  MultiScaleSelected(f, true);
  EXPECT_EQ(G().XMax, 0.0L);
  EXPECT_EQ(TestPlatform().beeps, 0);
}
