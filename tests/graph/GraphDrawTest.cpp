// The graph drawing on a recording canvas: layout, axes, grids, labels, series, legend and
// floating titles, on the screen and on a printer page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "GraphTestSupport.h"
#include "RecordingCanvas.h"
#include "graph/GraphDraw.h"

namespace {
// Colours the tests pick calls out by. As the tests below check, the screen draws its frame and
// scale numbers in white, titles and settled floating titles in yellow, the minor grid in gray and
// a floating title not yet settled in red. The printer draws on a white page and writes its text
// in black.
constexpr RGB kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGray{128, 128, 128}, kSilver{192, 192, 192};
constexpr RGB kYellow{255, 255, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

using Op = RecordingCanvas::Op;

// Draws the shared document from App() into c as the graph window would, at w by h pixels with the
// preferred bar width. The screen class comes from cls rather than from ScreenClassOf(w), so a
// case can pair any size with any class. StoreLayout lets DrawOn record its layout in
// App().View.LastLayout, which LayoutOfTheScreen reads back.
GraphLayout Screen(RecordingCanvas& c, int32_t w = 800, int32_t h = 600, int32_t cls = 1024) {
  GraphTarget t = App().View.ScreenTarget(w, h, App().Prefs.BarWidth);
  t.ScreenClass = cls;
  t.StoreLayout = true;
  return App().View.DrawOn(c, t, App().Doc);
}

// Builds a printer target from scratch for a portrait 2400 x 3300 colour page by default. Style
// and bar width are read from App().Prefs at call time, so a test sets those before calling.
// StoreLayout stays unset, and PrintingLeavesTheWindowLayoutAlone relies on that.
GraphLayout Page(RecordingCanvas& c, bool color = true, bool landscape = false, int32_t w = 2400, int32_t h = 3300) {
  GraphTarget t;
  t.Printer = true;
  t.W = w;
  t.H = h;
  t.Color = color;
  t.Landscape = landscape;
  t.PrinterStyle = App().Prefs.PrinterStyle;
  t.BarWidth = App().Prefs.BarWidth;
  return App().View.DrawOn(c, t, App().Doc);
}

// Texts drawn in a font colour, in drawing order.
std::vector<std::string> TextsIn(const RecordingCanvas& c, RGB color) {
  std::vector<std::string> out;
  for (const auto* t : c.Texts())
    if (t->font.color == color) out.push_back(t->text);
  return out;
}

// Selects segments by pen colour. The white ones on the screen are the frame plus any major grid,
// and the gray ones are the minor grid, so their counts give the number of grid lines.
std::vector<RecordingCanvas::Segment> SegmentsIn(const RecordingCanvas& c, RGB color) {
  std::vector<RecordingCanvas::Segment> out;
  for (const auto& s : c.Segments())
    if (s.pen.color == color) out.push_back(s);
  return out;
}

// Each series draws in its own colour, so matching on both the operation and the pen colour counts
// one series' markers, bars or line strokes without the others'.
std::vector<const RecordingCanvas::Call*> CallsOf(const RecordingCanvas& c, Op op, RGB penColor) {
  std::vector<const RecordingCanvas::Call*> out;
  for (const auto& call : c.calls)
    if (call.op == op && call.pen.color == penColor) out.push_back(&call);
  return out;
}

// Returns the first segment that is vertical at column x and has some length. Only the earliest
// match is seen, so a case must pick a column where the line it wants is the first one drawn
// there.
std::optional<RecordingCanvas::Segment> VerticalAt(const RecordingCanvas& c, int32_t x) {
  for (const auto& s : c.Segments())
    if (s.a.x == x && s.b.x == x && s.a.y != s.b.y) return s;
  return std::nullopt;
}

// With MultiScale on, each series is stretched over the whole plot (see the first test). Clearing
// it on all three axes makes every series share these bounds. Both Y axes get the same bounds, so
// a series on either side maps alike.
void FixedAxes(long double xmin, long double xmax, long double ymin, long double ymax) {
  auto& g = App().Doc.Graph;
  g.MultiScale[Axis::X] = g.MultiScale[Axis::YLeft] = g.MultiScale[Axis::YRight] = false;
  g.Min[Axis::X] = xmin;
  g.Max[Axis::X] = xmax;
  g.Min[Axis::YLeft] = g.Min[Axis::YRight] = ymin;
  g.Max[Axis::YLeft] = g.Max[Axis::YRight] = ymax;
}
}  // namespace

// Nothing is set up beyond two series, a main title and an X title, so what is drawn is what the
// default settings draw.
TEST(GraphDraw, DefaultSettingsDrawOnlyFrameTitlesLegendAndSeries) {
  auto a = MakeSeries(3, {{"1", "5"}, {"2", "7"}, {"4", "6"}});
  auto b = MakeSeries(2, {{"-10", "0"}, {"10", "1"}});
  a->SeriesTitle = "First";
  auto& g = App().Doc.Graph;
  g.MainTitle[1] = "Main";
  g.XTitle[0] = "Along X";
  RecordingCanvas c;
  // The screen here is 800 x 600 at class 1024.
  const GraphLayout lay = Screen(c);

  EXPECT_TRUE(TextsIn(c, kWhite).empty()) << "no scale numbers";
  // Both titles are yellow and come in drawing order: the main title first, then the X title.
  EXPECT_EQ(TextsIn(c, kYellow), (std::vector<std::string>{"Main", "Along X"}));
  EXPECT_EQ(TextsIn(c, ScreenSeriesColor(1)), (std::vector<std::string>{"First"}));
  EXPECT_TRUE(SegmentsIn(c, kGray).empty()) << "no minor grid";
  EXPECT_EQ(SegmentsIn(c, kWhite).size(), 4u) << "the frame only";

  // Each series is stretched over the whole plot.
  auto lineOf = [&](int32_t n) {
    // Collects the end point of every MoveTo and LineTo in the series colour, which gives one
    // point per drawn row.
    std::vector<CanvasPoint> pts;
    for (const auto& call : c.calls)
      if ((call.op == Op::MoveTo || call.op == Op::LineTo) && call.pen.color == ScreenSeriesColor(n))
        pts.push_back(call.pts.back());
    return pts;
  };
  // Screen y grows downward, so the top of the plot is PlotBottom minus PlotHeight.
  const int32_t left = lay.PlotLeft, right = lay.PlotLeft + lay.PlotWidth, bottom = lay.PlotBottom,
                top = lay.PlotBottom - lay.PlotHeight;
  const auto l1 = lineOf(1);
  ASSERT_EQ(l1.size(), 3u);
  // Series 1 has X 1, 2, 4 and Y 5, 7, 6 stretched to its own range. (1,5) holds both minima and
  // lands at the bottom left, (2,7) holds the largest Y and reaches the top, and (4,6) holds the
  // largest X and reaches the right edge.
  EXPECT_EQ(l1.front(), (CanvasPoint{left, bottom}));
  EXPECT_EQ(l1[1].y, top);
  EXPECT_EQ(l1.back().x, right);
  // Series 2 has only two rows, its minimum and its maximum, so it runs from corner to corner.
  EXPECT_EQ(lineOf(2), (std::vector<CanvasPoint>{{left, bottom}, {right, top}}));
}

TEST(GraphDraw, LayoutOfTheScreen) {
  auto a = MakeSeries(2, {{"1", "5"}, {"2", "7"}});
  a->SeriesTitle = "Legend";
  App().Doc.Graph.MainTitle[0] = "Title";
  App().Doc.Graph.YLTitle = "Y";  // a left title widens the left margin
  RecordingCanvas c;
  const GraphLayout lay = Screen(c, 800, 600);
  // U = 48; L = 2U; PW = 800 - 96 - 48; one legend row, one main title, two title rows.
  EXPECT_EQ(lay.MarginUnit, 48);
  EXPECT_EQ(lay.PlotLeft, 96);
  EXPECT_EQ(lay.PlotWidth, 656);
  EXPECT_EQ(lay.RowUnit, 5);
  EXPECT_EQ(lay.PlotBottom, 600 - 600 * (32 + 120) / 1000);
  EXPECT_EQ(lay.PlotHeight, 600 - 600 * ((1 + 2 - 2 + 1) * 32 + 220) / 1000);
  EXPECT_EQ(lay.FontSize, std::min(lay.PlotHeight / 25 + 1, lay.PlotWidth / 83 + 1));
  EXPECT_EQ(lay.MarkerSize, lay.FontSize / 3 + 1);
  // The stored layout repeats the plot rectangle and adds the row height, the legend top and the
  // text height.
  const DrawnLayout& ll = App().View.LastLayout;
  EXPECT_EQ(ll.Left, lay.PlotLeft);
  EXPECT_EQ(ll.Bottom, lay.PlotBottom);
  EXPECT_EQ(ll.PlotWidth, lay.PlotWidth);
  EXPECT_EQ(ll.PlotHeight, lay.PlotHeight);
  EXPECT_EQ(ll.RowHeight, 24);
  // 600·74/1000 = 44, so the legend top is 44 + 509 − 2 = 551.
  EXPECT_EQ(ll.LegendTop, 600 * 74 / 1000 + lay.PlotBottom - 2);
  // min(1600/180 + 1, 1200/120 + 1) = min(9, 11) = 9 points, converted by PointsToPixels at 96.
  EXPECT_EQ(ll.TextHeight, PointsToPixels(std::min(800 * 2 / 180 + 1, 600 * 2 / 120 + 1), 96));

  // A squeezed plot: 160 x 90 gives PH = 90 - 90 x 284/1000 = 65 first, then 80 - 15 x 25/20 = 62.
  RecordingCanvas small;
  const GraphLayout s = Screen(small, 160, 90);
  // The stored layout keeps the first height of the squeezed plot, while the layout that DrawOn
  // returns has the second.
  EXPECT_EQ(App().View.LastLayout.PlotHeight, 65);
  EXPECT_EQ(s.PlotHeight, 62);
}

// The face depends on two things: whether the condensed face is reported present, and the screen
// class. The condensed face is used only when it is present and the class is 1024, so class 640
// keeps the plain face even when it is present.
TEST(GraphDraw, FaceAndSizesOfTheText) {
  struct Case {
    int32_t cls;
    bool condensed;
    const char* face;
  } cases[] = {{1024, false, "Times New Roman Bold"},
               {1024, true, "Abadi MT Condensed Extra Bold"},
               {640, true, "Times New Roman Bold"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.face);
    // App() is shared across cases, so each case starts from a reset state rather than from the
    // settings the previous one left.
    ResetTestState();
    App().Doc.Graph.MainTitle[0] = "T";
    App().Doc.Graph.MultiScale[Axis::X] = false;
    // A fixed X axis up to 1 makes DrawOn write a scale number, "0.00", whose font can be checked
    // next to the title's.
    App().Doc.Graph.Max[Axis::X] = 1;
    App().View.CondensedFontPresent = k.condensed;
    RecordingCanvas c;
    GraphTarget t = App().View.ScreenTarget(900, 500, App().Prefs.BarWidth);
    t.ScreenClass = k.cls;
    const GraphLayout lay = App().View.DrawOn(c, t, App().Doc);
    const auto* title = c.FindText("T");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.face, k.face);
    // At 900 x 500 the title size is min(1800/180 + 1, 1000/120 + 1) = min(11, 9) = 9 points. The
    // scale number instead takes the layout's FontSize.
    EXPECT_EQ(title->font.sizePt, std::min(900 * 2 / 180 + 1, 500 * 2 / 120 + 1));
    EXPECT_TRUE(title->font.underline);
    const auto* label = c.FindText("0.00");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font.face, k.face);
    EXPECT_EQ(label->font.sizePt, lay.FontSize);
    EXPECT_FALSE(label->font.underline);
    EXPECT_EQ(label->brush, kBlack) << "opaque on the black background";
  }
}

