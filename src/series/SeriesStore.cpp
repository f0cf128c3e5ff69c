/*
 * Stores each series' cells as text strings and parses them into Rows when asked, keeping the
 * parsed rows until a cell changes. Series numbers live in App().SeriesSlots and the open series
 * in App().DataWindows. CreateSeries reads the new row count and the forced-number flag from the
 * same state, and the destructor undoes both entries. PrepareSeries takes the axis kinds from
 * App().GraphSettings.
 */
#include <algorithm>
#include <cctype>

#include "app/AppState.h"
#include "platform/Platform.h"
#include "series/NumberText.h"
#include "series/Series.h"

namespace {
constexpr RGB kScreen[22] = {
    {0, 0, 0},       {0, 255, 0},     {0, 255, 255},   {255, 0, 0},     {255, 255, 255}, {255, 0, 255},
    {127, 0, 127},   {127, 0, 255},   {0, 127, 0},     {255, 255, 0},   {127, 0, 0},     {255, 0, 127},
    {127, 127, 0},   {0, 127, 127},   {127, 127, 255}, {0, 255, 127},   {127, 127, 127}, {0, 0, 255},
    {255, 127, 255}, {255, 127, 0},   {255, 127, 127}, {0, 127, 255}};
constexpr RGB kPrinter[22] = {
    {0, 0, 0},       {0, 255, 0},     {0, 255, 255},   {255, 0, 0},     {0, 0, 0},       {255, 0, 255},
    {127, 0, 255},   {0, 127, 255},   {0, 127, 0},     {127, 127, 0},   {127, 0, 0},     {255, 0, 255},
    {127, 0, 127},   {0, 255, 127},   {0, 0, 255},     {127, 127, 255}, {127, 127, 127}, {0, 0, 127},
    {255, 127, 255}, {255, 127, 0},   {255, 127, 127}, {0, 127, 127}};
}  // namespace

RGB ScreenSeriesColor(int32_t i) { return i >= 0 && i <= 21 ? kScreen[i] : RGB{255, 255, 255}; }
RGB PrinterSeriesColor(int32_t i) { return i >= 0 && i <= 21 ? kPrinter[i] : RGB{0, 0, 0}; }

// First-fit scan from 1. When every slot is taken it beeps and returns 7777 without marking a
// slot.
int32_t AllocateSeriesNumber() {
  auto& slots = App().SeriesSlots;
  int32_t n = 1;
  while (n <= MaxSeries && slots[static_cast<size_t>(n)] != 0) ++n;
  if (n == MaxSeries + 1) {
    Plat().Beep();
    return 7777;
  }
  slots[static_cast<size_t>(n)] = 1;
  return n;
}

void ReleaseSeriesNumber(int32_t n) {
  if (n >= 1 && n <= MaxSeries) App().SeriesSlots[static_cast<size_t>(n)] = 0;
}

// Cyclic search above n; with 3 and 7 in use, n = 7 returns 3. The guard ends the search after
// MaxSeries steps.
int32_t NextUsedSeriesNumber(int32_t n) {
  const auto& slots = App().SeriesSlots;
  int32_t c = (n >= MaxSeries || n < 1) ? 1 : n + 1;
  for (int guard = 0; guard < MaxSeries && slots[static_cast<size_t>(c)] == 0; ++guard) c = (c % MaxSeries) + 1;
  return c;
}

// SetCell bumps the cells' version, so the next GridToRows parses again.
void SeriesRecord::SetFitHeader() {
  SetCell(3, 0, "          Y" + std::to_string(SeriesNumber) + " Fit");
}

