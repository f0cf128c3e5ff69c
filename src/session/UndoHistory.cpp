/*
 * Records document changes as undoable steps and plays them back. Between the outermost Begin and
 * End, the document's fields, the series order and each open series' fields are held. Rows are
 * copied on their first write through RowChanging, and Created and Destroying track windows that
 * come or go. Commit diffs all this into a Step on a deque bounded by a step count and a byte
 * estimate. Apply replays either side of a step through the session's windows, with recording
 * switched off.
 */
#include "session/UndoHistory.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "session/Session.h"
#include "session/SessionFiles.h"

namespace undo {

// A long double by the bytes that hold its value, so that equal means the same bits.
constexpr size_t kLongBytes = sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 ? 10 : sizeof(long double);
// Only kLongBytes bytes are copied and compared: the 10 value bytes of the 64-bit-mantissa
// extended format, whose padding could otherwise make equal values differ, or the whole object
// elsewhere. Because the bits are compared, a NaN equals itself and 0 differs from -0.
struct Bits {
  unsigned char b[kLongBytes];
  bool operator==(const Bits& o) const { return std::memcmp(b, o.b, kLongBytes) == 0; }
};

// One field of the graph settings or of a series: integers, flags and codes as int64_t.
struct Field {
  // The alternative held depends on the type visited. Into uses std::get, so applying a field to a
  // member of another type throws std::bad_variant_access.
  std::variant<int64_t, Bits, std::string, std::shared_ptr<const SeriesFit>> v;

  static Field Of(const long double& x) {
    Bits b;
    std::memcpy(b.b, &x, kLongBytes);
    return {b};
  }
  static Field Of(const std::string& s) { return {s}; }
  static Field Of(const SeriesFit& f) { return {std::make_shared<const SeriesFit>(f)}; }
  template <class T>
  static Field Of(const T& x)
    requires std::is_integral_v<T> || std::is_enum_v<T>
  {
    return {static_cast<int64_t>(x)};
  }

  void Into(long double& x) const {
    x = 0;
    std::memcpy(&x, std::get<Bits>(v).b, kLongBytes);
  }
  void Into(std::string& s) const { s = std::get<std::string>(v); }
  void Into(SeriesFit& f) const { f = *std::get<std::shared_ptr<const SeriesFit>>(v); }
  template <class T>
  void Into(T& x) const
    requires std::is_integral_v<T> || std::is_enum_v<T>
  {
    x = static_cast<T>(std::get<int64_t>(v));
  }

