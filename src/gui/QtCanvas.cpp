#include "gui/QtCanvas.h"

#include "graph/GraphDraw.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "base/TextRules.h"

namespace {
QColor ToQColor(RGB c) { return QColor(c.R, c.G, c.B); }

// Collects the outlines that DrawMarker draws into two paths: the closed shapes, filled and
// outlined, and the open strokes.  The rectangles and ellipses are those QtCanvas draws.
//
// With a round-capped pen the stroke of a path is the union of its segments, each with a
// round end, so the segments of one marker that meet end to end become one polyline: the
// same picture in fewer points.  Closed shapes made of rectangles alone are also kept as
// rectangles, which a PDF page writes in a third of the bytes of their outlines.
class MarkerPaths : public Canvas {
public:
  explicit MarkerPaths(bool joinSegments) : join_(joinSegments) {}
  QPainterPath closed, open;
  std::vector<QRectF> rects;
  bool onlyRects = true;

  void SetPen(const CanvasPen&) override {}
  void SetBrush(RGB) override {}
  void SetFont(const CanvasFont&) override {}
  int32_t FontPixelHeight() const override { return 0; }
  void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void Polyline(const CanvasPoint* pts, size_t n) override {
    if (n < 2) return;
    if (join_ && n == 2) {
      const QPoint a(pts[0].x, pts[0].y), b(pts[1].x, pts[1].y);
      if (chain_.empty())
        chain_ = {a, b};
      else if (chain_.back() == a)
        chain_.push_back(b);
      else if (chain_.back() == b)
        chain_.push_back(a);
      else if (chain_.front() == b)
        chain_.insert(chain_.begin(), a);
      else if (chain_.front() == a)
        chain_.insert(chain_.begin(), b);
      else {
        EndMarker();
        chain_ = {a, b};
      }
      return;
    }
    EndMarker();
    open.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < n; ++i) open.lineTo(pts[i].x, pts[i].y);
  }
  void Polygon(const CanvasPoint* pts, size_t n) override {
    if (n < 2) return;
    onlyRects = false;
    closed.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < n; ++i) closed.lineTo(pts[i].x, pts[i].y);
    closed.closeSubpath();
  }
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2), w = std::abs(x2 - x1) - 1, h = std::abs(y2 - y1) - 1;
    if (w < 0 || h < 0) return;
    closed.addRect(l, t, w, h);
    rects.emplace_back(l, t, w, h);
  }
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2), w = std::abs(x2 - x1) - 1, h = std::abs(y2 - y1) - 1;
    if (w < 0 || h < 0) return;
    onlyRects = false;
    closed.addEllipse(l, t, w, h);
  }
  void TextOut(int32_t, int32_t, const std::string&, TextAlign) override {}

  // Ends the polyline of the segments joined so far.
  void EndMarker() {
    if (chain_.empty()) return;
    open.moveTo(chain_[0]);
    for (size_t i = 1; i < chain_.size(); ++i) open.lineTo(chain_[i]);
    chain_.clear();
  }

private:
  bool join_;
  std::vector<QPoint> chain_;
};

// The points of a polyline without those in the middle of a straight run: a point on the
// segment between its neighbours, passed in the same direction, adds nothing to the stroke
// (nor to a dash pattern, which follows the same length).
std::vector<QPoint> StraightRunsJoined(const std::vector<CanvasPoint>& pts) {
  std::vector<QPoint> q;
  q.reserve(pts.size());
  for (const CanvasPoint& c : pts) {
    const QPoint p(c.x, c.y);
    if (!q.empty() && q.back() == p) continue;
    if (q.size() >= 2) {
      const QPoint a = q[q.size() - 2], b = q.back();
      const int64_t dx1 = b.x() - a.x(), dy1 = b.y() - a.y(), dx2 = p.x() - b.x(), dy2 = p.y() - b.y();
      if (dx1 * dy2 == dy1 * dx2 && dx1 * dx2 + dy1 * dy2 > 0) {
        q.back() = p;
        continue;
      }
    }
    q.push_back(p);
  }
  return q;
}
}  // namespace

QtCanvas::QtCanvas(QPainter& painter, int32_t dpi, VectorMarks* marks)
    : p_(painter), dpi_(dpi > 0 ? dpi : 96), marks_(marks) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setBackgroundMode(Qt::TransparentMode);
}

