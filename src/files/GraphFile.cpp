// Graph files: the writer, the reader and Save Graph with its dialog.
//
// Flags are stored inverted (0 = true), the log scales as one code (1 for LogX off plus 2
// for LogLabelsExp off), PrintColor and PrinterStyle plus 2.  Reading past the end of the
// file gives 0 for a number and an empty text, so a file cut short still loads (and the load
// says so).  The whole file is read into a value and checked (counts, series numbers, every
// token) before anything of the program is touched.
#include "files/GraphFile.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>

#include "base/AtomicFile.h"
#include "base/NumberText.h"
#include "base/PathText.h"
#include "base/TextRules.h"
#include "files/DataFile.h"
#include "series/DataWindowOps.h"
#include "series/SeriesRecord.h"

namespace {
// ---- Writing ------------------------------------------------------------------------------

// Writes the file's lines into a sink a megabyte at a time: 21 series of 100,000 rows make
// about 103 MB, which need not be held whole on the way to the disk.
class GraphWriter {
public:
  explicit GraphWriter(FileSink& sink) : sink_(sink) { out_.reserve(kChunk + 4096); }
  void Int(int32_t v) { Line(std::to_string(v)); }
  void Flag(bool v) { Line(v ? "0" : "1"); }
  void Real(long double v) {
    char buf[23];
    Line(std::string_view(buf, static_cast<size_t>(WriteReal23(v, buf) - buf)));
  }
  // A text is one line: a line break inside it would shift everything after it, so any CR
  // or LF in it is written as a blank.
  void Text(const std::string& s) {
    const size_t at = out_.size();
    out_ += s;
    for (size_t i = at; i < out_.size(); ++i)
      if (out_[i] == '\r' || out_[i] == '\n') out_[i] = ' ';
    out_ += "\r\n";
    Spill();
  }
  void Row(const DataRow& r) {
    char line[kRowTextSize];
    out_.append(line, static_cast<size_t>(WriteRowText(r, line) - line));
    Spill();
  }
  // Writes what is left; false when any write failed (nothing is written after a failure).
  bool Finish() {
    Flush();
    return ok_;
  }

private:
  static constexpr size_t kChunk = size_t{1} << 20;
  void Line(std::string_view s) {
    out_ += s;
    out_ += "\r\n";
    Spill();
  }
  void Spill() {
    if (out_.size() >= kChunk) Flush();
  }
  void Flush() {
    if (ok_ && !out_.empty()) ok_ = sink_.Write(out_);
    out_.clear();
  }
  FileSink& sink_;
  std::string out_;
  bool ok_ = true;
};

// Collects what is written, for GraphFileText.
class StringSink : public FileSink {
public:
  bool Write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
  std::string text;
};

// ---- Reading ------------------------------------------------------------------------------

struct FormatError {};
// The series blocks hold more rows than one load may fill.
struct BudgetError {
  int64_t rows;
};

constexpr size_t kMaxIntChars = 32, kMaxRealChars = 64;

class GraphReader {
public:
  explicit GraphReader(std::string_view text) : c_(text) {}

  // True when nothing but blanks and line ends is left.
  bool NoMoreValues() {
    c_.SkipSpace();
    return c_.AtEnd();
  }
  // The same without moving: a text line that is empty or starts with blanks is still read
  // whole afterwards.
  bool OnlyBlanksLeft() const {
    TextCursor probe = c_;
    probe.SkipSpace();
    return probe.AtEnd();
  }
  size_t Remaining() const { return c_.Remaining(); }
  // A value was asked for after the end of the file (and read as 0 or as an empty text).
  bool PastEnd() const { return pastEnd_; }

