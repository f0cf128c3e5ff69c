// The file commands on a session: they read and write the session's own state, and make,
// close and give back data windows through its window factory, and tell its views.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "FileTestUtil.h"
#include "TestSupport.h"
#include "operations/CellMath.h"
#include "session/SessionFiles.h"

namespace {
// Collects the series numbers in the order of the document's list. The tests compare this order
// with an expected list to see which windows exist and where they sit.
std::vector<int32_t> Numbers() {
  std::vector<int32_t> v;
  for (SeriesRecord* s : App().Doc.Series) v.push_back(s->SeriesNumber);
  return v;
}

// Forces the number that the next window takes, then makes the window through the session. Test
// one shows this: NewSeries(7, 2) gives a series that is still number 7 after the graph file is
// written and read back.
SeriesRecord& NewSeries(int32_t number, int32_t rows) {
  App().Doc.Series.ForceNextNumber(number);
  return *App().NewDataWindow(rows);
}

// The test's windows, counting how often all were closed, and views that count what they
// were told.
struct HookCounts final : WindowFactory, DocumentObserver {
  // closeAll counts calls to CloseAllWindows. The observer counters are mutable because the
  // DocumentObserver hooks are const methods.
  int closeAll = 0;
  mutable int loaded = 0, nameChanged = 0;
  // Makes this one object both the session's window factory and its observer. Call it after any
  // series the test sets up itself, so that only the file command's own calls get counted.
  void Install() {
    App().Windows = this;
    App().Views = this;
  }
  SeriesRecord* NewDataWindow(int32_t rows) override { return TestWindows().NewDataWindow(rows); }
  // The file commands under test must ask to close only the data windows, so withText is expected
  // to be false. The real closing is still handed on to the test windows, so the document list
  // stays true.
  void CloseAllWindows(bool withText) override {
    EXPECT_FALSE(withText);
    ++closeAll;
    TestWindows().CloseAllWindows(withText);
  }
  void CloseDataWindowAsked(SeriesRecord* s) override { TestWindows().CloseDataWindowAsked(s); }
  void DiscardDataWindow(SeriesRecord* s) override { TestWindows().DiscardDataWindow(s); }
  void GraphLoaded() const override { ++loaded; }
  void GraphFileNameChanged() const override { ++nameChanged; }
};

// The test's windows, of which making a window runs out of memory after `left` windows.
struct ScarceWindows final : WindowFactory {
  int left = 0;
  SeriesRecord* NewDataWindow(int32_t rows) override {
    // The counter drops on every call. With left = 2, the first two calls succeed (2 to 1, 1 to 0)
    // and the third sees 0 and throws std::bad_alloc.
    if (left-- <= 0) throw std::bad_alloc();
    return TestWindows().NewDataWindow(rows);
  }
  void CloseAllWindows(bool withText) override { TestWindows().CloseAllWindows(withText); }
  void CloseDataWindowAsked(SeriesRecord* s) override { TestWindows().CloseDataWindowAsked(s); }
  void DiscardDataWindow(SeriesRecord* s) override { TestWindows().DiscardDataWindow(s); }
};
}  // namespace

TEST(SessionFiles, GraphFileCarriesTheSessionAndLoadRunsTheWindowSteps) {
  TempDir dir;
  const std::string path = dir.File("steps.gra");
  SeriesRecord& s = NewSeries(7, 2);
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "10");
  App().Doc.Graph.MainTitle[0] = "steps";
  App().Doc.CalcX = 2.5L;
  App().Prefs.BarWidth = 3;
  // Writing stores the path as the graph's file name, and the file holds exactly what
  // GraphFileText gives for the session at that moment.
  ASSERT_TRUE(WriteGraphFile(App(), path));
  EXPECT_EQ(App().Doc.GraphFileName, path);
  EXPECT_EQ(ReadAll(path), GraphFileText(App()));

  ResetTestState();
  // Series 2 exists before the read, so a result of only {7} proves the read closed the old
  // windows before loading.
  NewSeries(2, 1);
  HookCounts hooks;
  hooks.Install();
  EXPECT_TRUE(ReadGraphFile(App(), path));
  EXPECT_EQ(hooks.closeAll, 1);
  EXPECT_EQ(hooks.nameChanged, 1);
  EXPECT_EQ(App().Doc.GraphFileName, path);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{7})) << "the old windows were closed first";
  EXPECT_EQ(TestWindows().owned.size(), 1u);
  EXPECT_EQ(App().Doc.Series[0]->Cell(2, 1), "10");
  EXPECT_EQ(App().Doc.Graph.MainTitle[0], "steps");
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(App().Prefs.BarWidth, 3);
  EXPECT_EQ(hooks.loaded, 1);
  EXPECT_TRUE(App().GraphJustCreated);
  // The caption shows the file's base name in upper case after three spaces, a dash and three
  // spaces. The directory part is not shown.
  EXPECT_EQ(GraphCaption(App()), "Graph   -   STEPS.GRA");

  // Saving under its own name asks nothing.
  TestPlatform().saveAnswers = {{true, path, 1}};
  // The dialog answer is the graph's current file name, so no overwrite question may appear.
  EXPECT_TRUE(SaveGraphAs(App()));
  EXPECT_TRUE(TestPlatform().messages.empty());
}

