// The series store: rows, the series record carried by every data window, series numbers,
// colour tables, and the conversions between the cells and the rows.
#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fit/SeriesFit.h"

struct DataRow {
  long double X = 0, Y = 0, YFit = 0;
  bool XValid = false, YValid = false, YFitValid = false;
  void AssignData(const DataRow& src) { *this = src; }
};

constexpr int32_t MaxSeries = 21;
constexpr long double MissingMarker = 1.0E+4932L;
// Values from here upward read back from files as empty cells.
constexpr long double MissingThreshold = 9.999999999999999999E+4930L;

struct RGB {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const RGB&) const = default;
};
RGB ScreenSeriesColor(int32_t index);
RGB PrinterSeriesColor(int32_t index);

// One series: the cells (the master copy), the rows derived from them, the fit and the
// display fields.  A number cell keeps the exact value it was given (read from a file,
// pasted, typed, computed) and shows its FormatNumber text; the value, not the text, is what
// the rows, the graph and the writers use.  Created and destroyed with its data window; it
// enters DataWindows and takes a series number on creation and gives both up on destruction.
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
  int32_t PrintColor = 2;
  bool ShowPoints = true;
  int32_t GraphType = 1;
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
  void SetCellValue(int32_t col, int32_t row, long double v);
  void ClearCell(int32_t col, int32_t row);
  // Text as typed: "" empties the cell; a number (ParseNumber, a comma read as the point)
  // becomes the cell's value.  Anything else leaves the cell as it was and returns false.
  // Row 0 takes the text as the column's header.
  bool SetCellText(int32_t col, int32_t row, std::string_view text);
  void SetHeader(int32_t col, std::string text) { headers_[static_cast<size_t>(col)] = std::move(text); }

  // Writes the header of column 3 ("          Y3 Fit").
  void SetFitHeader();
  // Caption with the file name part of path in capitals, as after reading or writing it.
  void SetFileCaption(const std::string& path);

private:
  friend std::unique_ptr<SeriesRecord> CreateSeries();
  friend void GridToRows(SeriesRecord& s);
  friend void RowsToGrid(SeriesRecord& s);
  SeriesRecord() = default;
  // Per row the three values without the padding of their type (10 bytes for the x87
  // extended format), then one byte with a bit per column that holds a value: 31 bytes a
  // row instead of three strings.  The values are the master copy, so reading the rows
  // back (GridToRows, on every redraw) parses nothing: it is a straight copy.
  static constexpr size_t kValueBytes = sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 ? 10 : sizeof(long double);
  static constexpr size_t kFlagsAt = 3 * kValueBytes;
  static constexpr size_t kRowBytes = kFlagsAt + 1;
  const unsigned char* RowData(int32_t row) const { return values_.data() + static_cast<size_t>(row - 1) * kRowBytes; }
  unsigned char* RowData(int32_t row) { return values_.data() + static_cast<size_t>(row - 1) * kRowBytes; }
  std::vector<unsigned char> values_;
  std::string headers_[4];
};

// Creates a series as a new data window does: appends it to DataWindows, takes a number
// (ForcedSeriesNumber when ForceSeriesNumber is set), NewRowCount empty rows, headers and
// index column, a fresh fit object.  The caller checks the series limit first.
std::unique_ptr<SeriesRecord> CreateSeries();

int32_t AllocateSeriesNumber();   // lowest free number, or 7777 with a beep
void ReleaseSeriesNumber(int32_t n);
int32_t NextUsedSeriesNumber(int32_t n);

// Rows from the cells (every row, empty cells invalid), and the cells from the rows.
void GridToRows(SeriesRecord& s);
void RowsToGrid(SeriesRecord& s);
void CompactRows(SeriesRecord& s);
void PrepareSeries(SeriesRecord& s, bool ascending);
void SortDataWindows();
// The data window whose series number is n, or nullptr.
SeriesRecord* FindSeries(int32_t n);

// The file-name part of a path, after the last "/".
std::string FileNamePart(const std::string& path);
std::string UpperCase(std::string s);
