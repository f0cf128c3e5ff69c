// Grid counts from typed fields, from "Clear" and from the current bounds, without the dialog.
#include <gtest/gtest.h>

#include "AxesTestSupport.h"
#include "axes/AutoGrid.h"
#include "base/NumberText.h"

namespace {

// The graph settings of the test session; ResetTestState replaces the session, so each case sees
// fresh settings.
GraphSettings& G() { return App().Doc.Graph; }

// AutoGrid as the grid dialog runs it: its beep or box given on the test's platform.
AutoGridResult Auto(Axis axis) {
  // AutoGrid returns its beeps and boxes as notices instead of showing them, so Tell must hand
  // them to the scripted platform before tests can count beeps or read the last message.
  AutoGridResult r = AutoGrid(G(), axis);
  Tell(TestPlatform(), r.notices);
  return r;
}

// One worked case: bounds written to every axis, the axis to grid, then the expected major grid,
// tick count, minor grid, decimals, reported stage and ragged flag.
struct GridCase {
  long double min, max;
  Axis axis;
  int32_t major, ticks, minor, decimals, stage;
  bool ragged;
};

}  // namespace

TEST(AutoGrid, WorkedResults) {
  // For the same range the Y axes may take more major lines than X: 0 to 98 gives 7 on X but 14 on
  // either Y axis.
  const GridCase cases[] = {
      {0, 98, Axis::X, 7, 7, 7, 0, 1, false},
      {0, 98, Axis::YLeft, 14, 7, 7, 0, 1, false},
      {0, 98, Axis::YRight, 14, 7, 7, 0, 1, false},
      {-10, 10, Axis::X, 10, 5, 2, 0, 1, false},
      {-10, 10, Axis::YLeft, 20, 10, 5, 0, 1, false},
      {-10, 10, Axis::YRight, 20, 10, 5, 0, 1, false},
      {0, 0.9L, Axis::X, 9, 9, 10, 1, 1, false},
      {0, 0.9L, Axis::YLeft, 18, 9, 5, 1, 1, false},
      {0, 0.9L, Axis::YRight, 18, 9, 5, 1, 1, false},
      {0, 3.7L, Axis::X, 10, 5, 1, 1, 2, false},
      {0, 3.7L, Axis::YLeft, 10, 5, 1, 1, 2, false},
      {0, 3.7L, Axis::YRight, 10, 5, 1, 1, 2, false},
      {0, 235, Axis::X, 5, 5, 1, 0, 2, false},
      {0, 235, Axis::YLeft, 5, 5, 1, 0, 2, false},
      {0, 235, Axis::YRight, 5, 5, 1, 0, 2, false},
      {0, 23.45L, Axis::X, 1, 1, 1, 2, 2, true},
      {0, 23.45L, Axis::YLeft, 1, 1, 1, 2, 2, true},
      {0, 23.45L, Axis::YRight, 1, 1, 1, 2, 2, true},
      // 0.12 scaled by 10 twice is 11.9999999999999999991, which counts as 12.
      {0, 0.12L, Axis::X, 6, 3, 2, 1, 1, false},
      {0, 0.12L, Axis::YLeft, 12, 6, 5, 1, 1, false},
      // Bounds given the wrong way round measure the same range.
      {98, 0, Axis::X, 7, 7, 7, 0, 1, false},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(FormatC("%Lg to %Lg, axis %d", c.min, c.max, static_cast<int>(c.axis)));
    // Each case starts from a fresh session and platform, so the zero-beep check and the grid
    // values of one case never carry over from the previous one.
    ResetTestState();
    // All three axes get the same bounds, so whichever axis a case grids sees the range the case
    // names.
    G().Min[Axis::X] = G().Min[Axis::YLeft] = G().Min[Axis::YRight] = c.min;
    G().Max[Axis::X] = G().Max[Axis::YLeft] = G().Max[Axis::YRight] = c.max;
    const AutoGridResult r = Auto(c.axis);
    // MajorGrid and MinorGrid take the axis; both Y axes read the shared Y grid, while tick count
    // and decimals are kept per axis.
    const int32_t major = G().MajorGrid(c.axis), minor = G().MinorGrid(c.axis);
    const int32_t ticks = G().TickCount[c.axis], decimals = G().Decimals[c.axis];
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(decimals, c.decimals);
    EXPECT_EQ(r.Stage, c.stage);
    EXPECT_EQ(r.Ragged, c.ragged);
    EXPECT_EQ(TestPlatform().beeps, 0);
    // The bounds stay as they were.
    EXPECT_EQ(G().Max[Axis::X], c.max);
    EXPECT_EQ(G().Min[Axis::X], c.min);
  }
}