// SessionWindows::NewDataWindow takes rows and a wanted number. With 0 it takes the next free
// number (1 here); with 4 it gives number 4.
TEST(SessionFiles, ReadersGetWindowsOfTheAskedNumber) {
  const SessionWindows host(App());
  SeriesRecord* first = host.NewDataWindow(5, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SeriesNumber, 1);
  EXPECT_EQ(first->RowCount, 5);
  SeriesRecord* fourth = host.NewDataWindow(3, 4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->SeriesNumber, 4);
  // Number 4 is already taken, and 22 and -1 are refused too. After each refusal no forced number
  // may stay behind for the next ordinary window.
  for (int32_t refused : {4, 22, -1}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(host.NewDataWindow(3, refused), nullptr);
    EXPECT_FALSE(App().Doc.Series.NumberForced());
  }
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 4}));
  host.DiscardDataWindow(first);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{4}));

  // With no window factory, the host returns null and must also drop the number it was asked for.
  App().Windows = nullptr;  // no window system
  EXPECT_EQ(host.NewDataWindow(3, 5), nullptr);
  EXPECT_FALSE(App().Doc.Series.NumberForced());
}

TEST(SessionFiles, DataFileOpensWindowsAndAFailedLoadGivesThemBack) {
  TempDir dir;
  const std::string path = dir.File("three.prn");
  // Two lines of four numbers give three series, numbered 1 to 3, each owned by the test windows.
  WriteAll(path, "1 2 3 4\r\n5 6 7 8\r\n");
  ASSERT_TRUE(OpenDataFile(App(), path));
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(TestWindows().owned.size(), 3u);

  ResetTestState();
  // One window exists before the load. Only two more can be made before the third throws, so the
  // load fails part-way. It must discard the two new windows and leave just the first one.
  SeriesRecord* before = App().NewDataWindow(0);
  ScarceWindows scarce;
  scarce.left = 2;
  App().Windows = &scarce;
  EXPECT_FALSE(OpenDataText(App(), ReadAll(path), path));
  ASSERT_EQ(TestWindows().owned.size(), 1u);
  EXPECT_EQ(TestWindows().owned[0].get(), before);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1}));
  EXPECT_EQ(TestPlatform().LastMessage(), "Not enough memory to load the file " + path + ".");
}

TEST(CoreWindows, CloseAskedAndCloseAll) {
  SeriesRecord* a = App().NewDataWindow(2);
  App().NewDataWindow(2);
  App().NewDataWindow(2);
  // The first close is answered Abort and must leave all three windows. The second is answered Yes
  // and removes series 1. Both times the close asks with a Yes/Abort warning.
  TestPlatform().answers = {MsgResult::Abort, MsgResult::Yes};
  App().CloseDataWindowAsked(a);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  App().CloseDataWindowAsked(a);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(TestPlatform().messages.size(), 2u);
  EXPECT_EQ(TestPlatform().messages[0].text, "Possible data loss. Continue?");
  EXPECT_EQ(TestPlatform().messages[0].type, MsgType::Warning);
  EXPECT_EQ(TestPlatform().messages[0].buttons, MbYes | MbAbort);

  // Closing all windows empties the document's list and the windows the test owns.
  App().CloseAllWindows(false);
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_TRUE(TestWindows().owned.empty());
}

namespace {
// A dialog answer that accepts the given path.
FileDialogResult Chose(const std::string& path) { return {true, path, 1}; }
}  // namespace

