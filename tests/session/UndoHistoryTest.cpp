// The undo history on the document: random changes through the commands, taken back and
// repeated, must give back every state exactly (the graph file, and every cell to the bit).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "axes/AutoGrid.h"
#include "axes/Scaling.h"
#include "operations/CellMath.h"
#include "operations/FitCommands.h"
#include "session/SessionFiles.h"

namespace {
// A default observer handed to each command that needs one.
const DocumentObserver kQuiet;

// What must come back: the graph file, and what the file does not hold to the bit (exact cell
// values, the window captions and headers, the list's order).
std::string State() {
  std::string out = GraphFileText(App());
  for (const SeriesRecord* s : App().Doc.Series) {
    // Each series adds its number, its caption and the header cells of columns 1 and 3 (row 0).
    out += "\n#" + std::to_string(s->SeriesNumber) + " " + s->Caption + "|" + s->Cell(1, 0) + s->Cell(3, 0) + "|";
    for (int32_t r = 1; r <= s->RowCount; ++r)
      for (int32_t c = 1; c <= 3; ++c) {
        // An empty cell counts as '-', so "empty" and "value 0" stay apart.
        if (!s->CellHasValue(c, r)) {
          out += '-';
          continue;
        }
        const long double v = s->CellValue(c, r);
        // Copies the first ten bytes of the long double instead of formatting it, so equal strings
        // mean equal bits. On x86 that is the full 80-bit extended value without its padding.
        out.append(reinterpret_cast<const char*>(&v), 10);
      }
  }
  return out;
}

// Makes random document changes from a fixed seed, so a failing run can be repeated exactly.
class Changes {
public:
  explicit Changes(uint32_t seed) : rng_(seed) {}

  // Gives an int in [0, n-1]; n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string Number() {
    static const char* const kTexts[] = {"1",   "-2.5", "3E+2",   "0.001", "7",      "1E+4000",
                                         "42",  "0",    "-1E-5",  "12.75", "9.5E+3", "100"};
    return kTexts[Pick(static_cast<int>(std::size(kTexts)))];
  }