  // Fits compare by SameAs on the values, not by shared_ptr equality, which would only compare
  // addresses.
  bool operator==(const Field& o) const {
    if (v.index() != o.v.index()) return false;
    if (const auto* f = std::get_if<std::shared_ptr<const SeriesFit>>(&v))
      return (*f)->SameAs(*std::get<std::shared_ptr<const SeriesFit>>(o.v));
    return v == o.v;
  }
  // A size estimate for the byte limit: strings count their capacity, and fits count one
  // SeriesFit.
  size_t Bytes() const {
    if (const auto* s = std::get_if<std::string>(&v)) return sizeof(Field) + s->capacity();
    if (std::holds_alternative<std::shared_ptr<const SeriesFit>>(v)) return sizeof(Field) + sizeof(SeriesFit);
    return sizeof(Field);
  }
};
using Fields = std::vector<Field>;

// A field that a change altered, by its place in the visiting order.
struct FieldChange {
  // Position in the visiting order of EachGraphField or SeriesState::Each. For CalcX, it is the
  // count of graph fields.
  uint32_t index = 0;
  Field before, after;
};

// The visiting order defines each field's index. Capture, Diff, ApplyChanges and ApplyAll agree
// only while the same fields come in the same order, so steps already stored depend on it.
template <class G, class Fn>
void EachGraphField(G& g, Fn&& fn) {
  for (Axis a : AllAxes) {
    fn(g.Max[a]);
    fn(g.Min[a]);
    fn(g.MultiScale[a]);
    fn(g.TickCount[a]);
    fn(g.Decimals[a]);
  }
  fn(g.LogX);
  fn(g.LogY);
  fn(g.LogLabelsExp);
  fn(g.XMajorGrid);
  fn(g.XMinorGrid);
  fn(g.YMajorGrid);
  fn(g.YMinorGrid);
  for (auto& t : g.MainTitle) fn(t);
  for (auto& t : g.XTitle) fn(t);
  fn(g.YLTitle);
  fn(g.YRTitle);
  for (size_t i = 0; i < g.FloatTitle.size(); ++i) {
    fn(g.FloatTitle[i]);
    fn(g.FloatX[i]);
    fn(g.FloatY[i]);
  }
}

template <class Each, class Obj>
Fields Capture(Each each, Obj& o) {
  Fields out;
  each(o, [&](const auto& x) { out.push_back(Field::Of(x)); });
  return out;
}

// Only the common length is compared, and changes come out in ascending index order, which
// ApplyChanges requires.
std::vector<FieldChange> Diff(const Fields& before, const Fields& after) {
  std::vector<FieldChange> out;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (!(before[i] == after[i])) out.push_back({static_cast<uint32_t>(i), before[i], after[i]});
  return out;
}

template <class Each, class Obj>
void ApplyChanges(Each each, Obj& o, const std::vector<FieldChange>& changes, bool before) {
  // Walks the fields once, matching the next change by index. Example: changes at 2 and 5 write
  // the third and sixth fields visited, while k moves from 0 to 2.
  size_t i = 0, k = 0;
  each(o, [&](auto& x) {
    if (k < changes.size() && changes[k].index == i) {
      (before ? changes[k].before : changes[k].after).Into(x);
      ++k;
    }
    ++i;
  });
}

template <class Each, class Obj>
void ApplyAll(Each each, Obj& o, const Fields& fields) {
  size_t i = 0;
  each(o, [&](auto& x) {
    if (i < fields.size()) fields[i].Into(x);
    ++i;
  });
}

size_t BytesOf(const std::vector<FieldChange>& c) {
  size_t n = c.capacity() * sizeof(FieldChange);
  // The vector's capacity already counts both inline Fields, so only what their Bytes adds beyond
  // sizeof(Field) is added.
  for (const FieldChange& f : c) n += f.before.Bytes() + f.after.Bytes() - 2 * sizeof(Field);
  return n;
}
size_t BytesOf(const Fields& f) {
  size_t n = 0;
  for (const Field& x : f) n += x.Bytes();
  return n;
}

// A whole series: for a data window that a change opened or closed.
struct Snapshot {
  int32_t number = 0, rowCount = 0;
  Fields fields;
  // The series' whole cell buffer, where Destroying writes row r at offset (r - 1) * RowBytes.
  std::vector<unsigned char> cells;
  size_t Bytes() const { return sizeof(Snapshot) + BytesOf(fields) + cells.capacity(); }
};

// What a change did to a series that was open before and after it.
struct SeriesChange {
  int32_t number = 0;
  std::vector<FieldChange> fields;
  std::vector<int32_t> rows;                  // the rows whose cells changed, in the order first written
  std::vector<unsigned char> before, after;  // their cells, a row's bytes after another
  size_t Bytes() const {
    return sizeof(SeriesChange) + BytesOf(fields) + rows.capacity() * sizeof(int32_t) + before.capacity() +
           after.capacity();
  }
};

struct Step {
  uint64_t id = 0;
  std::string name;
  std::vector<FieldChange> graph;  // the graph settings, then the calculator's X as one more field
  std::vector<SeriesChange> series;
  std::vector<Snapshot> opened, closed;
  std::vector<int32_t> orderBefore, orderAfter;  // the series numbers in list order, when windows came or went
  size_t Bytes() const {
    size_t n = sizeof(Step) + name.capacity() + BytesOf(graph) +
               (orderBefore.capacity() + orderAfter.capacity()) * sizeof(int32_t);
    for (const auto& c : series) n += c.Bytes();
    for (const auto& s : opened) n += s.Bytes();
    for (const auto& s : closed) n += s.Bytes();
    return n;
  }
  // A step that is Empty may still hold an order change, so callers also compare orderBefore with
  // orderAfter.
  bool Empty() const { return graph.empty() && series.empty() && opened.empty() && closed.empty(); }
};

// The cells of the rows a change writes, as they were when first written.
struct Touched {
  // Sized RowCount + 1 on the first write, so rows 1..RowCount index it directly.
  std::vector<uint8_t> seen;  // by row, 1 once kept
  std::vector<int32_t> rows;
  std::vector<unsigned char> before;
};

// The document's own fields: the graph settings and the calculator's X.
Fields DocumentFields(const Document& d) {
  Fields f = Capture([](auto& g, auto&& fn) { EachGraphField(g, fn); }, d.Graph);
  f.push_back(Field::Of(d.CalcX));
  return f;
}

void ApplyDocument(Document& d, const std::vector<FieldChange>& changes, bool before) {
  if (changes.empty()) return;
  // CalcX is pushed last, so its index is the count of graph fields. Splitting it out keeps the
  // graph changes in ascending order.
  const size_t calcIndex = DocumentFields(d).size() - 1;
  std::vector<FieldChange> graph;
  for (const FieldChange& c : changes) {
    if (c.index == calcIndex)
      (before ? c.before : c.after).Into(d.CalcX);
    else
      graph.push_back(c);
  }
  ApplyChanges([](auto& g, auto&& fn) { EachGraphField(g, fn); }, d.Graph, graph, before);
}

std::vector<int32_t> Numbers(const SeriesList& list) {
  std::vector<int32_t> out;
  for (const SeriesRecord* s : list) out.push_back(s->SeriesNumber);
  return out;
}

}  // namespace undo

