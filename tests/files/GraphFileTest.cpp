/*
 * Exercises the graph-file writer and reader through a shared test application, App() for the
 * document and preferences and TestPlatform() for recorded messages and beeps. A graph file is CR
 * LF text: a series count, then one block per series, then 62 settings lines as written. NewSeries
 * and BuildGraph make series windows directly, and Block and Settings hand-make file text. Tests
 * can then round-trip through WriteGraphFile and ReadGraphFile, or feed text straight to
 * ReadGraphText. Tests with several loads call ResetTestState between them, so each load starts
 * from a blank document and the values checked can only have come from the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <new>

#include "FileTestUtil.h"
#include "FilesTestSupport.h"
#include "base/NumberText.h"
#include "files/DataFile.h"
#include "files/GraphFile.h"

namespace {
// The one message expected when a file holds more series than load, as the twenty-five-block test
// checks.
const std::string kLimit = "Sorry the number of series is LIMITED to 21.";

// Splits on CR LF only, so a lone CR or LF stays inside a line. A text ending in CR LF gives no
// empty last entry: "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}, and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      v.push_back(text.substr(at));
      break;
    }
    v.push_back(text.substr(at, end - at));
    // Skip both characters of the separator.
    at = end + 2;
  }
  return v;
}

// Inverse of Lines for text ending in CR LF: every line, the last included, gets CR LF.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so text the replacement brings in is never matched
  // again, while every earlier occurrence is replaced.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Series numbers in document list order, used to check both ordering and which windows survive a
// load.
std::vector<int32_t> Numbers() {
  std::vector<int32_t> v;
  for (SeriesRecord* s : App().Doc.Series) v.push_back(s->SeriesNumber);
  return v;
}

// A data window as the graph-file reader makes one: a given series number and rows.
SeriesRecord& NewSeries(int32_t number, int32_t rows, const std::vector<std::pair<std::string, std::string>>& xy) {
  // Column 1 takes x and column 2 takes y, rows counted from 1. An empty string leaves that cell
  // blank.
  SeriesRecord& s = *App().NewDataWindow(rows, number);
  for (size_t i = 0; i < xy.size(); ++i) {
    s.SetCellText(1, static_cast<int32_t>(i) + 1, xy[i].first);
    s.SetCellText(2, static_cast<int32_t>(i) + 1, xy[i].second);
  }
  return s;
}

// A graph with every kind of value away from its default.
void BuildGraph() {
  SeriesRecord& a = NewSeries(1, 4, {{"1", "3"}, {"2", "5"}, {"4", "9.5"}});
  a.SeriesTitle = "first series";
  a.Fit.FitType = FitType::Linear;
  // The fit is computed before saving, so the block carries fit results and HasFit, which the
  // round-trip test reads back as true.
  FitSeries(a, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
  a.GraphType = GraphType::LineFit;
  a.PrintColor = PrintColor::Blue;
  // Blank halves and extreme magnitudes check that each cell comes back as it was, a blank staying
  // blank rather than 0.
  SeriesRecord& b = NewSeries(3, 3, {{"-1.25", ""}, {"", "-7"}, {"1E-300", "123456789.123"}});
  b.YAxisLeft = false;
  b.ShowPoints = false;
  b.GraphType = GraphType::Bar;
  b.PrintColor = PrintColor::Black;
  FilesTestState& app = App();
  GraphSettings& g = app.Doc.Graph;
  g.Max[Axis::X] = 12.5L;
  g.Min[Axis::X] = -3;
  g.Max[Axis::YLeft] = 1E+20L;
  g.Min[Axis::YLeft] = 0.001L;
  g.Max[Axis::YRight] = 100;
  g.Min[Axis::YRight] = 1;
  // Only X and the right Y axis are turned off; the left Y axis stays on, so the round trip can
  // tell the three flags apart.
  g.MultiScale[Axis::X] = false;
  g.MultiScale[Axis::YRight] = false;
  g.LogY = true;
  g.LogLabelsExp = false;
  g.XMajorGrid = 5;
  g.XMinorGrid = 4;
  g.YMajorGrid = 10;
  g.YMinorGrid = 2;
  g.TickCount[Axis::X] = 5;
  g.TickCount[Axis::YLeft] = 10;
  g.TickCount[Axis::YRight] = 3;
  g.Decimals[Axis::X] = 0;
  g.Decimals[Axis::YLeft] = 8;
  g.Decimals[Axis::YRight] = 3;
  g.MainTitle = {"Main one", "", "Main three"};
  g.XTitle = {"X axis", "x two", ""};
  g.YLTitle = "left";
  g.YRTitle = "right";
  // Indexes 0 and 9 are the first and last of the ten floating titles the settings hold.
  g.FloatTitle[0] = "peak";
  g.FloatX[0] = 2;
  g.FloatY[0] = 5.5L;
  g.FloatTitle[9] = "last";
  g.FloatX[9] = -1;
  app.Doc.CalcX = 3.14159L;
  // Preferences travel in the graph file too, so they are set away from their defaults as well.
  app.Prefs.MaxDataIndex = 250;
  app.Prefs.BarWidth = 4;
  app.Prefs.PrinterStyle = 6;
}

// Hand-made file pieces: a series block and the settings that follow the blocks.
std::string Block(int32_t rows, int32_t number, const std::string& rowText = "") {
  // Row count, then series number. Default row r holds r and 10 * r, so the values are known
  // without parsing.
  std::string s = std::to_string(rows) + "\r\n" + std::to_string(number) + "\r\n";
  if (!rowText.empty()) {
    s += rowText;
  } else {
    for (int32_t r = 0; r < rows; ++r) s += FormatReal23(r) + " " + FormatReal23(10 * r) + "\r\n";
  }
  // Fixed trailer: YAxisLeft and ShowPoints 0, GraphType 1, the title, HasFit 1 (no fit), FitType
  // 0, and seven fit results of 0. Each block is therefore 17 lines plus its rows, which the line
  // counts in the tests rely on.
  s += "0\r\n0\r\n1\r\ntitle " + std::to_string(number) + "\r\n1\r\n0\r\n";
  for (int i = 0; i < 7; ++i) s += FormatReal23(0) + "\r\n";
  // Colour and printer-style codes, stored plus 2, so 2 reads back as 0 for both.
  return s + "2\r\n2\r\n";
}

// Indexes: 0 X max, 1-5 further reals, 6-8 multi-scale flags (1 is off), 9 CalcX, 10 log code, 11
// LogY, 12 MaxDataIndex, 13 BarWidth, 14-17 major and minor grids for X then Y, 18-20 tick counts,
// 21-23 decimals, 24-31 eight titles, 32-61 ten triples of floating title, x and y.
std::string Settings(const std::string& xMax = "7") {
  std::vector<std::string> l = {xMax, "0", "0", "0", "0", "0", "1", "1", "1", "2.5", "3", "1", "10", "1"};
  // Fills indexes 14 to 23 with 1 to 10, so the right-axis decimals get 10, beyond their range.
  for (int i = 0; i < 10; ++i) l.push_back(std::to_string(i + 1));
  for (const char* t : {"M1", "M2", "M3", "X1", "X2", "X3", "YL", "YR"}) l.push_back(t);
  for (int i = 0; i < 10; ++i) {
    l.push_back("F" + std::to_string(i + 1));
    l.push_back(std::to_string(i));
    l.push_back(std::to_string(-i));
  }
  return Join(l);
}


// The refusal message, naming the path exactly as the test passes it.
std::string Incompatible(const std::string& path) { return "The file " + path + " has an incompatible format."; }
}  // namespace

TEST(GraphFile, SaveOpenSaveIsByteIdentical) {
  TempDir dir;
  BuildGraph();
  const std::string first = dir.File("g1.gra"), second = dir.File("g2.gra");
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), first, App()));
  const std::string bytes = ReadAll(first);
  // 63 lines for the count and the settings, plus each block's 17 fixed lines and its rows, 4 and
  // 3.
  EXPECT_EQ(Lines(bytes).size(), 63u + (17 + 4) + (17 + 3));
  // The first LF sits directly after a CR.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "CR LF line ends";

  ResetTestState();
  EXPECT_TRUE(ReadGraphFile(App().GraphFileView(), first, App()));
  EXPECT_TRUE(TestPlatform().messages.empty());
  // Numbers 1 and 3 are kept as saved, not renumbered to 1 and 2.
  ASSERT_EQ(Numbers(), (std::vector<int32_t>{1, 3}));
  const SeriesRecord& a = *App().Doc.Series[0];
  const SeriesRecord& b = *App().Doc.Series[1];
  EXPECT_EQ(a.SeriesTitle, "first series");
  EXPECT_EQ(a.GraphType, GraphType::LineFit);
  EXPECT_EQ(a.PrintColor, PrintColor::Blue);
  EXPECT_TRUE(a.HasFit);
  EXPECT_FALSE(b.YAxisLeft);
  EXPECT_FALSE(b.ShowPoints);
  EXPECT_EQ(b.PrintColor, PrintColor::Black);
  EXPECT_EQ(b.Cell(1, 1), "-1.25");
  EXPECT_EQ(b.Cell(2, 1), "");
  EXPECT_EQ(b.Cell(1, 2), "");
  EXPECT_EQ(b.Cell(2, 2), "-7");
  const GraphSettings& g = App().Doc.Graph;
  EXPECT_FALSE(g.MultiScale[Axis::X]);
  // The left Y multi-scale flag was never changed and must read back on.
  EXPECT_TRUE(g.MultiScale[Axis::YLeft]);
  EXPECT_TRUE(g.LogY);
  EXPECT_FALSE(g.LogX);
  EXPECT_FALSE(g.LogLabelsExp);
  EXPECT_EQ(g.Decimals[Axis::YLeft], 8);
  EXPECT_EQ(g.XTitle[1], "x two");
  EXPECT_EQ(g.FloatTitle[9], "last");
  EXPECT_EQ(g.FloatY[0], 5.5L);
  EXPECT_EQ(App().Doc.CalcX, 3.14159L);
  EXPECT_EQ(App().Prefs.MaxDataIndex, 250);
  EXPECT_EQ(App().Prefs.BarWidth, 4);
  EXPECT_EQ(App().Prefs.PrinterStyle, 6);

  // A second write must match the first byte for byte, so no value drifts through a read.
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), second, App()));
  EXPECT_EQ(ReadAll(second), bytes);
}

TEST(GraphFile, FreshSettingsSurviveTheTrip) {
  TempDir dir;
  const std::string path = dir.File("fresh.gra");
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), path, App()));
  const std::vector<std::string> l = Lines(ReadAll(path));
  // With no series, the file is the count line plus the 62 settings lines.
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "0");
  // Reals use this 23-character field: a sign place, 15 digits and a four-digit exponent.
  EXPECT_EQ(l[1], " 0.00000000000000E+0000");
  EXPECT_EQ((std::vector<std::string>{l[7], l[8], l[9]}), (std::vector<std::string>{"0", "0", "0"}))
      << "multi-scale on is written as 0";
  EXPECT_EQ(l[11], "1") << "log code: LogX off, exponent labels on";
  EXPECT_EQ(l[12], "1") << "LogY off";
  // Changed after saving, so the read must restore the empty title from the file.
  App().Doc.Graph.MainTitle[0] = "changed";
  ReadGraphFile(App().GraphFileView(), path, App());
  // Both sides are re-joined from lines, so the comparison is line by line.
  EXPECT_EQ(Join(Lines(GraphFileText(App().GraphFileView()))), Join(l));
  EXPECT_EQ(App().Doc.Graph.MainTitle[0], "");
  EXPECT_EQ(App().Doc.Series.size(), 0u);
}

TEST(GraphFile, EncodingsOfFlagsCodesAndPreferences) {
  FilesTestState& app = App();
  SeriesRecord& s = NewSeries(2, 1, {{"1", "2"}});
  s.PrintColor = PrintColor::Red;
  app.Prefs.PrinterStyle = 5;
  app.Prefs.MaxDataIndex = 0;
  app.Doc.Graph.LogX = true;
  // One series of one row puts the settings at index 19: the count line plus 18 block lines.
  const std::vector<std::string> l = Lines(GraphFileText(App().GraphFileView()));
  // Block lines: 1 R, 2 number, 3 row, 4 YAxisLeft, 5 ShowPoints, 6 GraphType, 7 title,
  // 8 HasFit, 9 FitType, 10..16 results, 17 PrintColor + 2, 18 PrinterStyle + 2.
  EXPECT_EQ(l[1], "1");
  EXPECT_EQ(l[2], "2");
  EXPECT_EQ(l[3], " 1.00000000000000E+0000  2.00000000000000E+0000");
  EXPECT_EQ(l[4], "0");
  EXPECT_EQ(l[5], "0");
  EXPECT_EQ(l[8], "1") << "no fit is written as 1";
  // Red, value 3, is stored as 5, and printer style 5 as 7.
  EXPECT_EQ(l[17], "5");
  EXPECT_EQ(l[18], "7");
  const size_t settings = 19;
  EXPECT_EQ(l[settings + 10], "0") << "log code: LogX on, exponent labels on";
  EXPECT_EQ(l[settings + 12], "10") << "MaxDataIndex 0 is written as 10";
  // Writing also replaces the preference itself: 0 becomes 10.
  EXPECT_EQ(app.Prefs.MaxDataIndex, 10);

  // Traced from the table, the code is 0 plus 1 when LogX is off, plus 2 when exponent labels are
  // off.
  const struct {
    bool logX, exp;
    const char* code;
  } codes[] = {{true, true, "0"}, {false, true, "1"}, {true, false, "2"}, {false, false, "3"}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    app.Doc.Graph.LogX = c.logX;
    app.Doc.Graph.LogLabelsExp = c.exp;
    EXPECT_EQ(Lines(GraphFileText(App().GraphFileView()))[settings + 10], c.code);
  }
}

TEST(GraphFile, ReadsLogCodesAndPrinterCodes) {
  const struct {
    std::string code;
    bool logX, exp;
  } codes[] = {{"0", true, true}, {"1", false, true}, {"2", true, false}, {"3", false, false}, {"7", false, false}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    std::vector<std::string> l = Lines(Settings());
    // Index 10 of the settings is the log code; the "0" line before them is a series count of 0.
    l[10] = c.code;
    ReadGraphText(App().GraphFileView(), "0\r\n" + Join(l), App());
    EXPECT_EQ(App().Doc.Graph.LogX, c.logX);
    EXPECT_EQ(App().Doc.Graph.LogLabelsExp, c.exp);
  }
  // Print colour and printer style below 2 fall back to Default and 0.
  const struct {
    const char* stored;
    int32_t color, style;
  } printer[] = {{"2", 0, 0}, {"16", 14, 0}, {"1", 2, 0}, {"-4", 2, 0}, {"5", 3, 3}};
  for (const auto& p : printer) {
    SCOPED_TRACE(p.stored);
    ResetTestState();
    // Style 3 before each load, so a result of 0 shows the file replaced it.
    App().Prefs.PrinterStyle = 3;
    // Both codes in the block trailer take the same stored value.
    std::string block = Replace(Block(1, 4), "2\r\n2\r\n", std::string(p.stored) + "\r\n" + p.stored + "\r\n");
    ReadGraphText(App().GraphFileView(), "1\r\n" + block + Settings(), App());
    ASSERT_EQ(App().Doc.Series.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(App().Doc.Series[0]->PrintColor), p.color);
    EXPECT_EQ(App().Prefs.PrinterStyle, p.style);
  }
}

TEST(GraphFile, SeriesSavedAsThreeAndOneComeBackSorted) {
  TempDir dir;
  NewSeries(3, 1, {{"3", "30"}});
  NewSeries(1, 1, {{"1", "10"}});
  ASSERT_EQ(Numbers(), (std::vector<int32_t>{3, 1}));
  const std::string path = dir.File("order.gra");
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), path, App()));
  EXPECT_EQ(Lines(ReadAll(path))[2], "3") << "blocks are written in list order";
  ReadGraphFile(App().GraphFileView(), path, App());
  // Loading sorts by series number, and each row data moves with its series.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(App().Doc.Series[0]->Cell(2, 1), "10");
}

TEST(GraphFile, FittedSeriesComesBackWithItsFitRecomputed) {
  TempDir dir;
  // Three rows with x out of order and the third row left blank.
  SeriesRecord& s = NewSeries(5, 3, {{"2", "5"}, {"1", "3"}});
  s.HasFit = true;  // as saved: the file holds the model, never the fitted column
  s.Fit.FitType = FitType::Linear;
  s.GraphType = GraphType::Fit;
  const std::string path = dir.File("fit.gra");
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), path, App()));
  ReadGraphFile(App().GraphFileView(), path, App());
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  const SeriesRecord& back = *App().Doc.Series[0];
  EXPECT_TRUE(back.HasFit);
  EXPECT_EQ(back.Fit.FitType, FitType::Linear);
  // The line through (1,3) and (2,5) has intercept 1 and slope 2, which A and B must match.
  EXPECT_NEAR(static_cast<double>(back.Fit.A), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.Fit.B), 2.0, 1e-15);
  // The refit sorts the complete rows and fills the fit column.
  EXPECT_EQ(back.Cell(1, 1), "1");
  EXPECT_EQ(back.Cell(3, 1), "3");
  EXPECT_EQ(back.Cell(3, 2), "5");
  // A blank row gets no fit value.
  EXPECT_EQ(back.Cell(3, 3), "");
}

// A hand-edited file: a fit that can no longer be done says why on loading, and the series
// comes without it.  Here A = e^−1000000, far below the range.
TEST(GraphFile, FitOutsideTheRangeSaysSoOnLoading) {
  std::string block = Block(2, 1,
                            " 1.00000000000000E+0006  1.00000000000000E+0000\r\n"
                            " 1.00000100000000E+0006  2.71828182845905E+0000\r\n");
  const std::string noFit = "1\r\n0\r\n" + FormatReal23(0);   // HasFit (1: no), FitType, A
  const std::string expFit = "0\r\n7\r\n" + FormatReal23(0);  // HasFit (0: yes), exponential
  ASSERT_NE(block.find(noFit), std::string::npos);
  // The swap turns the block's "no fit" into an exponential fit over rows whose ln y rises by 1 as
  // x goes from 1E+6 to 1E+6 + 1.
  block.replace(block.find(noFit), noFit.size(), expFit);
  // The load itself still succeeds; only the fit is dropped.
  ASSERT_TRUE(ReadGraphText(App().GraphFileView(), "1\r\n" + block + Settings(), App()));
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_FALSE(App().Doc.Series[0]->HasFit);
  EXPECT_EQ(App().Doc.Series[0]->Cell(3, 1), "");
  EXPECT_EQ(TestPlatform().beeps, 1);
  ASSERT_EQ(TestPlatform().messages.size(), 1u);
  EXPECT_EQ(TestPlatform().LastMessage(), "The fit cannot be done: its coefficient A is outside the number range.");
}

// Cells hold no value from 9.999999999999999999E+4930 up: such a value in a file, the
// threshold itself included, is an empty cell.
TEST(GraphFile, ValuesFromTheThresholdUpAreEmptyCells) {
  // The first x is exactly at the threshold, the second above it, the third just below it.
  const std::string rows =
      " 9.999999999999999999E+4930  1\r\n"
      " 5.00000000000000E+4931  2\r\n"
      " 9.99999999999999E+4930  3\r\n";
  ASSERT_TRUE(ReadGraphText(App().GraphFileView(), "1\r\n" + Block(3, 1, rows) + Settings(), App()));
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  const SeriesRecord& s = *App().Doc.Series[0];
  EXPECT_FALSE(s.CellHasValue(1, 1));
  EXPECT_FALSE(s.CellHasValue(1, 2));
  // The value just below the threshold is kept and shown to six digits.
  EXPECT_EQ(s.Cell(1, 3), "1.00000E+4931");
  // Only the x cell empties; the y of the same row stays.
  EXPECT_EQ(s.Cell(2, 1), "1");
}

TEST(GraphFile, TwentyFiveBlocksLoadTwentyOneAndTheSettings) {
  std::string text = "25\r\n";
  // Row counts cycle through 2, 3 and 1.
  for (int32_t k = 1; k <= 25; ++k) text += Block(k % 3 + 1, k);
  // An X max of 123.5 shows the settings were found after the skipped blocks.
  text += Settings("123.5");
  EXPECT_TRUE(ReadGraphText(App().GraphFileView(), text, App()));
  // The first 21 blocks load; the last four are read through without making windows.
  EXPECT_EQ(App().Doc.Series.size(), 21u);
  EXPECT_EQ(TestPlatform().beeps, 1);
  ASSERT_EQ(TestPlatform().messages.size(), 1u);
  EXPECT_EQ(TestPlatform().messages[0].text, kLimit);
  const GraphSettings& g = App().Doc.Graph;
  EXPECT_EQ(g.Max[Axis::X], 123.5L);
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(g.Decimals[Axis::YRight], 8) << "10 is beyond the decimal range and comes back as 8";
  EXPECT_EQ(g.YRTitle, "YR");
  EXPECT_EQ(g.FloatTitle[9], "F10");
  // F10's y comes from the triple (i, -i) with i = 9.
  EXPECT_EQ(g.FloatY[9], -9);
  EXPECT_EQ(App().Doc.Series[20]->SeriesTitle, "title 21");
}

TEST(GraphFile, NoSeriesLoadsTheSettingsOnly) {
  EXPECT_TRUE(ReadGraphText(App().GraphFileView(), "0\r\n" + Settings(), App()));
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_EQ(App().Doc.Graph.MainTitle[2], "M3");
  EXPECT_EQ(App().Doc.Graph.XMajorGrid, 1);
  // Tick count for the left Y axis comes from index 19, value 6.
  EXPECT_EQ(App().Doc.Graph.TickCount[Axis::YLeft], 6);
  EXPECT_TRUE(TestPlatform().messages.empty());
}

TEST(GraphFile, LoadRunsTheWindowStepsInOrder) {
  TempDir dir;
  const std::string path = dir.File("steps.gra");
  WriteAll(path, "1\r\n" + Block(2, 7) + Settings());
  // Window number 2 must be closed before the loaded number 7 appears.
  NewSeries(2, 1, {});
  ReadGraphFile(App().GraphFileView(), path, App());
  // Each window step runs exactly once: close all, name change, then graph loaded.
  EXPECT_EQ(App().CloseAllCount, 1);
  EXPECT_EQ(App().NameChangedCount, 1);
  EXPECT_EQ(App().Doc.GraphFileName, path);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{7})) << "the old windows were closed first";
  EXPECT_EQ(App().GraphLoadedCount, 1);
  // The caption upper-cases the file's base name.
  EXPECT_EQ(GraphCaption(App().Doc.GraphFileName), "Graph   -   STEPS.GRA");
}

TEST(GraphFile, FileCutShortLoadsWithAWarningNamingTheFile) {
  // One series of three rows; floating titles set before the load show whether they are
  // cleared.
  TempDir dir;
  // The temp dir becomes the working directory, so the relative "short.gra" below resolves into
  // it.
  WorkingDirectory here(dir.Path());
  const std::string full = "1\r\n" + Block(3, 2) + Settings();
  const std::vector<std::string> l = Lines(full);
  // The count line, 17 fixed block lines and 3 rows.
  const size_t block = 1 + 17 + 3;  // lines before the settings
  const std::string path = dir.File("short.gra");
  const std::string warning = "The file " + path + " ends early: the values missing from it were read as 0.";
  // With block + 24 + 8 lines, the file ends after the eight titles, like a file with no floating
  // titles. Cuts before any row is read fail, while later cuts load.
  struct Case {
    const char* name;
    size_t keepLines;
    std::string tail;  // after the kept lines
    bool fails, warns;
  } cases[] = {
      // An older file: no floating titles, nothing missing.
      {"after the right Y title", block + 24 + 8, "", false, false},
      {"after the right Y title and a blank line", block + 24 + 8, "  \r\n", false, false},
      {"inside the floating titles", block + 24 + 8 + 4, "", false, true},
      {"before the right Y title", block + 24 + 7, "", false, true},
      {"after CalcX", block + 10, "", false, true},
      {"after the blocks", block, "", false, true},
      {"inside the block's fit values", 1 + 2 + 3 + 8, "", false, true},
      {"inside the rows", 1 + 2 + 2, "", false, true},
      {"after the row count and number", 3, "", true, false},
      {"after the series count", 1, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestState();
    // Set before the load so a cleared title shows the file's run replaced it.
    App().Doc.Graph.FloatTitle[0] = "old";
    App().Doc.Graph.FloatX[0] = 9;
    // Keeps the first keepLines lines, each ending in CR LF, then appends the tail.
    WriteAll(path, Join(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(c.keepLines))) + c.tail);
    // A relative path: the messages name the file by its absolute one.
    const GraphLoadResult r = ReadGraphFile(App().GraphFileView(), "short.gra", App());
    // A result that converts to false is a refused load.
    EXPECT_EQ(!r, c.fails);
    if (c.fails) {
      EXPECT_EQ(TestPlatform().LastMessage(), Incompatible(path));
      continue;
    }
    EXPECT_EQ(r.warning, c.warns ? warning : "");
    EXPECT_TRUE(TestPlatform().messages.empty()) << "the warning is the caller's to show";
    ASSERT_EQ(App().Doc.Series.size(), 1u);
    const GraphSettings& g = App().Doc.Graph;
    // The cut after "F1", 0, 0 and "F2" keeps the titles read so far.
    if (c.keepLines == block + 24 + 8 + 4) {
      EXPECT_EQ(g.FloatTitle[0], "F1");
      EXPECT_EQ(g.FloatTitle[1], "F2");
      EXPECT_EQ(g.FloatX[1], 0) << "the number after the end reads as 0";
      continue;
    }
    EXPECT_EQ(g.FloatTitle[0], "") << "floating titles cleared";
    EXPECT_EQ(g.FloatX[0], 0);
    // Only cuts at or before CalcX have every later number missing.
    if (c.keepLines <= block + 10) {
      // Past the end every number is 0: log code 0 turns both log switches on, and counts
      // that cannot be 0 take their smallest value or the preference defaults.
      EXPECT_TRUE(g.LogX);
      EXPECT_TRUE(g.LogLabelsExp);
      EXPECT_EQ(App().Prefs.MaxDataIndex, 10);
      EXPECT_EQ(App().Prefs.BarWidth, 1);
      EXPECT_EQ(g.XMajorGrid, 1);
      EXPECT_EQ(g.Decimals[Axis::X], 0);
      EXPECT_EQ(g.MainTitle[0], "");
    }
  }
  // Rows missing at the end read as 0, with their values present.
  ResetTestState();
  // Count, block number lines and two of the three rows, with no file path.
  const GraphLoadResult r =
      ReadGraphText(App().GraphFileView(), Join(std::vector<std::string>(l.begin(), l.begin() + 5)), App());
  // With no path the message names the document's file name, which after the reset is NoName.gra.
  EXPECT_EQ(r.warning, "The file NoName.gra ends early: the values missing from it were read as 0.");
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(App().Doc.Series[0]->Cell(1, 2), "1");
  // The missing third row reads as a value of 0, not as a blank cell.
  EXPECT_EQ(App().Doc.Series[0]->Cell(1, 3), "0");
  EXPECT_EQ(App().Doc.Series[0]->PrintColor, PrintColor::Default) << "a missing print colour is Default";
}

// A refused file leaves the windows, the settings and the graph file name as they were, also
// when the fault comes after whole series blocks.
TEST(GraphFile, ImpossibleCountsAndNumbersAreIncompatible) {
  const std::string good = Block(2, 1);
  // "More series than blocks" and "letters in the settings" fail only after a whole good block is
  // read. Series number 22 is one past 21, and the overlong integer still has value 1.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"negative series count", "-1\r\n" + Settings()},
      {"huge series count", "2147483647\r\n" + good},
      {"more series than blocks", "3\r\n" + good + Settings()},
      {"huge row count", "1\r\n2147483647\r\n1\r\n" + Settings()},
      {"row count beyond the file", "1\r\n20\r\n1\r\n" + FormatReal23(1) + " " + FormatReal23(2) + "\r\n"},
      {"negative row count", "1\r\n-5\r\n1\r\n" + Settings()},
      {"series number 0", "1\r\n" + Block(2, 0) + Settings()},
      {"series number 22", "1\r\n" + Block(2, 22) + Settings()},
      {"negative series number", "1\r\n" + Block(2, -3) + Settings()},
      {"series number used twice", "2\r\n" + good + Block(1, 1) + Settings()},
      {"letters in a flag", "1\r\n" + Replace(good, "0\r\n0\r\n1\r\ntitle", "0\r\nabc\r\n1\r\ntitle") + Settings()},
      {"letters in a row", "1\r\n2\r\n1\r\n1 2\r\nx 4\r\n" + Settings()},
      {"a comma decimal", "1\r\n" + Block(1, 1, "1,5 2\r\n") + Settings()},
      {"an integer too long", "0000000000000000000000000000000001\r\n" + good + Settings()},
      {"a real beyond the range", "0\r\n1E+5000\r\n"},
      {"a hexadecimal real", "0\r\n0x10\r\n"},
      {"letters in the settings", "1\r\n" + good + Replace(Settings(), "\r\n2.5\r\n", "\r\nx\r\n")},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestState();
    // Window 4 with data, plus the name, title and CalcX set below, must all survive each refusal
    // unchanged.
    NewSeries(4, 2, {{"1", "2"}, {"3", "4"}});
    App().Doc.GraphFileName = "/old/graph.gra";
    App().Doc.Graph.MainTitle[0] = "kept";
    App().Doc.CalcX = 7;
    const std::string path = dir.File("bad.gra");
    WriteAll(path, c.text);
    EXPECT_FALSE(ReadGraphFile(App().GraphFileView(), path, App()));
    ASSERT_EQ(TestPlatform().messages.size(), 1u);
    EXPECT_EQ(TestPlatform().messages[0].text, Incompatible(path));
    EXPECT_EQ(TestPlatform().messages[0].type, MsgType::Error);
    EXPECT_EQ(App().CloseAllCount, 0);
    EXPECT_EQ(App().NameChangedCount, 0);
    ASSERT_EQ(Numbers(), (std::vector<int32_t>{4}));
    EXPECT_EQ(App().Doc.Series[0]->Cell(2, 2), "4");
    EXPECT_EQ(App().Doc.Graph.MainTitle[0], "kept");
    EXPECT_EQ(App().Doc.CalcX, 7);
    EXPECT_EQ(App().GraphLoadedCount, 0);
    EXPECT_EQ(App().Doc.GraphFileName, "/old/graph.gra");
    EXPECT_FALSE(App().Doc.Series.NumberForced());
  }
}

TEST(GraphFile, FilesThatCannotLoadAreRefusedBeforeAnyWindowCloses) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.gra"), big = dir.File("big.gra");
  // A named pipe exists but is no regular file, so it is refused before reading.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Two series of 1,050,000 and 1,050,001 rows: one row beyond the loading budget.
  std::string rows;
  // The rows end in LF only while the block lines use CR LF, mixing line ends in one file.
  for (int i = 0; i < 1050001; ++i) rows += "0 0\n";
  // substr(4) drops one row from the first block: 1,050,000 + 1,050,001 = 2,100,001 rows, the
  // count the message reports.
  WriteAll(big, "2\r\n" + Block(1050000, 1, rows.substr(4)) + Block(1050001, 2, rows) + Settings());
  struct Case {
    std::string path, message;
  } cases[] = {
      {dir.File("none.gra"), "The file " + dir.File("none.gra") + " cannot be read: No such file or directory."},
      {fifo, "The file " + fifo + " cannot be read: Not a regular file."},
      {big, LoadBudgetMessage(big, 2100001)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ResetTestState();
    NewSeries(4, 1, {{"1", "2"}});
    App().Doc.GraphFileName = "/old/graph.gra";
    EXPECT_FALSE(ReadGraphFile(App().GraphFileView(), c.path, App()));
    EXPECT_EQ(TestPlatform().LastMessage(), c.message);
    EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Error);
    EXPECT_EQ(App().CloseAllCount, 0);
    ASSERT_EQ(App().Doc.Series.size(), 1u);
    EXPECT_EQ(App().Doc.Series[0]->SeriesNumber, 4);
    EXPECT_EQ(App().Doc.GraphFileName, "/old/graph.gra");
  }
  // Content read by other means meets the same budget before a window is made for it.
  ResetTestState();
  // The same content as text gets the same refusal, naming the document's file name.
  EXPECT_FALSE(ReadGraphText(App().GraphFileView(), ReadAll(big), App()));
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_EQ(TestPlatform().LastMessage(), LoadBudgetMessage(App().Doc.GraphFileName, 2100001));
}

TEST(GraphFile, RunningOutOfMemoryClosesTheWindowsOfTheLoad) {
  BuildGraph();
  const std::string text = GraphFileText(App().GraphFileView());
  ResetTestState();
  // The load runs out of memory partway through BuildGraph's two series, and any window it already
  // made must be gone afterwards.
  App().WindowsBeforeOutOfMemory = 1;
  EXPECT_FALSE(ReadGraphText(App().GraphFileView(), text, App()));
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_FALSE(App().Doc.Series.NumberForced());
  EXPECT_EQ(TestPlatform().LastMessage(), OutOfMemoryMessage(App().Doc.GraphFileName));
  EXPECT_EQ(App().GraphLoadedCount, 0);
}

TEST(GraphFile, ControlCharactersAreDroppedFromTitlesReadBack) {
  SeriesRecord& s = NewSeries(1, 1, {{"1", "2"}});
  s.SeriesTitle = "series\x07 one";
  GraphSettings& g = App().Doc.Graph;
  // \x01 and \x02 are dropped; the TAB becomes a blank.
  g.MainTitle[0] = "main\x01\x02\ttitle";
  g.XTitle[2] = "x\x1f";
  g.YLTitle = "\x1bleft";
  g.YRTitle = "right\x0b";
  g.FloatTitle[3] = "fl\x0coat";
  const std::string text = GraphFileText(App().GraphFileView());
  ResetTestState();
  ReadGraphText(App().GraphFileView(), text, App());
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(App().Doc.Series[0]->SeriesTitle, "series one");
  EXPECT_EQ(g.MainTitle[0], "main title") << "a TAB is a blank";
  EXPECT_EQ(g.XTitle[2], "x");
  EXPECT_EQ(g.YLTitle, "left");
  EXPECT_EQ(g.YRTitle, "right");
  EXPECT_EQ(g.FloatTitle[3], "float");
}

TEST(GraphFile, StoredGraphFileNameIsAbsolute) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "files");
  const std::string cwd = dir.Path().string(), main = cwd + "/files/main.gra";
  WorkingDirectory here(dir.Path());
  NewSeries(1, 1, {{"1", "2"}});
  // A relative save path is stored absolute, under the working directory.
  ASSERT_TRUE(WriteGraphFile(App().GraphFileView(), "files/main.gra", App()));
  EXPECT_EQ(App().Doc.GraphFileName, main);
  ResetTestState();
  // A "./" form of the same path resolves to the same stored name.
  ASSERT_TRUE(ReadGraphFile(App().GraphFileView(), "./files/main.gra", App()));
  EXPECT_EQ(App().Doc.GraphFileName, main);
}

TEST(GraphFile, HandEditedSettingsAreBroughtIntoRange) {
  std::vector<std::string> l = Lines(Settings());
  l[12] = "99999";  // MaxDataIndex
  l[13] = "0";      // BarWidth
  // Even indexes get -2e9 and odd ones 2e9: grids clamp to 1 and 10, decimals to 8.
  for (size_t i = 14; i < 24; ++i) l[i] = (i % 2) ? "2000000000" : "-2000000000";
  // Fit type 42 is unknown and reads as None.
  std::string block = Replace(Block(1, 1), "1\r\n0\r\n" + FormatReal23(0), "1\r\n42\r\n" + FormatReal23(0));
  // A style code of 100 gives style 0; colour code 2 is unchanged.
  block = Replace(block, "2\r\n2\r\n", "2\r\n100\r\n");
  ReadGraphText(App().GraphFileView(), "1\r\n" + block + Join(l), App());
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(App().Doc.Series[0]->Fit.FitType, FitType::None);
  EXPECT_EQ(App().Prefs.PrinterStyle, 0);
  EXPECT_EQ(App().Prefs.MaxDataIndex, 10);
  EXPECT_EQ(App().Prefs.BarWidth, 1);
  const GraphSettings& g = App().Doc.Graph;
  EXPECT_EQ(g.XMajorGrid, 1);
  EXPECT_EQ(g.XMinorGrid, 10);
  EXPECT_EQ(g.YMajorGrid, 1);
  EXPECT_EQ(g.YMinorGrid, 10);
  EXPECT_EQ(g.Decimals[Axis::X], 8);
  EXPECT_EQ(g.Decimals[Axis::YRight], 8);
}

TEST(GraphFile, LineEndsOfAnyKindReadTheSame) {
  BuildGraph();
  const std::string crlf = GraphFileText(App().GraphFileView());
  // With bare LF or bare CR, reading then writing must give back the CR LF text.
  for (const char* end : {"\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
    ResetTestState();
    EXPECT_TRUE(ReadGraphText(App().GraphFileView(), Replace(crlf, "\r\n", end), App()));
    EXPECT_EQ(GraphFileText(App().GraphFileView()), crlf);
  }
}

TEST(GraphFile, LineBreaksInsideATitleAreWrittenAsBlanks) {
  SeriesRecord& s = NewSeries(1, 1, {{"1", "2"}});
  s.SeriesTitle = "two\r\nlines";
  App().Doc.Graph.MainTitle[0] = "a\nb";
  const std::string text = GraphFileText(App().GraphFileView());
  // One block with one row; the line breaks inside the titles add no lines.
  EXPECT_EQ(Lines(text).size(), 63u + 18);
  ResetTestState();
  ReadGraphText(App().GraphFileView(), text, App());
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  // CR and LF each become a blank, so CR LF gives two blanks.
  EXPECT_EQ(App().Doc.Series[0]->SeriesTitle, "two  lines");
  EXPECT_EQ(App().Doc.Graph.MainTitle[0], "a b");
}

// Open and save keep the numbers a graph file held, to its fifteen digits.
TEST(GraphFile, OpenSaveKeepsEveryDigit) {
  // Fifteen-digit values near both signs of the threshold, tiny exponents, and 1E+4932 above the
  // threshold.
  const std::string rows =
      " 9.87654321098765E+0020  3.33333333333333E-0009\r\n"
      " 2.00001500001875E+0009 -9.99999999999999E+4930\r\n"
      " 9.99999999999999E+4930  1.00000000000001E-4930\r\n"
      "-1.99999999999999E-0009  1.00000000000000E+4932\r\n"
      " 1.00000000000000E+4932  1.99999999999999E+0009\r\n";
  ASSERT_TRUE(ReadGraphText(App().GraphFileView(), "1\r\n" + Block(5, 4, rows) + Settings(), App()));
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  // Found right after the number line "4", so every row line reappears exactly as it was read.
  EXPECT_NE(GraphFileText(App().GraphFileView()).find("4\r\n" + rows), std::string::npos);
}