TEST(GraphDraw, NoDataWindowDrawsFrameTitlesAndFixedGrids) {
  // No series exists, so the axes must be fixed for any scale or grid to be drawn.
  FixedAxes(0, 10, 0, 10);
  auto& g = App().Doc.Graph;
  g.XMajorGrid = 2;
  g.YMajorGrid = 2;
  g.YLTitle = "not drawn without left series";
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  // Without a left series neither the Y numbers nor the left title are drawn.
  EXPECT_EQ(TextsIn(c, kWhite), (std::vector<std::string>{"0.00", "10.00"})) << "X numbers only";
  EXPECT_EQ(c.FindText(g.YLTitle), nullptr);
  // Two major intervals put one major grid line in the middle of each axis, drawn white like the
  // frame.
  const auto v = VerticalAt(c, lay.PlotLeft + lay.PlotWidth / 2);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->pen.color, kWhite);
  const auto h = SegmentsIn(c, kWhite);
  EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](const auto& s) {
    return s.a == CanvasPoint{lay.PlotLeft, lay.PlotBottom - lay.PlotHeight / 2} &&
           s.b == CanvasPoint{lay.PlotLeft + lay.PlotWidth, lay.PlotBottom - lay.PlotHeight / 2};
  }));
}

TEST(GraphDraw, LogXAxisRoundsToDecades) {
  struct Case {
    long double xmin, xmax;
    bool exp;
    std::vector<std::string> labels;
    long double newMin, newMax;
  } cases[] = {
      {3, 450, true, {"1", "1E+ 1", "1E+ 2", "1E+ 3"}, 1, 1000},
      {0.02L, 450, true, {"1E -2", "1E -1", "1", "1E+ 1", "1E+ 2", "1E+ 3"}, 0.01L, 1000},
      {3, 450, false, {"1", "10", "100", "1000"}, 1, 1000},
      {10, 1000, true, {"1E+ 1", "1E+ 2", "1E+ 3"}, 10, 1000},  // whole decades stay
      {-5, 0, true, {"1E -1", "1", "1E+ 1"}, 0.1L, 10},         // no data: 0.1 .. 10
  };
  for (const auto& k : cases) {
    // Each case starts with no series, so only the X axis bounds decide the labels.
    SCOPED_TRACE(testing::Message() << k.xmin << " .. " << k.xmax);
    ResetTestState();
    auto& g = App().Doc.Graph;
    g.LogX = true;
    g.LogLabelsExp = k.exp;
    g.Min[Axis::X] = k.xmin;
    g.Max[Axis::X] = k.xmax;
    RecordingCanvas c;
    const GraphLayout lay = Screen(c);
    EXPECT_EQ(TextsIn(c, kWhite), k.labels);
    EXPECT_EQ(g.Min[Axis::X], k.newMin);
    EXPECT_EQ(g.Max[Axis::X], k.newMax);
    EXPECT_FALSE(g.MultiScale[Axis::X]);
    const auto* first = c.FindText(k.labels.front());
    // The lowest decade maps to the left edge, and its label is centred RowUnit·35/10 below the
    // plot.
    EXPECT_EQ(first->pts[0], (CanvasPoint{lay.PlotLeft, lay.PlotBottom + lay.RowUnit * 35 / 10}));
    EXPECT_EQ(first->align, TextAlign::Center);
    // One decade lies between each pair of labels, so 1 .. 1000 has three decades and 24 gray
    // lines.
    EXPECT_EQ(SegmentsIn(c, kGray).size(), 8 * (k.labels.size() - 1)) << "eight minor lines per decade";
  }
}

