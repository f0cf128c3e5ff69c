// The series store: rows, the series record carried by every data window, series numbers,
// colour tables, and the conversions between the cells and the rows.
#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/CellRange.h"
#include "base/DocumentObserver.h"
#include "base/Rgb.h"
#include "fit/SeriesFit.h"

class SeriesList;

constexpr int32_t MaxSeries = 21;

// How a series is drawn; the values are the codes graph files store (the graph type
// dialog's items plus 1).  A hand-edited file may hold any other value, which draws the
// markers alone.
enum class GraphType : int32_t {
  Line = 1,
  Bar = 2,
  Fit = 3,
  None = 4,  // the markers alone
  LineBar = 5,
  LineFit = 6,
  BarFit = 7,
};
constexpr bool IsLineType(GraphType t) {
  return t == GraphType::Line || t == GraphType::LineBar || t == GraphType::LineFit;
}
constexpr bool IsBarType(GraphType t) {
  return t == GraphType::Bar || t == GraphType::LineBar || t == GraphType::BarFit;
}
// Fit, Line & Fit and Bar & Fit draw the series' fitted curve.
constexpr bool IsFitType(GraphType t) {
  return t == GraphType::Fit || t == GraphType::LineFit || t == GraphType::BarFit;
}
// Fit-bearing graph types fall back when the fit goes: Fit and Line & Fit become Line, Bar &
// Fit becomes Bar.
GraphType FitFallback(GraphType t);
// A fit type being set promotes: Line and None become Fit, Bar and Line & Bar become Bar & Fit.
GraphType FitPromotion(GraphType t);

// A series' colour on paper; the values are the codes graph files store (less 2): indexes
// into the printer colour table, or Default for the series' own colour.  A hand-edited
// file may hold any index of the table.
enum class PrintColor : int32_t {
  Black = 0,
  Green = 1,
  Default = 2,
  Red = 3,
  Blue = 14,
};

// The colour of a series number (or of a printer colour code) on the screen and on paper;
// white on the screen and black on paper beyond the tables.
RGB ScreenSeriesColor(int32_t index);
RGB PrinterSeriesColor(int32_t index);

// The extent of a series' complete rows: on a logarithmic axis the minimum is the least
// positive value (0.1 for Y when there is none; for X the greatest value when none is
// positive).
struct SeriesExtent {
  long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// One series: the cells (the master copy), the rows derived from them, the fit and the
// display fields.  A number cell keeps the exact value it was given (read from a file,
// pasted, typed, computed) and shows its FormatNumber text; the value, not the text, is what
// the rows, the graph and the writers use.  Created and destroyed with its data window; it
// enters its SeriesList and takes a series number on creation and gives both up on
// destruction.
class SeriesRecord {
public:
  ~SeriesRecord();
  SeriesRecord(const SeriesRecord&) = delete;
  SeriesRecord& operator=(const SeriesRecord&) = delete;

  std::vector<DataRow> Rows;
  SeriesFit Fit;
  std::string FileName = "NoName.prn";
  int32_t RowCount = 0;
  int32_t SeriesNumber = 0;
  int32_t CompleteCount = 0;
  long double LastValue = 0;
  long double SerXMax = 0, SerXMin = 0, SerYMax = 0, SerYMin = 0;
  bool YAxisLeft = true;
  ::PrintColor PrintColor = PrintColor::Default;
  bool ShowPoints = true;
  ::GraphType GraphType = GraphType::Line;
  bool HasFit = false;
  std::string SeriesTitle;
  int32_t EditCol = 0, EditRow = 0;
  std::string EditOldText, EditNewText;
  std::string Caption;  // "Series Number: 3" or "Series Number: 3   -   DATA.PRN"

  // Shown text of a cell: col 0..3, row 0..RowCount (row 0 the headers, col 0 the row
  // index, right-aligned in a field of 7); a number cell shows FormatNumber of its value.
  std::string Cell(int32_t col, int32_t row) const;
  // Number cells: col 1..3 (X, Y, fitted Y), row 1..RowCount.
  bool CellHasValue(int32_t col, int32_t row) const { return (RowData(row)[kFlagsAt] >> (col - 1)) & 1; }
  bool CellEmpty(int32_t col, int32_t row) const {
    return col >= 1 && row >= 1 ? !CellHasValue(col, row) : Cell(col, row).empty();
  }
  // The exact value, 0 for an empty cell.
  long double CellValue(int32_t col, int32_t row) const;
  // Row 1..RowCount of the cells as a DataRow (empty cells invalid, their values 0).
  DataRow RowAt(int32_t row) const {
    DataRow r;
    r.X = CellValue(1, row);
    r.Y = CellValue(2, row);
    r.YFit = CellValue(3, row);
    r.XValid = CellHasValue(1, row);
    r.YValid = CellHasValue(2, row);
    r.YFitValid = CellHasValue(3, row);
    return r;
  }
  // v is one a cell can hold (CellCanHold): whoever computes or reads it checks first.
  void SetCellValue(int32_t col, int32_t row, long double v);
  void ClearCell(int32_t col, int32_t row);
  // Text as typed: "" empties the cell; a number a cell can hold (ParseNumber, a comma read
  // as the point; CellCanHold) becomes the cell's value.  Anything else leaves the cell as it
  // was and returns false.
  // Row 0 takes the text as the column's header.
  bool SetCellText(int32_t col, int32_t row, std::string_view text);
  void SetHeader(int32_t col, std::string text) { headers_[static_cast<size_t>(col)] = std::move(text); }

