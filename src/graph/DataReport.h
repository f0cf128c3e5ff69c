// The printed data report: every series in list order with its table of values and,
// for a fitted series, its coefficients, R^2 and equation, broken into pages with a page
// number and the series line repeated on each new page.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "series/SeriesList.h"

class PrintJob;

// Report geometry in device units (see kPrintDpi for why these fit the page).
constexpr int32_t kReportLinePitch = 55;  // line n is centred on y = 55 n
constexpr int32_t kReportFirstLine = 3;

// The last line of a page that may be written on: height div 55 - 3 in portrait, - 6 in
// landscape.  A Letter page at 300 dpi (3300 units) has 57.
int32_t ReportLastLine(int32_t pageHeight, bool landscape);

// What the report prints: the graph's main title lines (the graph file name when they are all
// empty) and the series.
struct ReportContents {
  const std::array<std::string, 3>& mainTitle;
  const std::string& graphFileName;
  const SeriesList& series;
};

// Prints the report onto the job, whose first page is started; a fitted series is listed by
// its row order, which is to be current (OrderRows).  progress, when given, is
// called with the page number each time a page is started and may return false to cancel.
// False when the job failed or was cancelled: it is to be ended then.
bool PrintDataReport(PrintJob& job, const ReportContents& contents,
                     const std::function<bool(int32_t page)>& progress = {});
