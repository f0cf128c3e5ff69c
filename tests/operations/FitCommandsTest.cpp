/*
 * Drives the fit dialog logic through FitSession and the fit commands on series from MakeSeries. A
 * session runs Begin on a series, then Choose calls that preview a fit type in column 3 and in the
 * graph type, then optionally Apply, then Close. Close keeps the preview only after an Apply that
 * succeeded; otherwise it restores the fit the series had before Begin. Lines() holds seven
 * coefficient texts and Equation() the formula, and a refused choice beeps and falls back to index
 * 0, None. FitErrorCommand replaces the fit column with percentage errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AxesTestSupport.h"
#include "base/NumberText.h"
#include "operations/FitCommands.h"

namespace {
// Texts of column 3, the fit column, for rows 1..RowCount.
std::vector<std::string> FitColumn(const SeriesRecord& s) {
  std::vector<std::string> v;
  for (int r = 1; r <= s.RowCount; ++r) v.push_back(s.Cell(3, r));
  return v;
}
}  // namespace

TEST(FitSession, StraightLineIsShownKeptOrRestored) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    auto s = MakeSeries(3, {{"1", "3"}, {"2", "5"}});
    FitSession d(App(), App().Doc.Graph);
    d.Begin(*s);
    EXPECT_EQ(d.Chosen(), 0);
    // Row 0 holds the column heading, which names series 1.
    EXPECT_EQ(s->Cell(3, 0), "          Y1 Fit");
    d.Choose(1);
    EXPECT_EQ(d.Lines(), (std::array<std::string, 7>{"A = 1", "B = 2", "", "", "", "", "R^2 = 1"}));
    EXPECT_EQ(d.Equation(), "Y = A + B*X");
    // Choosing a fit previews it at once in the graph type and in column 3.
    EXPECT_EQ(s->GraphType, GraphType::Fit);
    EXPECT_EQ(FitColumn(*s), (std::vector<std::string>{"3", "5", ""}));
    if (ok) d.Apply();
    d.Close();
    EXPECT_EQ(s->HasFit, ok);
    // Without Apply, Close restores the state before Begin: no fit, graph type Line, empty column.
    EXPECT_EQ(s->GraphType, ok ? GraphType::Fit : GraphType::Line);
    EXPECT_EQ(s->Fit.FitType, ok ? FitType::Linear : FitType::None);
    EXPECT_EQ(FitColumn(*s), ok ? (std::vector<std::string>{"3", "5", ""}) : std::vector<std::string>(3, ""));
  }
}

TEST(FitSession, CancelBringsBackTheOldFit) {
  auto s = MakeSeries(4, {{"1", "1"}, {"2", "4"}, {"3", "9"}});
  // (1,1), (2,4), (3,9) lie on Y = X², so the quadratic's C is 1.
  s->Fit.FitType = FitType::Quadratic;
  FitSeries(*s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  s->GraphType = GraphType::LineFit;
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*s);
  EXPECT_EQ(d.Chosen(), 2);
  EXPECT_EQ(d.Lines()[2], "C = 1");
  d.Choose(0);  // None: the column empties, the graph type falls back
  EXPECT_EQ(FitColumn(*s), std::vector<std::string>(4, ""));
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(d.Lines(), (std::array<std::string, 7>{}));
  // Close without Apply brings back the quadratic fit, its graph type and its column values.
  d.Close();
  EXPECT_EQ(s->Fit.FitType, FitType::Quadratic);
  EXPECT_EQ(s->GraphType, GraphType::LineFit);
  EXPECT_EQ(FitColumn(*s), (std::vector<std::string>{"1", "4", "9", ""}));
}

TEST(FitSession, RefusedChoiceGoesBackToNone) {
  auto s = MakeSeries(3, {{"1", "3"}, {"2", "5"}});
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*s);
  // A quadratic needs more than the two rows given, so the choice is refused with one beep.
  d.Choose(2);
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(d.Chosen(), 0);
  EXPECT_EQ(d.Lines(), (std::array<std::string, 7>{}));
  EXPECT_EQ(d.Equation(), "");
  // OK after the refusal behaves as Cancel: FitOk stayed false.
  d.Apply();
  EXPECT_FALSE(d.Applied());
  d.Close();
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(s->Fit.FitType, FitType::None);
}

TEST(FitSession, SingularFitIsNotApplied) {
  // Both X are 2, so the line is singular. The preview still shows A = 0 and a column of zeros.
  auto s = MakeSeries(3, {{"2", "3"}, {"2", "5"}});
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*s);
  d.Choose(1);
  EXPECT_EQ(d.Chosen(), 1);
  EXPECT_EQ(d.Lines()[0], "A = 0");
  EXPECT_EQ(FitColumn(*s), (std::vector<std::string>{"0", "0", ""}));
  // Apply does not keep a singular fit, so Close restores the empty state.
  d.Apply();
  d.Close();
  EXPECT_EQ(s->Fit.FitType, FitType::None);
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(FitColumn(*s), std::vector<std::string>(3, ""));
}

TEST(FitSession, EachSeriesShowsItsOwnCoefficients) {
  auto a = MakeSeries(2, {{"1", "3"}, {"2", "5"}});
  auto b = MakeSeries(2, {{"1", "1"}, {"2", "4"}});
  for (auto* s : {a.get(), b.get()}) {
    s->Fit.FitType = FitType::Linear;
    FitSeries(*s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  }
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*a);
  EXPECT_EQ(d.Lines()[1], "B = 2");
  d.Apply();
  d.Close();
  // The same session object is reused. Begin reads b's own fit: (1,1) to (2,4) has slope 3, and
  // its heading names series 2.
  d.Begin(*b);
  EXPECT_EQ(d.Lines()[1], "B = 3");
  EXPECT_EQ(b->Cell(3, 0), "          Y2 Fit");
}

TEST(FitCommands, ClearFitFallsBackWithoutAFit) {
  auto s = MakeSeries(2, {{"1", "3"}, {"2", "5"}});
  s->GraphType = GraphType::BarFit;
  // Without a fit, clearing still drops Fit from the graph type, BarFit becoming Bar.
  ClearFitCommand(*s, App());
  EXPECT_EQ(s->GraphType, GraphType::Bar);

  s->Fit.FitType = FitType::Linear;
  FitSeries(*s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  s->GraphType = GraphType::LineFit;
  ClearFitCommand(*s, App());
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(FitColumn(*s), std::vector<std::string>(2, ""));
}

TEST(FitCommands, FitErrorPercent) {
  auto s = MakeSeries(5, {{"1", "2"}, {"2", "0"}, {"3", "6"}, {"4", ""}});
  FitErrorCommand(*s, App().Doc.Graph, App());  // no fit type: nothing
  EXPECT_EQ(s->Cell(3, 0), "          Y1 Fit");
  s->Fit.FitType = FitType::Linear;
  FitErrorCommand(*s, App().Doc.Graph, App());
  // With a fit type the heading switches to the percentage error column.
  EXPECT_EQ(s->Cell(3, 0), "   % Error YFit");
  // A = −4/3, B = 2: fitted 2/3, 8/3, 14/3.
  int err = 0;
  // The error is (fitted − Y)/Y·100. Row 1 gives (2/3 − 2)/2·100 = −66.67 % and row 3 gives (14/3
  // − 6)/6·100 = −22.22 %.
  EXPECT_NEAR(static_cast<double>(ParseNumber(s->Cell(3, 1), err)), -66.6666667, 1e-6);
  // Row 2 has Y = 0 and a positive fitted value, so it gets the marker value 1e1000.
  EXPECT_EQ(s->Cell(3, 2), FormatNumber(1e1000L));
  EXPECT_NEAR(static_cast<double>(ParseNumber(s->Cell(3, 3), err)), -22.2222222, 1e-6);
  // A row with an empty Y keeps an empty error cell.
  EXPECT_EQ(s->Cell(3, 4), "");
  EXPECT_TRUE(s->HasFit);

  // A negative fitted value where Y is 0 gives −1e1000.
  auto u = MakeSeries(3, {{"0", "0"}, {"1", "-3"}, {"2", "-3"}});
  u->Fit.FitType = FitType::Linear;
  FitErrorCommand(*u, App().Doc.Graph, App());
  EXPECT_EQ(u->Cell(3, 1), FormatNumber(-1e1000L));

  // An error too large for the extended range (Y next to 0, fit far off) is infinite as
  // well: ±1e1000, never an infinity in a cell.  Fitted: 10/3, 5/3, 0 (a tiny residue).
  auto v = MakeSeries(3, {{"1", "1e-4940"}, {"2", "5"}, {"3", "-1e-4940"}});
  v->Fit.FitType = FitType::Linear;
  FitErrorCommand(*v, App().Doc.Graph, App());
  EXPECT_EQ(v->Cell(3, 1), FormatNumber(1e1000L));
  EXPECT_NEAR(static_cast<double>(ParseNumber(v->Cell(3, 2), err)), -66.6666667, 1e-6);
  // No cell of the error column may hold an infinity or NaN.
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(std::isfinite(v->CellValue(3, r))) << r;

  // So is a finite error no cell holds: fitted 1/6 against Y = 1e−4930 is 1.7E+4931 %.
  auto w = MakeSeries(3, {{"1", "1e-4930"}, {"2", "1"}, {"3", "1"}});
  w->Fit.FitType = FitType::Linear;
  FitErrorCommand(*w, App().Doc.Graph, App());
  EXPECT_EQ(w->Cell(3, 1), FormatNumber(1e1000L));
  EXPECT_NEAR(static_cast<double>(ParseNumber(w->Cell(3, 2), err)), -33.3333333, 1e-6);
}

// A fit whose coefficient lies outside the number range is refused with a message that says
// so, as a fit of too few rows is: the choice goes back to None and Cancel restores the fit
// the series had.
TEST(FitSession, FitOutsideTheRangeIsRefusedWithAMessage) {
  std::vector<std::pair<std::string, std::string>> rows;
  const char* ys[10] = {"2", "3", "5", "4", "6", "5", "7", "9", "8", "10"};
  // X runs from 1000000 to 1000009, far from zero, and the Y values scatter around a line.
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(1000000 + i), ys[i]});
  auto s = MakeSeries(11, rows);
  s->Fit.FitType = FitType::Linear;
  FitSeries(*s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  s->GraphType = GraphType::LineFit;
  const std::vector<std::string> column = FitColumn(*s);
  ASSERT_EQ(column[0], "2.21818181818");  // 122/55
  const long double a = s->Fit.A, b = s->Fit.B;

  // Power: A ≈ e^(−2.4·10⁶); exponential: A ≈ e^(−1.7·10⁵).  Both far below the range.
  for (int32_t type : {6, 7}) {
    SCOPED_TRACE(FitTypeNames[static_cast<size_t>(type)]);
    TestPlatform().Reset();
    FitSession d(App(), App().Doc.Graph);
    d.Begin(*s);
    // Types 6 and 7 are the power and exponential fits named in the comment above.
    d.Choose(type);
    EXPECT_EQ(d.Chosen(), 0);
    EXPECT_EQ(d.Lines(), (std::array<std::string, 7>{}));
    EXPECT_EQ(TestPlatform().beeps, 1);
    ASSERT_EQ(TestPlatform().messages.size(), 1u);
    EXPECT_EQ(TestPlatform().LastMessage(), "The fit cannot be done: its coefficient A is outside the number range.");
    // The refused preview leaves column 3 as it was, with the linear fit's values still in it.
    EXPECT_EQ(FitColumn(*s), column);  // never a column of zeros
    d.Apply();                         // OK after a refusal behaves as Cancel
    EXPECT_FALSE(d.Applied());
    d.Close();
    EXPECT_EQ(s->Fit.FitType, FitType::Linear);
    EXPECT_EQ(s->GraphType, GraphType::LineFit);
    EXPECT_TRUE(s->HasFit);
    // The coefficients of the kept linear fit come back bit for bit.
    EXPECT_EQ(s->Fit.A, a);
    EXPECT_EQ(s->Fit.B, b);
    EXPECT_EQ(FitColumn(*s), column);
  }
}

TEST(FitCommands, ChoiceAndClearRedrawFitErrorDoesNot) {
  auto s = MakeSeries(2, {{"1", "3"}, {"2", "5"}});
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*s);
  const int redrawsBefore = App().RedrawCount;
  auto redraws = [&] { return App().RedrawCount - redrawsBefore; };
  d.Choose(1);
  d.Apply();
  d.Close();
  // Choose, Apply and Close together add one redraw.
  EXPECT_EQ(redraws(), 1);
  FitErrorCommand(*s, App().Doc.Graph, App());
  // The error column counts no redraw.
  EXPECT_EQ(redraws(), 1);
  ClearFitCommand(*s, App());
  EXPECT_EQ(redraws(), 2);
}