// Equal bounds of 5 and 5 give no span, so the data X of 2 .. 300 is taken instead and rounded out
// to 1 .. 1000.
TEST(GraphDraw, LogXWithoutUsableBoundsTakesTheData) {
  auto s = MakeSeries(3, {{"2", "1"}, {"30", "2"}, {"300", "3"}});
  auto& g = App().Doc.Graph;
  g.LogX = true;
  g.Min[Axis::X] = 5;
  g.Max[Axis::X] = 5;
  RecordingCanvas c;
  Screen(c);
  EXPECT_EQ(g.Min[Axis::X], 1);
  EXPECT_EQ(g.Max[Axis::X], 1000);
}

TEST(GraphDraw, LogYLabelsOnBothSides) {
  // The left series spans 3 .. 450 and the right series 50 .. 200, with each axis given its own
  // bounds to match.
  auto left = MakeSeries(2, {{"1", "3"}, {"2", "450"}});
  auto right = MakeSeries(2, {{"1", "50"}, {"2", "200"}});
  right->YAxisLeft = false;
  auto& g = App().Doc.Graph;
  g.LogY = true;
  g.Min[Axis::YLeft] = 3;
  g.Max[Axis::YLeft] = 450;
  g.Min[Axis::YRight] = 50;
  g.Max[Axis::YRight] = 200;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  // The left axis rounds 3 .. 450 to 1 .. 1000, which gives four labels.
  const auto labels = TextsIn(c, kWhite);
  // Left: no blank after the sign; right: as on the X axis, over as many decades as the left.
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "1E+1", "1E+2", "1E+3", "1", "1E+ 1", "1E+ 2", "1E+ 3"}));
  EXPECT_EQ(g.Min[Axis::YRight], 1);
  EXPECT_EQ(g.Max[Axis::YRight], 1000);
  EXPECT_FALSE(g.MultiScale[Axis::YLeft]);
  EXPECT_FALSE(g.MultiScale[Axis::YRight]);
  const auto texts = c.Texts();
  // texts[1] is the second of four left labels, "1E+1", one third of the way up. It is
  // right-aligned two marker sizes left of the plot, while the right axis labels start two marker
  // sizes right of it, left-aligned.
  EXPECT_EQ(texts[1]->pts[0], (CanvasPoint{lay.PlotLeft - 2 * lay.MarkerSize, lay.PlotBottom - lay.PlotHeight / 3}));
  EXPECT_EQ(texts[1]->align, TextAlign::Right);
  EXPECT_EQ(texts[5]->pts[0],
            (CanvasPoint{lay.PlotLeft + lay.PlotWidth + 2 * lay.MarkerSize, lay.PlotBottom - lay.PlotHeight / 3}));
  EXPECT_EQ(texts[5]->align, TextAlign::Left);

  // Alone, the right axis spans its own decades: 50 .. 200 becomes 10 .. 1000.
  left.reset();
  // The first drawing rewrote the right bounds to 1 .. 1000, so they are set again before the
  // second one.
  g.Min[Axis::YRight] = 50;
  g.Max[Axis::YRight] = 200;
  RecordingCanvas alone;
  Screen(alone);
  EXPECT_EQ(TextsIn(alone, kWhite), (std::vector<std::string>{"1E+ 1", "1E+ 2", "1E+ 3"}));
  // 50 lies between 10 and 100 and 200 between 100 and 1000, so the rounded range is 10 .. 1000,
  // three labels.
  EXPECT_EQ(g.Min[Axis::YRight], 10);
}

// Both a minor count of 10 and one of 40 are brought down to 5.
TEST(GraphDraw, TooManyMinorIntervalsBecomeFive) {
  FixedAxes(0, 10, 0, 10);
  auto& g = App().Doc.Graph;
  g.XMajorGrid = 20;
  g.XMinorGrid = 10;
  g.YMajorGrid = 3;
  g.YMinorGrid = 40;
  RecordingCanvas c;
  Screen(c);
  EXPECT_EQ(g.XMinorGrid, 5);
  EXPECT_EQ(g.YMinorGrid, 5);
  // Five minor intervals leave four gray lines inside each major interval: 20·4 on X plus 3·4 on
  // Y, 92 in all.
  EXPECT_EQ(SegmentsIn(c, kGray).size(), 20u * 4 + 3u * 4);
}

TEST(GraphDraw, ExponentLabelsLimitTheTicksOnSmallScreensOnly) {
  struct Case {
    const char* what;
    int32_t cls;
    bool printer;
    int32_t ticksAfter;
  } cases[] = {{"800 screen", 800, false, 10},
               {"640 screen", 640, false, 10},
               {"1024 screen", 1024, false, 20},
               {"printer", 800, true, 20}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ResetTestState();
    FixedAxes(0, 1.0E12L, 0, 1);
    App().Doc.Graph.TickCount[Axis::X] = 20;
    RecordingCanvas c;
    if (k.printer)
      Page(c);
    else
      Screen(c, 800, 600, k.cls);
    EXPECT_EQ(App().Doc.Graph.TickCount[Axis::X], k.ticksAfter);
    // The printer writes its scale numbers in black and the screen in white.
    const auto labels = TextsIn(c, k.printer ? kBlack : kWhite);
    ASSERT_EQ(labels.size(), static_cast<size_t>(k.ticksAfter + 1));
    EXPECT_EQ(labels.front(), " 0.0");
    EXPECT_EQ(labels[static_cast<size_t>(k.ticksAfter / 2)], " 5.0E+11");
    EXPECT_EQ(labels.back(), " 1.0E+12");
  }
}

TEST(GraphDraw, LinearScaleNumbersAndLoweredDecimals) {
  auto s = MakeSeries(2, {{"0", "0"}, {"1", "1"}});
  // X from −1 to 1 over four ticks gives steps of 0.5 at the default two decimals. Y runs from 0
  // to 2·10⁸ over two ticks.
  FixedAxes(-1, 1, 0, 2.0E8L);
  auto& g = App().Doc.Graph;
  g.TickCount[Axis::X] = 4;
  g.TickCount[Axis::YLeft] = 2;
  g.Decimals[Axis::YLeft] = 4;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  // Eight digits before the point leave one decimal of the nine that fit.
  EXPECT_EQ(TextsIn(c, kWhite),
            (std::vector<std::string>{"-1.00", "-0.50", "0.00", "0.50", "1.00", "0.0", "100000000.0", "200000000.0"}));
  // The lowered number of decimals is written back into the settings, not only used for this
  // drawing.
  EXPECT_EQ(g.Decimals[Axis::YLeft], 1);
  // 0.5 lies (0.5 + 1)/2 = 3/4 of the way across. The label sits RowUnit·35/10 below the plot,
  // like the log labels.
  EXPECT_EQ(c.FindText("0.50")->pts[0],
            (CanvasPoint{lay.PlotLeft + 3 * lay.PlotWidth / 4, lay.PlotBottom + lay.RowUnit * 35 / 10}));
  // The middle of the Y range is 10⁸, half way up and right-aligned two marker sizes left of the
  // plot.
  EXPECT_EQ(c.FindText("100000000.0")->pts[0],
            (CanvasPoint{lay.PlotLeft - 2 * lay.MarkerSize, lay.PlotBottom - lay.PlotHeight / 2}));
}

