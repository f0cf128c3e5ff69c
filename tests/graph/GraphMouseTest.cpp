// Clicks on the graph picture: regions around the plot and moving floating titles.
#include <gtest/gtest.h>

#include <cmath>

#include "GraphTestSupport.h"
#include "graph/GraphMouse.h"

namespace {
// The layout, graph and floating-title state, as the graph window passes them.
GraphClickState ClickState() {
  auto& app = App();
  return {app.View.LastLayout, app.Doc.Graph, app.View.FloatSettled, app.View.FloatMoving};
}

// A click as the graph window handles it: the beeps of a placing go to the test's platform.
GraphClick MouseDown(int32_t x, int32_t y) {
  Notices told;
  const GraphClick region = GraphMouseDown(ClickState(), x, y, told);
  Tell(TestPlatform(), told);
  return region;
}

// A plot from (100, 100) to (700, 400), X titles below 420, the legend below 460.
void SetLayout() {
  DrawnLayout& ll = App().View.LastLayout;
  ll.Left = 100;
  ll.Bottom = 400;
  ll.PlotWidth = 600;
  ll.PlotHeight = 300;
  ll.LegendTop = 460;
  ll.RowHeight = 20;
  ll.TextHeight = 16;
  auto& g = App().Doc.Graph;
  g.Min[Axis::X] = 0;
  g.Max[Axis::X] = 60;
  g.Min[Axis::YLeft] = 0;
  g.Max[Axis::YLeft] = 30;
}
}  // namespace

TEST(GraphMouse, RegionsOutsideThePlot) {
  SetLayout();
  struct Case {
    int32_t x, y;
    GraphClick expected;
  } cases[] = {
      {50, 300, GraphClick::Scale},   // beside the plot
      {100, 200, GraphClick::Scale},  // on the left edge: not inside
      {400, 410, GraphClick::Scale},  // on the X scale numbers
      {400, 430, GraphClick::XTitles},   {400, 470, GraphClick::SeriesTitles},
      {150, 50, GraphClick::YTitles},                                      // above the plot near the left edge
      {650, 50, GraphClick::YTitles},                                      // above the plot at the right
      {400, 50, GraphClick::MainTitles}, {400, 200, GraphClick::Nothing},  // inside, no title there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(MouseDown(c.x, c.y), c.expected);
  }
  EXPECT_FALSE(App().View.FloatMoving);
}

TEST(GraphMouse, TitleHitArea) {
  SetLayout();
  auto& g = App().Doc.Graph;
  // "abc" at (30, 15): pixel (400, 250); 16-pixel text: h = 9, width 16 x 9 x 3 / 20 = 21.
  g.FloatTitle[2] = "abc";
  g.FloatX[2] = 30;
  g.FloatY[2] = 15;
  g.FloatX[0] = 30;  // an unused slot at the same place is never picked up
  g.FloatY[0] = 15;
  struct Case {
    int32_t x, y, slot;
  } cases[] = {{395, 250, 2},  {391, 250, 2},  {420, 258, 2},  {390, 250, -1},
               {421, 250, -1}, {400, 259, -1}, {400, 241, -1}, {400, 242, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(FloatingTitleAt(App().View.LastLayout, App().Doc.Graph, c.x, c.y), c.slot);
  }
  // On a log axis a position of 0 cannot be placed, so it cannot be hit.
  g.LogX = true;
  g.Min[Axis::X] = 1;
  g.FloatX[2] = 0;
  EXPECT_EQ(FloatingTitleAt(App().View.LastLayout, App().Doc.Graph, 100, 250), -1);
}

TEST(GraphMouse, PickUpAndPlace) {
  SetLayout();
  auto& g = App().Doc.Graph;
  g.FloatTitle[2] = "abc";
  g.FloatX[2] = 30;
  g.FloatY[2] = 15;
  EXPECT_EQ(MouseDown(400, 250), GraphClick::Redraw);
  EXPECT_TRUE(App().View.FloatMoving);
  EXPECT_FALSE(App().View.FloatSettled[2]);
  // The next click inside the plot puts it there: 60 x 60/600 = 6, 30 x 30/300 = 3.
  EXPECT_EQ(MouseDown(160, 370), GraphClick::Redraw);
  EXPECT_FALSE(App().View.FloatMoving);
  EXPECT_TRUE(App().View.FloatSettled[2]);
  EXPECT_EQ(g.FloatX[2], 6);
  EXPECT_EQ(g.FloatY[2], 3);
  // A click outside the plot while one is picked up opens the region's dialog instead.
  EXPECT_EQ(MouseDown(165, 370), GraphClick::Redraw);
  ASSERT_TRUE(App().View.FloatMoving);
  EXPECT_EQ(MouseDown(400, 470), GraphClick::SeriesTitles);
  EXPECT_TRUE(App().View.FloatMoving);
}

TEST(GraphMouse, PlacingOnLogAxesAndFailures) {
  SetLayout();
  auto& g = App().Doc.Graph;
  g.LogX = g.LogY = true;
  g.Min[Axis::X] = 1;
  g.Max[Axis::X] = 1000;
  g.Min[Axis::YLeft] = 0.1L;
  g.Max[Axis::YLeft] = 10;
  EXPECT_TRUE(PlaceFloatingTitle(App().View.LastLayout, App().Doc.Graph, 4, 300, 250).empty());  // a third of 3 decades, half of 2
  EXPECT_NEAR(static_cast<double>(g.FloatX[4]), 10.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(g.FloatY[4]), 1.0, 1e-12);
  EXPECT_EQ(TestPlatform().beeps, 0);

  g.Min[Axis::X] = 0;  // no logarithm: beep, keep the old value
  App().View.LastLayout.PlotHeight = 0;
  EXPECT_EQ(PlaceFloatingTitle(App().View.LastLayout, App().Doc.Graph, 4, 500, 250),
            (Notices{BeepNotice(), BeepNotice()}));
  EXPECT_NEAR(static_cast<double>(g.FloatX[4]), 10.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(g.FloatY[4]), 1.0, 1e-12);
}
