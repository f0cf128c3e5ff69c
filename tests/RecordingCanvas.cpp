/*
 * Records what is drawn instead of drawing it: each primitive becomes a Call in calls, stamped
 * with the pen, brush and font current at the time, and the queries read that list back as texts,
 * segments or counts. A print job keeps one such canvas per page, starting with one page open, and
 * can be set to refuse a new page.
 */
#include "RecordingCanvas.h"

// Stamping each call with the current pen, brush and font lets a test check the drawing state of
// every primitive on its own.
RecordingCanvas::Call RecordingCanvas::Make(Op op) const {
  Call c;
  c.op = op;
  c.pen = pen_;
  c.brush = brush_;
  c.font = font_;
  return c;
}

void RecordingCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Call c = Make(Op::Fill);
  c.pts = {{x1, y1}, {x2, y2}};
  calls.push_back(std::move(c));
}

void RecordingCanvas::MoveTo(int32_t x, int32_t y) {
  Call c = Make(Op::MoveTo);
  c.pts = {{x, y}};
  calls.push_back(std::move(c));
  pos_ = {x, y};
}

void RecordingCanvas::LineTo(int32_t x, int32_t y) {
  Call c = Make(Op::LineTo);
  // A LineTo keeps both of its ends, starting from the position MoveTo or the previous LineTo
  // left, so Segments needs no earlier call to rebuild it.
  c.pts = {pos_, {x, y}};
  calls.push_back(std::move(c));
  pos_ = {x, y};
}

void RecordingCanvas::Polyline(const CanvasPoint* pts, size_t n) {
  Call c = Make(Op::Polyline);
  c.pts.assign(pts, pts + n);
  calls.push_back(std::move(c));
}

void RecordingCanvas::Polygon(const CanvasPoint* pts, size_t n) {
  Call c = Make(Op::Polygon);
  c.pts.assign(pts, pts + n);
  calls.push_back(std::move(c));
}

void RecordingCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Call c = Make(Op::Rectangle);
  c.pts = {{x1, y1}, {x2, y2}};
  calls.push_back(std::move(c));
}

void RecordingCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Call c = Make(Op::Ellipse);
  c.pts = {{x1, y1}, {x2, y2}};
  calls.push_back(std::move(c));
}

void RecordingCanvas::TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) {
  Call c = Make(Op::Text);
  c.pts = {{x, y}};
  c.text = text;
  c.align = align;
  calls.push_back(std::move(c));
}

std::vector<const RecordingCanvas::Call*> RecordingCanvas::Texts() const {
  std::vector<const Call*> out;
  for (const Call& c : calls)
    if (c.op == Op::Text) out.push_back(&c);
  return out;
}

const RecordingCanvas::Call* RecordingCanvas::FindText(const std::string& text) const {
  for (const Call& c : calls)
    if (c.op == Op::Text && c.text == text) return &c;
  return nullptr;
}

// Each LineTo gives one segment and a polyline gives one per pair of neighbouring points, so 4
// points give 3, all with that call's pen; polygons, rectangles and ellipses give none.
std::vector<RecordingCanvas::Segment> RecordingCanvas::Segments() const {
  std::vector<Segment> out;
  for (const Call& c : calls) {
    if (c.op == Op::LineTo)
      out.push_back({c.pts[0], c.pts[1], c.pen});
    else if (c.op == Op::Polyline)
      for (size_t i = 1; i < c.pts.size(); ++i) out.push_back({c.pts[i - 1], c.pts[i], c.pen});
  }
  return out;
}

size_t RecordingCanvas::Count(Op op) const {
  size_t n = 0;
  // Each matching call adds 1, since the comparison converts to 0 or 1.
  for (const Call& c : calls) n += c.op == op;
  return n;
}

RecordingPrintJob::RecordingPrintJob(int32_t width, int32_t height, bool landscape, bool color)
    : width_(width), height_(height), landscape_(landscape), color_(color) {
  // A job starts with its first page already open; NewPage adds each later one.
  pages.push_back(std::make_unique<RecordingCanvas>(kPrintDpi));
}

bool RecordingPrintJob::NewPage() {
  // A failAtPage of 0 or less never refuses a page; a refused page adds no canvas.
  if (failAtPage > 0 && PageNumber() + 1 >= failAtPage) return false;
  pages.push_back(std::make_unique<RecordingCanvas>(kPrintDpi));
  return true;
}

std::vector<std::string> RecordingPrintJob::Texts(size_t page) const {
  std::vector<std::string> out;
  // A page index past the last page gives an empty list.
  if (page < pages.size())
    for (const RecordingCanvas::Call* c : pages[page]->Texts()) out.push_back(c->text);
  return out;
}
