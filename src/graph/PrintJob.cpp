// The printed graph page and printed text.
#include "graph/PrintJob.h"

#include <algorithm>

GraphTarget PageTarget(const PrintJob& job, int32_t printerStyle, int32_t barWidth) {
  GraphTarget t;
  t.Printer = true;
  t.W = job.Width();
  t.H = job.Height();
  t.Color = job.Color();
  t.Landscape = job.Landscape();
  t.PrinterStyle = printerStyle;
  t.BarWidth = barWidth;
  return t;
}

namespace {
std::string ExpandTabs(const std::string& line) {
  if (line.find('\t') == std::string::npos) return line;
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\t') {
      const size_t to = (column / 8 + 1) * 8;
      out.append(to - column, ' ');
      column = to;
      continue;
    }
    out.push_back(static_cast<char>(c));
    if ((c & 0xC0) != 0x80) ++column;  // UTF-8 continuation bytes add no column
  }
  return out;
}
}  // namespace

bool PrintTextLines(PrintJob& job, const std::vector<std::string>& lines, const PageArea& area) {
  // The editor's Arial bold 17 pixels at 96 dpi is 12.75 points; 13 at the printer.
  const CanvasFont font{"Arial", 13, true, false, RGB{0, 0, 0}};
  Canvas* c = &job.Page();
  c->SetBrush(RGB{255, 255, 255});
  c->SetFont(font);
  const int32_t step = std::max<int32_t>(1, c->FontPixelHeight());
  // A line's text box is the face's ascent and descent, which run past its size (Liberation
  // Sans: 0.905 + 0.212 = 1.117 em, 3 units of 54 above and below a line centred in its
  // step): an eighth of a step at the top and the bottom keeps every box inside the area.
  const int32_t pad = step / 8;
  int32_t top = area.Top + pad;
  for (const std::string& line : lines) {
    if (top > area.Top + pad && top + step > area.Bottom - pad) {
      if (!job.NewPage()) return false;
      c = &job.Page();
      c->SetBrush(RGB{255, 255, 255});
      c->SetFont(font);
      top = area.Top + pad;
    }
    c->TextOut(area.Left, top + step / 2, ExpandTabs(line), TextAlign::Left);
    top += step;
  }
  return true;
}