  // Makes one random change inside an undo step; returns its name.
  std::string Make() {
    Session& a = App();
    SeriesList& list = a.Doc.Series;
    if (list.empty()) {
      UndoScope step(a.History, "New  Data");
      a.NewDataWindow(30);
      return "New  Data";
    }
    SeriesRecord& s = *list[static_cast<size_t>(Pick(static_cast<int>(list.size())))];
    const int32_t rows = s.RowCount;
    auto row = [&] { return 1 + Pick(rows); };
    // One of 22 kinds; kNames holds one name per case below, in the same order.
    const int kind = Pick(22);
    static const char* const kNames[] = {
        "Cell Edit",   "Paste",          "Delete",       "Cut",          "Sort X Ascending", "Sort X Descending",
        "Operate",     "Fill Cells",     "X & Y",        "Fit",          "Clear Fit",        "Fit Error %",
        "Graph Type",  "Main Title",     "Floating",     "Auto Scale",   "Grid",             "Log Scale",
        "New  Data",   "Close Data",     "Duplicate",    "Printer Color"};
    const std::string name = kNames[kind];
    // Everything changed while the scope is alive becomes one undo step with this name. The test
    // itself checks which changes actually added a step.
    UndoScope step(a.History, name);
    switch (kind) {
      case 0:
        BeginCellEdit(s, 1 + Pick(2), row());
        // One edit in six commits empty text, which clears the cell.
        CommitCellEdit(s, Pick(6) == 0 ? "" : Number(), kQuiet);
        break;
      case 1: PasteText(s, Number() + "\t" + Number() + "\r\n" + Number() + "\t\r\n", 1 + Pick(2), row(), kQuiet); break;
      case 2:
      case 3: {
        const int32_t top = row(), left = 1 + Pick(2);
        // The rectangle's columns stay within 1 to 2: left 1 gives right 1 or 2, and left 2 gives
        // right 2. The bottom is up to five rows below top, clamped to the row count.
        const CellRect r{left, top, left + Pick(3 - left), std::min(rows, top + Pick(6))};
        if (kind == 2)
          DeleteCells(s, r, kQuiet);
        else
          CutCells(s, r, kQuiet);
        break;
      }
      case 4:
      case 5: SortRows(s, kind == 4, a.Doc.Graph.LogX, a.Doc.Graph.LogY); break;
      case 6: {
        TargetCells t;
        t.target = static_cast<CellTarget>(Pick(3));
        // The selection spans columns 1 to 2 over every row.
        t.selection = {1, 1, 2, rows};
        OperateCommand(s, Pick(9), Number(), t, a.Doc.CalcX, kQuiet);
        break;
      }
      case 7: {
        const int32_t from = row();
        FillTexts f{std::to_string(from), std::to_string(std::min(rows, from + Pick(40))), Number(), Number()};
        FillCells(s, 1 + Pick(2), f, kQuiet);
        break;
      }
      case 8: RunXYOperation(s, Pick(8), kQuiet); break;
      case 9: {
        FitSession fit(kQuiet, a.Doc.Graph);
        fit.Begin(s);
        fit.Choose(1 + Pick(8));
        // Three fits in four are applied; the rest are closed without applying.
        if (Pick(4) != 0) fit.Apply();
        fit.Close();
        break;
      }
      case 10: ClearFitCommand(s, kQuiet); break;
      case 11: FitErrorCommand(s, a.Doc.Graph, kQuiet); break;
      case 12:
        s.GraphType = static_cast<GraphType>(1 + Pick(7));
        s.ShowPoints = Pick(2) == 0;
        s.YAxisLeft = Pick(2) == 0;
        break;
      case 13: a.Doc.Graph.MainTitle[static_cast<size_t>(Pick(3))] = "Title " + Number(); break;
      case 14: {
        const size_t k = static_cast<size_t>(Pick(10));
        a.Doc.Graph.FloatTitle[k] = Pick(3) == 0 ? "" : "Label " + Number();
        a.Doc.Graph.FloatX[k] = Pick(100) / 7.0L;
        a.Doc.Graph.FloatY[k] = Pick(100) / 3.0L;
        break;
      }
      case 15: (void)AutoScale(a.Doc.Graph, list, AllAxes[static_cast<size_t>(Pick(3))]); break;
      case 16: {
        GridFields g = GridFieldsFromSettings(a.Doc.Graph);
        g.XMajor = std::to_string(1 + Pick(9));
        g.YMinor = std::to_string(1 + Pick(9));
        (void)ApplyGridFields(a.Doc.Graph, g);
        break;
      }
      case 17:
        a.Doc.Graph.LogX = Pick(2) == 0;
        a.Doc.Graph.LogY = Pick(2) == 0;
        break;
      case 18:
        // Capped at MaxSeries so that no window is made without a number.
        if (list.size() < MaxSeries) a.NewDataWindow(5 + Pick(30));
        break;
      // s is not touched after this, as the window and its series are gone.
      case 19: a.DiscardDataWindow(&s); break;
      case 20:
        // Duplicates get their windows through the session, so the step records them like any new
        // window.
        DuplicateSeries(s, Pick(2) == 0, list, [&](int32_t n) { return a.NewDataWindow(n); }, kQuiet);
        break;
      case 21: s.PrintColor = static_cast<PrintColor>(Pick(4)); break;
    }
    return name;
  }

private:
  std::mt19937 rng_;
};

class UndoHistoryTest : public testing::Test {
protected:
  void SetUp() override {
    // The history must be attached before the load. The load must then leave nothing to undo.
    App().History.Attach(App());
    ASSERT_TRUE(ReadGraphFile(App(), SAMPLES_DIR "/demo12.gra"));
    ASSERT_FALSE(App().History.CanUndo());
  }
};
}  // namespace