using namespace undo;

// What the history may read and write of a series beyond its public fields.
class SeriesState {
public:
  // Fields are visited in this order, and the indices stored in steps depend on it.
  template <class S, class Fn>
  static void Each(S& s, Fn&& fn) {
    fn(s.FileName);
    fn(s.CompleteCount);
    fn(s.LastValue);
    fn(s.SerXMax);
    fn(s.SerXMin);
    fn(s.SerYMax);
    fn(s.SerYMin);
    fn(s.YAxisLeft);
    fn(s.PrintColor);
    fn(s.ShowPoints);
    fn(s.GraphType);
    fn(s.HasFit);
    fn(s.SeriesTitle);
    fn(s.EditCol);
    fn(s.EditRow);
    fn(s.EditOldText);
    fn(s.EditNewText);
    fn(s.Caption);
    for (auto& h : s.headers_) fn(h);
    fn(s.extent_.XMin);
    fn(s.extent_.XMax);
    fn(s.extent_.YMin);
    fn(s.extent_.YMax);
    fn(s.xMinLog_);
    fn(s.yMinLog_);
    fn(s.Fit);
  }
  static Fields Capture(const SeriesRecord& s) {
    return undo::Capture([](auto& r, auto&& fn) { Each(r, fn); }, s);
  }
  static void Apply(SeriesRecord& s, const std::vector<FieldChange>& c, bool before) {
    ApplyChanges([](auto& r, auto&& fn) { Each(r, fn); }, s, c, before);
  }
  static constexpr size_t RowBytes() { return SeriesRecord::kRowBytes; }
  static const unsigned char* Row(const SeriesRecord& s, int32_t row) { return s.RowData(row); }
  static const std::vector<unsigned char>& Cells(const SeriesRecord& s) { return s.values_; }

  // Writes rows' bytes back; the row order is made anew when next asked for.
  static void PutRows(SeriesRecord& s, const std::vector<int32_t>& rows, const std::vector<unsigned char>& bytes) {
    const size_t n = RowBytes();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] >= 1 && rows[i] <= s.RowCount) std::memcpy(s.RowData(rows[i]), bytes.data() + i * n, n);
    Stale(s);
  }
  static void PutSnapshot(SeriesRecord& s, const Snapshot& sn) {
    ApplyAll([](auto& r, auto&& fn) { Each(r, fn); }, s, sn.fields);
    // Cells are copied only when the new window's buffer has the snapshot's size, as when it was
    // made with the snapshot's row count.
    if (sn.cells.size() == s.values_.size()) s.values_ = sn.cells;
    Stale(s);
  }
  static Snapshot Take(const SeriesRecord& s) { return {s.SeriesNumber, s.RowCount, Capture(s), s.values_}; }

private:
  static void Stale(SeriesRecord& s) { s.orderCurrent_ = false; }
};

// A change being recorded: the document as it was, and what was written since.
struct UndoHistory::Open {
  std::string name;
  bool perSeries = false;
  Fields document;
  std::vector<int32_t> order;
  struct Before {
    int32_t number = 0;
    Fields fields;
    Touched cells;
  };
  std::unordered_map<const SeriesRecord*, Before> series;  // open when the change began, and still
  std::vector<const SeriesRecord*> created;                // made by the change, still open
  std::vector<Snapshot> closed;                            // open before, closed by the change
  // Caches the series last written and its Touched, so runs of rows in one series skip the map
  // lookup. Destroying clears the cache.
  const SeriesRecord* lastSeries = nullptr;
  Touched* lastTouched = nullptr;
};

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() { Detach(); }