// "a/b/c.prn" gives "c.prn"; a path without "/" comes back whole.
std::string FileNamePart(const std::string& path) {
  // Only "/" separates folders here: "\\" and ":" are ordinary characters of a Linux name.
  const auto p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Each byte goes through toupper by itself, via unsigned char so bytes above 127 are not passed as
// negative values.
std::string UpperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void SeriesRecord::SetFileCaption(const std::string& path) {
  Caption = "Series Number: " + std::to_string(SeriesNumber) + "   -   " + UpperCase(FileNamePart(path));
}

// Both Rows and the cells are sized here; GridToRows writes into Rows and relies on it holding
// RowCount entries. The index texts are written once. Each SetCell bumps the version, so the first
// GridToRows parses.
std::unique_ptr<SeriesRecord> CreateSeries() {
  AppState& app = App();
  std::unique_ptr<SeriesRecord> s(new SeriesRecord());
  app.DataWindows.push_back(s.get());
  if (app.ForceSeriesNumber) {
    app.ForceSeriesNumber = false;
    s->SeriesNumber = app.ForcedSeriesNumber;
    if (s->SeriesNumber >= 1 && s->SeriesNumber <= MaxSeries) app.SeriesSlots[static_cast<size_t>(s->SeriesNumber)] = 1;
  } else {
    s->SeriesNumber = AllocateSeriesNumber();
    s->PrintColor = 2;
  }
  s->RowCount = std::max<int32_t>(0, app.NewRowCount);
  s->Rows.assign(static_cast<size_t>(s->RowCount), Tdata());
  s->Fit.SeriesNumber = s->SeriesNumber;
  s->Fit.YFitDefined = true;

  s->cells_.assign((static_cast<size_t>(s->RowCount) + 1) * 4, std::string());
  const std::string n = std::to_string(s->SeriesNumber);
  s->SetCell(0, 0, " Index");
  s->SetCell(1, 0, "             X" + n);
  s->SetCell(2, 0, "             Y" + n);
  s->SetFitHeader();
  for (int32_t r = 1; r <= s->RowCount; ++r) {
    std::string index = std::to_string(r);  // right-aligned in a field of 7
    if (index.size() < 7) index.insert(0, 7 - index.size(), ' ');
    s->SetCell(0, r, std::move(index));
  }
  s->Caption = "Series Number: " + n;
  return s;
}

// Removes every occurrence of this series from DataWindows and frees its number; 7777 and other
// out-of-range numbers free nothing.
SeriesRecord::~SeriesRecord() {
  auto& list = App().DataWindows;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  ReleaseSeriesNumber(SeriesNumber);
}

SeriesRecord* FindSeries(int32_t n) {
  for (SeriesRecord* s : App().DataWindows)
    if (s->SeriesNumber == n) return s;
  return nullptr;
}

// The cached rows are reused only when no SetCell happened since the last parse and the row count
// still matches.
void GridToRows(SeriesRecord& s) {
  if (s.parsedVersion_ == s.cellsVersion_ && s.parsedRows_.size() == s.Rows.size()) {
    std::copy(s.parsedRows_.begin(), s.parsedRows_.end(), s.Rows.begin());
    return;
  }
  for (int32_t i = 1; i <= s.RowCount; ++i) {
    Tdata& r = s.Rows[static_cast<size_t>(i - 1)];
    long double* fields[3] = {&r.X, &r.Y, &r.YFit};
    bool* flags[3] = {&r.XValid, &r.YValid, &r.YFitValid};
    for (int c = 0; c < 3; ++c) {
      const std::string& t = s.Cell(c + 1, i);
      if (t.empty()) {
        *fields[c] = 0;
        *flags[c] = false;
      } else {
        int err = 0;
        long double v;
        if (t.find(',') == std::string::npos) v = ParseNumber(t, err);
        else v = ParseNumber(CommaToPoint(t), err);
        *fields[c] = v;
        *flags[c] = true;
      }
    }
  }
  // The snapshot is taken before any compacting or sorting, so it holds the rows in cell order.
  s.parsedRows_.assign(s.Rows.begin(), s.Rows.end());
  s.parsedVersion_ = s.cellsVersion_;
}

// Each SetCell bumps the version, so the next GridToRows parses the formatted texts, not the
// values held in Rows.
void RowsToGrid(SeriesRecord& s) {
  for (int32_t i = 0; i < s.RowCount; ++i) {
    const Tdata& r = s.Rows[static_cast<size_t>(i)];
    s.SetCell(1, i + 1, r.XValid ? FormatNumber(r.X) : std::string());
    s.SetCell(2, i + 1, r.YValid ? FormatNumber(r.Y) : std::string());
    s.SetCell(3, i + 1, r.YFitValid ? FormatNumber(r.YFit) : std::string());
  }
}

// Complete rows move to the front, keeping their order, and the incomplete rows are reset. Rows
// already partitioned are only measured.
void CompactRows(SeriesRecord& s) {
  GridToRows(s);
  auto& rows = s.Rows;
  auto complete = [](const Tdata& r) { return r.XValid && r.YValid; };
  auto end = std::is_partitioned(rows.begin(), rows.end(), complete)
                 ? std::partition_point(rows.begin(), rows.end(), complete)
                 : std::stable_partition(rows.begin(), rows.end(), complete);
  s.CompleteCount = static_cast<int32_t>(end - rows.begin());
  std::fill(end, rows.end(), Tdata());
}

void PrepareSeries(SeriesRecord& s, bool ascending) {
  CompactRows(s);
  const int32_t n = s.CompleteCount;
  if (n < 2) return;
  auto first = s.Rows.begin(), last = s.Rows.begin() + n;
  // A stable sort gives the bubble sort's order: equal X values never change places.  Rows
  // already in order (the usual case) stay as they are without the sort's buffer.
  auto up = [](const Tdata& a, const Tdata& b) { return a.X < b.X; };
  auto down = [](const Tdata& a, const Tdata& b) { return a.X > b.X; };
  if (ascending) {
    if (!std::is_sorted(first, last, up)) std::stable_sort(first, last, up);
  } else if (!std::is_sorted(first, last, down)) {
    std::stable_sort(first, last, down);
  }

  // On a log Y axis the minimum starts at MissingMarker so only positive values can lower it: Y
  // values -1, 4, 2 give 2. If none is positive, the minimum becomes 0.1. On a log X axis the
  // first positive X is the minimum, or the last X when none is positive.
  const TGraphSettings& g = App().GraphSettings;
  s.SerXMin = s.Rows[0].X;
  s.SerXMax = s.Rows[static_cast<size_t>(n - 1)].X;
  if (g.LogX) {
    for (int32_t i = 0; i < n; ++i) {
      s.SerXMin = s.Rows[static_cast<size_t>(i)].X;
      if (s.SerXMin > 0) break;
    }
  }
  s.SerYMax = s.Rows[0].Y;
  s.SerYMin = g.LogY ? MissingMarker : s.Rows[0].Y;
  for (int32_t i = 0; i < n; ++i) {
    const long double y = s.Rows[static_cast<size_t>(i)].Y;
    if (g.LogY) {
      if (y < s.SerYMin && y > 0) s.SerYMin = y;
    } else if (y < s.SerYMin) {
      s.SerYMin = y;
    }
    if (y > s.SerYMax) s.SerYMax = y;
  }
  if (s.SerYMin > MissingThreshold) s.SerYMin = 0.1L;
}

// Stable, so series with equal numbers keep their order.
void SortDataWindows() {
  auto& list = App().DataWindows;
  std::stable_sort(list.begin(), list.end(),
                   [](const SeriesRecord* a, const SeriesRecord* b) { return a->SeriesNumber < b->SeriesNumber; });
}
