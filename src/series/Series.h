// The series store: rows, the series record carried by every data window, series numbers,
// colour tables, and the conversions between the grid text and the rows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fit/FitObj.h"

struct Tdata {
  long double X = 0, Y = 0, YFit = 0;
  bool XValid = false, YValid = false, YFitValid = false;
  void AssignData(const Tdata& src) { *this = src; }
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

// One series: the grid texts (the master copy), the rows derived from them, the fit and the
// display fields.  Created and destroyed with its data window; it enters DataWindows and
// takes a series number on creation and gives both up on destruction.
class SeriesRecord {
public:
  ~SeriesRecord();
  SeriesRecord(const SeriesRecord&) = delete;
  SeriesRecord& operator=(const SeriesRecord&) = delete;

  std::vector<Tdata> Rows;
  TFitObj Fit;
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

  // Grid text: col 0..3, row 0..RowCount (row 0 the headers, col 0 the row index).
  const std::string& Cell(int32_t col, int32_t row) const { return cells_[Index(col, row)]; }
  void SetCell(int32_t col, int32_t row, std::string text) {
    cells_[Index(col, row)] = std::move(text);
    ++cellsVersion_;
  }
  bool CellEmpty(int32_t col, int32_t row) const { return cells_[Index(col, row)].empty(); }

  // Writes the header of column 3 ("          Y3 Fit").
  void SetFitHeader();
  // Caption with the file name part of path in capitals, as after reading or writing it.
  void SetFileCaption(const std::string& path);

private:
  friend std::unique_ptr<SeriesRecord> CreateSeries();
  SeriesRecord() = default;
  size_t Index(int32_t col, int32_t row) const { return static_cast<size_t>(row) * 4 + static_cast<size_t>(col); }
  std::vector<std::string> cells_;
  // GridToRows keeps what it read: a redraw reads every series again, and the texts change
  // far less often than the graph is drawn.
  friend void GridToRows(SeriesRecord& s);
  uint64_t cellsVersion_ = 1;
  uint64_t parsedVersion_ = 0;
  std::vector<Tdata> parsedRows_;
};

// Creates a series as a new data window does: appends it to DataWindows, takes a number
// (ForcedSeriesNumber when ForceSeriesNumber is set), NewRowCount empty rows, headers and
// index column, a fresh fit object.  The caller checks the series limit first.
std::unique_ptr<SeriesRecord> CreateSeries();

int32_t AllocateSeriesNumber();   // lowest free number, or 7777 with a beep
void ReleaseSeriesNumber(int32_t n);
int32_t NextUsedSeriesNumber(int32_t n);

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