// Leaves this history empty and detached with no Changed callback. Nothing is taken from the
// moved-from object.
UndoHistory& UndoHistory::operator=(UndoHistory&&) noexcept {
  Detach();
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  savedId_ = 0;
  suspended_ = false;
  Changed = nullptr;
  return *this;
}

void UndoHistory::Attach(Session& session) {
  Detach();
  session_ = &session;
  session_->Doc.Series.Attach(this);
}

void UndoHistory::Detach() {
  if (!session_) return;
  // Recording is switched off and the open change dropped, so a later End finds no session and
  // RowChanging no change.
  session_->Doc.Series.RecordCells(false);
  session_->Doc.Series.Attach(nullptr);
  session_ = nullptr;
  open_.reset();
  depth_ = 0;
}

void UndoHistory::Begin(const std::string& name, bool perSeries) {
  // While a step is applied nothing is recorded and depth_ is not counted, so the matching End is
  // ignored too.
  if (!session_ || applying_) return;
  // A nested Begin joins the outer change: it only names the change if still unnamed, and it can
  // turn on per-series splitting.
  if (depth_++ > 0) {
    if (open_->name.empty()) open_->name = name;
    open_->perSeries = open_->perSeries || perSeries;
    return;
  }
  open_ = std::make_unique<Open>();
  open_->name = name;
  open_->perSeries = perSeries;
  const Document& doc = session_->Doc;
  open_->document = DocumentFields(doc);
  open_->order = Numbers(doc.Series);
  // Series fields are captured now, but cells only on their first write, through RowChanging,
  // while recording is on.
  for (const SeriesRecord* s : doc.Series) open_->series[s] = {s->SeriesNumber, SeriesState::Capture(*s), {}};
  session_->Doc.Series.RecordCells(true);
}

void UndoHistory::Name(const std::string& name) {
  if (open_ && open_->name.empty()) open_->name = name;
}

void UndoHistory::End() {
  if (!session_ || applying_ || depth_ == 0) return;
  if (--depth_ > 0) return;
  session_->Doc.Series.RecordCells(false);
  // A Clear during the change sets discardOpen_, and then nothing is committed.
  if (!discardOpen_) Commit();
  discardOpen_ = false;
  open_.reset();
}

void UndoHistory::RowChanging(const SeriesRecord& s, int32_t row) {
  if (!open_ || applying_ || suspended_ || discardOpen_) return;
  Touched* t = open_->lastTouched;
  // Only a series open when the change began gets a Touched. A series the change created is
  // snapshotted whole at Commit.
  if (open_->lastSeries != &s) {
    auto it = open_->series.find(&s);
    t = it == open_->series.end() ? nullptr : &it->second.cells;  // a series the change made
    open_->lastSeries = &s;
    open_->lastTouched = t;
  }
  if (!t || row < 1 || row > s.RowCount) return;
  if (t->seen.empty()) t->seen.assign(static_cast<size_t>(s.RowCount) + 1, 0);
  // Only the first write of a row is kept, so before holds each row as it was at Begin. Example:
  // writes to rows 4, 2, 4 keep rows 4 and 2, which is 2 * RowBytes bytes.
  if (t->seen[static_cast<size_t>(row)]) return;
  t->seen[static_cast<size_t>(row)] = 1;
  t->rows.push_back(row);
  const size_t n = SeriesState::RowBytes(), at = t->before.size();
  t->before.resize(at + n);
  std::memcpy(t->before.data() + at, SeriesState::Row(s, row), n);
}

void UndoHistory::Created(SeriesRecord& s) {
  if (open_ && !applying_ && !suspended_ && !discardOpen_) open_->created.push_back(&s);
}

