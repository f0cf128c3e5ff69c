/*
 * Keeps each series' numbers in a packed byte buffer, one fixed-size record per row, and derives
 * everything else from it. Cell text is formatted on demand, GridToRows copies the packed values
 * into the Rows working copy, and RowsToGrid writes Rows back through SetCellValue and ClearCell.
 * SeriesList hands out series numbers from its slot array in Create and takes them back when a
 * record's destructor calls Release. Each value write first reports the row to the list's journal
 * while cells are being recorded, and a write to X or Y marks the row order stale. OrderRows
 * rebuilds that order and the extent straight from the cells, while PrepareSeries and FitSeries
 * work on the compacted, sorted Rows.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <utility>

#include "series/SeriesRecord.h"

#include "base/NumberText.h"
#include "base/PathText.h"
#include "base/TextRules.h"
#include "fit/FitText.h"
#include "series/SeriesList.h"

namespace {
constexpr RGB kScreen[22] = {{0, 0, 0},       {0, 255, 0},     {0, 255, 255}, {255, 0, 0},     {255, 255, 255},
                             {255, 0, 255},   {127, 0, 127},   {127, 0, 255}, {0, 127, 0},     {255, 255, 0},
                             {127, 0, 0},     {255, 0, 127},   {127, 127, 0}, {0, 127, 127},   {127, 127, 255},
                             {0, 255, 127},   {127, 127, 127}, {0, 0, 255},   {255, 127, 255}, {255, 127, 0},
                             {255, 127, 127}, {0, 127, 255}};
constexpr RGB kPrinter[22] = {{0, 0, 0},       {0, 255, 0},     {0, 255, 255}, {255, 0, 0},     {0, 0, 0},
                              {255, 0, 255},   {127, 0, 255},   {0, 127, 255}, {0, 127, 0},     {127, 127, 0},
                              {127, 0, 0},     {255, 0, 255},   {127, 0, 127}, {0, 255, 127},   {0, 0, 255},
                              {127, 127, 255}, {127, 127, 127}, {0, 0, 127},   {255, 127, 255}, {255, 127, 0},
                              {255, 127, 127}, {0, 127, 127}};
}  // namespace

// The tables hold 22 entries, so 21 is the last index read; -1 or 22 take the fallback colour.
RGB ScreenSeriesColor(int32_t i) { return i >= 0 && i <= 21 ? kScreen[i] : RGB{255, 255, 255}; }
RGB PrinterSeriesColor(int32_t i) { return i >= 0 && i <= 21 ? kPrinter[i] : RGB{0, 0, 0}; }

GraphType FitFallback(GraphType t) {
  if (t == GraphType::Fit || t == GraphType::LineFit) return GraphType::Line;
  if (t == GraphType::BarFit) return GraphType::Bar;
  return t;
}

// Types that already draw a fit, and any other value, come back unchanged.
GraphType FitPromotion(GraphType t) {
  if (t == GraphType::Line || t == GraphType::None) return GraphType::Fit;
  if (t == GraphType::Bar || t == GraphType::LineBar) return GraphType::BarFit;
  return t;
}

// First-fit scan: with 1, 2 and 4 taken it returns 3. When all MaxSeries slots are taken, n
// reaches MaxSeries + 1 and NoSeriesNumber is returned without marking a slot, so releasing that
// series later frees nothing.
int32_t SeriesList::AllocateNumber() {
  int32_t n = 1;
  while (n <= MaxSeries && slots_[static_cast<size_t>(n)] != 0) ++n;
  if (n == MaxSeries + 1) return NoSeriesNumber;
  slots_[static_cast<size_t>(n)] = 1;
  return n;
}

// Removes every occurrence of s from the list. The slot is freed only for a number in
// 1..MaxSeries, so NoSeriesNumber and out-of-range forced numbers leave the slots alone.
void SeriesList::Release(SeriesRecord* s) {
  series_.erase(std::remove(series_.begin(), series_.end(), s), series_.end());
  if (s->SeriesNumber >= 1 && s->SeriesNumber <= MaxSeries) slots_[static_cast<size_t>(s->SeriesNumber)] = 0;
}

// The scan starts above n, wrapping MaxSeries to 1. With only 3 and 7 in use, n = 7 steps through
// 8..21, then 1 and 2, and returns 3. The guard stops after MaxSeries steps, which, with no number
// in use, is back at the starting number.
int32_t SeriesList::NextUsedNumber(int32_t n) const {
  int32_t c = (n >= MaxSeries || n < 1) ? 1 : n + 1;
  for (int guard = 0; guard < MaxSeries && slots_[static_cast<size_t>(c)] == 0; ++guard) c = (c % MaxSeries) + 1;
  return c;
}

void SeriesRecord::SetFitHeader() { SetHeader(3, "          Y" + std::to_string(SeriesNumber) + " Fit"); }

// Nothing but the headers is stored as text. Row 0 reads the header, including column 0; column 0
// of row 42 gives "     42"; a number cell formats its current value, so the text always follows
// the value.
std::string SeriesRecord::Cell(int32_t col, int32_t row) const {
  if (row == 0) return headers_[static_cast<size_t>(col)];
  if (col == 0) {
    std::string index = std::to_string(row);  // right-aligned in a field of 7
    if (index.size() < 7) index.insert(0, 7 - index.size(), ' ');
    return index;
  }
  return CellHasValue(col, row) ? FormatNumber(CellValue(col, row)) : std::string();
}

// One counter shared by all records, so no two calls (and no two series) get the same version; the
// first value handed out is 1.
uint64_t SeriesRecord::NewOrderVersion() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

// Column 1 sits at offset 0 and column 3 at 2 * kValueBytes. Copying only kValueBytes into a
// zeroed long double leaves any padding bytes of v at 0.
long double SeriesRecord::CellValue(int32_t col, int32_t row) const {
  if (!CellHasValue(col, row)) return 0;
  long double v = 0;
  std::memcpy(&v, RowData(row) + static_cast<size_t>(col - 1) * kValueBytes, kValueBytes);
  return v;
}

// Called before the bytes change, so the journal can still read the row's old values.
void SeriesRecord::RowChanging(int32_t row) const {
  if (list_->recordCells_) list_->journal_->RowChanging(*this, row);
}

// Column c owns bit c - 1 of the flag byte: column 1 is bit 0, column 3 is bit 2. ValuesChanged
// makes the row order stale only for X and Y.
void SeriesRecord::SetCellValue(int32_t col, int32_t row, long double v) {
  RowChanging(row);
  unsigned char* d = RowData(row);
  std::memcpy(d + static_cast<size_t>(col - 1) * kValueBytes, &v, kValueBytes);
  d[kFlagsAt] = static_cast<unsigned char>(d[kFlagsAt] | (1u << (col - 1)));
  ValuesChanged(col);
}

// The value bytes are zeroed as well as the bit cleared, so a later GridToRows copies 0 for an
// empty cell.
void SeriesRecord::ClearCell(int32_t col, int32_t row) {
  RowChanging(row);
  unsigned char* d = RowData(row);
  std::memset(d + static_cast<size_t>(col - 1) * kValueBytes, 0, kValueBytes);
  d[kFlagsAt] = static_cast<unsigned char>(d[kFlagsAt] & ~(1u << (col - 1)));
  ValuesChanged(col);
}

// Row 0 accepts any column and always succeeds. A data row accepts only columns 1..3. "1,5" is
// read as 1.5. A parse error or a value CellCanHold rejects returns before RowChanging, so neither
// the cell nor the journal sees anything.
bool SeriesRecord::SetCellText(int32_t col, int32_t row, std::string_view text) {
  if (row == 0) {
    SetHeader(col, std::string(text));
    return true;
  }
  if (col < 1 || col > 3) return false;
  if (text.empty()) {
    ClearCell(col, row);
    return true;
  }
  int err = 0;
  const long double v =
      text.find(',') == std::string_view::npos ? ParseNumber(text, err) : ParseNumber(CommaToPoint(text), err);
  if (err != 0 || !CellCanHold(v)) return false;
  SetCellValue(col, row, v);
  return true;
}

std::string UpperCase(std::string s) { return UpperCaseUnicode(s); }

// For a path "dir/data.prn" on series 3 this gives "Series Number: 3   -   DATA.PRN".
void SeriesRecord::SetFileCaption(const std::string& path) {
  Caption = "Series Number: " + std::to_string(SeriesNumber) + "   -   " + UpperCase(FileNamePart(path));
}

// The record enters the list before it is numbered and before the journal's Created sees it. A
// forced number is used once, since the flag clears, and marks its slot only when it is in
// 1..MaxSeries. A negative rowCount gives 0 rows. Zeroed values_ means every cell starts empty,
// and Rows stays empty until GridToRows.
std::unique_ptr<SeriesRecord> SeriesList::Create(int32_t rowCount) {
  std::unique_ptr<SeriesRecord> s(new SeriesRecord(*this));
  series_.push_back(s.get());
  if (forceNumber_) {
    forceNumber_ = false;
    s->SeriesNumber = forcedNumber_;
    if (s->SeriesNumber >= 1 && s->SeriesNumber <= MaxSeries) slots_[static_cast<size_t>(s->SeriesNumber)] = 1;
  } else {
    s->SeriesNumber = AllocateNumber();
    s->PrintColor = PrintColor::Default;
  }
  s->RowCount = std::max<int32_t>(0, rowCount);
  s->Fit.YFitDefined = true;

  s->values_.assign(static_cast<size_t>(s->RowCount) * SeriesRecord::kRowBytes, 0);
  const std::string n = std::to_string(s->SeriesNumber);
  s->SetHeader(0, " Index");
  s->SetHeader(1, "             X" + n);
  s->SetHeader(2, "             Y" + n);
  s->SetFitHeader();
  s->Caption = "Series Number: " + n;
  if (journal_) journal_->Created(*s);
  return s;
}

// The journal hears of the destruction while the record is still in the list and still holds its
// number.
SeriesRecord::~SeriesRecord() {
  if (list_->journal_) list_->journal_->Destroying(*this);
  list_->Release(this);
}

// First pass: the named series that are in the list, each once, in the given order. Second pass:
// the rest in their current order. With A, B, C and order {C, X, C}, the result is C, A, B.
void SeriesList::Reorder(const std::vector<SeriesRecord*>& order) {
  std::vector<SeriesRecord*> out;
  out.reserve(series_.size());
  for (SeriesRecord* s : order)
    if (std::find(series_.begin(), series_.end(), s) != series_.end() &&
        std::find(out.begin(), out.end(), s) == out.end())
      out.push_back(s);
  for (SeriesRecord* s : series_)
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  series_ = std::move(out);
}

// The first match in list order; several series holding NoSeriesNumber would all match.
SeriesRecord* SeriesList::Find(int32_t n) const {
  for (SeriesRecord* s : series_)
    if (s->SeriesNumber == n) return s;
  return nullptr;
}

void SeriesList::SortByNumber() {
  std::stable_sort(series_.begin(), series_.end(),
                   [](const SeriesRecord* a, const SeriesRecord* b) { return a->SeriesNumber < b->SeriesNumber; });
}

// A straight byte copy, with no parsing. Each field is zeroed first so its padding stays 0, and
// each flag bit becomes the Valid field. Resizing to RowCount drops rows beyond it and adds rows
// for new ones.
void GridToRows(SeriesRecord& s) {
  using R = SeriesRecord;
  s.Rows.resize(static_cast<size_t>(s.RowCount));
  const unsigned char* d = s.values_.data();
  for (DataRow& r : s.Rows) {
    long double* fields[3] = {&r.X, &r.Y, &r.YFit};
    bool* flags[3] = {&r.XValid, &r.YValid, &r.YFitValid};
    for (size_t c = 0; c < 3; ++c) {
      *fields[c] = 0;
      std::memcpy(fields[c], d + c * R::kValueBytes, R::kValueBytes);
      *flags[c] = (d[R::kFlagsAt] >> c) & 1;
    }
    d += R::kRowBytes;
  }
}

// Row i of Rows is cell row i + 1. Every cell goes through SetCellValue or ClearCell, so each row
// is reported to the journal once per column and X/Y writes mark the order stale. A row that is
// not valid clears its cell.
void RowsToGrid(SeriesRecord& s) {
  s.Rows.resize(static_cast<size_t>(s.RowCount));
  for (int32_t i = 0; i < s.RowCount; ++i) {
    const DataRow& r = s.Rows[static_cast<size_t>(i)];
    const long double fields[3] = {r.X, r.Y, r.YFit};
    const bool flags[3] = {r.XValid, r.YValid, r.YFitValid};
    for (int32_t c = 0; c < 3; ++c) {
      if (flags[c])
        s.SetCellValue(c + 1, i + 1, fields[c]);
      else
        s.ClearCell(c + 1, i + 1);
    }
  }
}

namespace {
// The extent of n >= 2 rows in ascending order of X, row(i) giving the i-th.
template <typename RowAt>
SeriesExtent FindExtent(int32_t n, RowAt row) {
  // The X range is read from the first and last rows; Y needs the full scan. When the least Y lies
  // above MissingThreshold, 0.1 is used instead.
  SeriesExtent e;
  e.XMin = row(0).X;
  e.XMax = row(n - 1).X;
  e.YMin = e.YMax = row(0).Y;
  for (int32_t i = 0; i < n; ++i) {
    const long double y = row(i).Y;
    if (y < e.YMin) e.YMin = y;
    if (y > e.YMax) e.YMax = y;
  }
  if (e.YMin > MissingThreshold) e.YMin = 0.1L;
  return e;
}

// The minima on logarithmic axes: the first positive X (the last X when none is), the least
// positive Y (0.1 when none is).
struct MinimaOnLog {
  long double x = 0, y = 0;
};
template <typename RowAt>
MinimaOnLog FindLogMinima(int32_t n, RowAt row) {
  // With X values -2, 0, 3 the first loop stops at 3; with none positive, it keeps the last X. Y
  // starts at MissingMarker so any positive Y undercuts it; if none does, the minimum becomes 0.1.
  MinimaOnLog m;
  for (int32_t i = 0; i < n; ++i) {
    m.x = row(i).X;
    if (m.x > 0) break;
  }
  m.y = MissingMarker;
  for (int32_t i = 0; i < n; ++i) {
    const long double y = row(i).Y;
    if (y < m.y && y > 0) m.y = y;
  }
  if (m.y > MissingThreshold) m.y = 0.1L;
  return m;
}
}  // namespace

// Complete rows move to the front, keeping their order: complete, incomplete, complete becomes
// complete, complete, empty, with CompleteCount 2. Rows already partitioned are only measured.
// Incomplete rows are reset to default, invalid rows.
void CompactRows(SeriesRecord& s) {
  GridToRows(s);
  auto& rows = s.Rows;
  auto complete = [](const DataRow& r) { return r.XValid && r.YValid; };
  auto end = std::is_partitioned(rows.begin(), rows.end(), complete)
                 ? std::partition_point(rows.begin(), rows.end(), complete)
                 : std::stable_partition(rows.begin(), rows.end(), complete);
  s.CompleteCount = static_cast<int32_t>(end - rows.begin());
  std::fill(end, rows.end(), DataRow());
}

void PrepareSeries(SeriesRecord& s, bool ascending, bool logX, bool logY) {
  CompactRows(s);
  const int32_t n = s.CompleteCount;
  // With fewer than two complete rows the rows are compacted, but SerXMin..SerYMax keep their
  // previous values.
  if (n < 2) return;
  auto first = s.Rows.begin(), last = s.Rows.begin() + n;
  // A stable sort gives the bubble sort's order: equal X values never change places.  Rows
  // already in order (the usual case) stay as they are without the sort's buffer.
  auto up = [](const DataRow& a, const DataRow& b) { return a.X < b.X; };
  auto down = [](const DataRow& a, const DataRow& b) { return a.X > b.X; };
  if (ascending) {
    if (!std::is_sorted(first, last, up)) std::stable_sort(first, last, up);
  } else if (!std::is_sorted(first, last, down)) {
    std::stable_sort(first, last, down);
  }

  auto row = [&](int32_t i) -> const DataRow& { return s.Rows[static_cast<size_t>(i)]; };
  const SeriesExtent e = FindExtent(n, row);
  s.SerXMax = e.XMax;
  s.SerYMax = e.YMax;
  s.SerXMin = e.XMin;
  s.SerYMin = e.YMin;
  // The minima on a logarithmic axis take a pass of their own, made only when asked for.
  if (logX || logY) {
    const MinimaOnLog m = FindLogMinima(n, row);
    if (logX) s.SerXMin = m.x;
    if (logY) s.SerYMin = m.y;
  }
}

// Reads the cells, not Rows, so Rows is left as it was. Rows are keyed by X with their row number
// and stably sorted, which gives the same order compacting and sorting would.
void OrderRows(SeriesRecord& s) {
  if (s.orderCurrent_) return;
  std::vector<int32_t>& order = s.order_;
  order.clear();
  // (X, row) of the complete rows in the order of the cells: sorted stably by X they are the
  // rows that compacting and sorting the rows gives.
  std::vector<std::pair<long double, int32_t>> keyed;
  keyed.reserve(static_cast<size_t>(s.RowCount));
  for (int32_t r = 1; r <= s.RowCount; ++r)
    if (s.CellHasValue(1, r) && s.CellHasValue(2, r)) keyed.emplace_back(s.CellValue(1, r), r);
  auto up = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(keyed.begin(), keyed.end(), up)) std::stable_sort(keyed.begin(), keyed.end(), up);
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  // The order is marked current and given a new version even with fewer than two rows; extent_ and
  // the log minima then keep their last values.
  s.orderCurrent_ = true;
  s.orderVersion_ = SeriesRecord::NewOrderVersion();

  const int32_t n = static_cast<int32_t>(order.size());
  if (n < 2) return;
  auto row = [&](int32_t i) {
    const int32_t r = order[static_cast<size_t>(i)];
    DataRow d;
    d.X = s.CellValue(1, r);
    d.Y = s.CellValue(2, r);
    return d;
  };
  s.extent_ = FindExtent(n, row);
  // Both log minima are always computed here, so Extent can serve either axis kind without another
  // pass.
  const MinimaOnLog m = FindLogMinima(n, row);
  s.xMinLog_ = m.x;
  s.yMinLog_ = m.y;
}

void OrderAllRows(const SeriesList& list) {
  for (SeriesRecord* s : list) OrderRows(*s);
}

// Only the minima depend on the axis kind; the maxima come from extent_ as they are.
SeriesExtent SeriesRecord::Extent(bool logX, bool logY) const {
  SeriesExtent e = extent_;
  if (logX) e.XMin = xMinLog_;
  if (logY) e.YMin = yMinLog_;
  return e;
}

FitOutcome FitSeries(SeriesRecord& s, bool logX, bool logY, const DocumentObserver& views) {
  // With no model nothing is touched apart from FitOk.
  if (!IsFitModel(s.Fit.FitType)) {
    s.Fit.FitOk = true;
    return {};
  }
  // HasFit is cleared before the run, so a refused or failed run leaves the series unfitted.
  s.HasFit = false;
  PrepareSeries(s, true, logX, logY);
  const FitOutcome r = s.Fit.RunFit(s.Rows, s.CompleteCount);
  // The notices are reported before the outcome is checked, so a refusal's box is shown too.
  views.Report(FitNotices(r));
  if (r.run != FitRun::Ran) return r;
  s.HasFit = true;
  // RowsToGrid writes all three columns of every row, not only the fit column, then the windows
  // are told.
  RowsToGrid(s);
  views.NotifyGridsChanged();
  return r;
}
