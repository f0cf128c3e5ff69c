// Grid counts from typed fields, from "Clear" and from the current bounds, without the dialog.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "operations/AutoGrid.h"
#include "base/NumberText.h"

namespace {

// Every test here reads and writes the graph settings of the shared state, which each loop below
// resets with ResetTestState so that no case sees the grid counts left by the one before it.
GraphSettings& G() { return App().Graph; }

// Stands in for the graph window: it always reports a window as present and counts how often the
// code under test asks to create it and to redraw it. The hooks capture this object, so it has to
// live as long as the calls it is meant to observe.
struct GraphHooks {
  int ensured = 0, redrawn = 0;
  GraphHooks() {
    App().GraphWindowExists = [] { return true; };
    App().EnsureGraphWindow = [this] { ++ensured; };
    App().RedrawGraph = [this] { ++redrawn; };
  }
};

enum class Routine { X, YL, YR };

// Bounds that go to all three axes, then the expected major, tick, minor and decimal counts, and
// the Stage and Ragged fields of the result.
struct GridCase {
  long double min, max;
  Routine routine;
  int32_t major, ticks, minor, decimals, stage;
  bool ragged;
};

}  // namespace

// For the same bounds the Y routines can give more major lines than X. For 0 to 98, X gets 7 major
// lines of 7 ticks, while YL and YR get 14 major lines over the same 7 ticks.
TEST(AutoGrid, WorkedResults) {
  const GridCase cases[] = {
      {0, 98, Routine::X, 7, 7, 7, 0, 1, false},
      {0, 98, Routine::YL, 14, 7, 7, 0, 1, false},
      {0, 98, Routine::YR, 14, 7, 7, 0, 1, false},
      {-10, 10, Routine::X, 10, 5, 2, 0, 1, false},
      {-10, 10, Routine::YL, 20, 10, 5, 0, 1, false},
      {-10, 10, Routine::YR, 20, 10, 5, 0, 1, false},
      {0, 0.9L, Routine::X, 9, 9, 10, 1, 1, false},
      {0, 0.9L, Routine::YL, 18, 9, 5, 1, 1, false},
      {0, 0.9L, Routine::YR, 18, 9, 5, 1, 1, false},
      {0, 3.7L, Routine::X, 10, 5, 1, 1, 2, false},
      {0, 3.7L, Routine::YL, 10, 5, 1, 1, 2, false},
      {0, 3.7L, Routine::YR, 10, 5, 1, 1, 2, false},
      {0, 235, Routine::X, 5, 5, 1, 0, 2, false},
      {0, 235, Routine::YL, 5, 5, 1, 0, 2, false},
      {0, 235, Routine::YR, 5, 5, 1, 0, 2, false},
      {0, 23.45L, Routine::X, 1, 1, 1, 2, 2, true},
      {0, 23.45L, Routine::YL, 1, 1, 1, 2, 2, true},
      {0, 23.45L, Routine::YR, 1, 1, 1, 2, 2, true},
      // 0.12 scaled by 10 twice is 11.9999999999999999991, which counts as 12.
      {0, 0.12L, Routine::X, 6, 3, 2, 1, 1, false},
      {0, 0.12L, Routine::YL, 12, 6, 5, 1, 1, false},
      // Bounds given the wrong way round measure the same range.
      {98, 0, Routine::X, 7, 7, 7, 0, 1, false},
  };
  // Each case starts fresh and sets equal bounds on all three axes, so only the routine changes
  // between rows that share bounds.
  for (const GridCase& c : cases) {
    SCOPED_TRACE(FormatC("%Lg to %Lg, routine %d", c.min, c.max, static_cast<int>(c.routine)));
    ResetTestState();
    GraphHooks hooks;
    G().XMin = G().YLMin = G().YRMin = c.min;
    G().XMax = G().YLMax = G().YRMax = c.max;
    AutoGridResult r;
    int32_t major, minor, ticks, decimals;
    // X reads back its own major and minor counts. YL and YR write the shared Y major and minor
    // counts, but each keeps its own tick and decimal counts.
    switch (c.routine) {
      case Routine::X:
        r = AutoGridX();
        major = G().XMajorGrid, minor = G().XMinorGrid, ticks = G().XTickCount, decimals = G().XDecimals;
        break;
      case Routine::YL:
        r = AutoGridYL();
        major = G().YMajorGrid, minor = G().YMinorGrid, ticks = G().YLTickCount, decimals = G().YLDecimals;
        break;
      default:
        r = AutoGridYR();
        major = G().YMajorGrid, minor = G().YMinorGrid, ticks = G().YRTickCount, decimals = G().YRDecimals;
        break;
    }
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(decimals, c.decimals);
    EXPECT_EQ(r.Stage, c.stage);
    EXPECT_EQ(r.Ragged, c.ragged);
    EXPECT_EQ(TestPlatform().beeps, 0);
    // The bounds stay as they were.
    EXPECT_EQ(G().XMax, c.max);
    EXPECT_EQ(G().XMin, c.min);
  }
}

