// Graph files: the writer, the reader and Save Graph with its dialog.
//
// Flags are stored inverted (0 = true), the log scales as one code (1 for LogX off plus 2
// for LogLabelsExp off), PrintColor and PrinterStyle plus 2.  Reading past the end of the
// file gives 0 for a number and an empty text, so a file cut short in its settings still
// loads.  Counts and series numbers are checked before anything is made from them.
#include "files/GraphFile.h"

#include <algorithm>
#include <new>

#include "base/AtomicFile.h"
#include "base/Platform.h"
#include "files/DataFile.h"
#include "operations/FitCommands.h"
#include "series/DataWindowOps.h"
#include "base/NumberText.h"
#include "series/SeriesRecord.h"
#include "base/TextRules.h"

namespace {
// ---- Writing ------------------------------------------------------------------------------

class GraphWriter {
public:
  void Int(int32_t v) { Line(std::to_string(v)); }
  void Flag(bool v) { Line(v ? "0" : "1"); }
  void Real(long double v) { Line(FormatReal23(v)); }
  // A text is one line: a line break inside it would shift everything after it, so any CR
  // or LF in it is written as a blank.
  void Text(const std::string& s) {
    const size_t at = out.size();
    out += s;
    for (size_t i = at; i < out.size(); ++i)
      if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
    out += "\r\n";
  }
  void Row(const DataRow& r) {
    out += CellValueText(r.X, r.XValid);
    out += ' ';
    out += CellValueText(r.Y, r.YValid);
    out += "\r\n";
  }
  std::string out;

private:
  void Line(const std::string& s) {
    out += s;
    out += "\r\n";
  }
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
  bool AtEnd() const { return c_.AtEnd(); }
  size_t Remaining() const { return c_.Remaining(); }

  int32_t Int() {
    c_.SkipSpace();
    if (c_.AtEnd()) return 0;
    const std::string_view tok = c_.Token();
    int32_t v = 0;
    if (tok.size() > kMaxIntChars || !ParseInt32(tok, v)) throw FormatError();
    c_.SkipLine();
    return v;
  }
  bool Flag() { return Int() == 0; }
  // The X of a data row keeps the rest of its line for the Y.
  long double Real(bool skipLine = true) {
    c_.SkipSpace();
    if (c_.AtEnd()) return 0;
    const std::string_view tok = c_.Token();
    long double v = 0;
    if (tok.size() > kMaxRealChars || !ParseFileReal(tok, v, true)) throw FormatError();
    if (skipLine) c_.SkipLine();
    return v;
  }
  // Titles are written in UTF-8; a line that is not UTF-8 comes from an older file in the
  // Windows code page and is converted (TextFromFile).  Control characters are dropped.
  std::string Text() { return StripControlChars(TextFromFile(c_.RestOfLine())); }
  // Passes one value without reading it, as Real or Int would.
  void Skip(bool skipLine = true) {
    c_.SkipSpace();
    if (c_.AtEnd()) return;
    c_.Token();
    if (skipLine) c_.SkipLine();
  }
  void SkipText() { c_.RestOfLine(); }

private:
  TextCursor c_;
};

// A cell value read back: anything from 1.0E+4930 (the threshold) up is an empty cell.
void StoreCell(long double v, long double& field, bool& valid) {
  valid = CellCanHold(v);
  field = valid ? v : 0;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

std::string GraphCaption(const std::string& name) {
  if (name == "NoName.gra") return "Graph";
  return "Graph   -   " + UpperCase(FileNamePart(name));
}

std::string GraphFileText(const GraphDocument& doc) {
  const GraphSettings& g = doc.graph;
  Preferences& prefs = doc.prefs;
  GraphWriter w;
  size_t rows = 0;
  for (const SeriesRecord* s : doc.series) rows += static_cast<size_t>(s->RowCount);
  w.out.reserve(rows * 49 + doc.series.size() * 512 + 4096);

  w.Int(static_cast<int32_t>(doc.series.size()));
  for (SeriesRecord* s : doc.series) {
    GridToRows(*s);
    w.Int(s->RowCount);
    w.Int(s->SeriesNumber);
    for (const DataRow& r : s->Rows) w.Row(r);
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
  if (prefs.MaxDataIndex == 0) prefs.MaxDataIndex = 10;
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
  return std::move(w.out);
}

bool WriteGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host) {
  doc.fileName = AbsolutePath(path);
  host.GraphFileNameChanged();
  std::string error;
  if (!WriteFileAtomically(doc.fileName, GraphFileText(doc), error)) {
    Plat().MessageBox(CannotWriteMessage(doc.fileName, error), MsgType::Error, MbOK);
    return false;
  }
  host.NotifyGridsChanged();
  host.Redraw();
  return true;
}

bool SaveGraphAs(const GraphDocument& doc, const DataWindowHost& host) {
  const auto path = AskSavePath("Graph File|*.gra", "gra", doc.fileName, [](const std::string& p) {
    return "The File [ " + p + " ] already exists overwrite it?";
  });
  return path && WriteGraphFile(doc, *path, host);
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
      for (int i = 0; i < 3; ++i) in.Skip();  // YAxisLeft, ShowPoints, GraphType
      in.SkipText();                          // SeriesTitle
      for (int i = 0; i < 11; ++i) in.Skip();  // HasFit, FitType, 7 results, 2 colours
    }
  } catch (const FormatError&) {
  }
  return total;
}

