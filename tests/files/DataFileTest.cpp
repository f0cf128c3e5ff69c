/*
 * Tests for data files. Reading turns rows of numbers separated by blanks into series windows: the
 * first column is X, and each further column gets its own window in increasing series number.
 * Writing puts each series out as fixed 49-byte rows, with an empty-cell marker for missing
 * values. Other tests check exact parsing of numbers, the limit of 21 series, limits on file size,
 * rows and memory, and absolute file names. The helpers read the session's window list and a
 * window's grid as text. Table-driven tests reset the session before each case.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <random>

#include "FileTestUtil.h"
#include "FilesTestSupport.h"
#include "base/NumberText.h"
#include "files/DataFile.h"

namespace {
// The message expected when a file would open more series than the limit allows.
const std::string kLimit = "Sorry the number of series is LIMITED to 21.";

std::vector<SeriesRecord*> Windows() { return App().Doc.Series.All(); }

// Series numbers in list order, used to see a freed number taken again.
std::vector<int32_t> Numbers() {
  std::vector<int32_t> v;
  for (SeriesRecord* s : App().Doc.Series) v.push_back(s->SeriesNumber);
  return v;
}

// Grid texts of column col, rows 1..RowCount ("" for an empty cell).
std::vector<std::string> Column(const SeriesRecord& s, int32_t col) {
  std::vector<std::string> v;
  for (int32_t r = 1; r <= s.RowCount; ++r) v.push_back(s.Cell(col, r));
  return v;
}

// Each window is opened with 10 rows.
void OpenWindows(int count) {
  for (int i = 0; i < count; ++i) App().NewDataWindow(10, 0);
}


// Only the first ten bytes are compared, the size of an 80-bit extended value; on x86 the rest of
// a long double's storage is padding, which could make equal values differ.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
}  // namespace

// The fixed seed makes the 200000 random texts the same on every run.
TEST(FileNumbers, FastPathGivesTheSameValueAsStrtold) {
  // The exact shortcut must agree bit for bit with the correctly rounded conversion, for the
  // 23-character file form and for hand-typed numbers.
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 200000; ++i) {
    // Keeping the value below 10^19 gives at most 19 digits.
    const uint64_t digits = rng() % 10000000000000000000ULL;
    const int e = static_cast<int>(rng() % 80) - 40;
    const int frac = static_cast<int>(rng() % 20);
    std::string text = std::to_string(digits);
    // A point goes frac digits from the end: 12345 with frac 2 gives "123.45". A frac of 0, or one
    // not shorter than the text, leaves a whole number.
    if (frac > 0 && frac < static_cast<int>(text.size())) text.insert(text.size() - static_cast<size_t>(frac), ".");
    if (rng() & 1) text = "-" + text;
    // The exponent, from -40 to 39, is written signed in four digits, such as "E-0007".
    text += FormatC("E%+05d", e);
    long double fast = 0;
    ASSERT_TRUE(ParseFileReal(text, fast)) << text;
    const long double slow = StrToLD(text.c_str(), nullptr);
    ASSERT_TRUE(SameBits(fast, slow)) << text;
  }
  for (int i = 0; i < 20000; ++i) {
    long double x = static_cast<long double>(rng()) / static_cast<long double>(rng() | 1) *
                    std::pow(10.0L, static_cast<int>(rng() % 60) - 30);
    // substr(1) drops the first character of the 23-character form, the sign column.
    const std::string text = FormatReal23(x).substr(1);
    long double back = 0;
    ASSERT_TRUE(ParseFileReal(text, back));
    ASSERT_TRUE(SameBits(back, StrToLD(text.c_str(), nullptr))) << text;
  }
}

// For each text, ParseFileReal must succeed exactly when ParseNumber reports err == 0, and it must
// then give the same bits.
TEST(FileNumbers, AcceptsExactlyWhatParseNumberAccepts) {
  const char* cases[] = {"0", "-0", "+7", "12.5E-3", ".5", "-.5", "5.", ".", "-", "1e", "1e+", "1,5", "1.5.2", "abc",
                         "1e5x", "0x1p3", "inf", "nan", "1e5000", "1e-5000", "123456789012345678901234567890",
                         "0.000000000000000000000000000001234", "1.00000000000000E+4932",
                         "9.99999999999999999999E+4930", "00012", "1E+0000",
                         // The empty-cell marker is read by a shortcut; its near misses are not.
                         "1.00000000000000E+49320", "1.00000000000000E+493", "1.00000000000000E+4931",
                         "1.000000000000000E+4932", "1.00000000000001E+4932", "-1.00000000000000E+4932",
                         "1.00000000000000e+4932", "01.00000000000000E+4932", "1.00000000000000E+4932x"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    int err = 0;
    const long double want = ParseNumber(c, err);
    long double got = -1;
    const bool ok = ParseFileReal(c, got);
    EXPECT_EQ(ok, err == 0);
    if (ok && err == 0) {
      EXPECT_TRUE(SameBits(got, want));
    }
  }
  long double v = 0;
  EXPECT_TRUE(ParseFileReal("5.", v, true));
  EXPECT_EQ(v, 5.0L);
  // The marker's shortcut gives the value the C library reads for it.
  const char* marker = "1.00000000000000E+4932";
  ASSERT_TRUE(ParseFileReal(marker, v));
  EXPECT_TRUE(SameBits(v, StrToLD(marker, nullptr)));
}

// Each row is 49 bytes: two 23-character fields, one blank between them, and CRLF. Empty cells and
// all rows past the data are written as the marker, so 10 rows give 490 bytes. The caption shows
// the series number and the file's name in upper case.
TEST(DataFile, WritesTheExactRowFormAndReadsBackTheSameRows) {
  TempDir dir;
  auto s = MakeSeries(10, {{"1.5", "-20"}, {"", "3"}, {"2", ""}, {"-.0025", "1.00000E+0300"}});
  const std::string path = dir.File("data.prn");
  ASSERT_TRUE(WriteDataFile(*s, path, App()));
  const std::string bytes = ReadAll(path);
  const std::string marker = " 1.00000000000000E+4932";
  EXPECT_EQ(bytes.substr(0, 49), " 1.50000000000000E+0000 -2.00000000000000E+0001\r\n");
  EXPECT_EQ(bytes.substr(49, 49), marker + "  3.00000000000000E+0000\r\n");
  EXPECT_EQ(bytes.substr(98, 49), " 2.00000000000000E+0000 " + marker + "\r\n");
  EXPECT_EQ(bytes.substr(147, 49), "-2.50000000000000E-0003  1.00000000000000E+0300\r\n");
  EXPECT_EQ(bytes.substr(196, 49), marker + " " + marker + "\r\n");
  EXPECT_EQ(bytes.size(), 10u * 49);
  EXPECT_EQ(s->FileName, path);
  EXPECT_EQ(s->Caption, "Series Number: 1   -   DATA.PRN");

  // Reading the file back opens a second window, numbered 2.
  OpenDataFile(path, App().Doc.Series, App());
  ASSERT_EQ(Windows().size(), 2u);
  SeriesRecord& back = *Windows()[1];
  EXPECT_EQ(back.SeriesNumber, 2);
  EXPECT_EQ(back.RowCount, 10);
  EXPECT_EQ(Column(back, 1), Column(*s, 1));
  EXPECT_EQ(Column(back, 2), Column(*s, 2));
  EXPECT_EQ(back.FileName, path);
  EXPECT_EQ(back.Caption, "Series Number: 2   -   DATA.PRN");
  EXPECT_TRUE(TestPlatform().messages.empty());
}

// Windows 1, 2 and 3 are opened and 2 is closed. The file's two Y columns then take the freed
// number 2 and the new number 4, which sit at list positions 1 and 3. Each window gets the X
// column as its column 1.
TEST(DataFile, ColumnsGoToNewWindowsInIncreasingSeriesNumber) {
  TempDir dir;
  OpenWindows(3);
  App().CloseWindow(2);
  const std::string path = dir.File("three.prn");
  WriteAll(path, "1 10 100\r\n2 20 200\r\n3 30\r\n");
  OpenDataFile(path, App().Doc.Series, App());
  ASSERT_EQ(Numbers(), (std::vector<int32_t>{1, 2, 3, 4}));
  const SeriesRecord& y1 = *Windows()[1];
  const SeriesRecord& y2 = *Windows()[3];
  EXPECT_EQ(y1.RowCount, 3);
  EXPECT_EQ(Column(y1, 1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(y1, 2), (std::vector<std::string>{"10", "20", "30"}));
  // The short third line does not reach the second Y column: that row stays empty.
  EXPECT_EQ(Column(y2, 1), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(Column(y2, 2), (std::vector<std::string>{"100", "200", ""}));
  // Only the window made last carries the file's name; both show it in their captions.
  EXPECT_EQ(y1.FileName, "NoName.prn");
  EXPECT_EQ(y2.FileName, path);
  EXPECT_EQ(y1.Caption, "Series Number: 2   -   THREE.PRN");
  EXPECT_EQ(y2.Caption, "Series Number: 4   -   THREE.PRN");
}

TEST(DataFile, SeriesLimitCutsTheColumns) {
  TempDir dir;
  const std::string path = dir.File("four.prn");
  WriteAll(path, "1 2 3 4\r\n5 6 7 8\r\n");
  struct Case {
    int open;
    size_t made;
    bool message;
  } cases[] = {{20, 1, true}, {18, 3, false}, {19, 2, true}, {21, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ResetTestState();
    OpenWindows(c.open);
    OpenDataFile(path, App().Doc.Series, App());
    EXPECT_EQ(Windows().size(), static_cast<size_t>(c.open) + c.made);
    EXPECT_EQ(TestPlatform().beeps, c.message ? 1 : 0);
    EXPECT_EQ(TestPlatform().LastMessage(), c.message ? kLimit : "");
    if (c.made > 0) {
      // The last window made holds Y column c.made, whose first-row value in "1 2 3 4" is c.made +
      // 1; with 3 made it is "4".
      EXPECT_EQ(Column(*Windows().back(), 2)[0], std::to_string(c.made + 1));
    }
  }
  // With 20 open the one new window holds the first Y column.
  ResetTestState();
  OpenWindows(20);
  OpenDataFile(path, App().Doc.Series, App());
  EXPECT_EQ(Column(*Windows().back(), 2), (std::vector<std::string>{"2", "6"}));
}

// A single column makes no window. A field that is not a number, such as "abc", "1,5" or 70
// digits, becomes an empty cell and keeps the later fields in their columns. Values at the marker,
// and just below it such as 9.999999999999999999E+4930, read as empty, while 9.0E+4930 is kept.
// NUL and 0x1A bytes act as blanks.
TEST(DataFile, ReadingOddContent) {
  struct Case {
    const char* name;
    std::string text;
    size_t windows;
    std::vector<std::string> x, y1;  // the first new window's columns
  } cases[] = {
      {"one value per line", "1\r\n2\r\n3\r\n", 0, {}, {}},
      {"empty file", "", 0, {}, {}},
      {"blanks only", "  \r\n\t\r\n", 0, {}, {}},
      {"letters in the middle keep the columns", "1 abc 3\r\n2 5 6\r\n", 2, {"1", "2"}, {"", "5"}},
      {"comma decimal is missing", "1,5 2\r\n3 4,25\r\n", 1, {"", "3"}, {"2", ""}},
      {"LF line ends", "1 2\n3 4\n", 1, {"1", "3"}, {"2", "4"}},
      {"lone CR line ends", "1 2\r3 4\r", 1, {"1", "3"}, {"2", "4"}},
      {"no line end at the end", "1 2\r\n3 4", 1, {"1", "3"}, {"2", "4"}},
      {"tabs separate", "1\t2\r\n3\t\t4\r\n", 1, {"1", "3"}, {"2", "4"}},
      // A blank line is passed over: the lines after it move up, the last row stays empty.
      {"blank line", "1 2\r\n\r\n5 6\r\n", 1, {"1", "5", ""}, {"2", "6", ""}},
      // X alone on a line reaches no series: the row stays empty.
      {"X without Y", "1 2\r\n7\r\n3 4\r\n", 1, {"1", "", "3"}, {"2", "", "4"}},
      {"marker and beyond are missing",
       "1 1.0E+4932\r\n9.999999999999999999E+4930 2\r\n9.0E+4930 3\r\n",
       1,
       {"1", "", "9.00000E+4930"},
       {"", "2", "3"}},
      {"value beyond the extended range", "1 1E+5000\r\n", 1, {"1"}, {""}},
      {"overlong value", "1 " + std::string(70, '1') + " 5\r\n", 2, {"1"}, {""}},
      {"control bytes are blanks", std::string("1\0002\x1a\r\n", 6), 1, {"1"}, {"2"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestState();
    const std::string path = dir.File("odd.prn");
    WriteAll(path, c.text);
    OpenDataFile(path, App().Doc.Series, App());
    ASSERT_EQ(Windows().size(), c.windows);
    EXPECT_TRUE(TestPlatform().messages.empty());
    if (c.windows == 0) continue;
    EXPECT_EQ(Column(*Windows()[0], 1), c.x);
    EXPECT_EQ(Column(*Windows()[0], 2), c.y1);
  }
}

// CRLF counts as one line end, and a lone CR or a lone LF each count as one: "\r\r\n\n" gives 3.
// Text after the last line end, even blanks, counts as a line. The column count is the most fields
// found on any one line.
TEST(DataFile, CountingPassCountsLinesAndWidestLine) {
  struct Case {
    std::string text;
    int32_t lines, columns;
  } cases[] = {{"", 0, 0},           {"\r\n", 1, 0},    {"1 2", 1, 2},      {"1 2\r\n", 1, 2},   {"1 2\r\n\r\n", 2, 2},
               {"1\n2 3 4\n", 2, 3}, {"1\r\n\n", 2, 1}, {"\r\r\n\n", 3, 0}, {"1 2\r\n   ", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DataFileShape s = CountDataFile(c.text);
    EXPECT_EQ(s.lines, c.lines);
    EXPECT_EQ(s.columns, c.columns);
  }
}

// A missing file and a directory each give an Error message holding the path and the system text,
// ENOENT or EISDIR, and no window opens.
TEST(DataFile, UnreadableFileNamesTheFileAndTheSystemText) {
  TempDir dir;
  OpenDataFile(dir.File("missing.prn"), App().Doc.Series, App());
  EXPECT_EQ(TestPlatform().LastMessage(),
            "The file " + dir.File("missing.prn") + " cannot be read: No such file or directory.");
  EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Error);
  OpenDataFile(dir.Path().string(), App().Doc.Series, App());
  EXPECT_EQ(TestPlatform().LastMessage(), CannotReadMessage(dir.Path().string(), std::strerror(EISDIR)));
  EXPECT_TRUE(Windows().empty());
}

// 100 rows of 49 bytes pass the 100-byte size limit, so the write fails with EFBIG and the old
// file stays. The series has already taken the new name.
TEST(DataFile, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("old.prn");
  WriteAll(path, "1 2\r\n");
  auto s = MakeSeries(100, {{"1", "2"}});
  bool ok;
  {
    FileSizeLimit limit(100);
    ok = WriteDataFile(*s, path, App());
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadAll(path), "1 2\r\n");
  EXPECT_EQ(TestPlatform().LastMessage(), CannotWriteMessage(path, std::strerror(EFBIG)));
  EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Error);
  // The series is named after the file already, as the caption shows.
  EXPECT_EQ(s->FileName, path);
}

// Only the last extension is removed, and a dot in a directory name is not taken as one.
TEST(FileNames, WithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {{"NoName.prn", "NoName"},
                                                       {"/a.b/data.prn", "/a.b/data"},
                                                       {"/a.b/data", "/a.b/data"},
                                                       {"x.tar.gra", "x.tar"},
                                                       {"", ""}};
  for (auto [in, out] : cases) EXPECT_EQ(WithoutExtension(in), out) << in;
}

// Open and save write the numbers the file held: fifteen digits, both ends of the range and
// both sides of the display rule's limits, which the display text would round.
TEST(DataFile, OpenSaveKeepsEveryDigit) {
  // Row i pairs value i with value n-1-i, so every value is read and written in both columns.
  const char* values[] = {" 9.87654321098765E+0020", " 3.33333333333333E-0009", " 2.00001500001875E+0009",
                          "-1.23456789012345E+4930", " 9.99999999999999E+4930", " 1.00000000000001E-4930",
                          " 1.99999999999999E-0009", " 2.00000000000001E-0009", " 1.99999999999999E+0009",
                          "-1.23456789010000E+0003", " 0.00000000000000E+0000", " 1.23456789012345E+0000"};
  std::string text;
  const size_t n = std::size(values);
  for (size_t i = 0; i < n; ++i) text += std::string(values[i]) + " " + values[n - 1 - i] + "\r\n";
  // The text is parsed as if it had come from the given path; nothing is read from disk.
  OpenDataText(text, "/tmp/exact.prn", App().Doc.Series, App());
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(DataFileText(*Windows()[0]), text);
}

// A number never becomes the empty-cell marker on its way out: a value that would round up
// to 1E+4931 is written as the largest text below the threshold.
TEST(DataFile, NumbersJustBelowTheMarkerThresholdStayNumbers) {
  // Positive values that would round up to 1E+4931 are written as 9.99999999999999E+4930. The
  // negative case rounds normally, to -1.00000000000000E+4931.
  const std::pair<long double, const char*> cases[] = {
      {9.999999999999996E+4930L, " 9.99999999999999E+4930"},
      {9.9999999999999999E+4930L, " 9.99999999999999E+4930"},
      {1.0E+4931L, " 9.99999999999999E+4930"},  // no cell holds it, but a number is never the marker
      {-9.999999999999996E+4930L, "-1.00000000000000E+4931"},
      {9.99999999999999E+4930L, " 9.99999999999999E+4930"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(CellValueText(v, true), text) << static_cast<double>(v / 1E+4930L);
  // With false as the second argument the marker is written, whatever the value.
  EXPECT_EQ(CellValueText(5, false), " 1.00000000000000E+4932");

  // A value written as 9.99999999999999E+4930 reads back as a number, shown as "1.00000E+4931".
  auto s = MakeSeries(2);
  s->SetCellValue(1, 1, 9.999999999999996E+4930L);
  s->SetCellValue(2, 1, 1);
  OpenDataText(DataFileText(*s), "/tmp/edge.prn", App().Doc.Series, App());
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_TRUE(Windows()[1]->CellHasValue(1, 1));
  EXPECT_EQ(Windows()[1]->Cell(1, 1), "1.00000E+4931");
}

// 1,000,000 line ends make 1,000,000 lines, and 20 Y columns at that many rows each need
// 20,000,000 rows, more than 21 × 100000 = 2,100,000. The file is refused before any window is
// made, and the window already open keeps its cell.
TEST(DataFile, FileBeyondTheLoadingBudgetIsRefusedAndOpenWindowsStay) {
  // One line of 21 numbers and a million line ends would be 20 windows of 1,000,000 rows.
  TempDir dir;
  const std::string path = dir.File("blank.prn");
  std::string text;
  for (int i = 1; i <= 21; ++i) text += std::to_string(i) + " ";
  text += std::string(1000000, '\n');
  WriteAll(path, text);
  auto& open = *App().NewDataWindow(3, 0);
  open.SetCellText(1, 1, "7");
  OpenDataFile(path, App().Doc.Series, App());
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0], &open);
  EXPECT_EQ(open.Cell(1, 1), "7");
  EXPECT_EQ(TestPlatform().LastMessage(), LoadBudgetMessage(path, 20 * 1000000LL));
  EXPECT_EQ(TestPlatform().LastMessage(),
            "The file " + path +
                " is too large to load: it needs 20000000 rows, and one file may fill at most 2100000 rows "
                "(21 series of 100000 rows).");
  EXPECT_EQ(TestPlatform().beeps, 0);
}

// With WindowsBeforeOutOfMemory set to 2, the file's three Y columns cannot all be made. Only the
// windows made for the file are discarded, two of them, which frees number 2, and the window
// opened earlier stays.
TEST(DataFile, RunningOutOfMemoryGivesBackTheNewWindowsOnly) {
  TempDir dir;
  const std::string path = dir.File("three.prn");
  WriteAll(path, "1 2 3 4\r\n5 6 7 8\r\n");
  SeriesRecord* before = App().NewDataWindow(0, 0);
  App().WindowsBeforeOutOfMemory = 2;
  EXPECT_FALSE(OpenDataText(ReadAll(path), path, App().Doc.Series, App()));
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0], before);
  EXPECT_EQ(TestPlatform().LastMessage(), "Not enough memory to load the file " + path + ".");
  EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Error);
  EXPECT_FALSE(App().Doc.Series.NumberInUse(2)) << "the numbers of the discarded windows are free again";
  EXPECT_EQ(App().DiscardCount, 2);
}

// A FIFO and a link to /dev/zero are refused as not regular files. A sparse file one byte past
// MaxLoadFileBytes fails with EFBIG before it is read.
TEST(DataFile, OnlyRegularFilesAreRead) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.prn"), zero = dir.File("zero.prn"), big = dir.File("big.prn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  // A sparse file one byte beyond the cap costs no disk space.
  WriteAll(big, "");
  std::filesystem::resize_file(big, MaxLoadFileBytes + 1);
  struct Case {
    std::string path, message;
  } cases[] = {{fifo, "Not a regular file"},
               {zero, "Not a regular file"},
               {big, std::strerror(EFBIG)},
               {dir.File("missing.prn"), std::strerror(ENOENT)},
               {dir.Path().string(), std::strerror(EISDIR)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TestPlatform().Reset();
    OpenDataFile(c.path, App().Doc.Series, App());
    EXPECT_EQ(TestPlatform().LastMessage(), CannotReadMessage(c.path, c.message));
    EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Error);
    EXPECT_TRUE(Windows().empty());
  }
  std::string bytes, error;
  WriteAll(big, "12345");
  // The cap in ReadFileBytes is inclusive: 5 bytes fail with a cap of 4 and are read with a cap of
  // 5.
  EXPECT_FALSE(ReadFileBytes(big, bytes, error, 4));
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_TRUE(ReadFileBytes(big, bytes, error, 5));
  EXPECT_EQ(bytes, "12345");
}

// WorkingDirectory sets the current folder for the block. AbsolutePath joins the given name to it,
// removes "." parts and repeated slashes, and keeps "..".
TEST(DataFile, StoredFileNamesAreAbsolute) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "files");
  WriteAll(dir.File("files/in.prn"), "1 2\r\n");
  const std::string cwd = dir.Path().string();
  {
    WorkingDirectory here(dir.Path());
    struct Case {
      std::string given, absolute;
    } cases[] = {{"files/in.prn", cwd + "/files/in.prn"},
                 {"./files//./in.prn", cwd + "/files/in.prn"},
                 {"files/../x.prn", cwd + "/files/../x.prn"},
                 {"/a//b/./c.prn", "/a/b/c.prn"},
                 {"/", "/"}};
    for (const Case& c : cases) EXPECT_EQ(AbsolutePath(c.given), c.absolute) << c.given;

    OpenDataFile("files/in.prn", App().Doc.Series, App());
    ASSERT_EQ(Windows().size(), 1u);
    SeriesRecord& s = *Windows()[0];
    EXPECT_EQ(s.FileName, cwd + "/files/in.prn");
    // Writing to a relative name also stores the absolute path as the series' file name.
    ASSERT_TRUE(WriteDataFile(s, "out.prn", App()));
    EXPECT_EQ(s.FileName, cwd + "/out.prn");
  }
  // Once the block has ended, the file is found in the folder that was current when it was
  // written.
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.prn")));
}