TEST(GraphDraw, DataPointsMapByTruncation) {
  auto s = MakeSeries(3, {{"25", "10"}, {"7", "3"}, {"99", "49"}});
  s->GraphType = GraphType::None;  // markers only
  // Series 1 is the X marker: its first stroke runs from (x - Q, y - Q) to (x + Q, y + Q).
  FixedAxes(0, 100, 0, 50);
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  std::vector<CanvasPoint> centres;
  // An X marker's first stroke runs from its top left to its bottom right, the only stroke with
  // both coordinates rising. Adding MarkerSize to its start gives the centre.
  for (const auto* p : CallsOf(c, Op::Polyline, ScreenSeriesColor(1)))
    if (p->pts[0].x < p->pts[1].x && p->pts[0].y < p->pts[1].y)
      centres.push_back({p->pts[0].x + lay.MarkerSize, p->pts[0].y + lay.MarkerSize});
  // Maps a value the way the drawing does, truncating width·x/100 and height·y/50 to whole pixels.
  auto at = [&](long double x, long double y) {
    return CanvasPoint{lay.PlotLeft + static_cast<int32_t>(lay.PlotWidth * x / 100),
                       lay.PlotBottom - static_cast<int32_t>(lay.PlotHeight * y / 50)};
  };
  EXPECT_EQ(centres, (std::vector<CanvasPoint>{at(7, 3), at(25, 10), at(99, 49)})) << "drawn in ascending X";
  // RowOrder lists the rows by ascending X: row 2 (X 7), row 1 (X 25), row 3 (X 99).
  EXPECT_EQ(s->RowOrder(), (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(s->CellValue(1, 1), 25) << "the cells keep their order";

  // A changed cell puts the series back in order before the next drawing.
  ASSERT_TRUE(s->SetCellText(1, 3, "1"));
  // The second drawing has the same size, so the first drawing's layout still maps the points.
  RecordingCanvas again;
  Screen(again);
  centres.clear();
  for (const auto* p : CallsOf(again, Op::Polyline, ScreenSeriesColor(1)))
    if (p->pts[0].x < p->pts[1].x && p->pts[0].y < p->pts[1].y)
      centres.push_back({p->pts[0].x + lay.MarkerSize, p->pts[0].y + lay.MarkerSize});
  EXPECT_EQ(centres, (std::vector<CanvasPoint>{at(1, 49), at(7, 3), at(25, 10)}));
}

TEST(GraphDraw, LinesJoinAcrossSkippedRows) {
  // Rows 2 and 3 have Y 50 and −3, off the plot.
  auto s = MakeSeries(4, {{"1", "1"}, {"2", "50"}, {"3", "-3"}, {"4", "4"}});
  s->ShowPoints = false;
  FixedAxes(0, 10, 0, 10);
  App().Doc.Graph.LogY = false;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  const auto lines = CallsOf(c, Op::LineTo, ScreenSeriesColor(1));
  ASSERT_EQ(lines.size(), 1u) << "rows 2 and 3 lie outside the plot";
  // On an X axis of 0 .. 10, X 1 and X 4 lie a tenth and four tenths of the way across.
  const int32_t x1 = lay.PlotLeft + lay.PlotWidth / 10, x4 = lay.PlotLeft + lay.PlotWidth * 4 / 10;
  EXPECT_EQ(lines[0]->pts[0], (CanvasPoint{x1, lay.PlotBottom - lay.PlotHeight / 10}));
  EXPECT_EQ(lines[0]->pts[1], (CanvasPoint{x4, lay.PlotBottom - lay.PlotHeight * 4 / 10}));
}

TEST(GraphDraw, RowsOnOnePixelPaintWhatTheyChange) {
  // Three rows on one pixel, then one elsewhere.  The second row on a pixel repaints the
  // marker and bar over the end of the line that came in; a third changes nothing.
  struct Case {
    int32_t type;
    bool points;
    // Three rows at (0,0) and one at (10,10) fill two pixels. Where markers are drawn there are
    // two of them, one per pixel. Where bars are drawn there are two as well.
    size_t markers, bars, lines;
  } cases[] = {
      // The repeated marker and bar are drawn once, after the line: the earlier ones would
      // be painted over.
      {1, true, 2, 0, 1}, {4, true, 2, 0, 0}, {1, false, 0, 0, 1}, {5, false, 0, 2, 1}, {2, false, 0, 2, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " points " << k.points);
    ResetTestState();
    auto s = MakeSeries(4, {{"0", "0"}, {"0", "0"}, {"0", "0"}, {"10", "10"}});
    s->GraphType = static_cast<GraphType>(k.type);
    s->ShowPoints = k.points;
    FixedAxes(0, 10, 0, 10);
    RecordingCanvas c;
    Screen(c);
    const RGB col = ScreenSeriesColor(1);
    // The X marker of series 1 is two polylines, so the expected calls double the markers.
    EXPECT_EQ(CallsOf(c, Op::Polyline, col).size(), 2 * k.markers) << "the X marker is two strokes";
    EXPECT_EQ(CallsOf(c, Op::Rectangle, col).size(), k.bars);
    EXPECT_EQ(CallsOf(c, Op::LineTo, col).size(), k.lines);
  }
}

// Many rows in one pixel column, as dense measurements give: what a later operation of the
// column paints over is left out.  X 1, 1, 1, 1, 1, 2 and Y 10, 20, 10, 20, 10, 10 on axes
// 0..100 and 0..50 of an 800 x 600 screen: the first five rows share a column and alternate
// between two pixels.
TEST(GraphDraw, RowsOfOneColumnPaintOnlyWhatShows) {
  const std::vector<std::pair<std::string, std::string>> rows = {{"1", "10"}, {"1", "20"}, {"1", "10"},
                                                                 {"1", "20"}, {"1", "10"}, {"2", "10"}};
  FixedAxes(0, 100, 0, 50);
  auto s = MakeSeries(6, rows);
  s->GraphType = GraphType::LineBar;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  const RGB col = ScreenSeriesColor(1);
  // X 1 and 2 of 0 .. 100 give columns one and two hundredths of the way across. Y 10 and 20 of 0
  // .. 50 are a fifth and two fifths of the way up.
  const int32_t x1 = lay.PlotLeft + lay.PlotWidth / 100, x2 = lay.PlotLeft + lay.PlotWidth * 2 / 100;
  const int32_t y10 = lay.PlotBottom - lay.PlotHeight / 5, y20 = lay.PlotBottom - lay.PlotHeight * 2 / 5;
  // Markers: the last at each pixel, then the one of the second column.  An X marker is two
  // strokes, the first from its top left corner.
  std::vector<CanvasPoint> markers;
  for (const auto* p : CallsOf(c, Op::Polyline, col))
    if (p->pts[0].x < p->pts[1].x && p->pts[0].y < p->pts[1].y)
      markers.push_back({p->pts[0].x + lay.MarkerSize, p->pts[0].y + lay.MarkerSize});
  // Rows 4 and 5 are the last at y20 and y10, so their markers are kept. The earlier rows at the
  // same pixels are left out.
  EXPECT_EQ(markers, (std::vector<CanvasPoint>{{x1, y20}, {x1, y10}, {x2, y10}}));
  // Bars: the last of the column, and before it the last that reaches higher (a shorter
  // bar after it paints again over what came in between), then the second column's.
  std::vector<int32_t> barTops;
  for (const auto* r : CallsOf(c, Op::Rectangle, col)) barTops.push_back(r->pts[0].y);
  EXPECT_EQ(barTops, (std::vector<int32_t>{y20, y10, y10}));
  // The line: the four strokes up and down the column cover the same two-pixel-wide rows,
  // so only the last stays, then the step to the next column.
  std::vector<std::pair<CanvasPoint, CanvasPoint>> segments;
  for (const auto* l : CallsOf(c, Op::LineTo, col)) segments.push_back({l->pts[0], l->pts[1]});
  EXPECT_EQ(segments,
            (std::vector<std::pair<CanvasPoint, CanvasPoint>>{{{x1, y20}, {x1, y10}}, {{x1, y10}, {x2, y10}}}));
}

// A canvas that draws a series at once (a vector file, a printer) gets the marks of a column
// once each, and its line through the first, lowest, highest and last rows of the column in
// their order: Y 15, 10, 20, 10, 15, 14 at X 1, then Y 10 at X 2.
TEST(GraphDraw, SeriesDrawnAtOnceGetEachColumnsMarksOnce) {
  // A canvas that reports it draws series at once receives each series as a single SeriesMarks
  // through DrawSeries, which is recorded here.
  class AtOnce : public RecordingCanvas {
  public:
    bool DrawsSeriesAtOnce() const override { return true; }
    void DrawSeries(const SeriesMarks& m) override { drawn.push_back(m); }
    std::vector<SeriesMarks> drawn;
  };
  FixedAxes(0, 100, 0, 50);
  auto s = MakeSeries(7, {{"1", "15"}, {"1", "10"}, {"1", "20"}, {"1", "10"}, {"1", "15"}, {"1", "14"}, {"2", "10"}});
  s->GraphType = GraphType::LineBar;
  AtOnce c;
  const GraphLayout lay = Screen(c);
  ASSERT_EQ(c.drawn.size(), 1u);
  const int32_t x1 = lay.PlotLeft + lay.PlotWidth / 100, x2 = lay.PlotLeft + lay.PlotWidth * 2 / 100;
  auto y = [&](int32_t v) { return lay.PlotBottom - lay.PlotHeight * v / 50; };
  const SeriesMarks& m = c.drawn[0];
  // In the column at X 1, Y 15, 10, 20 and 14 appear once each, in the order they first come. The
  // repeated 10 and 15 add nothing.
  EXPECT_EQ(m.markers, (std::vector<CanvasPoint>{{x1, y(15)}, {x1, y(10)}, {x1, y(20)}, {x1, y(14)}, {x2, y(10)}}));
  EXPECT_EQ(m.line, (std::vector<CanvasPoint>{{x1, y(15)}, {x1, y(10)}, {x1, y(20)}, {x1, y(14)}, {x2, y(10)}}));
  const int32_t b = lay.BarHalfWidth;
  // Each bar is two corners, top left and bottom right. Column 1's tallest row (Y 20) gives its
  // bar.
  EXPECT_EQ(m.bars, (std::vector<CanvasPoint>{
                        {x1 - b, y(20)}, {x1 + b, lay.PlotBottom}, {x2 - b, y(10)}, {x2 + b, lay.PlotBottom}}))
      << "the tallest bar of each column";
}

TEST(GraphDraw, BarsAtThePlotEdgesGrowInward) {
  // Y 1, 2 and 3 are stretched over the plot, so the bars end at the bottom, half way up and the
  // top.
  auto s = MakeSeries(3, {{"0", "1"}, {"5", "2"}, {"10", "3"}});
  s->GraphType = GraphType::Bar;
  s->ShowPoints = false;
  // A bar width of 3 makes the half width three bar units.
  App().Prefs.BarWidth = 3;
  App().Doc.Graph.FloatTitle[0] = "drawn after the bars";
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  const auto bars = CallsOf(c, Op::Rectangle, ScreenSeriesColor(1));
  ASSERT_EQ(bars.size(), 3u);
  const int32_t left = lay.PlotLeft, right = lay.PlotLeft + lay.PlotWidth, middle = lay.PlotLeft + lay.PlotWidth / 2,
                barHalf = 3 * lay.BarUnit;
  EXPECT_EQ(lay.BarHalfWidth, barHalf);
  // The bar at the left edge keeps only its inner half, from the edge to the right. The one at the
  // right edge keeps the half left of the edge. The bar at the left has Y 1, the minimum, so it
  // has no height.
  EXPECT_EQ(bars[0]->pts, (std::vector<CanvasPoint>{{left, lay.PlotBottom}, {left + barHalf, lay.PlotBottom}}));
  EXPECT_EQ(bars[1]->pts, (std::vector<CanvasPoint>{{middle - barHalf, lay.PlotBottom - lay.PlotHeight / 2},
                                                    {middle + barHalf, lay.PlotBottom}}));
  EXPECT_EQ(bars[2]->pts,
            (std::vector<CanvasPoint>{{right - barHalf, lay.PlotBottom - lay.PlotHeight}, {right, lay.PlotBottom}}));
  for (const auto* b : bars) EXPECT_EQ(b->brush, ScreenSeriesColor(1));
  EXPECT_EQ(c.calls.back().text, "drawn after the bars");
  // The floating title is drawn last, after the brush returns from the series colour to the black
  // background.
  EXPECT_EQ(c.calls.back().brush, kBlack) << "the brush goes back to the background";
}

TEST(GraphDraw, FitCurveClipsAtTheEdgesAndMarksJumps) {
  struct Case {
    const char* what;
    long double slope;
  } cases[] = {{"leaves through the top", 2}, {"jumps from below to above", 1.0E9L}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ResetTestState();
    auto s = MakeSeries(2, {{"-1", "-1"}, {"1", "1"}});
    s->GraphType = GraphType::Fit;
    s->ShowPoints = false;
    // Only B is set on the linear fit, so the curve is B·x on an X axis of −1 .. 1.2 and a Y axis
    // of −1 .. 1.
    s->Fit.FitType = FitType::Linear;
    s->Fit.B = k.slope;
    FixedAxes(-1, 1.2L, -1, 1);
    RecordingCanvas c;
    const GraphLayout lay = Screen(c);
    const int32_t top = lay.PlotBottom - lay.PlotHeight;
    const auto segs = SegmentsIn(c, ScreenSeriesColor(1));
    ASSERT_FALSE(segs.empty());
    // Column where the curve crosses 0, with one FittedY per pixel column.
    int32_t cross = lay.PlotLeft;
    while (static_cast<long double>(cross - lay.PlotLeft) * 2.2L / lay.PlotWidth - 1 <= 0) ++cross;
    // With slope 2 the line crosses the bottom at x = −0.5 and the top at x = 0.5, and each point
    // in between stays within the plot.
    if (k.slope == 2) {
      EXPECT_EQ(segs.front().a.y, lay.PlotBottom) << "enters at the bottom edge";
      EXPECT_EQ(segs.back().b.y, top) << "leaves at the top edge";
      for (const auto& sg : segs) EXPECT_TRUE(sg.b.y >= top && sg.b.y <= lay.PlotBottom);
    } else {
      ASSERT_EQ(segs.size(), 1u);
      EXPECT_EQ(segs[0].a, (CanvasPoint{cross, lay.PlotBottom}));
      EXPECT_EQ(segs[0].b, (CanvasPoint{cross, top}));
    }
    // Each segment in the series colour is a LineTo; no other call adds one.
    EXPECT_EQ(c.Count(Op::LineTo), segs.size());
  }
}

TEST(GraphDraw, FitCurveOnLogAxesAndOddValuesNeverFaults) {
  auto s = MakeSeries(3, {{"1", "1"}, {"10", "10"}, {"100", "100"}});
  s->GraphType = GraphType::LineFit;
  // A power fit with A = 1 and B = 1 is y = x.
  s->Fit.FitType = FitType::Power;  // power: A x^B
  s->Fit.A = 1;
  s->Fit.B = 1;
  auto& g = App().Doc.Graph;
  g.LogX = g.LogY = true;
  g.Min[Axis::X] = g.Min[Axis::YLeft] = 1;
  g.Max[Axis::X] = g.Max[Axis::YLeft] = 100;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  // y = x on equal decades: the curve runs from corner to corner.
  const auto segs = SegmentsIn(c, ScreenSeriesColor(1));
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs.front().a, (CanvasPoint{lay.PlotLeft, lay.PlotBottom}));
  // x^B is infinite for each x above 1. The drawing must still finish and draw the rest.
  s->Fit.B = 1.0E4000L;  // overflows everywhere but at x = 1
  RecordingCanvas odd;
  Screen(odd);
  EXPECT_GT(odd.calls.size(), 0u);
}

// A fifth-order fit over X = 10⁶ + 0..9 (A about −1.2·10²⁷): the curve follows the data
// from edge to edge in small steps, never a wall of jumps.
TEST(GraphDraw, FitCurveAtLargeXIsSmooth) {
  std::vector<std::pair<std::string, std::string>> rows;
  const char* ys[10] = {"2", "3", "5", "4", "6", "5", "7", "9", "8", "10"};
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(1000000 + i), ys[i]});
  auto s = MakeSeries(10, rows);
  s->Fit.FitType = FitType::Quintic;
  // FitSeries computes the fit from the rows and sets HasFit. The coefficients themselves cancel
  // heavily at this X.
  FitSeries(*s, false, false, App());
  ASSERT_TRUE(s->HasFit);
  s->GraphType = GraphType::Fit;
  s->ShowPoints = false;
  FixedAxes(1000000, 1000009, 0, 12);
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  const auto segs = SegmentsIn(c, ScreenSeriesColor(1));
  // More segments than half the pixel width means the curve is drawn in many short steps. A
  // vertical move of at most 6 pixels per step means no jumps.
  ASSERT_GT(segs.size(), static_cast<size_t>(lay.PlotWidth / 2));
  // The curve starts at 1328/715 ≈ 1.86 and ends at 9.8: inside the plot all the way.
  for (const auto& sg : segs) {
    EXPECT_LE(std::abs(sg.b.y - sg.a.y), 6) << sg.a.x;
    EXPECT_GT(sg.b.y, lay.PlotBottom - lay.PlotHeight);
    EXPECT_LT(sg.b.y, lay.PlotBottom);
  }
}

