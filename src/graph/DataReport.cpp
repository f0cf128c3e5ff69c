// The data report, drawn line by line: a fixed pitch of 55 device units, columns at percents
// of the page width, the printer's own face at 12 points.
#include "graph/DataReport.h"

#include <array>
#include <string>

#include "base/NumberText.h"
#include "fit/FitText.h"
#include "graph/PrintJob.h"

namespace {
constexpr RGB kBlack{0, 0, 0}, kWhite{255, 255, 255};

// Column percents of the two tables: Index, X, Y and YFit.
constexpr std::array<int32_t, 4> kFittedColumns{15, 35, 55, 75};
constexpr std::array<int32_t, 3> kPlainColumns{20, 45, 70};
constexpr int32_t kFitLinesColumn = 35;

// The report writes a fit's equation with the "=" set off by three blanks ("Y   = A*X^B"),
// the fit dialog's sample equation otherwise.
std::string ReportEquation(int32_t fitType) {
  const std::string e = SampleEquation(fitType);
  return e.rfind("Y = ", 0) == 0 ? "Y   = " + e.substr(4) : e;
}

class Report {
public:
  Report(PrintJob& job, const ReportContents& contents, const std::function<bool(int32_t)>& progress)
      : job_(job),
        contents_(contents),
        progress_(progress),
        unit_(job.Width() / 100),
        last_(ReportLastLine(job.Height(), job.Landscape())) {}

  bool Run();

private:
  void SetFont(bool underline, RGB color) { job_.Page().SetFont(CanvasFont{"Arial", 12, true, underline, color}); }
  void Draw(int32_t percent, const std::string& text, TextAlign align) {
    if (!text.empty()) job_.Page().TextOut(unit_ * percent, kReportLinePitch * line_, text, align);
  }
  void Centered(const std::string& text) { Draw(50, text, TextAlign::Center); }
  bool NewPage();
  bool PageHeader(int32_t series, bool fitted, bool headings);
  void Headings(bool fitted);
  bool Series(const SeriesRecord& s);
  bool FittedTable(const SeriesRecord& s);
  bool PlainTable(const SeriesRecord& s);

  PrintJob& job_;
  const ReportContents& contents_;
  const std::function<bool(int32_t)>& progress_;
  int32_t unit_, last_;
  int32_t line_ = kReportFirstLine;
};

bool Report::NewPage() {
  if (!job_.NewPage()) return false;
  job_.Page().SetBrush(kWhite);
  return !progress_ || progress_(job_.PageNumber());
}

// A continuation page: its number, the series line ending in "  (continued)" and, when asked,
// the column headings.
bool Report::PageHeader(int32_t series, bool fitted, bool headings) {
  line_ = kReportFirstLine;
  if (!NewPage()) return false;
  SetFont(true, kBlack);
  Centered("Page " + std::to_string(job_.PageNumber()));
  line_ += 2;
  SetFont(true, PrinterSeriesColor(series));
  Centered("Series #" + std::to_string(series) + "  (continued)");
  SetFont(true, kBlack);
  line_ += 2;
  if (headings) {
    Headings(fitted);
    line_ += 2;
  }
  SetFont(false, kBlack);
  return true;
}

void Report::Headings(bool fitted) {
  static const char* const names[4] = {"Index", "X", "Y", "YFit"};
  if (fitted)
    for (size_t i = 0; i < kFittedColumns.size(); ++i) Draw(kFittedColumns[i], names[i], TextAlign::Left);
  else
    for (size_t i = 0; i < kPlainColumns.size(); ++i) Draw(kPlainColumns[i], names[i], TextAlign::Left);
}

bool Report::Run() {
  job_.Page().SetBrush(kWhite);
  if (progress_ && !progress_(job_.PageNumber())) return false;
  SetFont(true, kBlack);
  bool anyTitle = false;
  for (const std::string& t : contents_.mainTitle) anyTitle = anyTitle || !t.empty();
  if (anyTitle) {
    for (const std::string& t : contents_.mainTitle) {
      Centered(t);
      if (!t.empty()) ++line_;
    }
  } else {
    Centered(contents_.graphFileName);
    ++line_;
  }
  if (!job_.Landscape()) ++line_;
  for (const SeriesRecord* s : contents_.series)
    if (!Series(*s)) return false;
  return true;
}

bool Report::Series(const SeriesRecord& s) {
  line_ += 2;
  SetFont(true, kBlack);
  // The series line, its legend line, the headings and the first row stay together: a block
  // that would pass the last usable line starts on a new page.  On A4 (last line 60) a
  // "Series #2" on line 59 with a legend would put its first row on line 64, y = 3520, below
  // the 3508 units of the sheet, and the next page would go on with row 2.
  const int32_t firstRow = line_ + (s.SeriesTitle.empty() ? 0 : 1) + 2 + 2;
  if (firstRow > last_) {
    line_ = kReportFirstLine;
    if (!NewPage()) return false;
    SetFont(true, kBlack);
    Centered("Page " + std::to_string(job_.PageNumber()));
    line_ += 2;
  }
  SetFont(true, PrinterSeriesColor(s.SeriesNumber));
  Centered("Series #" + std::to_string(s.SeriesNumber));
  if (!s.SeriesTitle.empty()) {
    ++line_;
    Centered(s.SeriesTitle);
  }
  SetFont(true, kBlack);
  line_ += 2;
  return s.Fit.FitType != FitType::None ? FittedTable(s) : PlainTable(s);
}

bool Report::FittedTable(const SeriesRecord& s) {
  Headings(true);
  line_ += 2;
  SetFont(false, kBlack);
  // The complete rows by X, as the graph shows them, with their fitted values.
  const std::vector<int32_t>& rows = s.RowOrder();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t row = rows[i];
    Draw(kFittedColumns[0], std::to_string(i + 1), TextAlign::Left);
    for (int32_t col = 1; col <= 3; ++col)
      if (s.CellHasValue(col, row))
        Draw(kFittedColumns[static_cast<size_t>(col)], FormatNumber(s.CellValue(col, row)), TextAlign::Left);
    ++line_;
    if (line_ > last_ && !PageHeader(s.SeriesNumber, true, true)) return false;
  }