TEST(SessionFiles, SaveDataDialogAndOverwriteQuestion) {
  TempDir dir;
  SeriesRecord& s = NewSeries(1, 2);
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "2");
  const std::string other = dir.File("other.prn"), mine = dir.File("mine.prn");
  WriteAll(other, "keep");
  ScriptedPlatform& p = TestPlatform();

  // Cancel: nothing written, nothing renamed.
  EXPECT_FALSE(SaveDataAs(App(), s));
  ASSERT_EQ(p.saveRequests.size(), 1u);
  EXPECT_EQ(p.saveRequests[0].filter, "Data File|*.prn");
  EXPECT_EQ(p.saveRequests[0].defaultExt, "prn");
  EXPECT_EQ(p.saveRequests[0].fileName, "NoName");
  // Even a cancelled dialog leaves the series named with the default extension added to "NoName".
  EXPECT_EQ(s.FileName, "NoName.prn");

  // An existing file asks; No shows the dialog again, proposing that name; then a new name.
  p.saveAnswers = {Chose(other), Chose(mine)};
  // The first answer names an existing file. That gives one beep and one Yes/No question. No shows
  // the dialog again, proposing that same path, and the second answer is then taken, so three
  // dialogs are shown in all.
  p.answers = {MsgResult::No};
  EXPECT_TRUE(SaveDataAs(App(), s));
  EXPECT_EQ(p.beeps, 1);
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].text, "The File  " + other + "  already exists overwrite it?");
  EXPECT_EQ(p.messages[0].type, MsgType::Warning);
  EXPECT_EQ(p.messages[0].buttons, MbYes | MbNo);
  EXPECT_EQ(p.saveRequests.back().fileName, other);
  EXPECT_EQ(ReadAll(other), "keep");
  EXPECT_EQ(s.FileName, mine);
  EXPECT_EQ(p.saveRequests.size(), 3u);

  // Saving again under its own name does not ask; the proposal is the name without ".prn".
  p.saveAnswers = {Chose(mine)};
  s.SetCellText(2, 1, "5");
  EXPECT_TRUE(SaveDataAs(App(), s));
  // The proposal is the series' own file name without its ".prn" extension.
  EXPECT_EQ(p.saveRequests.back().fileName, dir.File("mine"));
  EXPECT_EQ(p.messages.size(), 1u);
  // Offset 24 skips the first 23-character field and one separator. That lands on the first row's
  // second column, now holding 5, written in the 23-character exponent form.
  EXPECT_EQ(ReadAll(mine).substr(24, 23), " 5.00000000000000E+0000");

  // Yes overwrites.
  p.saveAnswers = {Chose(other)};
  p.answers = {MsgResult::Yes};
  EXPECT_TRUE(SaveDataAs(App(), s));
  EXPECT_EQ(ReadAll(other), ReadAll(mine));

  // A failed write shows the system's reason and keeps the old file.
  p.saveAnswers = {Chose(mine)};
  s.SetCellText(2, 1, "6");
  bool ok;
  {
    // The size limit holds only for this block. It makes the write fail with EFBIG, and the check
    // below shows the earlier contents of mine survived.
    FileSizeLimit limit(20);
    ok = SaveDataAs(App(), s);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadAll(mine).substr(24, 23), " 5.00000000000000E+0000");
  EXPECT_EQ(p.LastMessage(), CannotWriteMessage(mine, std::strerror(EFBIG)));
  EXPECT_EQ(p.messages.back().type, MsgType::Error);
}