TEST(GraphDraw, TypeNoneDrawsMarkersOnlyOrNothing) {
  for (bool points : {true, false}) {
    SCOPED_TRACE(points);
    ResetTestState();
    // Series are numbered as they are made, so s is series 3 and keeps that number after the other
    // two are dropped.
    auto s1 = MakeSeries(1), s2 = MakeSeries(1);  // the series below is number 3: triangles
    auto s = MakeSeries(3, {{"1", "1"}, {"2", "3"}, {"3", "2"}});
    s1.reset();
    s2.reset();
    s->GraphType = GraphType::None;
    s->ShowPoints = points;
    s->SeriesTitle = "Three";
    RecordingCanvas c;
    Screen(c);
    const RGB col = ScreenSeriesColor(3);
    // The triangle marker is one polygon. The legend shows one even without points, and with
    // points each of the three rows adds one.
    EXPECT_EQ(CallsOf(c, Op::Polygon, col).size(), points ? 4u : 1u) << "legend marker plus one per row";
    EXPECT_TRUE(CallsOf(c, Op::LineTo, col).empty());
    EXPECT_TRUE(CallsOf(c, Op::Rectangle, col).empty());
    EXPECT_NE(c.FindText("Three"), nullptr);
  }
}

TEST(GraphDraw, LegendRunsInRowsOfThree) {
  // Five titled series fill a first legend row of three and a second of two.
  std::vector<std::unique_ptr<SeriesRecord>> all;
  for (int i = 0; i < 5; ++i) {
    all.push_back(MakeSeries(2, {{"1", "1"}, {"2", "2"}}));
    all.back()->SeriesTitle = "S" + std::to_string(i + 1);
  }
  RecordingCanvas c;
  const GraphLayout lay = Screen(c, 900, 700);
  EXPECT_EQ(lay.LegendRows, 2);
  // 700 − 700·(2·32 + 120)/1000 = 700 − 128 = 572.
  EXPECT_EQ(lay.PlotBottom, 700 - 700 * (2 * 32 + 120) / 1000);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const auto* t = c.FindText("S" + std::to_string(k + 1));
    ASSERT_NE(t, nullptr);
    // Entry k sits in column k % 3 at thirds of the plot width and in row k / 3. Rows are
    // 40·700/1000 = 28 pixels apart, so S4 starts a second row 28 below the legend top.
    EXPECT_EQ(t->pts[0],
              (CanvasPoint{lay.PlotLeft + (k % 3) * (lay.PlotWidth / 3), lay.LegendTop + (k / 3) * 40 * 700 / 1000}));
    EXPECT_EQ(t->font.color, ScreenSeriesColor(k + 1));
    EXPECT_TRUE(t->font.underline);
  }
}

