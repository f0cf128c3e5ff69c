/*
 * Checks the series record and its data path: cells hold exact values beside their display text,
 * GridToRows copies them into Rows, PrepareSeries drops incomplete rows, sorts stably by X and
 * sets the extents, and RowsToGrid writes the rows back. Series take numbers from the
 * application's list, lowest free first, up to MaxSeries, and those numbers shape the headers, the
 * caption and the colour lookups. Tests that count or order series expect the list to hold only
 * the series they create.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SeriesTestSupport.h"
#include "base/NumberText.h"

namespace {
// Series numbers in the list's own order, which is creation order until SortByNumber runs.
std::vector<int32_t> Order() {
  std::vector<int32_t> out;
  for (auto* s : App().Series) out.push_back(s->SeriesNumber);
  return out;
}
}  // namespace

TEST(SeriesRecord, NumbersAreReusedLowestFirst) {
  auto s1 = MakeSeries(10), s2 = MakeSeries(10), s3 = MakeSeries(10);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 2, 3}));
  s2.reset();
  auto again = MakeSeries(10);
  EXPECT_EQ(again->SeriesNumber, 2);
  // Number 2, freed above, goes to the new record, which still joins the list's end.
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3, 2}));
  App().Series.SortByNumber();
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 2, 3}));
}

TEST(SeriesRecord, TwentySecondSeriesGetsNoNumber) {
  std::vector<std::unique_ptr<SeriesRecord>> all;
  // All MaxSeries numbers taken, the next record gets NoSeriesNumber, and destroying it releases
  // none of them.
  for (int i = 0; i < MaxSeries; ++i) all.push_back(MakeSeries(1));
  auto extra = MakeSeries(1);
  EXPECT_EQ(extra->SeriesNumber, NoSeriesNumber);
  EXPECT_EQ(NoSeriesNumber, 7777);
  extra.reset();  // the missing number never touches the numbers in use
  for (int32_t n = 1; n <= MaxSeries; ++n) EXPECT_TRUE(App().Series.NumberInUse(n)) << n;
}

TEST(SeriesRecord, NextUsedNumberCycles) {
  std::vector<std::unique_ptr<SeriesRecord>> all;
  for (int i = 0; i < 9; ++i) all.push_back(MakeSeries(1));
  // Left in use: 2, 5 and 9; NextUsedNumber gives the next used number above its argument,
  // wrapping to the lowest.
  for (int n : {1, 3, 4, 6, 7, 8}) all[static_cast<size_t>(n - 1)].reset();
  EXPECT_EQ(App().Series.NextUsedNumber(2), 5);
  EXPECT_EQ(App().Series.NextUsedNumber(5), 9);
  EXPECT_EQ(App().Series.NextUsedNumber(9), 2);
  EXPECT_EQ(App().Series.NextUsedNumber(21), 2);
}

TEST(SeriesRecord, HeadersIndexAndCaption) {
  auto s = MakeSeries(12);
  EXPECT_EQ(s->Cell(0, 0), " Index");
  EXPECT_EQ(s->Cell(1, 0), "             X1");
  EXPECT_EQ(s->Cell(2, 0), "             Y1");
  EXPECT_EQ(s->Cell(3, 0), "          Y1 Fit");
  EXPECT_EQ(s->Cell(0, 12), "     12");
  EXPECT_EQ(s->Caption, "Series Number: 1");
  // Only the file's last path component, upper-cased, follows the series number after "   -   ".
  s->SetFileCaption("/tmp/some/data.prn");
  EXPECT_EQ(s->Caption, "Series Number: 1   -   DATA.PRN");
  s->SetFileCaption("/tmp/run 10:30 a\\b.prn");  // ":" and "\\" are ordinary name characters here
  EXPECT_EQ(s->Caption, "Series Number: 1   -   RUN 10:30 A\\B.PRN");
}

TEST(SeriesRecord, ColourTables) {
  // Screen and printer colours come from separate lookups; NoSeriesNumber and -1 still return a
  // colour.
  EXPECT_EQ(ScreenSeriesColor(4), (RGB{255, 255, 255}));
  EXPECT_EQ(PrinterSeriesColor(4), (RGB{0, 0, 0}));
  EXPECT_EQ(ScreenSeriesColor(11), (RGB{255, 0, 127}));
  EXPECT_EQ(PrinterSeriesColor(11), (RGB{255, 0, 255}));
  EXPECT_EQ(PrinterSeriesColor(14), (RGB{0, 0, 255}));
  EXPECT_EQ(ScreenSeriesColor(7777), (RGB{255, 255, 255}));
  EXPECT_EQ(PrinterSeriesColor(-1), (RGB{0, 0, 0}));
}

TEST(SeriesRecord, CompactDropsIncompleteRowsAndSortKeepsTies) {
  // Rows 2 and 4 lack a Y or an X, leaving five complete rows; the three rows with X = 2 stay in
  // grid order 20, 21, 22.
  auto s = MakeSeries(8, {{"3", "30"}, {"1", ""}, {"2", "20"}, {"", "5"}, {"2", "21"}, {"1", "10"}, {"2", "22"}});
  PrepareSeries(*s, true, false, false);
  ASSERT_EQ(s->CompleteCount, 5);
  RowsToGrid(*s);
  const char* want[][2] = {{"1", "10"}, {"2", "20"}, {"2", "21"}, {"2", "22"},
                           {"3", "30"}, {"", ""},    {"", ""},    {"", ""}};
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s->Cell(1, r + 1), want[r][0]);
    EXPECT_EQ(s->Cell(2, r + 1), want[r][1]);
  }
  EXPECT_EQ(s->SerXMin, 1);
  EXPECT_EQ(s->SerXMax, 3);
  EXPECT_EQ(s->SerYMin, 10);
  EXPECT_EQ(s->SerYMax, 30);

  PrepareSeries(*s, false, false, false);
  EXPECT_EQ(s->SerXMin, 3);     // a descending sort gives the largest first
  EXPECT_EQ(s->Rows[1].Y, 20);  // ties keep their order
  EXPECT_EQ(s->Rows[3].Y, 22);
}

TEST(SeriesRecord, ExtentsUnchangedBelowTwoRows) {
  // With fewer than two complete rows PrepareSeries leaves the previous extents, set here to
  // marker values.
  auto s = MakeSeries(4, {{"5", "6"}});
  s->SerXMin = -1;
  s->SerYMax = 99;
  PrepareSeries(*s, true, false, false);
  EXPECT_EQ(s->CompleteCount, 1);
  EXPECT_EQ(s->SerXMin, -1);
  EXPECT_EQ(s->SerYMax, 99);
}

TEST(SeriesRecord, LogExtents) {
  const bool logX = true, logY = true;
  auto s = MakeSeries(4, {{"-2", "-1"}, {"-1", "0"}, {"0", "-5"}});
  PrepareSeries(*s, true, logX, logY);
  // With both axes logarithmic the minimums skip non-positive values; with no positive Y at all
  // the minimum becomes 0.1.
  EXPECT_EQ(s->SerYMin, 0.1L);
  EXPECT_EQ(s->SerXMin, 0);  // no positive X: the last row's X
  auto t = MakeSeries(4, {{"-2", "3"}, {"4", "0.5"}, {"8", "-1"}});
  PrepareSeries(*t, true, logX, logY);
  EXPECT_EQ(t->SerXMin, 4);
  EXPECT_EQ(t->SerYMin, 0.5L);
}

TEST(SeriesRecord, GridRowsRoundTrip) {
  // "1,5" uses a comma decimal and is read as 1.5, then written back with a point.
  auto s = MakeSeries(3, {{"1,5", "-2"}, {"", "7"}});
  GridToRows(*s);
  EXPECT_TRUE(s->Rows[0].XValid);
  EXPECT_EQ(s->Rows[0].X, 1.5L);
  EXPECT_FALSE(s->Rows[1].XValid);
  EXPECT_TRUE(s->Rows[1].YValid);
  RowsToGrid(*s);
  EXPECT_EQ(s->Cell(1, 1), "1.5");
  EXPECT_EQ(s->Cell(1, 2), "");
}

// A cell keeps the exact value it was given and shows its display text; the rows, and a
// rewrite from the rows, carry the value, not the text.
TEST(SeriesRecord, CellsKeepExactValues) {
  auto s = MakeSeries(4);
  const long double v = 9.87654321098765E+20L, w = -2.00001500001875E-12L;
  // The cell stores the long double itself; its text is rounded to six digits with a four-digit
  // exponent.
  s->SetCellValue(1, 1, v);
  s->SetCellValue(3, 4, w);
  EXPECT_EQ(s->Cell(1, 1), "9.87654E+0020");
  EXPECT_EQ(s->CellValue(1, 1), v);
  EXPECT_TRUE(s->CellHasValue(1, 1));
  EXPECT_FALSE(s->CellHasValue(2, 1));
  EXPECT_EQ(s->CellValue(2, 1), 0);
  GridToRows(*s);
  EXPECT_EQ(s->Rows[0].X, v);
  EXPECT_EQ(s->Rows[3].YFit, w);
  EXPECT_TRUE(s->Rows[3].YFitValid);
  std::swap(s->Rows[0], s->Rows[3]);
  // After the swap, row 1's X comes from the old row 4, which had none, so the cell is left empty.
  RowsToGrid(*s);
  EXPECT_EQ(s->CellValue(1, 4), v);
  EXPECT_EQ(s->CellValue(3, 1), w);
  EXPECT_FALSE(s->CellHasValue(1, 1));

  // Typed text: a number (comma or point), empty, or refused with the cell unchanged.
  EXPECT_TRUE(s->SetCellText(2, 2, "1,25"));
  EXPECT_EQ(s->CellValue(2, 2), 1.25L);
  EXPECT_FALSE(s->SetCellText(2, 2, "1.2.3"));
  EXPECT_EQ(s->CellValue(2, 2), 1.25L);
  // A number a file would read back as an empty cell is no cell value either.
  EXPECT_FALSE(s->SetCellText(2, 2, "1e4932"));
  EXPECT_EQ(s->CellValue(2, 2), 1.25L);
  EXPECT_TRUE(s->SetCellText(2, 2, ""));
  EXPECT_FALSE(s->CellHasValue(2, 2));
  s->SetCellValue(2, 3, 5);
  s->ClearCell(2, 3);
  EXPECT_EQ(s->Cell(2, 3), "");
  EXPECT_EQ(s->CellValue(2, 3), 0);
}

// The stable sort must agree with the bubble sort it replaces.
TEST(SeriesRecord, SortMatchesBubbleSort) {
  // A pseudo-random sequence gives X from 0 to 16, with many ties, and Y the row index, so any
  // reordered tie shows as a Y mismatch.
  std::vector<std::pair<std::string, std::string>> xy;
  unsigned seed = 7;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    xy.push_back({std::to_string((seed >> 16) % 17), std::to_string(i)});
  }
  auto s = MakeSeries(300, xy);
  GridToRows(*s);
  std::vector<DataRow> ref(s->Rows.begin(), s->Rows.end());
  // Swapping only on a strict less-than keeps this bubble sort stable.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < ref.size(); ++i)
      if (ref[i + 1].X < ref[i].X) {
        std::swap(ref[i], ref[i + 1]);
        swapped = true;
      }
  }
  PrepareSeries(*s, true, false, false);
  for (size_t i = 0; i < ref.size(); ++i) ASSERT_EQ(s->Rows[i].Y, ref[i].Y) << i;
}

// Sorting the rows must not make a later read return them sorted, and an edit must be seen.
TEST(SeriesRecord, GridIsReadAgainAfterEveryEdit) {
  auto s = MakeSeries(3, {{"3", "30"}, {"1", "10"}, {"2", "20"}});
  PrepareSeries(*s, true, false, false);
  // PrepareSeries sorts Rows without touching the grid, so GridToRows restores grid order.
  EXPECT_EQ(s->Rows[0].X, 1);
  GridToRows(*s);
  EXPECT_EQ(s->Rows[0].X, 3);  // grid order again
  s->SetCellText(1, 1, "7");
  GridToRows(*s);
  EXPECT_EQ(s->Rows[0].X, 7);
  // Emptying a Y makes row 2 incomplete; CompactRows alone recounts to 2.
  s->SetCellText(2, 2, "");
  CompactRows(*s);
  EXPECT_EQ(s->CompleteCount, 2);
}