TEST(AutoGrid, RefusesLogAxesEqualBoundsAndOverflow) {
  G().XMajorGrid = 3;
  // Equal bounds of 0 and 0 give no range to divide, so AutoGrid beeps and the old grid of 3
  // stays.
  Auto(Axis::X);  // bounds still 0 and 0
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(G().XMajorGrid, 3);

  G().Max[Axis::YLeft] = 98;
  G().LogY = true;
  // A logarithmic Y axis is refused with a beep; the same bounds succeed once LogY is off.
  EXPECT_FALSE(Auto(Axis::YLeft).Done);
  EXPECT_EQ(TestPlatform().beeps, 2);
  G().LogY = false;
  EXPECT_TRUE(Auto(Axis::YLeft).Done);

  // Typed bounds whose difference is beyond the extended range.
  G().Max[Axis::X] = 1.1e4932L;
  // Each bound fits in a long double, but their difference of 2.2e4932 does not; this gives the
  // overflow message instead of a beep, and the grid stays 3.
  G().Min[Axis::X] = -1.1e4932L;
  EXPECT_FALSE(Auto(Axis::X).Done);
  EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  EXPECT_EQ(G().XMajorGrid, 3);
}

TEST(AutoGrid, YRAfterYLDecidesTheSharedYGrid) {
  G().Min[Axis::YLeft] = 0, G().Max[Axis::YLeft] = 98;
  G().Min[Axis::YRight] = -10, G().Max[Axis::YRight] = 10;
  // The shared Y major and minor grid come from the later call: Y right's -10 to 10 gives 20 and
  // 5, as in the worked cases, while each axis keeps its own tick count, 7 for 0 to 98 and 10 for
  // -10 to 10.
  Auto(Axis::YLeft);
  Auto(Axis::YRight);
  EXPECT_EQ(G().YMajorGrid, 20);
  EXPECT_EQ(G().YMinorGrid, 5);
  EXPECT_EQ(G().TickCount[Axis::YLeft], 7);
  EXPECT_EQ(G().TickCount[Axis::YRight], 10);
}

TEST(ApplyGridFields, EachFieldIsCheckedOnItsOwn) {
  G().XMajorGrid = 4, G().XMinorGrid = 4, G().TickCount[Axis::X] = 4, G().Decimals[Axis::X] = 4;
  G().YMajorGrid = 4, G().YMinorGrid = 4, G().TickCount[Axis::YLeft] = 4, G().Decimals[Axis::YLeft] = 4;
  G().TickCount[Axis::YRight] = 4, G().Decimals[Axis::YRight] = 4;
  const GridFields f{
      .XMajor = "",  // empty: 1
      .XMinor = "10",
      .YMajor = "20",
      .YMinor = "0",  // out of range: beep, stays 4
      // X: out of range, beep, stays 4; Y left: no integer, beep; Y right: " 7".
      .Ticks = {{"21", "1,5", " 7"}},
      // X: empty decimals, 0; Y right: beep.
      .Decimals = {{"", "8", "-1"}},
  };
  // Four fields are bad: Y minor "0", X ticks "21", Y left ticks "1,5" and Y right decimals "-1".
  // Each bad field gives one beep and keeps its old value of 4; the other fields are still
  // applied.
  Tell(TestPlatform(), ApplyGridFields(G(), f));
  EXPECT_EQ(TestPlatform().beeps, 4);
  EXPECT_EQ(G().XMajorGrid, 1);
  EXPECT_EQ(G().XMinorGrid, 10);
  EXPECT_EQ(G().TickCount[Axis::X], 4);
  EXPECT_EQ(G().Decimals[Axis::X], 0);
  EXPECT_EQ(G().YMajorGrid, 20);
  EXPECT_EQ(G().YMinorGrid, 4);
  EXPECT_EQ(G().TickCount[Axis::YLeft], 4);
  EXPECT_EQ(G().Decimals[Axis::YLeft], 8);
  EXPECT_EQ(G().TickCount[Axis::YRight], 7);
  EXPECT_EQ(G().Decimals[Axis::YRight], 4);
}