TEST(GraphDraw, FloatingTitles) {
  auto right = MakeSeries(2, {{"1", "0"}, {"10", "100"}});
  right->YAxisLeft = false;
  FixedAxes(0, 10, 0, 100);
  auto& g = App().Doc.Graph;
  g.Min[Axis::YLeft] = 0;
  g.Max[Axis::YLeft] = 1;  // unused: no left series, so titles sit on the right axis
  g.FloatTitle[0] = "settled";
  g.FloatX[0] = 5;
  // Only a right series exists, so the Y position is read on the right axis, 0 .. 100. (5, 50) is
  // the middle of the plot.
  g.FloatY[0] = 50;
  g.FloatTitle[1] = "picked up";
  g.FloatX[1] = 10;
  g.FloatY[1] = 0;
  g.FloatTitle[2] = "outside";
  // X 11 is beyond the X bound of 10, so the title is not drawn. Its Y is left at whatever it was.
  g.FloatX[2] = 11;
  // A title not yet settled is drawn in red, at (10, 0), the bottom right corner.
  App().View.FloatSettled[1] = false;
  RecordingCanvas c;
  const GraphLayout lay = Screen(c);
  const auto* a = c.FindText("settled");
  const auto* b = c.FindText("picked up");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pts[0], (CanvasPoint{lay.PlotLeft + lay.PlotWidth / 2, lay.PlotBottom - lay.PlotHeight / 2}));
  EXPECT_EQ(a->font.color, kYellow);
  EXPECT_EQ(a->align, TextAlign::Left);
  EXPECT_EQ(b->pts[0], (CanvasPoint{lay.PlotLeft + lay.PlotWidth, lay.PlotBottom}));
  EXPECT_EQ(b->font.color, kRed);
  EXPECT_EQ(c.FindText("outside"), nullptr);

  // On a log axis (here 1 .. 10 from the data) a position of 0 places nothing; a stretched
  // axis of no extent counts as 1.
  g.LogX = true;
  // On a log axis a position of 0 has no place.
  g.FloatX[0] = 0;
  RecordingCanvas log;
  Screen(log);
  EXPECT_EQ(log.FindText("settled"), nullptr);
  EXPECT_NE(log.FindText("picked up"), nullptr);
  g.LogX = false;
  g.MultiScale[Axis::X] = true;
  // A stretched X axis of no extent counts as 1, so 0.5 lands half way across.
  g.Min[Axis::X] = g.Max[Axis::X] = 0;
  g.FloatX[0] = 0.5L;
  RecordingCanvas flat;
  Screen(flat);
  ASSERT_NE(flat.FindText("settled"), nullptr);
  // The size is unchanged, so the first drawing's layout still gives the expected column.
  EXPECT_EQ(flat.FindText("settled")->pts[0].x, lay.PlotLeft + lay.PlotWidth / 2);
}