  int32_t Int() {
    if (AtEndOfValues()) return 0;
    const std::string_view tok = c_.Token();
    int32_t v = 0;
    if (tok.size() > kMaxIntChars || !ParseInt32(tok, v)) throw FormatError();
    c_.SkipLine();
    return v;
  }
  bool Flag() { return Int() == 0; }
  // The X of a data row keeps the rest of its line for the Y.
  long double Real(bool skipLine = true) {
    if (AtEndOfValues()) return 0;
    const std::string_view tok = c_.Token();
    long double v = 0;
    if (tok.size() > kMaxRealChars || !ParseFileReal(tok, v, true)) throw FormatError();
    if (skipLine) c_.SkipLine();
    return v;
  }
  // Titles are written in UTF-8; a line that is not UTF-8 comes from an older file in the
  // Windows code page and is converted (TextFromFile).  Control characters are dropped.
  std::string Text() {
    if (c_.AtEnd()) {
      pastEnd_ = true;
      return std::string();
    }
    return StripControlChars(TextFromFile(c_.RestOfLine()));
  }
  // Passes one value without reading it, as Real or Int would.
  void Skip(bool skipLine = true) {
    c_.SkipSpace();
    if (c_.AtEnd()) return;
    c_.Token();
    if (skipLine) c_.SkipLine();
  }
  void SkipText() { c_.RestOfLine(); }

private:
  bool AtEndOfValues() {
    c_.SkipSpace();
    if (!c_.AtEnd()) return false;
    pastEnd_ = true;
    return true;
  }
  TextCursor c_;
  bool pastEnd_ = false;
};

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

std::string GraphCaption(const std::string& name) {
  if (name == "NoName.gra") return "Graph";
  return "Graph   -   " + UpperCase(FileNamePart(name));
}

namespace {
// What every write does first: a MaxDataIndex of 0 becomes 10.
void PrepareForWriting(const GraphDocument& doc) {
  if (doc.prefs.MaxDataIndex == 0) doc.prefs.MaxDataIndex = 10;
}

// The file's bytes, in order, into the sink; false when the sink failed.
bool WriteGraphDocument(const GraphDocument& doc, FileSink& sink) {
  const GraphSettings& g = doc.graph;
  const Preferences& prefs = doc.prefs;
  GraphWriter w(sink);
  w.Int(static_cast<int32_t>(doc.series.size()));
  for (const SeriesRecord* s : doc.series) {
    w.Int(s->RowCount);
    w.Int(s->SeriesNumber);
    for (int32_t r = 1; r <= s->RowCount; ++r) w.Row(s->RowAt(r));
    w.Flag(s->YAxisLeft);
    w.Flag(s->ShowPoints);
    w.Int(static_cast<int32_t>(s->GraphType));
    w.Text(s->SeriesTitle);
    w.Flag(s->HasFit);
    const SeriesFit& f = s->Fit;
    w.Int(static_cast<int32_t>(f.FitType));
    for (long double v : {f.A, f.B, f.C, f.D, f.E, f.F, f.RSquared}) w.Real(v);
    w.Int(static_cast<int32_t>(s->PrintColor) + 2);
    w.Int(prefs.PrinterStyle + 2);
  }
  for (Axis a : AllAxes) {
    w.Real(g.Max[a]);
    w.Real(g.Min[a]);
  }
  for (Axis a : AllAxes) w.Flag(g.MultiScale[a]);
  w.Real(doc.calcX);
  w.Int((g.LogX ? 0 : 1) + (g.LogLabelsExp ? 0 : 2));
  w.Flag(g.LogY);
  w.Int(prefs.MaxDataIndex);
  w.Int(prefs.BarWidth);
  for (int32_t v : {g.XMajorGrid, g.XMinorGrid, g.YMajorGrid, g.YMinorGrid}) w.Int(v);
  for (Axis a : AllAxes) w.Int(g.TickCount[a]);
  for (Axis a : AllAxes) w.Int(g.Decimals[a]);
  for (const std::string& t : g.MainTitle) w.Text(t);
  for (const std::string& t : g.XTitle) w.Text(t);
  w.Text(g.YLTitle);
  w.Text(g.YRTitle);
  for (size_t i = 0; i < 10; ++i) {
    w.Text(g.FloatTitle[i]);
    w.Real(g.FloatX[i]);
    w.Real(g.FloatY[i]);
  }
  return w.Finish();
}
}  // namespace

std::string GraphFileText(const GraphDocument& doc) {
  PrepareForWriting(doc);
  size_t rows = 0;
  for (const SeriesRecord* s : doc.series) rows += static_cast<size_t>(s->RowCount);
  StringSink sink;
  sink.text.reserve(rows * kRowTextSize + doc.series.size() * 512 + 4096);
  WriteGraphDocument(doc, sink);
  return std::move(sink.text);
}

bool WriteGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host) {
  doc.fileName = AbsolutePath(path);
  host.GraphFileNameChanged();
  PrepareForWriting(doc);
  std::string error;
  const auto produce = [&](FileSink& sink) { return WriteGraphDocument(doc, sink); };
  if (!WriteFileAtomically(doc.fileName, produce, error)) {
    host.Report({ErrorNotice(CannotWriteMessage(doc.fileName, error))});
    return false;
  }
  host.NotifyGridsChanged();
  host.Redraw();
  return true;
}