  // Writes the header of column 3 ("          Y3 Fit").
  void SetFitHeader();
  // Caption with the file name part of path in capitals, as after reading or writing it.
  void SetFileCaption(const std::string& path);

  // The complete rows (X and Y both hold values) by ascending X, rows of equal X in the order
  // of the cells: their row numbers 1..RowCount.  A change of an X or Y cell makes the order
  // stale; OrderRows brings it up to date.  What draws or prints the series reads it as it is.
  const std::vector<int32_t>& RowOrder() const { return order_; }
  bool OrderCurrent() const { return orderCurrent_; }
  // A number that changes whenever the row order is made anew, and that no other series ever
  // has: what is derived from the ordered rows holds while it stays the same.
  uint64_t OrderVersion() const { return orderVersion_; }
  // The extent of the ordered rows for the given axis kinds.  With fewer than two complete
  // rows it is the extent of the last order that had two.
  SeriesExtent Extent(bool logX, bool logY) const;

private:
  friend class SeriesList;
  friend class SeriesState;
  friend void GridToRows(SeriesRecord& s);
  friend void RowsToGrid(SeriesRecord& s);
  friend void OrderRows(SeriesRecord& s);
  explicit SeriesRecord(SeriesList& list) : orderVersion_(NewOrderVersion()), list_(&list) {}
  static uint64_t NewOrderVersion();
  // Per row the three values without the padding of their type (10 bytes for the x87
  // extended format), then one byte with a bit per column that holds a value: 31 bytes a
  // row instead of three strings.  The values are the master copy, so reading the rows
  // back (GridToRows, on every redraw) parses nothing: it is a straight copy.
  static constexpr size_t kValueBytes = sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 ? 10 : sizeof(long double);
  static constexpr size_t kFlagsAt = 3 * kValueBytes;
  static constexpr size_t kRowBytes = kFlagsAt + 1;
  const unsigned char* RowData(int32_t row) const { return values_.data() + static_cast<size_t>(row - 1) * kRowBytes; }
  unsigned char* RowData(int32_t row) { return values_.data() + static_cast<size_t>(row - 1) * kRowBytes; }
  void RowChanging(int32_t row) const;
  void ValuesChanged(int32_t col) {
    if (col == 1 || col == 2) orderCurrent_ = false;
  }
  std::vector<unsigned char> values_;
  std::vector<int32_t> order_;
  bool orderCurrent_ = false;
  uint64_t orderVersion_;
  SeriesExtent extent_;                      // linear axes
  long double xMinLog_ = 0, yMinLog_ = 0;  // the minima on logarithmic axes
  std::string headers_[4];
  SeriesList* list_;
};

// Rows from the cells (every row, empty cells invalid), and the cells from the rows.  The rows
// are a working copy, made when a routine asks for them: a series starts without any, so
// that a loaded file costs its cells only.
void GridToRows(SeriesRecord& s);
void RowsToGrid(SeriesRecord& s);
void CompactRows(SeriesRecord& s);
// Brings the series' row order and extent up to date when its X or Y cells changed since.
void OrderRows(SeriesRecord& s);
// Compacts the rows (complete ones first, CompleteCount of them), sorts them by X and finds
// the series' extent SerXMin..SerYMax.  On a logarithmic axis the minimum is the least
// positive value (0.1 for Y when there is none).
void PrepareSeries(SeriesRecord& s, bool ascending, bool logX, bool logY);
// Runs the series' fit on its prepared rows (see SeriesFit::RunFit) and, when it ran, marks
// the series as fitted, writes the fit column into the cells and tells the data windows.
// With no model set nothing changes; a refused fit (rows the model cannot take, numbers
// outside the range) leaves the series unfitted and its cells as they were.  What the user
// hears of the run (FitNotices: its beep, a refusal's box) is reported to views first.
FitOutcome FitSeries(SeriesRecord& s, bool logX, bool logY, const DocumentObserver& views);

std::string UpperCase(std::string s);
