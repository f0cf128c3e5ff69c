// Fitting a series record: the rows prepared from its cells, the fit column written back,
// the data windows told, and what a refused or absent model leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "ExpectNumbers.h"
#include "SeriesTestSupport.h"
#include "base/NumberText.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A series of the rows (and two empty ones) fitted with the given model on linear axes.
std::unique_ptr<SeriesRecord> Fitted(int32_t type, const Rows& rows) {
  auto s = MakeSeries(static_cast<int32_t>(rows.size()) + 2, rows);
  s->Fit.FitType = static_cast<FitType>(type);
  // Both false arguments leave the axes linear.
  FitSeries(*s, false, false, App());
  return s;
}

// Reads column 3, the fit column, for grid rows 1 to CompleteCount; row 0 holds the headers.
std::vector<std::string> FitColumn(const SeriesRecord& s) {
  std::vector<std::string> out;
  for (int32_t r = 1; r <= s.CompleteCount; ++r) out.push_back(s.Cell(3, r));
  return out;
}

}  // namespace

TEST(FitSeries, Outcomes) {
  struct Case {
    const char* name;
    int32_t type;
    Rows rows;
    bool fitOk, hasFit;
    int beeps;
    long double a, b, r2;
    std::vector<std::string> fitColumn;
  };
  // Coefficients follow each model: (1,3),(2,5) give the line A = 1, B = 2; (1,2),(2,8),(4,32)
  // give 2·X^2 for type 6, so A = B = 2; (-1,1),(1,9) give A·e^(B·X) with e^(2B) = 9, so A = 3 and
  // B = ln 3 for type 7; (1,-2),(e,1) give A + B·ln X for type 8, so A = -2 and B = 3.
  const Case cases[] = {
      {"line through two points", 1, {{"1", "3"}, {"2", "5"}}, true, true, 0, 1, 2, 1, {"3", "5"}},
      {"too few rows for a parabola", 2, {{"1", "3"}, {"2", "5"}}, false, false, 1, 0, 0, 0, {"", ""}},
      {"equal X: singular", 1, {{"4", "1"}, {"4", "2"}, {"4", "3"}}, false, true, 1, 0, 0, 0, {"0", "0", "0"}},
      {"equal Y", 1, {{"1", "2"}, {"2", "2"}, {"3", "2"}}, true, true, 1, 2, 0, 1, {"2", "2", "2"}},
      {"power law", 6, {{"1", "2"}, {"2", "8"}, {"4", "32"}}, true, true, 0, 2, 2, 1, {"2", "8", "32"}},
      {"power with X = 0", 6, {{"0", "1"}, {"2", "8"}, {"4", "32"}}, false, false, 1, 0, 0, 0, {"", "", ""}},
      {"power, X = 0 without Y", 6, {{"0", ""}, {"1", "2"}, {"2", "8"}}, true, true, 0, 2, 2, 1, {"2", "8"}},
      {"exponential, negative X", 7, {{"-1", "1"}, {"1", "9"}}, true, true, 0, 3, std::log(3.0L), 1, {"1", "9"}},
      {"exponential, Y = 0", 7, {{"1", "0"}, {"2", "9"}}, false, false, 1, 0, 0, 0, {"", ""}},
      {"natural log, negative Y",
       8,
       {{"1", "-2"}, {"2.718281828459045235360287", "1"}},
       true,
       true,
       0,
       -2,
       3,
       1,
       {"-2", "1"}},
      {"natural log, X < 0", 8, {{"-1", "2"}, {"2", "3"}}, false, false, 1, 0, 0, 0, {"", ""}},
      {"one row is never enough", 7, {{"1", "3"}}, false, false, 1, 0, 0, 0, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // So the beep count below is this case's alone.
    ResetTestState();
    auto s = Fitted(c.type, c.rows);
    // Refused cases clear both flags and beep once; equal X clears only FitOk and writes 0s, and
    // equal Y fits yet beeps.
    EXPECT_EQ(s->Fit.FitOk, c.fitOk);
    EXPECT_EQ(s->HasFit, c.hasFit);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    ExpectRel(s->Fit.A, c.a, 1e-17L, "A");
    ExpectRel(s->Fit.B, c.b, 1e-17L, "B");
    ExpectRel(s->Fit.RSquared, c.r2, 1e-18L, "R2");
    EXPECT_EQ(s->Fit.C, 0);
    EXPECT_EQ(FitColumn(*s), c.fitColumn);
  }
}

TEST(FitSeries, GridAfterAFit) {
  // Only rows with both X and Y count: (3,7), (1,3), (2,5), (0.5,2), all on Y = 1 + 2X, so each
  // fit value equals its Y once sorted by X.
  auto s = MakeSeries(8, {{"3", "7"}, {"", "4"}, {"1", "3"}, {"5", ""}, {"2", "5"}, {"", ""}, {"0.5", "2"}});
  s->Fit.FitType = FitType::Linear;
  FitSeries(*s, false, false, App());
  ASSERT_TRUE(s->Fit.FitOk);
  // Sorting, compaction and the fit column reach the grid in one rewrite, told once.
  EXPECT_EQ(App().GridsChangedCount, 1);
  EXPECT_EQ(s->CompleteCount, 4);
  // 0.5 shows as ".5"; rows past the four complete ones come back blank.
  const char* want[8][3] = {{".5", "2", "2"}, {"1", "3", "3"}, {"2", "5", "5"}, {"3", "7", "7"},
                            {"", "", ""},     {"", "", ""},    {"", "", ""},    {"", "", ""}};
  for (int32_t r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(s->Cell(c + 1, r + 1), want[r][c]);
    EXPECT_EQ(s->Rows[static_cast<size_t>(r)].YFitValid, r < 4);
  }
}

TEST(FitSeries, RefusalKeepsCoefficientsSumsAndGrid) {
  auto s = Fitted(1, {{"1", "3"}, {"2", "5"}});
  ASSERT_TRUE(s->Fit.FitOk);
  const SeriesFit before = s->Fit;
  s->SetCellText(1, 1, "-1");
  s->SetCellText(1, 3, "7");  // an X alone
  const int notified = App().GridsChangedCount;
  // A negative X in row 1 makes the natural-log fit refuse.
  s->Fit.FitType = FitType::NaturalLog;
  FitSeries(*s, false, false, App());
  EXPECT_FALSE(s->Fit.FitOk);
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(TestPlatform().beeps, 1);
  // A refusal writes nothing back: the lone X in row 3 stays and the fit column keeps the earlier
  // 3.
  EXPECT_EQ(App().GridsChangedCount, notified);
  EXPECT_EQ(s->Fit.A, before.A);
  EXPECT_EQ(s->Fit.B, before.B);
  EXPECT_EQ(s->Fit.RSquared, before.RSquared);
  EXPECT_EQ(s->Fit.SumX, before.SumX);
  EXPECT_EQ(s->Fit.Det, before.Det);
  EXPECT_EQ(s->Cell(1, 1), "-1");
  EXPECT_EQ(s->Cell(1, 3), "7");
  EXPECT_EQ(s->Cell(3, 1), "3");
}

TEST(FitSeries, NoneAndUnknownTypesOnlySetFitOk) {
  // Types 0, 9 and -1 take no fitting path: FitOk becomes true while HasFit, the sums and the
  // unsorted grid, including the incomplete second row, stay as set.
  for (int32_t type : {0, 9, -1}) {
    SCOPED_TRACE(type);
    ResetTestState();
    auto s = MakeSeries(4, {{"2", "5"}, {"1", ""}, {"1", "3"}});
    s->HasFit = true;
    s->Fit.FitOk = false;
    s->Fit.SumX = 42;
    s->Fit.FitType = static_cast<FitType>(type);  // 9 and -1 only come from hand-edited files
    FitSeries(*s, false, false, App());
    EXPECT_TRUE(s->Fit.FitOk);
    EXPECT_TRUE(s->HasFit);
    EXPECT_EQ(s->Fit.SumX, 42);
    EXPECT_EQ(s->Cell(1, 1), "2");
    EXPECT_EQ(s->Cell(1, 2), "1");
    EXPECT_EQ(TestPlatform().beeps, 0);
  }
}
