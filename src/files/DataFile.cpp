// Data files: the counting pass, the distribution into new data windows, and the writer.
#include "files/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "base/AtomicFile.h"
#include "base/NumberText.h"
#include "series/DataWindowOps.h"

// ---- Reading text files -------------------------------------------------------------------

std::string LoadBudgetMessage(const std::string& path, int64_t rows) {
  return "The file " + path + " is too large to load: it needs " + std::to_string(rows) +
         " rows, and one file may fill at most " + std::to_string(MaxLoadRows) + " rows (" + std::to_string(MaxSeries) +
         " series of " + std::to_string(MaxLoadRows / MaxSeries) + " rows).";
}

std::string OutOfMemoryMessage(const std::string& path) { return "Not enough memory to load the file " + path + "."; }

std::string CannotReadMessage(const std::string& path, const std::string& why) {
  return "The file " + path + " cannot be read: " + why + ".";
}

std::string CannotWriteMessage(const std::string& path, const std::string& why) {
  return "The file " + path + " cannot be written: " + why + ".";
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& errorText, size_t maxBytes) {
  bytes.clear();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    errorText = std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  auto fail = [&](const std::string& why) {
    errorText = why;
    bytes.clear();
    bytes.shrink_to_fit();
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
  // A pipe, a socket or a device (/dev/zero) may never end.
  if (!S_ISREG(st.st_mode)) return fail("Not a regular file");
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(std::strerror(EFBIG));
  try {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(std::strerror(errno));
      }
      if (n == 0) break;
      // The file may grow while it is read.
      if (static_cast<size_t>(n) > maxBytes - bytes.size()) return fail(std::strerror(EFBIG));
      bytes.append(buf, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return fail(std::strerror(ENOMEM));
  }
  return true;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The token's syntax is checked here; the conversion is the program's one exact reader.
bool ParseFileReal(std::string_view t, long double& out, bool allowBarePoint) {
  // The empty-cell marker, as the writers write it, comes once for every empty cell; the C
  // library's conversion takes about 5 µs for it, the comparison nothing.
  if (t == "1.00000000000000E+4932") {
    out = MissingMarker;
    return true;
  }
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

char* WriteCellValue(long double v, bool valid, char* out) {
  if (!valid) return WriteReal23(MissingMarker, out);
  constexpr long double kLargest = 9.99999999999999E+4930L;
  if (v > kLargest && std::isfinite(v)) {
    std::memcpy(out, " 9.99999999999999E+4930", 23);
    return out + 23;
  }
  return WriteReal23(v, out);
}

std::string CellValueText(long double v, bool valid) {
  char buf[23];
  WriteCellValue(v, valid, buf);
  return std::string(buf, 23);
}

char* WriteRowText(const DataRow& r, char* out) {
  out = WriteCellValue(r.X, r.XValid, out);
  *out++ = ' ';
  out = WriteCellValue(r.Y, r.YValid, out);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// ---- Data files ---------------------------------------------------------------------------

namespace {
// A value text longer than this is not read as a number (it still takes its column).
constexpr size_t kMaxValueChars = 64;

// A data-file value: missing when it does not parse or is at least the marker threshold.
bool ReadDataValue(std::string_view token, long double& v) {
  if (token.size() > kMaxValueChars || !ParseFileReal(token, v) || v >= MissingThreshold) {
    v = 0;
    return false;
  }
  return true;
}
}  // namespace

DataFileShape CountDataFile(std::string_view text) {
  DataFileShape shape;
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

bool OpenDataFile(const std::string& path, SeriesList& series, const DataWindowHost& host) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    host.Report({ErrorNotice(CannotReadMessage(AbsolutePath(path), error))});
    return false;
  }
  return OpenDataText(bytes, path, series, host);
}

namespace {
// Makes the q - 1 windows of a data file into made and fills them.
void MakeDataWindows(std::string_view text, const std::string& path, const DataFileShape& shape, int32_t q,
                     SeriesList& series, const DataWindowHost& host, std::vector<SeriesRecord*>& made) {
  made.reserve(static_cast<size_t>(q - 1));
  // One window per Y column; each takes the lowest free number, so they come in increasing
  // series number.
  for (int32_t j = 0; j < q - 1; ++j) {
    SeriesRecord* s = host.NewDataWindow(shape.lines, 0);
    if (!s) break;
    made.push_back(s);
  }
  if (made.empty()) return;
  series.SortByNumber();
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
    for (int32_t j = 0; j < m && c.MoreOnLine(); ++j) {
      SeriesRecord& s = *made[static_cast<size_t>(j)];
      long double y;
      const bool yValid = ReadDataValue(c.Token(), y);
      if (r >= s.RowCount) continue;
      // The cells of a new window are empty: only the values read go in.
      if (xValid) s.SetCellValue(1, r + 1, x);
      if (yValid) s.SetCellValue(2, r + 1, y);
    }
    c.SkipLine();
  }

  made.back()->FileName = AbsolutePath(path);
  for (SeriesRecord* s : made) s->SetFileCaption(path);
}
}  // namespace

bool OpenDataText(std::string_view text, const std::string& path, SeriesList& series, const DataWindowHost& host) {
  const DataFileShape shape = CountDataFile(text);
  int32_t q = shape.columns;
  const int32_t w = static_cast<int32_t>(series.size());
  const bool limited = w + q > MaxSeries + 1;
  if (limited) q = MaxSeries - w + 1;
  // Every new window takes one row per line of the file, blank lines included.
  if (const int64_t rows = static_cast<int64_t>(q - 1) * shape.lines; q >= 2 && rows > MaxLoadRows) {
    host.Report({ErrorNotice(LoadBudgetMessage(AbsolutePath(path), rows))});
    return false;
  }
  if (limited) host.Report({ErrorNotice(SeriesLimitMessage(), true)});
  if (q < 2) return true;

  std::vector<SeriesRecord*> made;
  try {
    MakeDataWindows(text, path, shape, q, series, host, made);
  } catch (const std::bad_alloc&) {
    // Give back what this load took; the windows that were open before stay as they were.
    for (auto it = made.rbegin(); it != made.rend(); ++it) host.DiscardDataWindow(*it);
    host.NotifyGridsChanged();
    host.Redraw();
    host.Report({ErrorNotice(OutOfMemoryMessage(AbsolutePath(path)))});
    return false;
  }
  host.NotifyGridsChanged();
  host.Redraw();
  return true;
}

std::string DataFileText(const SeriesRecord& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.RowCount) * 49);
  char line[kRowTextSize];
  for (int32_t r = 1; r <= s.RowCount; ++r)
    out.append(line, static_cast<size_t>(WriteRowText(s.RowAt(r), line) - line));
  return out;
}

bool WriteDataFile(SeriesRecord& s, const std::string& path, const DocumentObserver& views) {
  s.FileName = AbsolutePath(path);
  s.SetFileCaption(path);
  views.NotifyGridsChanged();
  std::string error;
  if (!WriteFileAtomically(path, DataFileText(s), error)) {
    views.Report({ErrorNotice(CannotWriteMessage(s.FileName, error))});
    return false;
  }
  return true;
}