// Starts from the reset bounds of 0 and 0. Each refusal beeps or shows a message and leaves the
// grid counts alone, and the beep count adds up across the steps.
TEST(AutoGrid, RefusesLogAxesEqualBoundsAndOverflow) {
  G().XMajorGrid = 3;
  AutoGridX();  // bounds still 0 and 0
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(G().XMajorGrid, 3);

  G().YLMax = 98;
  // With distinct bounds the logarithmic flag alone causes the refusal; clearing it lets the same
  // call succeed.
  G().LogY = true;
  EXPECT_FALSE(AutoGridYL().Done);
  EXPECT_EQ(TestPlatform().beeps, 2);
  G().LogY = false;
  EXPECT_TRUE(AutoGridYL().Done);

  // Typed bounds whose difference is beyond the extended range.
  G().XMax = 1.1e4932L;
  // Each bound fits, but their difference of 2.2e4932 does not, so the routine shows the overflow
  // message and X keeps its major count of 3.
  G().XMin = -1.1e4932L;
  EXPECT_FALSE(AutoGridX().Done);
  EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  EXPECT_EQ(G().XMajorGrid, 3);
}

// The shared Y major and minor counts come from whichever routine runs last: here YR with -10 to
// 10, which gives 20 and 5 as in the worked results. Each axis keeps its own tick count, 7 for 0
// to 98 and 10 for -10 to 10.
TEST(AutoGrid, YRAfterYLDecidesTheSharedYGrid) {
  G().YLMin = 0, G().YLMax = 98;
  G().YRMin = -10, G().YRMax = 10;
  AutoGridYL();
  AutoGridYR();
  EXPECT_EQ(G().YMajorGrid, 20);
  EXPECT_EQ(G().YMinorGrid, 5);
  EXPECT_EQ(G().YLTickCount, 7);
  EXPECT_EQ(G().YRTickCount, 10);
}

// Every count starts at 4 so that untouched fields show. The four bad texts beep once each and
// keep 4, while the other fields still apply. An empty major count becomes 1 and empty decimals
// become 0.
TEST(ApplyGridFields, EachFieldIsCheckedOnItsOwn) {
  G().XMajorGrid = 4, G().XMinorGrid = 4, G().XTickCount = 4, G().XDecimals = 4;
  G().YMajorGrid = 4, G().YMinorGrid = 4, G().YLTickCount = 4, G().YLDecimals = 4;
  G().YRTickCount = 4, G().YRDecimals = 4;
  const GridFields f{
      .XMajor = "",      // empty: 1
      .XMinor = "10",
      .YMajor = "20",
      .YMinor = "0",     // out of range: beep, stays 4
      .XTicks = "21",    // out of range: beep, stays 4
      .XDec = "",        // empty decimals: 0
      .YLTicks = "1,5",  // no integer: beep
      .YLDec = "8",
      .YRTicks = " 7",
      .YRDec = "-1",     // beep
  };
  ApplyGridFields(f);
  EXPECT_EQ(TestPlatform().beeps, 4);
  EXPECT_EQ(G().XMajorGrid, 1);
  EXPECT_EQ(G().XMinorGrid, 10);
  EXPECT_EQ(G().XTickCount, 4);
  EXPECT_EQ(G().XDecimals, 0);
  EXPECT_EQ(G().YMajorGrid, 20);
  EXPECT_EQ(G().YMinorGrid, 4);
  EXPECT_EQ(G().YLTickCount, 4);
  EXPECT_EQ(G().YLDecimals, 8);
  EXPECT_EQ(G().YRTickCount, 7);
  EXPECT_EQ(G().YRDecimals, 4);
}