// Loads text found to be within the budget; running out of memory fails the load.
bool LoadWithinBudget(const GraphDocument& doc, std::string_view text, const DataWindowHost& host);
}  // namespace

bool ReadGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host) {
  const std::string name = AbsolutePath(path);
  // Whatever keeps the file from loading at all is found before the open windows are
  // closed, so they stay as they were.
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    Plat().MessageBox(CannotReadMessage(name, error), MsgType::Error, MbOK);
    return false;
  }
  if (const int64_t rows = GraphTextRows(bytes); rows > MaxLoadRows) {
    Plat().MessageBox(LoadBudgetMessage(name, rows), MsgType::Error, MbOK);
    return false;
  }
  host.CloseAllDataWindows();
  doc.fileName = name;
  host.GraphFileNameChanged();
  return LoadWithinBudget(doc, bytes, host);
}

namespace {
// Reads one series block.  With the series limit reached the block is read and dropped.
void ReadSeriesBlock(const GraphDocument& doc, const DataWindowHost& host, GraphReader& in, bool& limitShown,
                     int64_t& rowsMade) {
  // A block must begin before the end of the file: a series count larger than the file
  // holds would otherwise read endless blocks of zeros.
  if (in.NoMoreValues()) throw FormatError();
  const bool keep = static_cast<int32_t>(doc.series.size()) < MaxSeries;
  if (!keep && !limitShown) {
    limitShown = true;
    Plat().Beep();
    Plat().MessageBox(SeriesLimitMessage(), MsgType::Error, MbOK);
  }
  const int32_t rowCount = in.Int();
  const int32_t number = in.Int();
  // Every row takes at least four bytes ("0 0" and a line end), so a count the rest of the
  // file cannot hold is refused before anything is allocated for it.
  if (rowCount < 0 || 4 * static_cast<int64_t>(rowCount) - 1 > static_cast<int64_t>(in.Remaining()))
    throw FormatError();

  SeriesRecord* s = nullptr;
  if (keep) {
    rowsMade += rowCount;
    if (rowsMade > MaxLoadRows) throw BudgetError{rowsMade};
    // A number out of range or in use is refused.
    if (number < 1 || number > MaxSeries) throw FormatError();
    s = host.NewDataWindow(rowCount, number);
    if (!s) throw FormatError();
  }

  DataRow dropped;
  for (int32_t r = 0; r < rowCount; ++r) {
    DataRow& row = s && r < s->RowCount ? s->Rows[static_cast<size_t>(r)] : dropped;
    const long double x = in.Real(false);
    const long double y = in.Real();
    StoreCell(x, row.X, row.XValid);
    StoreCell(y, row.Y, row.YValid);
  }

  const bool yAxisLeft = in.Flag();
  const bool showPoints = in.Flag();
  const int32_t graphType = in.Int();
  std::string title = in.Text();
  const bool hasFit = in.Flag();
  int32_t fitType = in.Int();
  long double coef[7];
  for (long double& v : coef) v = in.Real();
  const int32_t printColor = in.Int();
  const int32_t printerStyle = in.Int();
  if (!s) return;

  // PrinterStyle is a colour index 0..3 plus 4 for the large font.
  int32_t style = printerStyle >= 2 ? printerStyle - 2 : 0;
  if (style > 7) style = 0;
  doc.prefs.PrinterStyle = style;
  s->YAxisLeft = yAxisLeft;
  s->ShowPoints = showPoints;
  s->GraphType = static_cast<GraphType>(graphType);
  s->SeriesTitle = std::move(title);
  s->HasFit = hasFit;
  // A model number the program does not know is no model.
  if (fitType < 0 || fitType > 8) fitType = 0;
  SeriesFit& f = s->Fit;
  f.FitType = static_cast<FitType>(fitType);
  f.A = coef[0];
  f.B = coef[1];
  f.C = coef[2];
  f.D = coef[3];
  f.E = coef[4];
  f.F = coef[5];
  f.RSquared = coef[6];
  f.FitOk = true;
  s->PrintColor = printColor >= 2 ? static_cast<PrintColor>(printColor - 2) : PrintColor::Default;
  RowsToGrid(*s);
}
}  // namespace