TEST_F(UndoHistoryTest, UndoingEverythingGivesBackEveryStateAndRedoRepeatsIt) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // Runs the fixture's setup again, so that each seed starts fresh from the sample file.
    SetUp();
    Changes changes(seed);
    std::vector<std::string> states{State()};
    std::vector<std::string> names;
    while (names.size() < 150) {
      const std::string name = changes.Make();
      const std::string now = State();
      // An unchanged step count means the change recorded nothing. The state must then be exactly
      // as it was, and the change is not counted toward the 150.
      if (App().History.UndoCount() == names.size()) {
        EXPECT_EQ(now, states.back()) << "a change without a step: " << name;
        continue;
      }
      states.push_back(now);
      names.push_back(name);
      ASSERT_EQ(App().History.UndoName(), name);
    }
    EXPECT_TRUE(App().History.Modified());
    // Steps are undone newest first. After undoing step i, the state must equal the one recorded
    // before step i.
    for (size_t i = names.size(); i-- > 0;) {
      ASSERT_EQ(App().History.UndoName(), names[i]);
      ASSERT_TRUE(App().History.Undo());
      ASSERT_EQ(State(), states[i]) << "after undoing step " << i << " (" << names[i] << ")";
    }
    EXPECT_FALSE(App().History.CanUndo());
    // Undoing every step reaches the state the file was opened in, and that state counts as saved.
    EXPECT_FALSE(App().History.Modified()) << "back where the file was opened";
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(App().History.RedoName(), names[i]);
      ASSERT_TRUE(App().History.Redo());
      ASSERT_EQ(State(), states[i + 1]) << "after redoing step " << i << " (" << names[i] << ")";
    }
    EXPECT_FALSE(App().History.CanRedo());
  }
}

// Undo, redo and new changes mixed at random, each state checked against a list of the states
// the history should be able to reach.
TEST_F(UndoHistoryTest, MixedUndoRedoAndChangesFollowTheModel) {
  Changes changes(7);
  std::mt19937 rng(11);
  // model holds every state the history can reach, and at is the index of the current one. About
  // 30% of moves undo, 20% redo and 50% change.
  std::vector<std::string> model{State()};
  size_t at = 0;
  for (int i = 0; i < 400; ++i) {
    const int what = std::uniform_int_distribution<int>(0, 9)(rng);
    if (what < 3) {
      ASSERT_EQ(App().History.Undo(), at > 0);
      if (at > 0) --at;
    } else if (what < 5) {
      ASSERT_EQ(App().History.Redo(), at + 1 < model.size());
      if (at + 1 < model.size()) ++at;
    } else {
      const size_t steps = App().History.UndoCount();
      changes.Make();
      const std::string now = State();
      if (App().History.UndoCount() != steps) {
        // A new step throws away the states beyond the current one before appending. This mirrors
        // the loss of redo.
        model.resize(at + 1);
        model.push_back(now);
        ++at;
        EXPECT_FALSE(App().History.CanRedo()) << "a new change drops what could be redone";
      }
    }
    ASSERT_EQ(State(), model[at]) << "at move " << i;
  }
}

TEST_F(UndoHistoryTest, SavedStateClearsTheModifiedMark) {
  Session& a = App();
  EXPECT_FALSE(a.History.Modified());
  {
    UndoScope step(a.History, "Main");
    a.Doc.Graph.MainTitle[0] = "one";
  }
  EXPECT_TRUE(a.History.Modified());
  // MarkSaved makes the current state the saved one. Undo moves away from it and Redo returns to
  // it.
  a.History.MarkSaved();
  EXPECT_FALSE(a.History.Modified());
  a.History.Undo();
  EXPECT_TRUE(a.History.Modified());
  a.History.Redo();
  EXPECT_FALSE(a.History.Modified());
  a.History.Undo();
  {
    UndoScope step(a.History, "Main");
    a.Doc.Graph.MainTitle[0] = "two";
  }
  EXPECT_TRUE(a.History.Modified()) << "the saved state can no longer be reached";
}