TEST(GraphDraw, OddSettingsNeverFaultOrRunAway) {
  struct Case {
    const char* what;
    std::function<void(GraphSettings&, SeriesRecord&)> set;
  } cases[] = {
      {"equal fixed bounds",
       [](GraphSettings& g, SeriesRecord&) {
         // FixedAxes works on App() directly, so this lambda needs neither argument.
         FixedAxes(5, 5, 5, 5);
         g.FloatTitle[0] = "f";
       }},
      {"inverted bounds", [](GraphSettings&, SeriesRecord&) { FixedAxes(10, 0, 10, 0); }},
      {"negative log bounds, no positive data",
       [](GraphSettings& g, SeriesRecord& s) {
         g.LogX = g.LogY = true;
         g.Min[Axis::X] = -1;
         g.Max[Axis::X] = -5;
         s.SetCellText(1, 1, "-3");
         s.SetCellText(1, 2, "-1");
       }},
      {"equal positive log bounds with a flat series",
       [](GraphSettings& g, SeriesRecord& s) {
         g.LogY = true;
         g.Min[Axis::YLeft] = g.Max[Axis::YLeft] = 5;
         s.SetCellText(2, 1, "5");
         s.SetCellText(2, 2, "5");
       }},
      {"huge and zero counts",
       [](GraphSettings& g, SeriesRecord&) {
         FixedAxes(0, 1, 0, 1);
         // Counts of two thousand million would need that many grid lines, labels or digits if
         // they were taken as they stand.
         g.XMajorGrid = 2000000000;
         g.XMinorGrid = 2000000000;
         g.YMajorGrid = -7;
         g.YMinorGrid = 0;
         g.TickCount[Axis::X] = 0;
         g.TickCount[Axis::YLeft] = 2000000000;
         g.Decimals[Axis::X] = -3;
         g.Decimals[Axis::YLeft] = 2000000000;
       }},
      {"values of 10^4000",
       [](GraphSettings& g, SeriesRecord& s) {
         FixedAxes(-1.0E4000L, 1.0E4000L, -1.0E4000L, 1.0E4000L);
         g.FloatTitle[0] = "f";
         g.FloatX[0] = 1.0E4900L;
         s.SetCellText(1, 1, "1E4000");
         s.SetCellText(2, 1, "-1E4000");
       }},
      {"thousands of decades",
       [](GraphSettings& g, SeriesRecord& s) {
         g.LogX = g.LogY = true;
         g.Min[Axis::X] = g.Min[Axis::YLeft] = 1.0E-4000L;
         g.Max[Axis::X] = g.Max[Axis::YLeft] = 1.0E4000L;
         s.GraphType = GraphType::BarFit;
         s.Fit.FitType = FitType::Exponential;
         s.Fit.A = 1;
         s.Fit.B = 1;
       }},
      {"bounds at the end of the range",
       [](GraphSettings& g, SeriesRecord&) {
         // The bounds lie at the far ends of the long double range, so their logarithms span
         // thousands of decades.
         g.LogX = true;
         g.Min[Axis::X] = 1.0E-4950L;
         g.Max[Axis::X] = 1.1E4932L;
       }},
      {"fit overflow",
       [](GraphSettings&, SeriesRecord& s) {
         s.GraphType = GraphType::LineFit;
         s.Fit.FitType = FitType::Quintic;
         s.Fit.F = 1.0E4900L;
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ResetTestState();
    auto s = MakeSeries(3, {{"1", "2"}, {"2", "3"}, {"3", "1"}});
    s->SeriesTitle = "s";
    k.set(App().Doc.Graph, *s);
    // Each case is drawn on an 800 x 601 screen and on a 1 x 1 screen, and on a page each time.
    // Fewer than 50000 calls means the drawing stops rather than running through the huge counts.
    for (int32_t size : {800, 1}) {
      RecordingCanvas c;
      Screen(c, size, size * 3 / 4 + 1);
      EXPECT_LT(c.calls.size(), 50000u);
      RecordingCanvas p;
      Page(p);
      EXPECT_LT(p.calls.size(), 50000u);
    }
  }
}

TEST(GraphDraw, PrinterPortraitAndLandscape) {
  struct Case {
    bool landscape;
    int32_t style;
    // The row unit is 3300·45/10000 + 1 = 15 in portrait and 3300·50/10000 + 1 = 17 in landscape.
    // The page stays 2400 x 3300 either way, because Page keeps its default size.
    int32_t ru;
    int32_t titlePt, legendPt;
    int32_t S, row0, legendShift;
  } cases[] = {
      {false, 0, 3300 * 45 / 10000 + 1, 12, 11, 4, 8, 0},
      {true, 0, 3300 * 50 / 10000 + 1, 11, 10, 4, 7, -10},
      {false, 4, 3300 * 45 / 10000 + 1, 18, 11, 6, 8, 0},
      {true, 4, 3300 * 50 / 10000 + 1, 16, 10, 6, 7, -10},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "landscape " << k.landscape << " style " << k.style);
    ResetTestState();
    App().Prefs.PrinterStyle = k.style;
    std::vector<std::unique_ptr<SeriesRecord>> all;
    for (int i = 0; i < 2; ++i) {
      all.push_back(MakeSeries(2, {{"1", "1"}, {"2", "2"}}));
      all.back()->SeriesTitle = "L" + std::to_string(i);
    }
    auto& g = App().Doc.Graph;
    g.MainTitle[0] = "M0";
    g.MainTitle[2] = "M1";
    g.XTitle[1] = "X0";
    RecordingCanvas c;
    const GraphLayout lay = Page(c, true, k.landscape);
    EXPECT_EQ(lay.RowUnit, k.ru);
    EXPECT_EQ(lay.MarkerSize, 10);
    // Portrait gives 330 + 8·15 = 450, so PlotBottom is 2850. PlotHeight is 3300 − 450 − (330 +
    // 8·15) = 2400.
    const int32_t bottom = 3300 / 10 + 4 * 1 * k.ru + 4 * 1 * k.ru;
    EXPECT_EQ(lay.PlotBottom, 3300 - bottom);
    EXPECT_EQ(lay.PlotHeight, 3300 - bottom - (3300 / 10 + 4 * (2 + 1 - 1) * k.ru));
    const auto* m1 = c.FindText("M1");
    ASSERT_NE(m1, nullptr);
    // The main title is centred at 1200, half of the 2400 width. In portrait style 0 it sits at (4
    // + 8)·15 = 180.
    EXPECT_EQ(m1->pts[0], (CanvasPoint{1200, (k.S + k.row0) * k.ru}));
    EXPECT_EQ(m1->font.sizePt, k.titlePt);
    EXPECT_EQ(m1->font.face, "Arial Narrow");
    EXPECT_TRUE(m1->font.bold && m1->font.underline);
    EXPECT_EQ(m1->font.color, kBlack);
    EXPECT_EQ(m1->brush, kWhite);
    const auto* x0 = c.FindText("X0");
    // In portrait the X title sits 8·15 = 120 below the plot, at 2970.
    EXPECT_EQ(x0->pts[0].y, (k.landscape ? 9 : 8) * k.ru + lay.PlotBottom);
    const auto* l1 = c.FindText("L1");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->font.sizePt, k.legendPt);
    // The second legend entry starts a third of the way across, 10 further left in landscape. In
    // portrait it sits at 3300 − 15·7 = 3195.
    EXPECT_EQ(l1->pts[0], (CanvasPoint{lay.PlotLeft + lay.PlotWidth / 3 + k.legendShift, 3300 - k.ru * (4 * 1 + 3)}));
  }
}

