/*
 * Checks the cell arithmetic layer: the per-value operation table, statistics over columns and
 * selections, and the Operate, Fill and X–Y commands with the faults each one reports. Each
 * command test builds a series with MakeSeries and often gives it a fit. It then runs the command
 * against the shared App() and inspects cell texts, the fit state, the graph type, and the beeps
 * and message boxes that the scripted TestPlatform() records. One rule recurs: a fault leaves
 * every cell and the fit as they were, while an undefined result only keeps the cells it hits and
 * raises a single box after the run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AxesTestSupport.h"
#include "ExpectNumbers.h"
#include "base/NumberText.h"
#include "operations/CellMath.h"

namespace {
// A series showing a straight-line fit, graph type "Line && Fit".
void GiveFit(SeriesRecord& s) {
  // Computes a real linear fit with the document's current log-axis settings, so column 3 holds
  // values that a later command must either clear or keep.
  s.Fit.FitType = FitType::Linear;
  FitSeries(s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  // A fatal assertion in a void helper only leaves the helper; the calling test records the
  // failure and goes on.
  ASSERT_TRUE(s.HasFit);
  s.GraphType = GraphType::LineFit;
}

// Reads rows 1..RowCount of one column as displayed text. An empty cell appears as an empty
// string, and comparisons see formatting such as ".5".
std::vector<std::string> Column(const SeriesRecord& s, int col) {
  std::vector<std::string> v;
  for (int r = 1; r <= s.RowCount; ++r) v.push_back(s.Cell(col, r));
  return v;
}

// Whole-column target with an empty rectangle. The third field is the focus column, left at 1
// here; the fit-column cases set it to 3.
TargetCells Column(CellTarget t) { return TargetCells{t, {}, 1}; }
}  // namespace

// Runs ApplyCellOperation on one value x and constant k. An undefined result must set undefined
// and give x back. A fault must set fault, and its value is not checked. Otherwise the value is
// compared through FormatNumber, which is the text a cell would show.
TEST(CellOperation, ValuesUndefinedCellsAndFaults) {
  constexpr long double nan = 0;  // unused value of an undefined or faulting case
  struct Case {
    int op;
    long double x, k, value;
    bool undefined;
    MathFault fault;
  } cases[] = {
      {OpAdd, 2, 3, 5, false, MathFault::None},
      {OpDivide, 6, 0, nan, true, MathFault::None},
      {OpDivide, 6, 4, 1.5L, false, MathFault::None},
      // A real power exists for a negative cell with an integer K and for 0 with K > 0.
      {OpPower, -2, 2, 4, false, MathFault::None},
      {OpPower, -2, 3, -8, false, MathFault::None},
      {OpPower, 0, 3, 0, false, MathFault::None},
      {OpPower, -8, 0.5L, nan, true, MathFault::None},
      {OpPower, 0, 0, nan, true, MathFault::None},
      {OpPower, 0, -1, nan, true, MathFault::None},
      {OpPower, 2, 10, 1024, false, MathFault::None},
      {OpTenPower, 3, 0, 1000, false, MathFault::None},
      {OpLog10, 1000, 0, 3, false, MathFault::None},
      {OpLog10, 0, 0, nan, true, MathFault::None},
      {OpLog10, -5, 0, nan, true, MathFault::None},
      {OpReciprocal, 0, 0, nan, true, MathFault::None},
      {OpReciprocal, 4, 0, 0.25L, false, MathFault::None},
      // Round to Trunc(K) decimals: 2.7 means two, −1 rounds to tens, negatives are cut.
      {OpRound, 3.14159L, 2.7L, 3.14L, false, MathFault::None},
      {OpRound, 2.5L, 0, 3, false, MathFault::None},
      {OpRound, -2.5L, 0, -2, false, MathFault::None},
      {OpRound, -2.7L, 0, -2, false, MathFault::None},
      {OpRound, 47, -1, 50, false, MathFault::None},
      {OpRound, 44, -1, 40, false, MathFault::None},
      // Results beyond the extended range.
      {OpMultiply, 1e4000L, 1e4000L, nan, false, MathFault::Overflow},
      {OpTenPower, 5000, 0, nan, false, MathFault::Overflow},
      {OpPower, 1e3000L, 2, nan, false, MathFault::Overflow},
      {OpRound, 1, 5000, nan, false, MathFault::Overflow},
      {OpRound, 1, -5000, nan, false, MathFault::DivideByZero},
      // Results no cell holds: a file would read them back as empty cells.
      {OpMultiply, 5e4930L, 2, nan, false, MathFault::Overflow},
      {OpTenPower, 4931, 0, nan, false, MathFault::Overflow},
      {OpMultiply, 4.5e4930L, 2, 9e4930L, false, MathFault::None},
      {OpMultiply, -5e4930L, 2, -1e4931L, false, MathFault::None},
  };
  for (const Case& c : cases) {
    // The trace names the operation and both operands, so a failing row of the table can be found.
    SCOPED_TRACE(std::string(CellOperationNames[static_cast<size_t>(c.op)]) + " x=" + FormatNumber(c.x) +
                 " k=" + FormatNumber(c.k));
    const OperationResult r = ApplyCellOperation(c.op, c.x, c.k);
    EXPECT_EQ(r.undefined, c.undefined);
    EXPECT_EQ(r.fault, c.fault);
    // Only a result that is neither undefined nor a fault has a value worth comparing.
    if (!c.undefined && c.fault == MathFault::None) {
      EXPECT_EQ(FormatNumber(r.value), FormatNumber(c.value));
    }
    if (c.undefined) {
      // Returning x itself matches the Operate tests, where a cell with an undefined result keeps
      // its old text.
      EXPECT_EQ(r.value, c.x);
    }
  }
}

TEST(CellStatistics, SelectionAndColumns) {
  // Column X: 1, 2, 3, 4 with an empty cell and a text that is no number among them.
  auto s = MakeSeries(7, {{"1", "10"}, {"2", ""}, {"", "5"}, {"3", ""}, {"x1", ""}, {"4", "2,5"}});
  // Each case gives the expected count of numeric cells, their total, mean and sample sigma
  // (divided by n − 1). X holds 1, 2, 3, 4 with mean 2.5; the squared deviations sum to
  // 2.25+0.25+0.25+2.25 = 5, so sigma = √(5/3). Y holds 10, 5 and 2.5, the last from "2,5". Its
  // total is 17.5 and its squared deviations sum to 175/6, giving √(175/12). A rectangle is
  // {col1,row1,col2,row2}, so {1,1,2,2} covers 1, 10, 2 and one empty cell: count 3, total 13. A
  // single number gives sigma 0, and no number gives all zeros.
  struct Case {
    const char* name;
    TargetCells t;
    long double total, average, sigma;
    int count;
  } cases[] = {
      {"X column", Column(CellTarget::XColumn), 10, 2.5L, std::sqrt(5.0L / 3), 4},
      {"Y column, comma read as point", Column(CellTarget::YColumn), 17.5L, 17.5L / 3, std::sqrt(175.0L / 12), 3},
      {"one cell", {CellTarget::Selection, {1, 2, 1, 2}, 1}, 2, 2, 0, 1},
      {"only empty and text cells", {CellTarget::Selection, {1, 3, 1, 5}, 1}, 3, 3, 0, 1},
      {"no number", {CellTarget::Selection, {1, 7, 2, 7}, 1}, 0, 0, 0, 0},
      {"rectangle over X and Y", {CellTarget::Selection, {1, 1, 2, 2}, 2}, 13, 13.0L / 3, std::sqrt(73.0L / 3), 3},
      {"focus in the fit column", {CellTarget::Selection, {1, 1, 3, 6}, 3}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellStats st = ComputeStats(*s, c.t);
    EXPECT_EQ(st.count, c.count);
    EXPECT_EQ(FormatNumber(st.total), FormatNumber(c.total));
    EXPECT_EQ(FormatNumber(st.average), FormatNumber(c.average));
    EXPECT_EQ(FormatNumber(st.sigma), FormatNumber(c.sigma));
  }
  // Pins the shown digits of √(5/3), so a change to the sigma formula or to FormatNumber's
  // precision shows up here.
  EXPECT_EQ(FormatNumber(ComputeStats(*s, Column(CellTarget::XColumn)).sigma), "1.29099444874");

  // Squares beyond the extended range: a fault, not INF or NAN in the boxes.
  auto big = MakeSeries(2, {{"1E+3000", ""}, {"2E+3000", ""}});
  // Each square (1e6000 and 4e6000) lies beyond long double range. An Overflow fault must be
  // reported and sigma left at 0.
  const CellStats st = ComputeStats(*big, Column(CellTarget::XColumn));
  EXPECT_EQ(st.fault, MathFault::Overflow);
  EXPECT_EQ(st.sigma, 0);
}

// Values close together far from zero: Σv² and (Σv)²/n agree in all their digits, so sigma
// must come from the deviations.  The references are the exact sample deviations of the
// values the cells hold (each text rounded to the nearest extended value), worked in python
// with fractions and a 40-digit decimal square root.
TEST(CellStatistics, SigmaOfCloseValuesFarFromZero) {
  // sigma is the reference value; shown is the text FormatNumber must give for it.
  struct Case {
    std::vector<std::pair<std::string, std::string>> xy;
    long double sigma;
    const char* shown;
  } cases[] = {
      {{{"1000000000000.1", ""}, {"1000000000000.2", ""}, {"1000000000000.3", ""}},
       0.09999999403953700275839189946836L,
       ".09999999404"},
      {{{"123456789.123", ""}, {"123456789.124", ""}, {"123456789.125", ""}},
       0.001000000000203726815402950891652L,
       ".001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xy[0].first);
    auto s = MakeSeries(3, c.xy);
    const CellStats st = ComputeStats(*s, Column(CellTarget::XColumn));
    EXPECT_EQ(st.fault, MathFault::None);
    // The reference is exact, so only rounding inside ComputeStats may differ, and a relative
    // 1e-15 bounds that; the next check pins the displayed text.
    ExpectRel(st.sigma, c.sigma, 1e-15L, "sigma");
    EXPECT_EQ(FormatNumber(st.sigma), c.shown);
  }
}

// Dividing by K = 0 is undefined for every Y cell. The cells keep their text, and the run raises
// exactly one beep and one Error box, not one per cell.
TEST(OperateCommand, DivisionByZeroKeepsCellsAndShowsOneBox) {
  auto s = MakeSeries(4, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_TRUE(OperateCommand(*s, OpDivide, "0", Column(CellTarget::YColumn), App().Doc.CalcX, App()));
  // Row 4 was empty before the run and stays empty.
  EXPECT_EQ(Column(*s, 2), (std::vector<std::string>{"3", "5", "7", ""}));
  EXPECT_EQ(TestPlatform().beeps, 1);
  ASSERT_EQ(TestPlatform().messages.size(), 1u);
  EXPECT_EQ(TestPlatform().LastMessage(), "Undefined math operation.  Some cells may be incorrect.");
  EXPECT_EQ(TestPlatform().messages[0].type, MsgType::Error);
}

TEST(OperateCommand, ChangesCellsClearsTheFitAndSetsCalcX) {
  auto s = MakeSeries(4, {{"1", "3"}, {"2", "5"}, {"3", "6"}});
  GiveFit(*s);
  // Typed with a comma: K = 2.5 becomes the calculator's X.
  ASSERT_TRUE(OperateCommand(*s, OpMultiply, "2,5", Column(CellTarget::XColumn), App().Doc.CalcX, App()));
  // The constant text is parsed with the comma read as a point and stored through the CalcX
  // reference passed in.
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(Column(*s, 1), (std::vector<std::string>{"2.5", "5", "7.5", ""}));
  // Changing X cells removes the fit: HasFit goes false, column 3 empties and LineFit falls back
  // to Line.
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(Column(*s, 3), (std::vector<std::string>(4, "")));
  EXPECT_EQ(s->GraphType, GraphType::Line);
  // A run with no undefined cell and no fault raises no box.
  EXPECT_TRUE(TestPlatform().messages.empty());

  // Log10 skips the empty row and keeps the row holding 0; the statistics show the new
  // values before the box comes up over them.
  auto l = MakeSeries(3, {{"100", ""}, {"", "1"}, {"0", ""}});
  std::string totalUnderBox;
  // 99 is a sentinel that the callback overwrites, proving it ran.
  size_t boxesBefore = 99;
  // The callback runs after the cells change and before the box. It sees no message yet, and the
  // new X total is log10(100) = 2 plus the kept 0, which is 2.
  ASSERT_TRUE(OperateCommand(*l, OpLog10, "0", Column(CellTarget::XColumn), App().Doc.CalcX, App(), [&] {
    boxesBefore = TestPlatform().messages.size();
    totalUnderBox = FormatNumber(ComputeStats(*l, Column(CellTarget::XColumn)).total);
  }));
  // The empty row 2 is skipped and row 3 keeps its 0, whose log is undefined.
  EXPECT_EQ(Column(*l, 1), (std::vector<std::string>{"2", "", "0"}));
  EXPECT_EQ(boxesBefore, 0u);
  EXPECT_EQ(totalUnderBox, "2");
  EXPECT_EQ(TestPlatform().LastMessage(), "Undefined math operation.  Some cells may be incorrect.");

  // The real power of negative cells.
  auto t = MakeSeries(3, {{"-2", ""}, {"0", ""}, {"3", ""}});
  // An integer K gives a real power of a negative cell: (−2)² = 4, 0² = 0, 3² = 9.
  ASSERT_TRUE(OperateCommand(*t, OpPower, "2", Column(CellTarget::XColumn), App().Doc.CalcX, App()));
  EXPECT_EQ(Column(*t, 1), (std::vector<std::string>{"4", "0", "9"}));
}

// Row 2 would give 1e2000 × 1e3000 = 1e5000, beyond the extended range, so the whole run is
// abandoned.
TEST(OperateCommand, AFaultChangesNothing) {
  auto s = MakeSeries(4, {{"1", "2"}, {"2", "1E+2000"}, {"3", "3"}});
  GiveFit(*s);
  // Snapshots of Y and of the fit column, taken before the run, for the comparison after it.
  const std::vector<std::string> y = Column(*s, 2), fit = Column(*s, 3);
  bool statsShown = false;
  ASSERT_TRUE(OperateCommand(*s, OpMultiply, "1e3000", Column(CellTarget::YColumn), App().Doc.CalcX, App(),
                             [&] { statsShown = true; }));
  // The statistics callback must not run when a fault stops the command.
  EXPECT_FALSE(statsShown);
  EXPECT_EQ(Column(*s, 2), y);  // the first cell would have been fine: it is kept too
  EXPECT_EQ(Column(*s, 3), fit);
  EXPECT_TRUE(s->HasFit);
  EXPECT_EQ(s->GraphType, GraphType::LineFit);
  // A single overflow box and nothing else.
  EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  EXPECT_EQ(TestPlatform().messages.size(), 1u);
}

// Each text fails to parse as K: not a number, empty, beyond range, or malformed with commas or
// signs. The command must return false, beep once, show no box, and leave the cells and CalcX
// untouched.
TEST(OperateCommand, BadConstantOnlyBeeps) {
  for (const char* k : {"abc", "", "1e5000", ",", "1,5,", "--1", " "}) {
    SCOPED_TRACE(k);
    // The platform is reset only per test, so each loop pass clears the beeps and messages of the
    // previous one.
    TestPlatform().Reset();
    // Presetting CalcX to 7 lets the check below detect any write to it.
    App().Doc.CalcX = 7;
    auto s = MakeSeries(2, {{"1", "2"}});
    EXPECT_FALSE(OperateCommand(*s, OpAdd, k, Column(CellTarget::XColumn), App().Doc.CalcX, App()));
    EXPECT_EQ(s->Cell(1, 1), "1");
    EXPECT_EQ(App().Doc.CalcX, 7);
    EXPECT_EQ(TestPlatform().beeps, 1);
    EXPECT_TRUE(TestPlatform().messages.empty());
  }
}

// With focus in the fit column, the command still returns true but must change no X or Y cell of
// the selection.
TEST(OperateCommand, FitColumnFocusChangesNoCell) {
  auto s = MakeSeries(3, {{"1", "2"}, {"2", "4"}});
  ASSERT_TRUE(
      OperateCommand(*s, OpAdd, "1", TargetCells{CellTarget::Selection, {1, 1, 3, 2}, 3}, App().Doc.CalcX, App()));
  EXPECT_EQ(Column(*s, 1), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(Column(*s, 2), (std::vector<std::string>{"2", "4", ""}));
}

// FillDefaults fills only empty boxes: Start 1, Stop the row count, Value 1, Step 1. A box with
// text keeps it, even text that is no number.
TEST(FillCells, DefaultsAndRanges) {
  FillTexts d;
  FillDefaults(d, 10);
  EXPECT_EQ(d.start, "1");
  EXPECT_EQ(d.stop, "10");
  EXPECT_EQ(d.value, "1");
  EXPECT_EQ(d.step, "1");
  FillTexts kept{"3", "", "Enter value", ""};
  FillDefaults(kept, 10);
  EXPECT_EQ(kept.start, "3");
  EXPECT_EQ(kept.value, "Enter value");

  // FillTexts is {start, stop, value, step}, and x is the expected text of column 1 after the
  // fill. Rows Start..Stop get Value, Value+Step and so on. Stop below Start fills only the Start
  // row (row 5 gets 7). A Start at or below 0 begins at row 1. A Stop beyond the row count is cut,
  // so 9..999 with step −0.5 writes 2 and 1.5 into rows 9 and 10.
  struct Case {
    FillTexts in;
    std::vector<std::string> x;
  } cases[] = {
      {{"1", "10", "1", "1"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {{"5", "3", "7", "1"}, {"", "", "", "", "7", "", "", "", "", ""}},   // Stop below Start
      {{"0", "2", "7", "1"}, {"7", "8", "", "", "", "", "", "", "", ""}},  // Start 0 is row 1
      {{"-4", "1", "7", "1"}, {"7", "", "", "", "", "", "", "", "", ""}},
      {{"9", "999", "2", "-0.5"}, {"", "", "", "", "", "", "", "", "2", "1.5"}},  // Stop cut at 10
      {{" $A", "+10", "1e2", "1"}, {"", "", "", "", "", "", "", "", "", "100"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.in.start + ".." + c.in.stop);
    auto s = MakeSeries(10);
    // The second argument is the column to fill; column 2 must stay empty throughout.
    EXPECT_TRUE(FillCells(*s, 1, c.in, App()));
    EXPECT_EQ(Column(*s, 1), c.x);
    EXPECT_EQ(Column(*s, 2), std::vector<std::string>(10, ""));
  }
}

// A bad box has its text replaced by its error word. The command beeps once and changes no cell,
// and the fit stays. "1,5" is refused as Value although the Operate constant accepts "2,5". Start
// 11 on a 10-row series is "Too Large", and a box that already holds an error word fails again.
TEST(FillCells, BadBoxesGetTheirErrorWord) {
  struct Case {
    FillTexts in;
    // A pointer to member that selects which of the four boxes must receive the error word.
    std::string FillTexts::*box;
    const char* word;
  } cases[] = {
      {{"a", "10", "1", "1"}, &FillTexts::start, "Enter integer"},
      {{"", "10", "1", "1"}, &FillTexts::start, "Enter integer"},
      {{"1", "1.5", "1", "1"}, &FillTexts::stop, "Enter integer"},
      {{"1", "99999999999", "1", "1"}, &FillTexts::stop, "Enter integer"},
      {{"1", "10", "1,5", "1"}, &FillTexts::value, "Enter value"},
      {{"1", "10", "1e5000", "1"}, &FillTexts::value, "Enter value"},
      {{"1", "10", "1", ""}, &FillTexts::step, "Enter value"},
      {{"11", "12", "1", "1"}, &FillTexts::start, "Too Large"},
      {{"Enter integer", "10", "1", "1"}, &FillTexts::start, "Enter integer"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Reset so that the beep count of each pass starts from zero.
    TestPlatform().Reset();
    auto s = MakeSeries(10, {{"1", "3"}, {"2", "5"}});
    GiveFit(*s);
    EXPECT_FALSE(FillCells(*s, 1, c.in, App()));
    EXPECT_EQ(c.in.*c.box, c.word);
    EXPECT_EQ(TestPlatform().beeps, 1);
    EXPECT_EQ(s->Cell(1, 1), "1");
    EXPECT_TRUE(s->HasFit);
  }
}

// Fills column 2 from 0 in steps of 0.1 over 11 rows; v repeats the same additions in long double.
TEST(FillCells, RunningAdditionOfTenths) {
  auto s = MakeSeries(11);
  FillTexts f{"1", "11", "0", "0.1"};
  ASSERT_TRUE(FillCells(*s, 2, f, App()));
  long double v = 0;
  for (int r = 1; r <= 11; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s->Cell(2, r), FormatNumber(v));
    // The cell holds the running sum itself, not its 14-character text.
    long double read = -1;
    // Comparing the read value exactly with v shows that each cell stores the running sum, not a
    // rounded copy of its text.
    ASSERT_TRUE(ReadCellNumber(*s, 2, r, read));
    EXPECT_EQ(read, v);
    v += 0.1L;
  }
  // Text drops the leading zero: 0.1 shows as ".1".
  EXPECT_EQ(s->Cell(2, 2), ".1");
  // After ten additions the sum is not exactly 1, yet it displays as "1".
  EXPECT_EQ(s->Cell(2, 11), "1");
}

TEST(FillCells, OverflowChangesNothing) {
  auto s = MakeSeries(4, {{"1", "3"}, {"2", "5"}, {"3", "8"}});
  GiveFit(*s);
  // The Value 1e4932 already lies beyond what a cell holds, so the fill fails before any row
  // changes.
  FillTexts f{"1", "4", "1e4932", "1e4932"};
  EXPECT_FALSE(FillCells(*s, 1, f, App()));
  EXPECT_EQ(Column(*s, 1), (std::vector<std::string>{"1", "2", "3", ""}));
  EXPECT_TRUE(s->HasFit);
  EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  // Values no cell holds, finite or not, are the same fault: the value itself, or the
  // second one (1.8E+4931).
  for (FillTexts g : {FillTexts{"4", "4", "1e4932", "1"}, FillTexts{"1", "2", "9e4930", "9e4930"}}) {
    // The first case fails on the value itself; the second fails on the row 2 sum 9e4930 + 9e4930.
    SCOPED_TRACE(g.value);
    TestPlatform().Reset();
    EXPECT_FALSE(FillCells(*s, 1, g, App()));
    EXPECT_EQ(Column(*s, 1), (std::vector<std::string>{"1", "2", "3", ""}));
    EXPECT_TRUE(s->HasFit);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  }
  // One row needs no addition.
  FillTexts one{"4", "4", "9e4930", "9e4930"};
  // A single row only writes Value, so 9e4930 fits. The fill succeeds and, because cells changed,
  // the fit is removed.
  EXPECT_TRUE(FillCells(*s, 1, one, App()));
  EXPECT_EQ(s->Cell(1, 4), "9.00000E+4930");
  EXPECT_FALSE(s->HasFit);
}

TEST(XYOperations, RowByRowSumAndIntegral) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // X–Y operations write into Y. Add and Multiply treat an empty Y as 0 when X is present, and a
  // row with an empty X is left alone. Divide (Y/X) keeps Y when X is 0, and InverseDivide (X/Y)
  // keeps Y when Y is 0. Sum sorts by X and accumulates Y: (1,2),(2,4),(3,1) gives 2, 6, 7.
  // Integral sorts by X and adds trapezoids: 0, then 0 + (0+2)/2·1 = 1, then 1 + (2+2)/2·2 = 5. In
  // the second Integral case the row with an empty Y is dropped and row 4 empties.
  struct Case {
    int item;
    Rows in, out;
  } cases[] = {
      {XYSwitch, {{"4", ""}, {"1", "2"}}, {{"", "4"}, {"2", "1"}}},
      {XYAdd, {{"2", ""}, {"", "3"}, {"1", "1"}}, {{"2", "2"}, {"", "3"}, {"1", "2"}}},
      {XYSubtract, {{"2", "5"}}, {{"2", "3"}}},
      {XYMultiply, {{"2", "5"}, {"3", ""}}, {{"2", "10"}, {"3", "0"}}},
      {XYDivide, {{"2", "5"}, {"0", "5"}, {"2", ""}}, {{"2", "2.5"}, {"0", "5"}, {"2", ""}}},
      {XYInverseDivide, {{"2", "4"}, {"2", "0"}}, {{"2", ".5"}, {"2", "0"}}},
      {XYSum, {{"3", "1"}, {"1", "2"}, {"2", "4"}}, {{"1", "2"}, {"2", "6"}, {"3", "7"}, {"", ""}}},
      {XYIntegral, {{"0", "0"}, {"1", "2"}, {"3", "2"}}, {{"0", "0"}, {"1", "1"}, {"3", "5"}, {"", ""}}},
      {XYIntegral, {{"0", "0"}, {"5", ""}, {"3", "2"}, {"1", "2"}}, {{"0", "0"}, {"1", "1"}, {"3", "5"}, {"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(XYOperationNames[static_cast<size_t>(c.item)]);
    // A fourth row lets Sum and Integral show that a row they no longer use is emptied.
    auto s = MakeSeries(4, c.in);
    EXPECT_TRUE(RunXYOperation(*s, c.item, App()));
    for (size_t i = 0; i < c.out.size(); ++i) {
      EXPECT_EQ(s->Cell(1, static_cast<int>(i) + 1), c.out[i].first) << "row " << i + 1;
      EXPECT_EQ(s->Cell(2, static_cast<int>(i) + 1), c.out[i].second) << "row " << i + 1;
    }
  }
}

TEST(XYOperations, IntegralWithEveryRowFilled) {
  // The window's last row reuses the previous interval, which only feeds the unstored term.
  auto s = MakeSeries(3, {{"0", "1"}, {"2", "1"}, {"3", "3"}});
  ASSERT_TRUE(RunXYOperation(*s, XYIntegral, App()));
  // The trapezoids are 0, then 0 + (1+1)/2·2 = 2, then 2 + (1+3)/2·1 = 4.
  EXPECT_EQ(Column(*s, 2), (std::vector<std::string>{"0", "2", "4"}));
}

TEST(XYOperations, FitGoesAndAFaultChangesNothing) {
  auto s = MakeSeries(4, {{"1", "3"}, {"2", "5"}, {"3", "8"}});
  GiveFit(*s);
  // Y becomes X + Y: 1+3, 2+5, 3+8.
  ASSERT_TRUE(RunXYOperation(*s, XYAdd, App()));
  EXPECT_EQ(Column(*s, 2), (std::vector<std::string>{"4", "7", "11", ""}));
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(Column(*s, 3), std::vector<std::string>(4, ""));

  // Results beyond the range, and results no cell holds (1.024E+4931, 1.2E+4931).  Data
  // whose squares leave the range cannot be fitted: those series have no fit to keep.
  struct Fault {
    int item;
    std::vector<std::pair<std::string, std::string>> rows;
    bool fitted;
  } faults[] = {
      {XYMultiply, {{"1", "3"}, {"3.2E+2465", "3.2E+2465"}, {"2", "1"}}, true},
      {XYMultiply, {{"1", "3"}, {"1E+3000", "1E+3000"}, {"2", "1"}}, false},
      {XYAdd, {{"1", "3"}, {"6E+4930", "6E+4930"}, {"2", "1"}}, false},
      {XYSum, {{"1", "3"}, {"2", "6E+4930"}, {"3", "6E+4930"}}, false},
  };
  // fitted marks the one series that GiveFit can fit. Each case must return false, keep every Y
  // cell, leave HasFit as it was and show one overflow box.
  for (const Fault& f : faults) {
    SCOPED_TRACE(std::string(XYOperationNames[static_cast<size_t>(f.item)]) + " " + f.rows[1].second);
    TestPlatform().Reset();
    auto t = MakeSeries(3, f.rows);
    if (f.fitted) GiveFit(*t);
    const auto y = Column(*t, 2);
    EXPECT_FALSE(RunXYOperation(*t, f.item, App()));
    EXPECT_EQ(Column(*t, 2), y);
    EXPECT_EQ(t->HasFit, f.fitted);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  }
}

TEST(CellMathCommands, EachSuccessfulRunRedrawsTheGraph) {
  // A reference, so each check reads the current count.
  const int& redraws = App().RedrawCount;
  auto s = MakeSeries(3, {{"1", "3"}, {"2", "5"}});
  ASSERT_TRUE(OperateCommand(*s, OpAdd, "1", Column(CellTarget::YColumn), App().Doc.CalcX, App()));
  FillTexts f{"1", "3", "1", "1"};
  ASSERT_TRUE(FillCells(*s, 1, f, App()));
  ASSERT_TRUE(RunXYOperation(*s, XYIntegral, App()));
  // Operate, Fill and Integral each succeeded once, giving one redraw each.
  EXPECT_EQ(redraws, 3);
  // A fault changes nothing, so there is nothing to redraw.
  FillTexts bad{"1", "3", "1e4932", "1e4932"};
  EXPECT_FALSE(FillCells(*s, 1, bad, App()));
  EXPECT_EQ(redraws, 3);
}