TEST(SessionFiles, SaveGraphDialogQuestionAndFailures) {
  TempDir dir;
  ScriptedPlatform& p = TestPlatform();
  SeriesRecord& s = NewSeries(1, 2);
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "2");
  HookCounts hooks;
  hooks.Install();
  // Cancelling still sets the graph name to "NoName.gra", but the caption stays plain "Graph".
  EXPECT_FALSE(SaveGraphAs(App())) << "cancelled";
  ASSERT_EQ(p.saveRequests.size(), 1u);
  EXPECT_EQ(p.saveRequests[0].filter, "Graph File|*.gra");
  EXPECT_EQ(p.saveRequests[0].defaultExt, "gra");
  EXPECT_EQ(p.saveRequests[0].fileName, "NoName");
  EXPECT_EQ(App().Doc.GraphFileName, "NoName.gra");
  EXPECT_EQ(GraphCaption(App()), "Graph");

  const std::string taken = dir.File("taken.gra"), mine = dir.File("mine.gra");
  WriteAll(taken, "keep");
  p.saveAnswers = {Chose(taken), Chose(mine)};
  p.answers = {MsgResult::No};
  EXPECT_TRUE(SaveGraphAs(App()));
  ASSERT_EQ(p.messages.size(), 1u);
  // The graph's overwrite question puts the path in brackets, while the data file's question puts
  // two spaces around it.
  EXPECT_EQ(p.messages[0].text, "The File [ " + taken + " ] already exists overwrite it?");
  EXPECT_EQ(p.messages[0].buttons, MbYes | MbNo);
  EXPECT_EQ(p.beeps, 1);
  // The third dialog is the one shown again after No, and it proposes the taken path.
  EXPECT_EQ(p.saveRequests[2].fileName, taken);
  EXPECT_EQ(ReadAll(taken), "keep");
  EXPECT_EQ(App().Doc.GraphFileName, mine);
  // Only the successful save told the views of a new name. The cancel above changed GraphFileName
  // without a notice.
  EXPECT_EQ(hooks.nameChanged, 1);
  const std::string saved = ReadAll(mine);

  // The current name again: no question.
  p.saveAnswers = {Chose(mine)};
  EXPECT_TRUE(SaveGraphAs(App()));
  EXPECT_EQ(p.saveRequests.back().fileName, dir.File("mine"));
  EXPECT_EQ(p.messages.size(), 1u);

  // A write that fails part-way keeps the old file and is not a save.
  App().Doc.Series[0]->SetCellText(2, 1, "99");
  p.saveAnswers = {Chose(mine)};
  bool ok;
  {
    // A limit of 200 bytes lets the write start and then fail part-way. The old file must stay
    // byte for byte as saved, and the save reports failure.
    FileSizeLimit limit(200);
    ok = SaveGraphAs(App());
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadAll(mine), saved);
  EXPECT_EQ(p.LastMessage(), CannotWriteMessage(mine, std::strerror(EFBIG)));
}

// The save dialogs propose the file's own place, and a relative answer naming the same file
// is no other file: nothing is asked.
TEST(SessionFiles, SaveDialogsTakeARelativeAnswerForTheSameFile) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "files");
  const std::string cwd = dir.Path().string();
  // The working directory changes only for this test's scope, so relative names resolve inside
  // dir.
  WorkingDirectory here(dir.Path());
  SeriesRecord& s = NewSeries(1, 2);
  ASSERT_TRUE(WriteDataFile(s, "out.prn", App()));
  // A relative name given to WriteDataFile is stored as an absolute path.
  EXPECT_EQ(s.FileName, cwd + "/out.prn");
  TestPlatform().saveAnswers = {Chose("out.prn")};
  EXPECT_TRUE(SaveDataAs(App(), s));

  ASSERT_TRUE(WriteGraphFile(App(), "files/main.gra"));
  TestPlatform().saveAnswers = {Chose("files/main.gra")};
  EXPECT_TRUE(SaveGraphAs(App()));
  // The graph dialog is the second request of the test, after the data one. It proposes the
  // absolute path without ".gra".
  EXPECT_EQ(TestPlatform().saveRequests[1].fileName, cwd + "/files/main");
  EXPECT_TRUE(TestPlatform().messages.empty());
}

TEST(XYOperations, IntegralKeepsItsFullValueInTheDataFile) {
  // An integral of thirds: the grid shows twelve digits, the data file keeps fifteen.
  SeriesRecord& t = NewSeries(1, 3);
  // Column 1 holds X = 0, 1, 2 in rows 1 to 3.
  for (int32_t r = 1; r <= 3; ++r) t.SetCellText(1, r, std::to_string(r - 1));
  FillTexts thirds{"1", "3", "0", "0.333333333333333333333"};
  ASSERT_TRUE(FillCells(t, 2, thirds, App()));
  ASSERT_TRUE(RunXYOperation(t, XYIntegral, App()));
  // With column 2 at 0, 1/3 and 2/3, the integral at row 2 is 1/6. The grid shows it as
  // .166666666667, while the data file writes 1.66666666666667E-0001.
  EXPECT_EQ(t.Cell(2, 2), ".166666666667");
  EXPECT_NE(DataFileText(t).find("1.66666666666667E-0001"), std::string::npos);
}

TEST(CoreWindows, ATwentySecondWindowBeepsForItsMissingNumber) {
  // These windows use every series number, so none of them beeps.
  for (int32_t i = 0; i < MaxSeries; ++i) App().NewDataWindow(1);
  EXPECT_EQ(TestPlatform().beeps, 0);
  // One window more still gets made, but with NoSeriesNumber and a single beep.
  EXPECT_EQ(App().NewDataWindow(1)->SeriesNumber, NoSeriesNumber);
  EXPECT_EQ(TestPlatform().beeps, 1);
}
