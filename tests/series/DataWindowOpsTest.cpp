/*
 * Tests data-window editing on a series: committing typed text, clearing the fit column, pasting,
 * copying, cutting and deleting, sorting, duplicating a series and switching cell editing on or
 * off. Typing an X beside an empty Y can take its Y from the fit. Typing a Y, pasting or cutting
 * removes the fit, and those commands count a redraw on App(). A number no cell holds is refused
 * like unparsable text, whether typed or pasted.
 */
#include <gtest/gtest.h>

#include "SeriesTestSupport.h"
#include "base/NumberText.h"
#include "base/Platform.h"
#include "series/DataWindowOps.h"

namespace {
// Opens an edit on the cell, then commits the text as if it had been typed.
void Type(SeriesRecord& s, int col, int row, const std::string& text) {
  BeginCellEdit(s, col, row);
  CommitCellEdit(s, text, App());
}

// A series showing a straight-line fit Y = 1 + 2X over its first rows.
void GiveLineFit(SeriesRecord& s) {
  // Sets the coefficients directly, without FitSeries, and fills column 3 with 1 + 2X only in rows
  // whose X is present.
  s.Fit.FitType = FitType::Linear;
  s.Fit.A = 1;
  s.Fit.B = 2;
  s.HasFit = true;
  s.GraphType = GraphType::LineFit;
  for (int r = 1; r <= s.RowCount; ++r)
    if (!s.CellEmpty(1, r)) s.SetCellValue(3, r, 1 + 2 * s.CellValue(1, r));
}
}  // namespace

TEST(CommitCellEdit, TypedTextIsParsedAndFormatted) {
  // typed is the entered text, shown the cell text afterwards, and beeps the expected beeps. A
  // refused entry keeps the old "7" and beeps once. An empty entry clears the cell without a beep.
  // Text that parses is reformatted, as with " 2.50" becoming "2.5". On the negative side −1e4932
  // is accepted.
  struct Case {
    const char* typed;
    const char* shown;
    int beeps;
  } cases[] = {
      {"1,5", "1.5", 0},
      {"1e3", "1000", 0},
      {"abc", "7", 1},
      {"", "", 0},
      {" 2.50", "2.5", 0},
      {"1.5.", "7", 1},
      // Files read values from 9.999999999999999999E+4930 up as empty cells: no cell holds one.
      {"5e4931", "7", 1},
      {"1e4932", "7", 1},
      {"9.999999999999999999E+4930", "7", 1},
      {"9.99999999999999E+4930", "1.00000E+4931", 0},
      {"-1e4932", "-1.00000E+4932", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only the beep counter is reset, because that is all this loop checks.
    TestPlatform().beeps = 0;
    auto s = MakeSeries(3, {{"7", ""}});
    Type(*s, 1, 1, c.typed);
    EXPECT_EQ(s->Cell(1, 1), c.shown);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
  }
}

TEST(CommitCellEdit, NewXWithEmptyYTakesTheFittedValue) {
  auto s = MakeSeries(5, {{"1", "3"}, {"2", "5"}});
  GiveLineFit(*s);
  // The fit gives Y = 1 + 2·4 = 9.
  Type(*s, 1, 3, "4");
  EXPECT_EQ(s->Cell(2, 3), "9");
  EXPECT_TRUE(s->HasFit);  // the fit stays: only X was typed into an empty row

  // A log fit is undefined at X <= 0: Y stays empty.
  s->Fit.FitType = FitType::NaturalLog;
  // The check at row 4 expects an empty Y.
  Type(*s, 1, 4, "-1");
  EXPECT_EQ(s->Cell(2, 4), "");
}

// An X typed or pasted beside an empty Y takes the fitted value only when a cell can hold it;
// otherwise the Y stays empty and the caller is told of the overflow.
TEST(CommitCellEdit, FittedYNoCellHoldsLeavesYEmpty) {
  auto s = MakeSeries(6, {{"0", "1"}, {"1", "2.718281828459045235360287"}});
  s->Fit.FitType = FitType::Exponential;  // Y = e^X
  s->Fit.A = 1;
  s->Fit.B = 1;
  s->HasFit = true;
  // X = 2 gives e² ≈ 7.38905609893. The two larger X values return FitOverflow, keep the typed X
  // and leave Y empty.
  struct Case {
    const char* x;
    CellEntry result;
    const char* y;
  } cases[] = {
      {"2", CellEntry::Done, "7.38905609893"},
      {"20000", CellEntry::FitOverflow, ""},    // e^20000 overflows
      {"11354.5", CellEntry::FitOverflow, ""},  // e^11354.5 ≈ 1.6E+4931: finite, but no cell value
  };
  int row = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    BeginCellEdit(*s, 1, row);
    EXPECT_EQ(CommitCellEdit(*s, c.x, App()), c.result);
    // The X cell always takes the typed value, whatever happens to Y.
    EXPECT_EQ(s->Cell(1, row), FormatNumber(std::stold(c.x)));
    EXPECT_EQ(s->Cell(2, row), c.y);
    ++row;
  }
  EXPECT_EQ(TestPlatform().beeps, 0);  // the caller shows the fault
  // Paste reports the same CellEntry, fills X, leaves Y empty and keeps the fit.
  EXPECT_EQ(PasteText(*s, "20000", 1, 6, App()), CellEntry::FitOverflow);
  EXPECT_EQ(s->Cell(1, 6), "20000");
  EXPECT_EQ(s->Cell(2, 6), "");
  EXPECT_TRUE(s->HasFit);
}