namespace {
bool LoadGraphText(const GraphDocument& doc, std::string_view text, const DataWindowHost& host) {
  GraphSettings& g = doc.graph;
  Preferences& prefs = doc.prefs;
  GraphReader in(text);
  try {
    const int32_t n = in.Int();
    if (n < 0) throw FormatError();
    bool limitShown = false;
    int64_t rowsMade = 0;
    for (int32_t k = 0; k < n; ++k) ReadSeriesBlock(doc, host, in, limitShown, rowsMade);

    for (Axis a : AllAxes) {
      g.Max[a] = in.Real();
      g.Min[a] = in.Real();
    }
    for (Axis a : AllAxes) g.MultiScale[a] = in.Flag();
    doc.calcX = in.Real();
    const int32_t logCode = in.Int();
    g.LogX = logCode == 0 || logCode == 2;
    g.LogLabelsExp = logCode == 0 || logCode == 1;
    g.LogY = in.Flag();
    // The preferences and the grid counts drive allocations and drawing loops: values the
    // dialogs could never set are brought back into their ranges.
    prefs.MaxDataIndex = in.Int();
    if (prefs.MaxDataIndex < 1 || prefs.MaxDataIndex > 10000) prefs.MaxDataIndex = 10;
    prefs.BarWidth = in.Int();
    if (prefs.BarWidth < 1 || prefs.BarWidth > 10) prefs.BarWidth = 1;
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
    if (in.AtEnd()) {
      for (size_t i = 0; i < 10; ++i) {
        g.FloatTitle[i].clear();
        g.FloatX[i] = 0;
        g.FloatY[i] = 0;
      }
    } else {
      for (size_t i = 0; i < 10; ++i) {
        g.FloatTitle[i] = in.Text();
        g.FloatX[i] = in.Real();
        g.FloatY[i] = in.Real();
      }
    }
  } catch (const FormatError&) {
    host.NotifyGridsChanged();
    Plat().MessageBox("The file " + doc.fileName + " has an incompatible format.", MsgType::Error, MbOK);
    return false;
  } catch (const BudgetError& e) {
    host.NotifyGridsChanged();
    Plat().MessageBox(LoadBudgetMessage(doc.fileName, e.rows), MsgType::Error, MbOK);
    return false;
  }

  doc.series.SortByNumber();
  // The fits come back from the data: the file holds no fitted values.
  const std::vector<SeriesRecord*> list = doc.series.All();
  for (SeriesRecord* s : list)
    if (s->HasFit) ShowFitRefusal(FitSeries(*s, doc.graph.LogX, doc.graph.LogY, host));
  host.NotifyGridsChanged();
  host.GraphLoaded();
  return true;
}

bool LoadWithinBudget(const GraphDocument& doc, std::string_view text, const DataWindowHost& host) {
  try {
    return LoadGraphText(doc, text, host);
  } catch (const std::bad_alloc&) {
    // The windows of this load are given up so that their memory comes back.
    host.CloseAllDataWindows();
    host.NotifyGridsChanged();
    Plat().MessageBox(OutOfMemoryMessage(doc.fileName), MsgType::Error, MbOK);
    return false;
  }
}
}  // namespace

bool ReadGraphText(const GraphDocument& doc, std::string_view text, const DataWindowHost& host) {
  if (const int64_t rows = GraphTextRows(text); rows > MaxLoadRows) {
    Plat().MessageBox(LoadBudgetMessage(doc.fileName, rows), MsgType::Error, MbOK);
    return false;
  }
  return LoadWithinBudget(doc, text, host);
}