TEST(ApplyGridFields, LogAxesShowLogAndAreNotRead) {
  G().LogX = true;
  G().XMajorGrid = 6;
  // With LogX set, the X fields show "Log", and applying them leaves the X grid alone while the
  // typed Y major of 9 is read.
  GridFields f = GridFieldsFromSettings(G());
  EXPECT_EQ(f.XMajor, "Log");
  EXPECT_EQ(f.Decimals[Axis::X], "Log");
  EXPECT_EQ(f.YMajor, "1");
  EXPECT_EQ(f.Decimals[Axis::YLeft], "2");
  f.YMajor = std::string("9");
  Tell(TestPlatform(), ApplyGridFields(G(), f));
  EXPECT_EQ(G().XMajorGrid, 6);
  EXPECT_EQ(G().YMajorGrid, 9);
  EXPECT_EQ(TestPlatform().beeps, 0);

  G().LogY = true;
  f = GridFieldsFromSettings(G());
  EXPECT_EQ(f.YMinor, "Log");
  EXPECT_EQ(f.Ticks[Axis::YRight], "Log");
}

TEST(GridView, LeavesMultiScaleOnlyWhereBoundsDiffer) {
  G().Max[Axis::X] = 5;  // Min[Axis::X] 0
  G().Max[Axis::YLeft] = G().Min[Axis::YLeft] = 3;
  G().Max[Axis::YRight] = 1, G().Min[Axis::YRight] = -1;
  GridFields f = GridFieldsFromSettings(G());
  f.XMajor = std::string("5");
  Notices told;
  // X bounds 0 to 5 and Y right -1 to 1 differ, so those axes leave multi-scale mode; Y left has 3
  // to 3 and stays in it.
  EXPECT_TRUE(ApplyGridView(G(), f, told));
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(G().XMajorGrid, 5);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
  EXPECT_TRUE(G().MultiScale[Axis::YLeft]);
  EXPECT_FALSE(G().MultiScale[Axis::YRight]);

  G().LogX = G().LogY = true;
  G().MultiScale[Axis::X] = true;
  // With both axes logarithmic the view is refused with a single beep notice, and X keeps the
  // multi-scale flag set just before.
  EXPECT_FALSE(ApplyGridView(G(), f, told));
  EXPECT_EQ(told, Notices{BeepNotice()});
  EXPECT_TRUE(G().MultiScale[Axis::X]);
}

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
    GraphSettings& g = G();
    g.LogX = c.logX, g.LogY = c.logY;
    g.XMajorGrid = g.XMinorGrid = g.TickCount[Axis::X] = g.Decimals[Axis::X] = 7;
    g.YMajorGrid = g.YMinorGrid = g.TickCount[Axis::YLeft] = g.TickCount[Axis::YRight] = g.Decimals[Axis::YLeft] =
        g.Decimals[Axis::YRight] = 7;
    GridFields shown = GridFieldsFromSettings(G());
    // ClearGrids resets each linear axis to grids of 1 and 2 decimals and refreshes the shown
    // fields; a log axis keeps its 7s and shows "Log". When both axes are logarithmic nothing
    // changes: one beep and no redraw.
    ClearGrids(G(), App(), &shown);
    EXPECT_EQ(g.XMajorGrid, c.xReset ? 1 : 7);
    EXPECT_EQ(g.XMinorGrid, c.xReset ? 1 : 7);
    EXPECT_EQ(g.TickCount[Axis::X], c.xReset ? 1 : 7);
    EXPECT_EQ(g.Decimals[Axis::X], c.xReset ? 2 : 7);
    EXPECT_EQ(shown.Decimals[Axis::X], c.xReset ? "2" : "Log");
    EXPECT_EQ(g.YMajorGrid, c.yReset ? 1 : 7);
    EXPECT_EQ(g.YMinorGrid, c.yReset ? 1 : 7);
    EXPECT_EQ(g.TickCount[Axis::YLeft], c.yReset ? 1 : 7);
    EXPECT_EQ(g.TickCount[Axis::YRight], c.yReset ? 1 : 7);
    EXPECT_EQ(g.Decimals[Axis::YLeft], c.yReset ? 2 : 7);
    EXPECT_EQ(g.Decimals[Axis::YRight], c.yReset ? 2 : 7);
    EXPECT_EQ(shown.Ticks[Axis::YRight], c.yReset ? "1" : "Log");
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    EXPECT_EQ(App().EnsureGraphCount, c.redraws);
    EXPECT_EQ(App().RedrawCount, c.redraws);
  }
}