TEST(GraphDraw, PrinterGridPens) {
  struct Case {
    bool color;
    int32_t style;
    RGB minor;
    PenStyle minorStyle;
    int32_t majorWidth;
  } cases[] = {
      {true, 0, kGray, PenStyle::Solid, 1},    {true, 1, kSilver, PenStyle::Solid, 1},
      {true, 2, kBlack, PenStyle::Solid, 3},   {true, 3, kBlack, PenStyle::Dotted, 1},
      {true, 5, kSilver, PenStyle::Solid, 1},  {true, 6, kBlack, PenStyle::Solid, 3},
      {true, 7, kBlack, PenStyle::Dotted, 1},  {false, 0, kBlack, PenStyle::Dotted, 1},
      {false, 1, kBlack, PenStyle::Dotted, 1}, {false, 2, kBlack, PenStyle::Solid, 3},
      {false, 6, kBlack, PenStyle::Solid, 3},  {false, 7, kBlack, PenStyle::Dotted, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << k.color << " style " << k.style);
    ResetTestState();
    App().Prefs.PrinterStyle = k.style;
    // With two major and two minor intervals on 0 .. 1, the major line is at half the width and
    // the minor one at a quarter.
    FixedAxes(0, 1, 0, 1);
    App().Doc.Graph.XMajorGrid = 2;
    App().Doc.Graph.XMinorGrid = 2;
    RecordingCanvas c;
    const GraphLayout lay = Page(c, k.color);
    const auto minor = VerticalAt(c, lay.PlotLeft + lay.PlotWidth / 4);
    const auto major = VerticalAt(c, lay.PlotLeft + lay.PlotWidth / 2);
    ASSERT_TRUE(minor && major);
    EXPECT_EQ(minor->pen, (CanvasPen{k.minor, 1, k.minorStyle}));
    EXPECT_EQ(major->pen, (CanvasPen{kBlack, k.majorWidth, PenStyle::Solid}));
    // Before anything else the printer fills the page white.
    EXPECT_EQ(c.calls.front().op, Op::Fill);
    EXPECT_EQ(c.calls.front().brush, kWhite);
  }
}

TEST(GraphDraw, PrinterSeriesColoursAndMarkers) {
  auto one = MakeSeries(2, {{"1", "1"}, {"2", "2"}});
  auto two = MakeSeries(2, {{"1", "1"}, {"2", "2"}});
  auto three = MakeSeries(2, {{"1", "1"}, {"2", "2"}});
  one->PrintColor = PrintColor::Blue;
  two->GraphType = GraphType::None;
  for (bool color : {true, false}) {
    SCOPED_TRACE(color);
    RecordingCanvas c;
    // Series 3 takes the colour of its own number, and series 1 the colour chosen for it.
    const GraphLayout lay = Page(c, color);
    EXPECT_FALSE(CallsOf(c, Op::LineTo, kBlue).empty()) << "PrintColor 14 prints blue";
    EXPECT_FALSE(CallsOf(c, Op::LineTo, PrinterSeriesColor(3)).empty()) << "Default: the series number's colour";
    const RGB c2 = PrinterSeriesColor(2);
    if (color) {
      // On a colour page series 2 draws an ellipse marker at each of its two rows. No series has a
      // title, so the legend adds no marker.
      EXPECT_EQ(CallsOf(c, Op::Ellipse, c2).size(), 2u);
      EXPECT_TRUE(CallsOf(c, Op::Polygon, c2).empty());
    } else {
      const auto shields = CallsOf(c, Op::Polygon, c2);
      ASSERT_EQ(shields.size(), 2u);
      EXPECT_TRUE(CallsOf(c, Op::Ellipse, c2).empty());
      // (1,1) is the minimum of both axes, so the first marker is centred at the bottom left
      // corner, ten pixels to each side, the printer marker size. Its five points trace a shield.
      const int32_t x = lay.PlotLeft, y = lay.PlotBottom, q = 10;
      EXPECT_EQ(shields[0]->pts,
                (std::vector<CanvasPoint>{{x - q, y - q}, {x + q, y - q}, {x + q, y}, {x, y + q}, {x - q, y}}));
    }
    // Polygon markers are filled with the white of the page.
    for (const auto* m : CallsOf(c, Op::Polygon, c2)) EXPECT_EQ(m->brush, kWhite);
  }
}

TEST(GraphDraw, PrintingLeavesTheWindowLayoutAlone) {
  auto s = MakeSeries(2, {{"1", "1"}, {"2", "2"}});
  App().View.LastLayout.Left = 12345;
  RecordingCanvas c;
  Page(c);
  EXPECT_EQ(App().View.LastLayout.Left, 12345);
  const auto* bg = &c.calls.front();
  // The first call covers the whole 2400 x 3300 page.
  EXPECT_EQ(bg->pts, (std::vector<CanvasPoint>{{0, 0}, {2400, 3300}}));
}

TEST(GraphDraw, MarkerShapes) {
  struct Case {
    int32_t shape;
    // Shapes 0 and 7777 lie outside the listed 1 .. 21 and fall back to an ellipse.
    const char* ops;  // L line, P polygon, R rectangle, E ellipse
  } cases[] = {{1, "LL"},   {2, "E"},    {3, "P"},    {4, "R"},    {5, "P"},    {6, "LL"}, {7, "RR"},   {8, "P"},
               {9, "P"},    {10, "LLL"}, {11, "P"},   {12, "P"},   {13, "P"},   {14, "P"}, {15, "LLL"}, {16, "RR"},
               {17, "LLL"}, {18, "LLL"}, {19, "LLL"}, {20, "LLL"}, {21, "LLL"}, {0, "E"},  {7777, "E"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.shape);
    RecordingCanvas c;
    DrawMarker(c, 100, 50, k.shape, 4);
    std::string ops;
    for (const auto& call : c.calls)
      ops += call.op == Op::Polyline ? 'L' : call.op == Op::Polygon ? 'P' : call.op == Op::Rectangle ? 'R' : 'E';
    EXPECT_EQ(ops, k.ops);
  }
  auto pts = [](int32_t shape) {
    RecordingCanvas c;
    DrawMarker(c, 100, 50, shape, 4);
    std::vector<CanvasPoint> all;
    for (const auto& call : c.calls) all.insert(all.end(), call.pts.begin(), call.pts.end());
    return all;
  };
  // Every point is the centre (100, 50) moved by the size 4. Shape 3 is a triangle pointing up,
  // and shape 7 two squares meeting at the centre.
  EXPECT_EQ(pts(3), (std::vector<CanvasPoint>{{96, 54}, {104, 54}, {100, 46}}));
  EXPECT_EQ(pts(7), (std::vector<CanvasPoint>{{96, 46}, {100, 50}, {100, 50}, {104, 54}}));
  // Shape 9 has five corners with a point at the top. Shape 18 is three strokes: the top edge, the
  // diagonal back to the bottom left, and the bottom edge.
  EXPECT_EQ(pts(9), (std::vector<CanvasPoint>{{96, 50}, {100, 46}, {104, 50}, {104, 54}, {96, 54}}));
  EXPECT_EQ(pts(18), (std::vector<CanvasPoint>{{96, 46}, {104, 46}, {96, 54}, {104, 46}, {96, 54}, {104, 54}}));
  // Shape 12 visits the corners bottom left, bottom right, top left, top right, so its polygon
  // crosses itself.
  EXPECT_EQ(pts(12), (std::vector<CanvasPoint>{{96, 54}, {104, 54}, {96, 46}, {104, 46}}));
}

TEST(GraphDraw, ScreenClasses) {
  // Pairs on each side of a step (699 and 700, 899 and 900, 1099 and 1100, 1299 and 1300) pin
  // where the width moves to the next class. 1200 shows that 1280 starts by then.
  const std::pair<int32_t, int32_t> cases[] = {{640, 640},   {699, 640},   {700, 800},   {899, 800},   {900, 1024},
                                               {1099, 1024}, {1100, 1152}, {1200, 1280}, {1299, 1280}, {1300, 1600}};
  for (const auto& [w, cls] : cases) EXPECT_EQ(ScreenClassOf(w), cls) << w;
}