TEST(CommitCellEdit, EditingYRemovesTheFit) {
  auto s = MakeSeries(5, {{"1", "3"}, {"2", "5"}});
  GiveLineFit(*s);
  // Typing into Y removes the fit entirely: flag, column 3, graph type, fit type and coefficients.
  Type(*s, 2, 1, "4");
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(s->Cell(3, 1), "");
  EXPECT_EQ(s->GraphType, GraphType::Line);
  EXPECT_EQ(s->Fit.FitType, FitType::None);
  EXPECT_EQ(s->Fit.B, 0);
}

TEST(ClearFitColumn, GraphTypeFallbacks) {
  using G = GraphType;
  struct Case {
    GraphType before, after;
  } cases[] = {{G::Fit, G::Line},        {G::LineFit, G::Line}, {G::BarFit, G::Bar},
               {G::LineBar, G::LineBar}, {G::Bar, G::Bar},      {G::None, G::None}};
  // Only types that include Fit fall back (Fit to Line, LineFit to Line, BarFit to Bar), while the
  // others stay.
  for (const auto& c : cases) {
    auto s = MakeSeries(2);
    s->HasFit = true;
    s->GraphType = c.before;
    ClearFitColumn(*s);
    EXPECT_EQ(s->GraphType, c.after) << static_cast<int>(c.before);
  }
  auto s = MakeSeries(2);
  // With HasFit false the graph type is left as it is, even a Fit type.
  s->GraphType = GraphType::BarFit;  // no fit shown: nothing happens
  ClearFitColumn(*s);
  EXPECT_EQ(s->GraphType, GraphType::BarFit);
}

