// Data files: the counting pass, the distribution into new data windows, and the writer.
#include "series/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/AppState.h"
#include "platform/AtomicFile.h"
#include "platform/Platform.h"
#include "series/DataWindowOps.h"
#include "series/NumberText.h"

// ---- Reading text files -------------------------------------------------------------------

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& errorText) {
  // bytes is emptied first so that a failed open returns nothing; errorText is the system message
  // for errno.
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errorText = std::strerror(errno);
    return false;
  }
  // When fstat fails, reading still goes ahead without a reserve. A directory is refused with the
  // EISDIR text before any read.
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      errorText = std::strerror(EISDIR);
      return false;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A read interrupted by a signal is retried; any other error discards what has been read so
      // far.
      if (errno == EINTR) continue;
      errorText = std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The token's syntax is checked here; the conversion is the program's one exact reader.
bool ParseFileReal(std::string_view t, long double& out, bool allowBarePoint) {
  // Accepts an optional sign, digits, an optional point and fraction, and an optional exponent
  // with at least one digit, with nothing after. Example: "-1.5e3" passes, "1." passes only with
  // allowBarePoint, and ".e5" fails because no digit comes before the exponent.
  const size_t n = t.size();
  size_t i = 0;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    size_t frac = 0;
    while (i < n && IsDigit(t[i])) ++i, ++frac;
    if (frac == 0 && !allowBarePoint) return false;
    digits += frac;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t ed = 0;
    while (i < n && IsDigit(t[i])) ++i, ++ed;
    if (ed == 0) return false;
  }
  if (i < n) return false;
  return DecimalToLD(t, out);
}

std::string CellValueText(long double v, bool valid) {
  if (!valid) return FormatReal23(MissingMarker);
  // A finite value above the largest that is written is saved as that largest value's text;
  // infinite values go to FormatReal23 as they are.
  constexpr long double kLargest = 9.99999999999999E+4930L;
  if (v > kLargest && std::isfinite(v)) return " 9.99999999999999E+4930";
  return FormatReal23(v);
}

// ---- Data files ---------------------------------------------------------------------------

namespace {
// A value text longer than this is not read as a number (it still takes its column).
constexpr size_t kMaxValueChars = 64;

// A data-file value: missing when it does not parse or is at least the marker threshold.
bool ReadDataValue(std::string_view token, long double& v) {
  // Over-long tokens are refused before parsing. A refused value is set to 0 and reported as
  // invalid.
  if (token.size() > kMaxValueChars || !ParseFileReal(token, v) || v >= MissingThreshold) {
    v = 0;
    return false;
  }
  return true;
}
}  // namespace

DataFileShape CountDataFile(std::string_view text) {
  DataFileShape shape;
  // Counts the lines and the largest token count on any one line. columns includes X, so a count
  // of two means a single Y series.
  TextCursor c(text);
  while (!c.AtEnd()) {
    int32_t count = 0;
    while (c.MoreOnLine()) {
      c.Token();
      ++count;
    }
    shape.columns = std::max(shape.columns, count);
    c.SkipLine();
    // A file of more than 2^31 lines cannot be held anyway; stop counting there.
    if (shape.lines == INT32_MAX) break;
    ++shape.lines;
  }
  return shape;
}

void OpenDataFile(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    Plat().MessageBox(error, MsgType::Error, MbOK);
    return;
  }
  OpenDataText(bytes, path);
}