// The lines still collected are drawn; a canvas destroyed while an exception (running out of
// memory) goes past it draws nothing more.
QtCanvas::~QtCanvas() {
  if (std::uncaught_exceptions() > 0) return;
  try {
    Flush();
  } catch (const std::bad_alloc&) {}
}

QFont QtCanvas::FontFor(const CanvasFont& f, int32_t pixelHeight) {
  QFont font;
  bool bold = f.bold;
  QStringList families;
  if (f.face == "Times New Roman Bold") {
    families = {"Times New Roman", "Liberation Serif"};
    bold = true;
  } else if (f.face == "Abadi MT Condensed Extra Bold") {
    families = {"Abadi MT Condensed Extra Bold", "Liberation Sans Narrow"};
    bold = true;
  } else if (f.face == "Arial Narrow") {
    families = {"Arial Narrow", "Liberation Sans Narrow"};
  } else {
    families = {QString::fromStdString(f.face)};
  }
  font.setFamilies(families);
  font.setPixelSize(std::max(1, pixelHeight));
  font.setBold(bold);
  font.setUnderline(f.underline);
  return font;
}

void QtCanvas::ApplyPen() {
  if (penSet_) return;
  QPen pen(ToQColor(pen_.color));
  pen.setWidth(std::max(0, pen_.width));
  pen.setStyle(pen_.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  // Wide lines get round ends and joins, so that a polyline covers what its segments drawn
  // one at a time would; thin ones leave out their end pixel.
  pen.setCapStyle(pen_.width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p_.setPen(pen);
  penSet_ = true;
}

void QtCanvas::SetPen(const CanvasPen& pen) {
  if (penSet_ && pen == pen_) return;
  Flush();
  pen_ = pen;
  penSet_ = false;
}

void QtCanvas::SetBrush(RGB color) {
  if (brushColor_.isValid() && color == brush_) return;
  brush_ = color;
  brushColor_ = ToQColor(color);
  p_.setBrush(brushColor_);
}

void QtCanvas::SetFont(const CanvasFont& font) {
  if (fontSet_ && font == font_) return;
  const bool sameFace = fontSet_ && font.face == font_.face && font.sizePt == font_.sizePt && font.bold == font_.bold &&
                        font.underline == font_.underline;
  font_ = font;
  fontColor_ = ToQColor(font.color);
  if (!sameFace) {
    pixelHeight_ = PointsToPixels(font.sizePt, dpi_);
    p_.setFont(FontFor(font, pixelHeight_));
  }
  fontSet_ = true;
}

void QtCanvas::Flush() {
  if (path_.size() >= 2) {
    ApplyPen();
    p_.drawPolyline(path_.data(), static_cast<int>(path_.size()));
  }
  if (!path_.empty()) path_.erase(path_.begin(), path_.end() - 1);
}

void QtCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Flush();
  p_.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1))),
              brushColor_.isValid() ? brushColor_ : QColor(Qt::white));
}

void QtCanvas::MoveTo(int32_t x, int32_t y) {
  Flush();
  path_.clear();
  pos_ = QPoint(x, y);
  path_.push_back(pos_);
}

void QtCanvas::LineTo(int32_t x, int32_t y) {
  const QPoint p(x, y);
  if (path_.empty()) path_.push_back(pos_);
  // A line to the current position paints nothing.
  if (p != path_.back()) path_.push_back(p);
  pos_ = p;
  if (path_.size() >= 4096) Flush();
}

void QtCanvas::Polyline(const CanvasPoint* pts, size_t n) {
  if (n < 2) return;
  Flush();
  ApplyPen();
  if (n == 2) {
    p_.drawLine(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    return;
  }
  std::vector<QPoint> q(n);
  for (size_t i = 0; i < n; ++i) q[i] = QPoint(pts[i].x, pts[i].y);
  p_.drawPolyline(q.data(), static_cast<int>(n));
}

void QtCanvas::Polygon(const CanvasPoint* pts, size_t n) {
  if (n < 2) return;
  Flush();
  ApplyPen();
  QPoint q[8];
  std::vector<QPoint> big;
  QPoint* dst = q;
  if (n > 8) {
    big.resize(n);
    dst = big.data();
  }
  for (size_t i = 0; i < n; ++i) dst[i] = QPoint(pts[i].x, pts[i].y);
  p_.drawPolygon(dst, static_cast<int>(n), Qt::OddEvenFill);
}

// The outline runs over x1 .. x2 - 1 and y1 .. y2 - 1: QPainter's rectangle of width w covers
// w + 1 pixels with a one-pixel pen.
void QtCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Flush();
  ApplyPen();
  const int32_t l = std::min(x1, x2), t = std::min(y1, y2), w = std::abs(x2 - x1) - 1, h = std::abs(y2 - y1) - 1;
  if (w < 0 || h < 0) return;
  p_.drawRect(QRect(l, t, w, h));
}

void QtCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Flush();
  ApplyPen();
  const int32_t l = std::min(x1, x2), t = std::min(y1, y2), w = std::abs(x2 - x1) - 1, h = std::abs(y2 - y1) - 1;
  if (w < 0 || h < 0) return;
  p_.drawEllipse(QRect(l, t, w, h));
}

void QtCanvas::DrawSeries(const SeriesMarks& m) {
  Flush();
  ApplyPen();
  VectorMarks::Series s;
  if (!m.bars.empty()) {
    for (size_t i = 0; i + 1 < m.bars.size(); i += 2) {
      const CanvasPoint a = m.bars[i], b = m.bars[i + 1];
      const int32_t l = std::min(a.x, b.x), t = std::min(a.y, b.y), w = std::abs(b.x - a.x) - 1,
                    h = std::abs(b.y - a.y) - 1;
      if (w >= 0 && h >= 0) s.bars.addRect(l, t, w, h);
    }
    s.bars.setFillRule(Qt::WindingFill);
  }
  if (m.line.size() >= 2) {
    s.line = StraightRunsJoined(m.line);
    if (s.line.size() == 1) s.line.push_back(s.line[0]);
  }
  // A PDF page fills and outlines a run of rectangles as one path, as drawPath would (other
  // engines draw them one after another, each over the outlines before it).
  const bool pdf = marks_ ? marks_->Writes() == VectorMarks::Format::Pdf
                          : p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Pdf;
  if (!m.markers.empty()) {
    MarkerPaths paths(pen_.width > 1 && pen_.style == PenStyle::Solid);
    // A marker is at most 13 path elements (an ellipse); most are 4 to 6.
    const int elements = static_cast<int>(std::min<size_t>(m.markers.size() * 6, INT_MAX / 2));
    paths.closed.reserve(elements);
    paths.open.reserve(elements);
    for (const CanvasPoint& c : m.markers) {
      DrawMarker(paths, c.x, c.y, m.shape, m.q, m.shield);
      paths.EndMarker();
    }
    // Overlapping markers join instead of cancelling each other out.
    paths.closed.setFillRule(Qt::WindingFill);
    s.closed = std::move(paths.closed);
    if (paths.onlyRects && pdf) s.rects = std::move(paths.rects);
    s.open = std::move(paths.open);
  }
  if (marks_) {
    s.pen = pen_.color;
    s.penWidth = std::max(1, pen_.width);
    s.barColor = m.barColor;
    s.background = m.background;
    marks_->Add(p_, std::move(s));
    return;
  }
  if (!s.bars.isEmpty()) {
    p_.setBrush(ToQColor(m.barColor));
    p_.drawPath(s.bars);
    p_.setBrush(brushColor_);
  }
  if (s.line.size() >= 2) p_.drawPolyline(s.line.data(), static_cast<int>(s.line.size()));
  if (!s.closed.isEmpty()) {
    p_.setBrush(ToQColor(m.background));
    if (!s.rects.empty())
      p_.drawRects(s.rects.data(), static_cast<int>(s.rects.size()));
    else
      p_.drawPath(s.closed);
    p_.setBrush(brushColor_);
  }
  if (!s.open.isEmpty()) p_.strokePath(s.open, p_.pen());
}

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset n code points after (or before) offset at in UTF-8 text, or its end.
size_t CodePointsForward(std::string_view s, size_t at, size_t n) {
  for (; at < s.size() && n > 0; --n) {
    ++at;
    while (at < s.size() && IsContinuationByte(s[at])) ++at;
  }
  return at;
}
size_t CodePointsBack(std::string_view s, size_t at, size_t n) {
  for (; at > 0 && n > 0; --n) {
    --at;
    while (at > 0 && IsContinuationByte(s[at])) --at;
  }
  return at;
}
}  // namespace

