// A print job as the printed graph, the data report and printed text see it: the canvas of
// the current page, the printable area in device units, the page number and page breaks.
// The program prints through a Qt printer or PDF writer; tests record the pages
// (RecordingPrintJob, in tests/).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/GraphDraw.h"

// The resolution every page is printed at, in device units per inch.
//
// The page layouts are written in device units: the data report's lines are 55 units apart
// and its text is 12 points high; the graph page's marker half-size, tick length and label
// offset are 10 units.  Those constants only work at a resolution where 12-point text fits
// into 55 units:
//   300 dpi:  12 pt = 12 x 300 / 72 =  50 units  <= 55, one line per pitch (5 units apart);
//   600 dpi:  12 pt = 100 units, nearly two pitches: every line overlaps the next;
//  1200 dpi:  12 pt = 200 units, almost four lines on top of each other.
// At 300 dpi a Letter page is 3300 units high (3300 div 55 - 3 = 57 usable report lines), an
// A4 page 3508 (60 lines), and a marker is 2 x 10 units = 1.7 mm wide.  Printers and the PDF
// writer scale to their own resolution from there.
constexpr int32_t kPrintDpi = 300;

class PrintJob {
public:
  virtual ~PrintJob() = default;
  // The canvas of the current page.
  virtual Canvas& Page() = 0;
  // The printable area of a page in device units.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Landscape() const = 0;
  // The device has at least three colours (else it prints monochrome).
  virtual bool Color() const = 0;
  // 1 for the first page.
  virtual int32_t PageNumber() const = 0;
  // Ends the current page and starts the next one; false when the printer failed or the job
  // was cancelled, and the job is then to be ended without drawing more.
  virtual bool NewPage() = 0;
};

// A drawing target for the job's page, by the drawing routine's printer rules, with the
// PrinterStyle and BarWidth preferences.
GraphTarget PageTarget(const PrintJob& job, int32_t printerStyle, int32_t barWidth);

// A rectangle of a page in device units, from the device's origin: Left and Top inclusive,
// Right and Bottom exclusive.
struct PageArea {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Printed text: every line in Arial bold at the editor's size, one under the other by the
// font's height from the top of area, starting at its left edge; a new page where the next
// line would reach below it; tabs advance to the next multiple of 8 characters.  False when
// a page could not be started.
bool PrintTextLines(PrintJob& job, const std::vector<std::string>& lines, const PageArea& area);