void OpenDataText(std::string_view text, const std::string& path) {
  AppState& app = App();
  const DataFileShape shape = CountDataFile(text);
  int32_t q = shape.columns;
  const int32_t w = static_cast<int32_t>(app.DataWindows.size());
  // In total MaxSeries + 1 windows are allowed, so q is cut back. Example with MaxSeries 20, 18
  // windows open and 5 columns: 23 is more than 21, so q becomes 3, which gives two new windows.
  if (w + q > MaxSeries + 1) {
    q = MaxSeries - w + 1;
    Plat().Beep();
    Plat().MessageBox(SeriesLimitMessage(), MsgType::Error, MbOK);
  }
  // Fewer than two columns means there is no Y column, so nothing opens.
  if (q < 2 || !app.NewDataWindow) return;

  // One window per Y column; each takes the lowest free number, so they come in increasing
  // series number.
  std::vector<SeriesRecord*> made;
  for (int32_t j = 0; j < q - 1; ++j) {
    // Each window is requested with NewRowCount set to the counted line count.
    app.NewRowCount = shape.lines;
    SeriesRecord* s = app.NewDataWindow();
    if (!s) break;
    made.push_back(s);
  }
  if (made.empty()) return;
  SortDataWindows();
  // Sorting made by series number sends file column j + 1 to the j-th lowest-numbered new window.
  std::stable_sort(made.begin(), made.end(),
                   [](const SeriesRecord* a, const SeriesRecord* b) { return a->SeriesNumber < b->SeriesNumber; });

  // Distribution.  Reading X skips blanks and line ends, so a blank line is passed over and
  // the lines after it move up one row.
  const int32_t m = static_cast<int32_t>(made.size());
  TextCursor c(text);
  for (int32_t r = 0; r < shape.lines; ++r) {
    c.SkipSpace();
    if (c.AtEnd()) break;
    long double x;
    const bool xValid = ReadDataValue(c.Token(), x);
    // A line with fewer Y tokens than windows leaves the remaining windows' rows as they were.
    for (int32_t j = 0; j < m && c.MoreOnLine(); ++j) {
      SeriesRecord& s = *made[static_cast<size_t>(j)];
      Tdata spare;
      // A row beyond this window's RowCount is written into a throwaway spare, so the extra values
      // are dropped.
      Tdata& row = r < s.RowCount ? s.Rows[static_cast<size_t>(r)] : spare;
      row.X = x;
      row.XValid = xValid;
      row.YValid = ReadDataValue(c.Token(), row.Y);
    }
    c.SkipLine();
  }

  // Only the last new window records the file name, while every new window shows it in its
  // caption.
  made.back()->FileName = path;
  for (SeriesRecord* s : made) {
    s->SetFileCaption(path);
    RowsToGrid(*s);
  }
  app.NotifyGridsChanged();
  app.Redraw();
}

std::string DataFileText(SeriesRecord& s) {
  GridToRows(s);
  std::string out;
  // 49 bytes per row: two 23-character values, a blank, and CR LF.
  out.reserve(static_cast<size_t>(s.RowCount) * 49);
  for (const Tdata& r : s.Rows) {
    out += CellValueText(r.X, r.XValid);
    out += ' ';
    out += CellValueText(r.Y, r.YValid);
    out += "\r\n";
  }
  return out;
}

bool WriteDataFile(SeriesRecord& s, const std::string& path) {
  GridToRows(s);
  // The name and caption change before the write, so they show the new path even when the write
  // fails.
  s.FileName = path;
  s.SetFileCaption(path);
  App().NotifyGridsChanged();
  std::string error;
  if (!WriteFileAtomically(path, DataFileText(s), error)) {
    Plat().MessageBox(error, MsgType::Error, MbOK);
    return false;
  }
  return true;
}

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot inside a directory name is not an extension, so "a.b/c" is returned whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

bool SaveData1Click(SeriesRecord& s) {
  FileDialogRequest req;
  req.filter = "Data File|*.prn";
  req.defaultExt = "prn";
  req.fileName = WithoutExtension(s.FileName);
  for (;;) {
    const FileDialogResult res = Plat().SaveDialog(req);
    if (!res.accepted) return false;
    // Saving under the series' own file name skips the overwrite question.
    if (!Exists(res.path) || res.path == s.FileName) return WriteDataFile(s, res.path);
    Plat().Beep();
    if (Plat().MessageBox("The File  " + res.path + "  already exists overwrite it?", MsgType::Warning,
                          MbYes | MbNo) == MsgResult::Yes)
      return WriteDataFile(s, res.path);
    // After a No, the dialog reopens on the path the user chose.
    req.fileName = res.path;
  }
}