// A logarithmic X shows "Log" in its fields, and ApplyGridFields skips them without a beep, so X
// major stays 6. The Y fields show the reset counts.
TEST(ApplyGridFields, LogAxesShowLogAndAreNotRead) {
  G().LogX = true;
  G().XMajorGrid = 6;
  GridFields f = GridFieldsFromSettings();
  EXPECT_EQ(f.XMajor, "Log");
  EXPECT_EQ(f.XDec, "Log");
  EXPECT_EQ(f.YMajor, "1");
  EXPECT_EQ(f.YLDec, "2");
  f.YMajor = std::string("9");
  ApplyGridFields(f);
  EXPECT_EQ(G().XMajorGrid, 6);
  EXPECT_EQ(G().YMajorGrid, 9);
  EXPECT_EQ(TestPlatform().beeps, 0);

  G().LogY = true;
  f = GridFieldsFromSettings();
  EXPECT_EQ(f.YMinor, "Log");
  EXPECT_EQ(f.YRTicks, "Log");
}

// Applying takes an axis out of multi-scale mode only where its bounds differ. X runs 0 to 5 and
// leaves; YL's equal bounds of 3 keep it in; YR runs -1 to 1 and leaves. When both axes are
// logarithmic, nothing is applied: one beep, and X stays in multi-scale mode.
TEST(GridView, LeavesMultiScaleOnlyWhereBoundsDiffer) {
  G().XMax = 5;  // XMin 0
  G().YLMax = G().YLMin = 3;
  G().YRMax = 1, G().YRMin = -1;
  GridFields f = GridFieldsFromSettings();
  f.XMajor = std::string("5");
  EXPECT_TRUE(ApplyGridView(f));
  EXPECT_EQ(G().XMajorGrid, 5);
  EXPECT_FALSE(G().XMultiScale);
  EXPECT_TRUE(G().YLMultiScale);
  EXPECT_FALSE(G().YRMultiScale);

  G().LogX = G().LogY = true;
  G().XMultiScale = true;
  EXPECT_FALSE(ApplyGridView(f));
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_TRUE(G().XMultiScale);
}

// A cleared linear axis gets counts of 1 and decimals of 2, and log axes keep 7 and show "Log".
// With both axes logarithmic nothing is cleared: one beep and no redraw.
TEST(ClearGrids, ResetsTheLinearAxesOnly) {
  struct Case {
    bool logX, logY;
    bool xReset, yReset;
    int beeps, redraws;
  };
  const Case cases[] = {
      {false, false, true, true, 0, 1},
      {true, false, false, true, 0, 1},
      {false, true, true, false, 0, 1},
      {true, true, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatC("log %d %d", c.logX, c.logY));
    ResetTestState();
    GraphHooks hooks;
    GraphSettings& g = G();
    g.LogX = c.logX, g.LogY = c.logY;
    g.XMajorGrid = g.XMinorGrid = g.XTickCount = g.XDecimals = 7;
    g.YMajorGrid = g.YMinorGrid = g.YLTickCount = g.YRTickCount = g.YLDecimals = g.YRDecimals = 7;
    GridFields shown = GridFieldsFromSettings();
    // ClearGrids rewrites the shown fields it is given, so the dialog's texts match the cleared
    // settings.
    ClearGrids(&shown);
    EXPECT_EQ(g.XMajorGrid, c.xReset ? 1 : 7);
    EXPECT_EQ(g.XMinorGrid, c.xReset ? 1 : 7);
    EXPECT_EQ(g.XTickCount, c.xReset ? 1 : 7);
    EXPECT_EQ(g.XDecimals, c.xReset ? 2 : 7);
    EXPECT_EQ(shown.XDec, c.xReset ? "2" : "Log");
    EXPECT_EQ(g.YMajorGrid, c.yReset ? 1 : 7);
    EXPECT_EQ(g.YMinorGrid, c.yReset ? 1 : 7);
    EXPECT_EQ(g.YLTickCount, c.yReset ? 1 : 7);
    EXPECT_EQ(g.YRTickCount, c.yReset ? 1 : 7);
    EXPECT_EQ(g.YLDecimals, c.yReset ? 2 : 7);
    EXPECT_EQ(g.YRDecimals, c.yReset ? 2 : 7);
    EXPECT_EQ(shown.YRTicks, c.yReset ? "1" : "Log");
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    EXPECT_EQ(hooks.ensured, c.redraws);
    EXPECT_EQ(hooks.redrawn, c.redraws);
  }
}