void UndoHistory::Destroying(const SeriesRecord& s) {
  if (applying_ || !session_ || suspended_ || discardOpen_) return;
  if (open_) {
    // The cached pointers could name this series' Touched, which is erased below.
    open_->lastSeries = nullptr;
    open_->lastTouched = nullptr;
    auto made = std::find(open_->created.begin(), open_->created.end(), &s);
    // A series made and closed within one change leaves no trace in the step.
    if (made != open_->created.end()) {
      open_->created.erase(made);
      return;
    }
    auto it = open_->series.find(&s);
    if (it == open_->series.end()) return;
    // The series as it was when the change began: its fields then, its cells with the rows
    // written since put back.
    Snapshot sn = SeriesState::Take(s);
    sn.fields = it->second.fields;
    const Touched& t = it->second.cells;
    const size_t n = SeriesState::RowBytes();
    // Example: row 3, written since Begin, gets its kept bytes back at offset 2 * RowBytes.
    for (size_t i = 0; i < t.rows.size(); ++i)
      std::memcpy(sn.cells.data() + static_cast<size_t>(t.rows[i] - 1) * n, t.before.data() + i * n, n);
    open_->closed.push_back(std::move(sn));
    open_->series.erase(it);
    return;
  }
  if (session_->Closing) return;
  // A data window closed by its own close box: a step of its own.
  auto step = std::make_unique<Step>();
  step->name = "Close Data";
  step->closed.push_back(SeriesState::Take(s));
  // The order before includes the closing series, and the order after drops it at its list
  // position, so undo can put it back in place.
  step->orderBefore = Numbers(session_->Doc.Series);
  step->orderAfter = step->orderBefore;
  auto at = std::find(session_->Doc.Series.begin(), session_->Doc.Series.end(), &s);
  if (at != session_->Doc.Series.end())
    step->orderAfter.erase(step->orderAfter.begin() + (at - session_->Doc.Series.begin()));
  Push(std::move(step));
}

void UndoHistory::Commit() {
  const Document& doc = session_->Doc;
  auto step = std::make_unique<Step>();
  step->name = open_->name;
  step->graph = Diff(open_->document, DocumentFields(doc));
  const size_t n = SeriesState::RowBytes();
  // Only series open both at Begin and now get a SeriesChange. Created series become snapshots,
  // and closed ones were kept by Destroying.
  for (const SeriesRecord* s : doc.Series) {
    auto it = open_->series.find(s);
    if (it == open_->series.end()) continue;
    SeriesChange c;
    c.number = s->SeriesNumber;
    c.fields = Diff(it->second.fields, SeriesState::Capture(*s));
    const Touched& t = it->second.cells;
    size_t changed = 0;
    // A first pass counts the rows whose bytes really differ, so each buffer is sized once. Rows
    // written back to their old bytes are dropped.
    for (size_t i = 0; i < t.rows.size(); ++i)
      changed += std::memcmp(t.before.data() + i * n, SeriesState::Row(*s, t.rows[i]), n) != 0;
    c.rows.reserve(changed);
    c.before.resize(changed * n);
    c.after.resize(changed * n);
    for (size_t i = 0, k = 0; i < t.rows.size(); ++i) {
      const unsigned char* was = t.before.data() + i * n;
      const unsigned char* now = SeriesState::Row(*s, t.rows[i]);
      if (std::memcmp(was, now, n) == 0) continue;
      c.rows.push_back(t.rows[i]);
      std::memcpy(c.before.data() + k * n, was, n);
      std::memcpy(c.after.data() + k * n, now, n);
      ++k;
    }
    if (c.fields.empty() && c.rows.empty()) continue;
    step->series.push_back(std::move(c));
  }
  for (const SeriesRecord* s : open_->created) step->opened.push_back(SeriesState::Take(*s));
  step->closed = std::move(open_->closed);
  // Orders are kept only when windows came or went or the list was reordered.
  if (!step->opened.empty() || !step->closed.empty() || open_->order != Numbers(doc.Series)) {
    step->orderBefore = open_->order;
    step->orderAfter = Numbers(doc.Series);
  }
  // A change that altered nothing adds no step and leaves redo untouched.
  if (step->Empty() && step->orderBefore == step->orderAfter) return;
  // Splitting happens only for perSeries changes that touch more than one of the graph and the
  // series. Example: three series changed with no graph field give three steps of the same name.
  if (!open_->perSeries || step->series.size() + (step->graph.empty() ? 0 : 1) <= 1) {
    Push(std::move(step));
    return;
  }
  // One step for the document's fields and for windows that came or went, then one per series.
  std::vector<SeriesChange> series = std::move(step->series);
  step->series.clear();
  // This first step holds the graph fields, the opened and closed windows and the order, when
  // there are any.
  if (!step->Empty() || step->orderBefore != step->orderAfter) {
    auto first = std::make_unique<Step>();
    *first = std::move(*step);
    Push(std::move(first));
  }
  for (SeriesChange& c : series) {
    auto one = std::make_unique<Step>();
    one->name = open_->name;
    one->series.push_back(std::move(c));
    Push(std::move(one));
  }
}