  ++line_;
  const SeriesFit& f = s.Fit;
  const FitType type = IsFitModel(f.FitType) ? f.FitType : FitType::Linear;
  const int32_t order = PolynomialOrder(type);
  const int32_t n = order == 0 ? 2 : order + 1;
  const long double coef[6] = {f.A, f.B, f.C, f.D, f.E, f.F};
  for (int32_t k = 1; k <= n; ++k) {
    Draw(kFitLinesColumn, std::string(1, static_cast<char>('A' + k - 1)) + "   = " + FormatNumber(coef[k - 1]),
         TextAlign::Left);
    ++line_;
    if (line_ > last_ && !PageHeader(s.SeriesNumber, true, k < n)) return false;
  }
  Draw(kFitLinesColumn, "R^2 = " + FormatNumber(f.RSquared), TextAlign::Left);
  ++line_;
  if (line_ > last_ && !PageHeader(s.SeriesNumber, true, false)) return false;
  Draw(kFitLinesColumn, ReportEquation(static_cast<int32_t>(type)), TextAlign::Left);
  ++line_;
  return true;
}

bool Report::PlainTable(const SeriesRecord& s) {
  Headings(false);
  line_ += 2;
  int32_t count = 0;
  for (int32_t i = 1; i <= s.RowCount; ++i) count += !s.CellEmpty(1, i) || !s.CellEmpty(2, i);
  SetFont(false, kBlack);
  // Only rows with an X or a Y, each under its own grid row number.  A continuation page
  // repeats the headings while printed rows are still to come.
  int32_t printed = 0;
  for (int32_t i = 1; i <= s.RowCount; ++i) {
    if (!s.CellEmpty(1, i) || !s.CellEmpty(2, i)) {
      Draw(kPlainColumns[0], std::to_string(i), TextAlign::Left);
      Draw(kPlainColumns[1], s.Cell(1, i), TextAlign::Left);
      Draw(kPlainColumns[2], s.Cell(2, i), TextAlign::Left);
      ++line_;
      ++printed;
    }
    if (line_ > last_ && !PageHeader(s.SeriesNumber, false, printed < count)) return false;
  }
  return true;
}
}  // namespace

int32_t ReportLastLine(int32_t pageHeight, bool landscape) {
  return pageHeight / kReportLinePitch - (landscape ? 6 : 3);
}

bool PrintDataReport(PrintJob& job, const ReportContents& contents, const std::function<bool(int32_t)>& progress) {
  return Report(job, contents, progress).Run();
}