// A title may be megabytes long, and laying it all out would cost seconds for what lies far
// beyond the page; only a window of code points around the part kept is decoded.
QString VisibleText(std::string_view text, TextAlign align, qsizetype limit) {
  // Code points taken beyond the cut, so that the grapheme boundaries near it are found
  // with the characters around them.
  constexpr size_t kContext = 32;
  const size_t want = static_cast<size_t>(limit) + kContext;
  size_t from = 0, to = text.size();
  if (text.size() > static_cast<size_t>(limit)) {
    if (align == TextAlign::Left) {
      to = CodePointsForward(text, 0, want);
    } else if (align == TextAlign::Right) {
      from = CodePointsBack(text, text.size(), want);
    } else {
      const size_t mid = CodePointsBack(text, text.size() / 2 + 1, 1);
      from = CodePointsBack(text, mid, want / 2);
      to = CodePointsForward(text, mid, want / 2);
    }
  }
  // Control characters and the noncharacters U+FFFE and U+FFFF have no glyph, and an SVG
  // picture may not hold them at all.
  QString s = QString::fromStdString(StripControlChars(text.substr(from, to - from)));
  s.remove(QChar(0xFFFE));
  s.remove(QChar(0xFFFF));
  if (s.size() <= limit) return s;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s);
  auto boundaryAtOrBefore = [&graphemes](qsizetype pos) {
    graphemes.setPosition(pos);
    if (graphemes.isAtBoundary()) return pos;
    return std::max<qsizetype>(0, graphemes.toPreviousBoundary());
  };
  if (align == TextAlign::Left) return s.left(boundaryAtOrBefore(limit));
  if (align == TextAlign::Right) return s.mid(boundaryAtOrBefore(s.size() - limit));
  const qsizetype start = boundaryAtOrBefore((s.size() - limit) / 2);
  return s.mid(start, boundaryAtOrBefore(start + limit) - start);
}

void QtCanvas::DrawText(QPainter& p, const QColor& fg, const QColor& bg, int x, int y, const std::string& text,
                        TextAlign align) {
  // Whatever the alignment, what can be seen lies within twice the device's width and the
  // distance of x from it; no character is narrower than a sixteenth of the font's size
  // (thin spaces are about a tenth).  A 21-pixel title on a 1600-pixel screen keeps at most
  // 2 * (1600 + 800) * 16 / 21 = 3657 units, which lay out in a millisecond.
  const int64_t width = p.device() ? p.device()->width() : 0;
  const int64_t em = std::max(1, p.font().pixelSize() > 0 ? p.font().pixelSize() : QFontMetrics(p.font()).height());
  const int64_t span = 2 * (width + std::abs(static_cast<int64_t>(x)));
  const QString s = VisibleText(text, align, static_cast<qsizetype>(std::min<int64_t>(span * 16 / em + 16, INT32_MAX)));
  const QFontMetrics fm(p.font());
  const int w = fm.horizontalAdvance(s), h = fm.height();
  int left = x;
  if (align == TextAlign::Center)
    left = x - w / 2;
  else if (align == TextAlign::Right)
    left = x - w;
  const int top = y - h / 2;
  p.fillRect(QRect(left, top, w, h), bg);
  p.setPen(fg);
  p.drawText(QPoint(left, top + fm.ascent()), s);
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) {
  if (text.empty()) return;
  Flush();
  DrawText(p_, fontColor_, brushColor_.isValid() ? brushColor_ : QColor(Qt::white), x, y, text, align);
  penSet_ = false;
}

namespace {
// The count of painters a device keeps, which QPainter::end lowers only when it ends the
// engine.  (A pointer to a protected member, taken through a class derived from its owner,
// reaches it in any device.)
struct PainterCount : QPaintDevice {
  static constexpr ushort QPaintDevice::*kMember = &PainterCount::painters;
};

// The painter's engine is marked inactive, so that ending the painter only releases its state
// and writes nothing; the device then counts the painter gone, as after an ordinary end.
void GiveUp(QPainter& p) noexcept {
  QPaintDevice* device = p.device();
  if (QPaintEngine* engine = p.paintEngine()) engine->setActive(false);
  if (device && device->*PainterCount::kMember > 0) --(device->*PainterCount::kMember);
  try {
    p.end();
  } catch (const std::bad_alloc&) {}
}
}  // namespace

bool EndPainting(QPainter& p) {
  if (!p.isActive()) return true;
  try {
    return p.end();
  } catch (const std::bad_alloc&) {
    GiveUp(p);
    throw;
  }
}

void AbandonPainting(QPainter& p) noexcept {
  if (!p.isActive()) return;
  if (std::uncaught_exceptions() > 0) {
    GiveUp(p);
    return;
  }
  try {
    p.end();
  } catch (const std::bad_alloc&) {
    GiveUp(p);
  }
}