void UndoHistory::Push(std::unique_ptr<Step> step) {
  step->id = nextId_++;
  // A new step ends redo, so redo's bytes leave the total.
  for (const auto& r : redo_) bytes_ -= r->Bytes();
  redo_.clear();
  bytes_ += step->Bytes();
  undo_.push_back(std::move(step));
  // The oldest steps go while either limit is exceeded, but the newest always stays, even when it
  // alone is over maxBytes_.
  while (undo_.size() > 1 && (undo_.size() > maxSteps_ || bytes_ > maxBytes_)) {
    bytes_ -= undo_.front()->Bytes();
    undo_.pop_front();
  }
  Tell();
}

void UndoHistory::SetLimits(size_t maxSteps, size_t maxBytes) {
  // At least one step is kept, and a maxBytes of 0 keeps just the newest.
  maxSteps_ = std::max<size_t>(1, maxSteps);
  maxBytes_ = maxBytes;
}

std::string UndoHistory::UndoName() const { return undo_.empty() ? std::string() : undo_.back()->name; }
std::string UndoHistory::RedoName() const { return redo_.empty() ? std::string() : redo_.back()->name; }

bool UndoHistory::Undo() { return Move(undo_, redo_, true); }
bool UndoHistory::Redo() { return Move(redo_, undo_, false); }

// Takes the latest step of from, applies it (its "before" on undo, its "after" on redo) and
// puts it on to.
bool UndoHistory::Move(std::deque<std::unique_ptr<Step>>& from, std::deque<std::unique_ptr<Step>>& to, bool undo) {
  // No undo or redo while a change is open.
  if (!session_ || depth_ > 0 || from.empty()) return false;
  std::unique_ptr<Step> step = std::move(from.back());
  from.pop_back();
  Apply(*step, undo);
  to.push_back(std::move(step));
  Tell();
  return true;
}

void UndoHistory::Apply(const Step& step, bool undo) {
  // applying_ makes the history ignore the openings, closings and writes this replay causes. Done
  // resets it however Apply exits.
  applying_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{applying_};
  Session& session = *session_;
  SeriesList& list = session.Doc.Series;
  const SessionWindows windows(session);
  // Windows the step opened go (undo) or come back (redo), and those it closed the other way.
  for (const Snapshot& sn : undo ? step.opened : step.closed)
    if (SeriesRecord* s = list.Find(sn.number)) windows.DiscardDataWindow(s);
  // Discarding comes first, so the numbers those windows held can be free when the snapshots ask
  // for theirs. A number in use or out of range lets the list choose one.
  for (const Snapshot& sn : undo ? step.closed : step.opened) {
    const bool numbered = sn.number >= 1 && sn.number <= MaxSeries && !list.NumberInUse(sn.number);
    if (SeriesRecord* s = windows.NewDataWindow(sn.rowCount, numbered ? sn.number : 0)) SeriesState::PutSnapshot(*s, sn);
  }
  for (const SeriesChange& c : step.series) {
    // Series are found by number, since the records may not be those the step was recorded on.
    // Missing series are skipped.
    SeriesRecord* s = list.Find(c.number);
    if (!s) continue;
    SeriesState::Apply(*s, c.fields, undo);
    if (!c.rows.empty()) SeriesState::PutRows(*s, c.rows, undo ? c.before : c.after);
  }
  ApplyDocument(session.Doc, step.graph, undo);
  const std::vector<int32_t>& order = undo ? step.orderBefore : step.orderAfter;
  // The recorded numbers put the list back in order, and numbers not found are left out of the
  // reorder.
  if (!order.empty()) {
    std::vector<SeriesRecord*> byNumber;
    for (int32_t n : order)
      if (SeriesRecord* s = list.Find(n)) byNumber.push_back(s);
    list.Reorder(byNumber);
  }
  session.NotifyGridsChanged();
  session.Redraw();
}

void UndoHistory::Clear() {
  // A change being recorded when the document was replaced keeps nothing either.
  if (depth_ > 0) discardOpen_ = true;
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  savedId_ = 0;
  Tell();
}

void UndoHistory::MarkSaved() {
  // The saved state is the newest step's id. Example: saved at step 7, an undo leaves an earlier
  // step on top and Modified is true, and a redo brings 7 back and makes it false.
  savedId_ = undo_.empty() ? 0 : undo_.back()->id;
  Tell();
}

bool UndoHistory::Modified() const { return (undo_.empty() ? 0 : undo_.back()->id) != savedId_; }

void UndoHistory::Tell() const {
  if (Changed) Changed();
}