TEST(Paste, TokenRules) {
  struct Case {
    const char* name;
    const char* text;
    int col, row;
    // Pasting starts at (col,row). Each line fills one row, and only the first two numbers on a
    // line are used. Text between numbers is skipped. TAB-separated fields keep their column, so
    // an empty or non-numeric field leaves that cell empty. Lines past the last row are dropped. A
    // comma ends a number. From column 2 only the first number reaches Y, and column 3 takes
    // nothing.
    std::vector<std::pair<std::string, std::string>> want;  // rows 1..3
  } cases[] = {
      {"three numbers on a line", "1 2 3", 1, 1, {{"1", "2"}, {"", ""}, {"", ""}}},
      {"into the fit column", "5", 3, 1, {{"", ""}, {"", ""}, {"", ""}}},
      {"into column 2", "5\t6\r\n7", 2, 2, {{"", ""}, {"", "5"}, {"", "7"}}},
      {"more lines than rows", "1 1\r\n2 2\r\n3 3\r\n4 4\r\n", 1, 1, {{"1", "1"}, {"2", "2"}, {"3", "3"}}},
      {"separators are not fields", "x=1, y=2\r\n  9", 1, 1, {{"1", "2"}, {"9", ""}, {"", ""}}},
      {"TAB fields", "\t5\r\n 6 \t 7 \t8\r\n", 1, 1, {{"", "5"}, {"6", "7"}, {"", ""}}},
      {"TAB field that is no number", "1-2\t3", 1, 1, {{"", "3"}, {"", ""}, {"", ""}}},
      {"unparsable token uses its column", "1-2 3\r\n", 1, 1, {{"", "3"}, {"", ""}, {"", ""}}},
      {"LF line ends", "1 2\n3 4\n", 1, 1, {{"1", "2"}, {"3", "4"}, {"", ""}}},
      {"blank line moves down", "1 2\r\n\r\n3 4", 1, 1, {{"1", "2"}, {"", ""}, {"3", "4"}}},
      {"comma decimals split", "1,5 2", 1, 1, {{"1", "5"}, {"", ""}, {"", ""}}},
      {"numbers no cell holds", "5e4931 2\r\n1e4932\t3", 1, 1, {{"", "2"}, {"", "3"}, {"", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = MakeSeries(3);
    PasteText(*s, c.text, c.col, c.row, App());
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(s->Cell(1, r + 1), c.want[static_cast<size_t>(r)].first) << "row " << r + 1;
      EXPECT_EQ(s->Cell(2, r + 1), c.want[static_cast<size_t>(r)].second) << "row " << r + 1;
    }
  }
}

// A copied range pasted over other cells reproduces it, empty cells included.
TEST(Paste, CopiedRangePastesBackAsItWas) {
  auto s = MakeSeries(3, {{"1", ""}, {"", "2.5"}, {"-3", "4"}});
  auto t = MakeSeries(4, {{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
  GiveLineFit(*t);
  // CopyText of rows 1–3 is pasted over the 9s; empty cells in the copy overwrite cells too, and
  // row 4 keeps its 9.
  PasteText(*t, CopyText(*s, {1, 1, 2, 3}), 1, 1, App());
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(t->Cell(c, r), s->Cell(c, r)) << c << "," << r;
  EXPECT_EQ(t->Cell(1, 4), "9");
  EXPECT_FALSE(t->HasFit);
  // The paste counts one redraw.
  EXPECT_EQ(App().RedrawCount, 1);
}

// A clipboard read cut at its limit never pastes the number the cut fell into.
TEST(Paste, ClipboardCutAtTheLimitDropsTheCutNumber) {
  // kept is how much of the text TextForPaste may keep. A number crossed by the limit is dropped
  // with everything after it. A number ending exactly at the limit is kept. Short text is kept
  // whole.
  struct Case {
    std::string text;
    size_t kept;
  } cases[] = {
      {std::string(MaxClipboardRead - 2, ' ') + "12345", MaxClipboardRead - 2},
      {std::string(MaxClipboardRead - 5, ' ') + "12345 6", MaxClipboardRead},
      {std::string(MaxClipboardRead - 5, ' ') + "12345\r\n", MaxClipboardRead},
      {"1\t2", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(TextForPaste(c.text), c.text.substr(0, c.kept));
  // 10,000 rows copied: the paste stops at the last whole number.
  std::string text;
  // 10,000 copied lines exceed the read limit, so the text is cut.
  for (int r = 0; r < 10000; ++r) text += "-1234.5678901\t2251.4321099\r\n";
  auto s = MakeSeries(5000);
  PasteText(*s, TextForPaste(text), 1, 1, App());
  // The loop stops at the first empty X. Each filled cell must hold a whole number, and only a Y
  // may be missing, in the row where the cut fell.
  for (int r = 1; r <= 5000 && !s->CellEmpty(1, r); ++r) {
    ASSERT_EQ(s->Cell(1, r), "-1234.5678901") << r;
    if (!s->CellEmpty(2, r)) {
      ASSERT_EQ(s->Cell(2, r), "2251.4321099") << r;
    }
  }
}

TEST(Clipboard, CopyCutDelete) {
  auto s = MakeSeries(4, {{"1", "2"}, {"3", ""}, {"5", "6"}});
  CellRect r{1, 1, 2, 2};
  // Cells are joined by TAB and rows end in CR LF; an empty cell gives an empty field.
  EXPECT_EQ(CopyText(*s, r), "1\t2\r\n3\t\r\n");
  GiveLineFit(*s);
  // Cut returns the copied text, empties the cell and removes the fit.
  EXPECT_EQ(CutCells(*s, {2, 3, 2, 3}, App()), "6\r\n");
  EXPECT_EQ(s->Cell(2, 3), "");
  EXPECT_FALSE(s->HasFit);
  EXPECT_EQ(App().RedrawCount, 1);
  DeleteCells(*s, {1, 1, 1, 2}, App());
  EXPECT_EQ(s->Cell(1, 1), "");
  EXPECT_EQ(s->Cell(2, 1), "2");
  // Delete clears the row's X flag as well as the grid text.
  EXPECT_FALSE(s->Rows[0].XValid);  // the rows follow the grid
  EXPECT_EQ(App().RedrawCount, 2);
}

TEST(Sort, IncompleteRowsGoAndTiesKeepOrder) {
  auto s = MakeSeries(6, {{"3", "1"}, {"2", ""}, {"1", "2"}, {"9", ""}, {"1", "3"}});
  // Ascending by X: rows missing X or Y are removed, the tie at X = 1 keeps its order, and the
  // freed rows at the end are emptied.
  SortRows(*s, true, false, false);
  const char* want[][2] = {{"1", "2"}, {"1", "3"}, {"3", "1"}, {"", ""}, {"", ""}, {"", ""}};
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(s->Cell(1, r + 1), want[r][0]);
    EXPECT_EQ(s->Cell(2, r + 1), want[r][1]);
  }
  SortRows(*s, false, false, false);
  EXPECT_EQ(s->Cell(1, 1), "3");
  // Descending, (1,2) still comes before (1,3).
  EXPECT_EQ(s->Cell(2, 2), "2");  // ties keep their order when descending too
}

TEST(Duplicate, ExtendIndexGivesThirtyRows) {
  auto* src = App().NewDataWindow(0);
  // A window may have zero rows.
  ASSERT_EQ(src->RowCount, 0);
  src = App().NewDataWindow(10);
  for (int r = 1; r <= 10; ++r) {
    src->SetCellText(1, r, std::to_string(r));
    src->SetCellText(2, r, std::to_string(r * r));
  }
  SeriesRecord* copy = DuplicateSeries(
      *src, true, App().Series, [](int32_t rows) { return App().NewDataWindow(rows); }, App());
  ASSERT_NE(copy, nullptr);
  // Extend adds 20 rows, so 10 becomes 30 here and 10000 becomes 10020 below.
  EXPECT_EQ(copy->RowCount, 30);
  // The copy is the third window created in this test.
  EXPECT_EQ(copy->SeriesNumber, 3);
  EXPECT_EQ(copy->Cell(2, 10), "100");
  EXPECT_EQ(copy->Cell(1, 11), "");
  EXPECT_EQ(DuplicateText(*src).substr(0, 8), "1\t1\r\n2\t4");
}

// Duplicate copies every cell with its exact value, however long the series; an empty X
// stays empty beside its Y.
TEST(Duplicate, CopiesEveryCellExactly) {
  SeriesRecord* src = App().NewDataWindow(10000);
  for (int r = 1; r <= 10000; ++r) {
    // Values are set directly, not from text, so the exact comparison below checks full precision.
    src->SetCellValue(1, r, -1234.5678901L * r / 7);
    src->SetCellValue(2, r, 2251.4321099L + r / 3.0L);
  }
  src->ClearCell(1, 5);
  src->ClearCell(2, 9999);
  for (bool extend : {false, true}) {
    SCOPED_TRACE(extend);
    SeriesRecord* copy = DuplicateSeries(
        *src, extend, App().Series, [](int32_t rows) { return App().NewDataWindow(rows); }, App());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->RowCount, extend ? 10020 : 10000);
    for (int r = 1; r <= 10000; ++r)
      for (int c = 1; c <= 2; ++c) {
        // A cleared cell in the source must also be empty in the copy.
        ASSERT_EQ(copy->CellHasValue(c, r), src->CellHasValue(c, r)) << c << "," << r;
        ASSERT_EQ(copy->CellValue(c, r), src->CellValue(c, r)) << c << "," << r;
      }
    if (extend) {
      EXPECT_TRUE(copy->CellEmpty(1, 10001));
    }
  }
}

TEST(Duplicate, RefusedAtTheSeriesLimit) {
  // Fills the series list up to MaxSeries before duplicating.
  for (int i = 0; i < MaxSeries; ++i) App().NewDataWindow(2);
  SeriesRecord* first = App().Series.front();
  first->SetCellText(1, 1, "4");
  EXPECT_EQ(DuplicateSeries(
                *first, false, App().Series, [](int32_t rows) { return App().NewDataWindow(rows); }, App()),
            nullptr);
  // The refused copy adds no window, so 21 remain.
  EXPECT_EQ(App().Series.size(), 21u);
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(TestPlatform().LastMessage(), "Sorry the number of series is LIMITED to 21.");
}

TEST(EditSwitch, KeysAndDoubleClicks) {
  struct Case {
    const char* name;
    bool editing;
    int col;
    // The KeyMods cases use the first field for Shift and the second for Ctrl. modKey marks a key
    // that is itself a modifier.
    KeyMods m;
    bool modKey;
    bool want, consumed;
  } cases[] = {
      {"typing starts editing", false, 1, {}, false, true, false},
      {"Ctrl+C starts it too", false, 2, {false, true, false}, false, true, false},
      {"Shift+arrow selects", false, 1, {true, false, false}, false, false, false},
      {"Shift alone", false, 1, {true, false, false}, true, false, false},
      {"Shift+Ctrl switches on", false, 1, {true, true, false}, false, true, true},
      {"Shift+Ctrl switches off", true, 2, {true, true, false}, false, false, true},
      {"fit column switches off", true, 3, {}, false, false, false},
      {"fit column never on", false, 3, {}, false, false, false},
      {"keys keep it on", true, 1, {true, false, false}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting consumed at the opposite of the expected value shows that the call sets it.
    bool consumed = !c.consumed;
    EXPECT_EQ(EditingAfterKeyDown(c.editing, c.col, c.m, c.modKey, consumed), c.want);
    EXPECT_EQ(consumed, c.consumed);
  }
  // A double click switches editing on in a data column, off when it is already on, and never in
  // the fit column.
  EXPECT_TRUE(EditingAfterDoubleClick(false, 1));
  EXPECT_FALSE(EditingAfterDoubleClick(true, 2));
  EXPECT_FALSE(EditingAfterDoubleClick(false, 3));
}