namespace {
// The rows the series blocks of a graph file would fill (of the blocks a load keeps), found
// by passing over the values without converting them.  A file the reader will refuse as
// malformed counts as far as it goes.
int64_t GraphTextRows(std::string_view text) {
  GraphReader in(text);
  int64_t total = 0;
  try {
    const int32_t n = in.Int();
    for (int32_t k = 0; k < n && !in.NoMoreValues(); ++k) {
      const int32_t rowCount = in.Int();
      in.Int();
      if (rowCount < 0 || 4 * static_cast<int64_t>(rowCount) - 1 > static_cast<int64_t>(in.Remaining())) break;
      if (k < MaxSeries) total += rowCount;
      for (int32_t r = 0; r < rowCount; ++r) {
        in.Skip(false);
        in.Skip();
      }
      for (int i = 0; i < 3; ++i) in.Skip();   // YAxisLeft, ShowPoints, GraphType
      in.SkipText();                           // SeriesTitle
      for (int i = 0; i < 11; ++i) in.Skip();  // HasFit, FitType, 7 results, 2 colours
    }
  } catch (const FormatError&) {}
  return total;
}

// The rows of a series block until its window is made, packed: X and Y in the bytes of
// their extended values without the padding (10 of 16), and a byte of validity bits.  21
// bytes a row instead of the 64 of a DataRow, so that a file read whole beside the windows
// it is to replace takes little more than its own text: 44 MB for 2,100,000 rows.
class PackedRows {
public:
  void Resize(size_t rows) { bytes_.assign(rows * kRowBytes, 0); }
  size_t Size() const { return bytes_.size() / kRowBytes; }
  void Set(size_t r, long double x, long double y) {
    unsigned char* at = bytes_.data() + r * kRowBytes;
    const bool xValid = CellCanHold(x), yValid = CellCanHold(y);
    if (xValid) std::memcpy(at, &x, kValueBytes);
    if (yValid) std::memcpy(at + kValueBytes, &y, kValueBytes);
    at[2 * kValueBytes] = static_cast<unsigned char>((xValid ? 1 : 0) | (yValid ? 2 : 0));
  }
  // Row r as a DataRow: anything from 1.0E+4930 (the threshold) up was an empty cell (value 0).
  void Get(size_t r, DataRow& row) const {
    const unsigned char* at = bytes_.data() + r * kRowBytes;
    row.X = row.Y = 0;
    row.XValid = at[2 * kValueBytes] & 1;
    row.YValid = at[2 * kValueBytes] & 2;
    if (row.XValid) std::memcpy(&row.X, at, kValueBytes);
    if (row.YValid) std::memcpy(&row.Y, at + kValueBytes, kValueBytes);
  }
  void Release() { std::vector<unsigned char>().swap(bytes_); }

private:
  static constexpr size_t kValueBytes = sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 ? 10 : sizeof(long double);
  static constexpr size_t kRowBytes = 2 * kValueBytes + 1;
  std::vector<unsigned char> bytes_;
};

// One series block as the file holds it.
struct SeriesBlock {
  int32_t number = 0;
  PackedRows rows;
  bool yAxisLeft = true, showPoints = true, hasFit = false;
  int32_t graphType = 0, fitType = 0, printColor = 0, printerStyle = 0;
  std::string title;
  long double results[7] = {};  // A..F and RSquared
};

// Everything a graph file holds, read and checked; nothing of the program is touched yet.
struct GraphContents {
  std::vector<SeriesBlock> series;  // the blocks a load keeps, in file order
  bool seriesDropped = false;       // blocks beyond the series limit were read and dropped
  GraphSettings graph;
  long double calcX = 0;
  int32_t maxDataIndex = 10, barWidth = 1;
  bool cutShort = false;  // the file ended before its last value
};

// Reads a series block.  Blocks beyond the series limit are read in full and dropped; the
// series numbers of the kept ones must be 1..21 and each used once.
void ParseSeriesBlock(GraphReader& in, GraphContents& c, bool keep, int64_t& rowsKept) {
  // A block must begin before the end of the file: a series count larger than the file
  // holds would otherwise read endless blocks of zeros.
  if (in.NoMoreValues()) throw FormatError();
  const int32_t rowCount = in.Int();
  const int32_t number = in.Int();
  // Every row takes at least four bytes ("0 0" and a line end), so a count the rest of the
  // file cannot hold is refused before anything is allocated for it.
  if (rowCount < 0 || 4 * static_cast<int64_t>(rowCount) - 1 > static_cast<int64_t>(in.Remaining()))
    throw FormatError();

  SeriesBlock dropped;
  SeriesBlock& b = keep ? c.series.emplace_back() : dropped;
  if (keep) {
    rowsKept += rowCount;
    if (rowsKept > MaxLoadRows) throw BudgetError{rowsKept};
    if (number < 1 || number > MaxSeries) throw FormatError();
    for (size_t k = 0; k + 1 < c.series.size(); ++k)
      if (c.series[k].number == number) throw FormatError();
    b.number = number;
    b.rows.Resize(static_cast<size_t>(rowCount));
  }
  for (int32_t r = 0; r < rowCount; ++r) {
    const long double x = in.Real(false);
    const long double y = in.Real();
    if (keep) b.rows.Set(static_cast<size_t>(r), x, y);
  }
  b.yAxisLeft = in.Flag();
  b.showPoints = in.Flag();
  b.graphType = in.Int();
  b.title = in.Text();
  b.hasFit = in.Flag();
  b.fitType = in.Int();
  for (long double& v : b.results) v = in.Real();
  b.printColor = in.Int();
  b.printerStyle = in.Int();
}

// Reads the whole text; throws FormatError, BudgetError or std::bad_alloc.  openWindows data
// windows stay open beside the load (the series limit counts them).
GraphContents ParseGraphText(std::string_view text, size_t openWindows) {
  GraphContents c;
  GraphReader in(text);
  const int32_t n = in.Int();
  if (n < 0) throw FormatError();
  int64_t rowsKept = 0;
  for (int32_t k = 0; k < n; ++k) {
    const bool keep = openWindows + c.series.size() < static_cast<size_t>(MaxSeries);
    if (!keep) c.seriesDropped = true;
    ParseSeriesBlock(in, c, keep, rowsKept);
  }

  GraphSettings& g = c.graph;
  for (Axis a : AllAxes) {
    g.Max[a] = in.Real();
    g.Min[a] = in.Real();
  }
  for (Axis a : AllAxes) g.MultiScale[a] = in.Flag();
  c.calcX = in.Real();
  const int32_t logCode = in.Int();
  g.LogX = logCode == 0 || logCode == 2;
  g.LogLabelsExp = logCode == 0 || logCode == 1;
  g.LogY = in.Flag();
  // The preferences and the grid counts drive allocations and drawing loops: values the
  // dialogs could never set are brought back into their ranges.
  c.maxDataIndex = in.Int();
  if (c.maxDataIndex < 1 || c.maxDataIndex > 10000) c.maxDataIndex = 10;
  c.barWidth = in.Int();
  if (c.barWidth < 1 || c.barWidth > 10) c.barWidth = 1;
  g.XMajorGrid = Clamp(in.Int(), 1, 20);
  g.XMinorGrid = Clamp(in.Int(), 1, 10);
  g.YMajorGrid = Clamp(in.Int(), 1, 20);
  g.YMinorGrid = Clamp(in.Int(), 1, 10);
  for (Axis a : AllAxes) g.TickCount[a] = Clamp(in.Int(), 1, 20);
  for (Axis a : AllAxes) g.Decimals[a] = Clamp(in.Int(), 0, 8);
  for (std::string& t : g.MainTitle) t = in.Text();
  for (std::string& t : g.XTitle) t = in.Text();
  g.YLTitle = in.Text();
  g.YRTitle = in.Text();
  // Older files end here, without the floating titles: those are cleared (the defaults of
  // c.graph), and the file is not short of anything.
  if (!in.OnlyBlanksLeft()) {
    for (size_t i = 0; i < 10; ++i) {
      g.FloatTitle[i] = in.Text();
      g.FloatX[i] = in.Real();
      g.FloatY[i] = in.Real();
    }
  }
  c.cutShort = in.PastEnd();
  return c;
}

std::string CutShortMessage(const std::string& path) {
  return "The file " + path + " ends early: the values missing from it were read as 0.";
}

// Makes the windows of the load and puts the contents into them and into the document.
// Throws FormatError when the host makes no window for a block, std::bad_alloc when memory
// runs out.
void ApplyContents(const GraphDocument& doc, GraphContents& c, const DataWindowHost& host) {
  for (SeriesBlock& b : c.series) {
    SeriesRecord* s = host.NewDataWindow(static_cast<int32_t>(b.rows.Size()), b.number);
    if (!s) throw FormatError();
    // The cells of a new window are empty: only the values read go in.
    DataRow row;
    for (int32_t r = 0; r < s->RowCount; ++r) {
      b.rows.Get(static_cast<size_t>(r), row);
      if (row.XValid) s->SetCellValue(1, r + 1, row.X);
      if (row.YValid) s->SetCellValue(2, r + 1, row.Y);
    }
    b.rows.Release();
    s->YAxisLeft = b.yAxisLeft;
    s->ShowPoints = b.showPoints;
    s->GraphType = static_cast<GraphType>(b.graphType);
    s->SeriesTitle = std::move(b.title);
    s->HasFit = b.hasFit;
    // A model number the program does not know is no model.
    SeriesFit& f = s->Fit;
    f.FitType = static_cast<FitType>(b.fitType >= 0 && b.fitType <= 8 ? b.fitType : 0);
    f.A = b.results[0];
    f.B = b.results[1];
    f.C = b.results[2];
    f.D = b.results[3];
    f.E = b.results[4];
    f.F = b.results[5];
    f.RSquared = b.results[6];
    f.FitOk = true;
    s->PrintColor = b.printColor >= 2 ? static_cast<PrintColor>(b.printColor - 2) : PrintColor::Default;
    // PrinterStyle is a colour index 0..3 plus 4 for the large font; every block repeats it
    // and the last one read counts.
    int32_t style = b.printerStyle >= 2 ? b.printerStyle - 2 : 0;
    if (style > 7) style = 0;
    doc.prefs.PrinterStyle = style;
  }
  if (c.seriesDropped) host.Report({ErrorNotice(SeriesLimitMessage(), true)});
  doc.graph = std::move(c.graph);
  doc.calcX = c.calcX;
  doc.prefs.MaxDataIndex = c.maxDataIndex;
  doc.prefs.BarWidth = c.barWidth;

  doc.series.SortByNumber();
  // The fits come back from the data: the file holds no fitted values.
  const std::vector<SeriesRecord*> list = doc.series.All();
  for (SeriesRecord* s : list)
    if (s->HasFit) FitSeries(*s, doc.graph.LogX, doc.graph.LogY, host);
}

enum class Step { Parse, Apply };

// Parses the text, and unless that fails: closes the open windows and takes the file's name
// when asked (ReadGraphFile), then applies.  name is the file's absolute path for messages.
// owner, when given, holds the text and is emptied once the text is parsed.
GraphLoadResult Load(const GraphDocument& doc, std::string_view text, std::string* owner, const std::string& name,
                     bool replace, const DataWindowHost& host) {
  GraphLoadResult result;
  GraphContents contents;
  Step step = Step::Parse;
  try {
    contents = ParseGraphText(text, replace ? 0 : doc.series.size());
    // The file's text is not needed any more: its memory goes before the windows take theirs.
    if (owner) std::string().swap(*owner);
    step = Step::Apply;
    if (replace) {
      host.CloseAllDataWindows();
      doc.fileName = name;
      host.GraphFileNameChanged();
    }
    ApplyContents(doc, contents, host);
  } catch (const FormatError&) {
    host.NotifyGridsChanged();
    host.Report({ErrorNotice("The file " + name + " has an incompatible format.")});
    return result;
  } catch (const BudgetError& e) {
    host.Report({ErrorNotice(LoadBudgetMessage(name, e.rows))});
    return result;
  } catch (const std::bad_alloc&) {
    // The windows of this load are given up so that their memory comes back; a file that
    // was still being read has touched nothing.
    if (step == Step::Apply) host.CloseAllDataWindows();
    host.NotifyGridsChanged();
    host.Report({ErrorNotice(OutOfMemoryMessage(name))});
    return result;
  }
  host.NotifyGridsChanged();
  host.GraphLoaded();
  result.loaded = true;
  if (contents.cutShort) result.warning = CutShortMessage(name);
  return result;
}
}  // namespace

GraphLoadResult ReadGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host) {
  const std::string name = AbsolutePath(path);
  // Whatever keeps the file from loading is found before the open windows are closed, so
  // that they, the settings and the file name stay as they were.
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    host.Report({ErrorNotice(CannotReadMessage(name, error))});
    return {};
  }
  if (const int64_t rows = GraphTextRows(bytes); rows > MaxLoadRows) {
    host.Report({ErrorNotice(LoadBudgetMessage(name, rows))});
    return {};
  }
  return Load(doc, bytes, &bytes, name, true, host);
}

GraphLoadResult ReadGraphText(const GraphDocument& doc, std::string_view text, const DataWindowHost& host) {
  if (const int64_t rows = GraphTextRows(text); rows > MaxLoadRows) {
    host.Report({ErrorNotice(LoadBudgetMessage(doc.fileName, rows))});
    return {};
  }
  return Load(doc, text, nullptr, doc.fileName, false, host);
}
