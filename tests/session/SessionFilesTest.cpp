// The file commands on a session: they read and write the session's own state, and make,
// close and give back data windows through its window factory, and tell its views.
#include <gtest/gtest.h>

#include <new>

#include "FileTestUtil.h"
#include "TestSupport.h"
#include "session/SessionFiles.h"

namespace {
std::vector<int32_t> Numbers() {
  std::vector<int32_t> v;
  for (SeriesRecord* s : App().Doc.Series) v.push_back(s->SeriesNumber);
  return v;
}

SeriesRecord& NewSeries(int32_t number, int32_t rows) {
  App().Doc.Series.ForceNextNumber(number);
  return *App().NewDataWindow(rows);
}

// The test's windows, counting how often all were closed, and views that count what they
// were told.
struct HookCounts final : WindowFactory, DocumentObserver {
  int closeAll = 0;
  mutable int loaded = 0, nameChanged = 0;
  void Install() {
    App().Windows = this;
    App().Views = this;
  }
  SeriesRecord* NewDataWindow(int32_t rows) override { return TestWindows().NewDataWindow(rows); }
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
  ASSERT_TRUE(WriteGraphFile(App(), path));
  EXPECT_EQ(App().Doc.GraphFileName, path);
  EXPECT_EQ(ReadAll(path), GraphFileText(App()));

  ResetTestState();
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
  EXPECT_EQ(GraphCaption(App()), "Graph   -   STEPS.GRA");

  // Saving under its own name asks nothing.
  TestPlatform().saveAnswers = {{true, path, 1}};
  EXPECT_TRUE(SaveGraphAs(App()));
  EXPECT_TRUE(TestPlatform().messages.empty());
}

TEST(SessionFiles, ReadersGetWindowsOfTheAskedNumber) {
  const SessionWindows host(App());
  SeriesRecord* first = host.NewDataWindow(5, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SeriesNumber, 1);
  EXPECT_EQ(first->RowCount, 5);
  SeriesRecord* fourth = host.NewDataWindow(3, 4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->SeriesNumber, 4);
  for (int32_t refused : {4, 22, -1}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(host.NewDataWindow(3, refused), nullptr);
    EXPECT_FALSE(App().Doc.Series.NumberForced());
  }
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 4}));
  host.DiscardDataWindow(first);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{4}));

  App().Windows = nullptr;  // no window system
  EXPECT_EQ(host.NewDataWindow(3, 5), nullptr);
  EXPECT_FALSE(App().Doc.Series.NumberForced());
}

TEST(SessionFiles, DataFileOpensWindowsAndAFailedLoadGivesThemBack) {
  TempDir dir;
  const std::string path = dir.File("three.prn");
  WriteAll(path, "1 2 3 4\r\n5 6 7 8\r\n");
  ASSERT_TRUE(OpenDataFile(App(), path));
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(TestWindows().owned.size(), 3u);

  ResetTestState();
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
  TestPlatform().answers = {MsgResult::Abort, MsgResult::Yes};
  App().CloseDataWindowAsked(a);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3}));
  App().CloseDataWindowAsked(a);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(TestPlatform().messages.size(), 2u);
  EXPECT_EQ(TestPlatform().messages[0].text, "Possible data loss. Continue?");
  EXPECT_EQ(TestPlatform().messages[0].type, MsgType::Warning);
  EXPECT_EQ(TestPlatform().messages[0].buttons, MbYes | MbAbort);

  App().CloseAllWindows(false);
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_TRUE(TestWindows().owned.empty());
}