TEST_F(UndoHistoryTest, StepsHoldWhatTheyTouchedAndTheHistoryIsBounded) {
  Session& a = App();
  SeriesRecord* big = nullptr;
  {
    UndoScope step(a.History, "New  Data");
    big = a.NewDataWindow(100000);
  }
  // The baseline is taken after the 100000-row window exists, so the sizes below measure only
  // later steps.
  const size_t afterNew = a.History.Bytes();
  {
    UndoScope step(a.History, "Main");
    a.Doc.Graph.MainTitle[0] = "a title";
  }
  EXPECT_LT(a.History.Bytes() - afterNew, 1000u) << "a title change holds a title";
  {
    UndoScope step(a.History, "Fill Cells");
    FillTexts f{"1", "100000", "1", "1"};
    ASSERT_TRUE(FillCells(*big, 1, f, kQuiet));
  }
  const size_t fill = a.History.Bytes() - afterNew;
  // The fill step must hold more than 100000 × 2 × 31 bytes, and less than that plus 8 bytes per
  // row plus 4096.
  EXPECT_GT(fill, 100000u * 2 * 31);
  EXPECT_LT(fill, 100000u * 2 * 31 + 100000u * 8 + 4096) << "a fill holds the cells it wrote, before and after";

  // A limit of three steps with a 1 GiB byte limit. Five title steps must leave only three.
  a.History.SetLimits(3, size_t{1} << 30);
  for (int i = 0; i < 5; ++i) {
    UndoScope step(a.History, "Main");
    a.Doc.Graph.MainTitle[0] = std::to_string(i);
  }
  EXPECT_EQ(a.History.StepCount(), 3u);
  // A 4096-byte limit is smaller than the fill step. Every older step is dropped, yet the fill
  // itself stays undoable.
  a.History.SetLimits(1000, 4096);
  {
    UndoScope step(a.History, "Fill Cells");
    FillTexts f{"1", "100000", "5", "1"};
    ASSERT_TRUE(FillCells(*big, 2, f, kQuiet));
  }
  EXPECT_EQ(a.History.StepCount(), 1u) << "the oldest go first, the newest stays";
  EXPECT_TRUE(a.History.Undo());
  // Column 2 was never filled before, so undoing the fill leaves row 1 empty.
  EXPECT_FALSE(big->CellHasValue(2, 1));
}

TEST_F(UndoHistoryTest, ADialogStepPerSeriesAndNothingForACancel) {
  Session& a = App();
  ASSERT_GE(a.Doc.Series.size(), 2u);
  SeriesRecord& first = *a.Doc.Series[0];
  SeriesRecord& second = *a.Doc.Series[1];
  const bool firstShown = first.ShowPoints, secondShown = second.ShowPoints;
  const size_t before = a.History.StepCount();
  {
    // A dialog step, marked by the third argument, records one step per changed object. Here that
    // is the graph, then each series, so three steps in all.
    UndoScope step(a.History, "Graph Type", true);
    first.ShowPoints = !firstShown;
    second.ShowPoints = !secondShown;
    a.Doc.Graph.LogX = !a.Doc.Graph.LogX;
  }
  EXPECT_EQ(a.History.StepCount(), before + 3) << "the graph, then each series";
  a.History.Undo();
  // The last of the three steps was the second series, so one undo restores only that series.
  EXPECT_EQ(second.ShowPoints, secondShown);
  EXPECT_EQ(first.ShowPoints, !firstShown);
  {
    UndoScope step(a.History, "Graph Type", true);
    const GraphType was = first.GraphType;
    first.GraphType = GraphType::LineBar;
    // The value ends where it began, so the scope has nothing to record.
    first.GraphType = was;  // what the dialog showed is put back on Cancel
  }
  EXPECT_EQ(a.History.UndoCount(), before + 2) << "a cancelled dialog adds no step";
  EXPECT_TRUE(a.History.CanRedo()) << "and leaves what could be redone";
}

TEST_F(UndoHistoryTest, AClosedWindowComesBackWithItsNumberAndPlace) {
  Session& a = App();
  ASSERT_GE(a.Doc.Series.size(), 2u);
  SeriesRecord* first = a.Doc.Series[0];
  const int32_t number = first->SeriesNumber;
  const std::string was = State();
  // The window is closed with no UndoScope around it, yet the session itself records a "Close
  // Data" step.
  a.DiscardDataWindow(first);  // its own close box: no command around it
  EXPECT_EQ(a.History.UndoName(), "Close Data");
  EXPECT_FALSE(a.Doc.Series.NumberInUse(number));
  ASSERT_TRUE(a.History.Undo());
  // Undo puts the series back at the front of the list with its old number, and the whole state
  // matches.
  EXPECT_EQ(a.Doc.Series[0]->SeriesNumber, number);
  EXPECT_EQ(State(), was);
}
