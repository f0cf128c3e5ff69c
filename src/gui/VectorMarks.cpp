#include "gui/VectorMarks.h"

#include "gui/MarkOutlines.h"

#include <zlib.h>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>

namespace {
// Coordinates are kept in hundredths of a device pixel: 1/30,000 inch on a 300 dpi page.
using Hundredths = int64_t;
Hundredths ToGrid(qreal v) { return std::llround(v * 100); }

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

// 1234 (hundredths) as "12.34", 1250 as "12.5", 1200 as "12", -50 as "-0.5", written at p
// (room for 24 characters); returns the end.
char* WriteGrid(char* p, Hundredths v) {
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  p = std::to_chars(p, p + 22, v / 100).ptr;
  const int64_t frac = v % 100;
  if (frac == 0) return p;
  *p++ = '.';
  *p++ = static_cast<char>('0' + frac / 10);
  if (frac % 10) *p++ = static_cast<char>('0' + frac % 10);
  return p;
}

void AppendGrid(std::string& out, Hundredths v) {
  char buf[24];
  out.append(buf, static_cast<size_t>(WriteGrid(buf, v) - buf));
}

// A colour component as a PDF number: 127 is 0.498039 (Qt writes 0.498039215; both are 127
// again at eight bits).
void AppendComponent(std::string& out, int c) {
  if (c <= 0) {
    out += '0';
  } else if (c >= 255) {
    out += '1';
  } else {
    const int64_t millionths = (static_cast<int64_t>(c) * 1000000 + 127) / 255;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(millionths));
    size_t n = 6;
    while (n > 1 && digits[n - 1] == '0') --n;
    out += "0.";
    out.append(digits, n);
  }
}

void AppendPdfColor(std::string& out, RGB c, const char* op) {
  AppendComponent(out, c.R);
  out += ' ';
  AppendComponent(out, c.G);
  out += ' ';
  AppendComponent(out, c.B);
  out += ' ';
  out += op;
  out += '\n';
}

void AppendPdfPoint(std::string& out, qreal x, qreal y) {
  char buf[52];
  char* p = WriteGrid(buf, ToGrid(x));
  *p++ = ' ';
  p = WriteGrid(p, ToGrid(y));
  *p++ = ' ';
  out.append(buf, static_cast<size_t>(p - buf));
}

// A path as Qt's PDF writer writes it: each subpath that ends where it began is closed ("h"),
// then the painting operator.  A closed subpath's last line, back to its start, is left to the
// "h", which draws that very line.
void AppendPdfPath(std::string& out, const QPainterPath& path, const char* op) {
  const int n = path.elementCount();
  int start = -1;
  auto backAtStart = [&](int last) {
    return start >= 0 && path.elementAt(start).x == path.elementAt(last).x &&
           path.elementAt(start).y == path.elementAt(last).y;
  };
  auto closeIfBack = [&](int last) {
    if (backAtStart(last)) out += "h\n";
  };
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (i > 0) closeIfBack(i - 1);
      AppendPdfPoint(out, e.x, e.y);
      out += "m\n";
      start = i;
    } else if (e.isLineTo()) {
      const bool closing = (i + 1 == n || path.elementAt(i + 1).isMoveTo()) && i - start >= 2 && backAtStart(i);
      if (closing) continue;
      AppendPdfPoint(out, e.x, e.y);
      out += "l\n";
    } else if (e.isCurveTo() && i + 2 < n) {
      AppendPdfPoint(out, e.x, e.y);
      AppendPdfPoint(out, path.elementAt(i + 1).x, path.elementAt(i + 1).y);
      AppendPdfPoint(out, path.elementAt(i + 2).x, path.elementAt(i + 2).y);
      out += "c\n";
      i += 2;
    }
  }
  if (n > 0) closeIfBack(n - 1);
  out += op;
  out += '\n';
}

QPainterPath PolylinePath(const std::vector<QPoint>& pts) {
  QPainterPath path;
  path.moveTo(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  return path;
}

// Points in a series' paths: what its text is reserved for, at so many bytes a point.
size_t PointCount(const VectorMarks::Series& s) {
  return static_cast<size_t>(s.bars.elementCount() + s.closed.elementCount() + s.open.elementCount()) + s.line.size() +
         s.rects.size() * 2;
}

std::string PdfSeries(const VectorMarks::Series& s) {
  std::string out;
  out.reserve(PointCount(s) * 14 + 256);
  out += "q\n";
  AppendPdfColor(out, s.pen, "RG");
  AppendInt(out, s.penWidth);
  out += s.penWidth > 1 ? " w 1 J 1 j [] 0 d\n" : " w 0 J 1 j [] 0 d\n";
  if (!s.bars.isEmpty()) {
    AppendPdfColor(out, s.barColor, "rg");
    AppendPdfPath(out, s.bars, "B");
  }
  if (s.line.size() >= 2) AppendPdfPath(out, PolylinePath(s.line), "S");
  if (!s.closed.isEmpty()) {
    AppendPdfColor(out, s.background, "rg");
    if (!s.rects.empty()) {
      for (const QRectF& r : s.rects) {
        AppendPdfPoint(out, r.x(), r.y());
        AppendPdfPoint(out, r.width(), r.height());
        out += "re\n";
      }
      out += "B\n";
    } else {
      AppendPdfPath(out, s.closed, "B");
    }
  }
  if (!s.open.isEmpty()) AppendPdfPath(out, s.open, "S");
  out += "Q\n";
  return out;
}

// SVG path data with each point relative to the one before: "M96 860l0 20 1-10".  Subpaths
// are left open, as Qt's SVG writer leaves them (a closed shape's last line returns to its
// start).
//
// Qt's SVG reader cuts short a path of more than 32,767 elements (as it counts them: an arc
// of half an ellipse is two curves of three), and with it every marker after; so the data
// is cut into pieces (chunks, then d) of at most kMaxElements.  A filled path is cut only
// where a subpath begins; an outline may also be cut inside one, where the piece after
// starts again at the same point.
class SvgPathData {
public:
  explicit SvgPathData(bool filled = false) : filled_(filled) {}
  std::vector<std::string> chunks;
  std::string d;
  size_t Bytes() const {
    size_t n = d.size();
    for (const std::string& c : chunks) n += c.size();
    return n;
  }
  void Move(qreal x, qreal y) { MoveG(ToGrid(x), ToGrid(y)); }
  void Line(qreal x, qreal y) { LineG(ToGrid(x), ToGrid(y)); }
  void MoveG(Hundredths gx, Hundredths gy) {
    // Room for a whole marker (an ellipse is 13 elements) in the piece it starts in.
    if (elements_ > kMaxElements - 64) NewChunk();
    Point(first_ ? 'M' : 'm', gx, gy);
    startX_ = gx;
    startY_ = gy;
    elements_ += 1;
  }
  // Back to the subpath's start; a relative move after it starts from there.
  void Close() {
    Command('z');
    last_ = 0;
    x_ = startX_;
    y_ = startY_;
    elements_ += 2;
  }
  void LineG(Hundredths gx, Hundredths gy) {
    if (!filled_ && elements_ >= kMaxElements - 8) {
      const Hundredths x = x_, y = y_;
      NewChunk();
      Point('M', x, y);
      elements_ += 1;
    }
    elements_ += 1;
    if (gy == y_ && gx != x_) {
      Command('h');
      Number(gx - x_);
      x_ = gx;
    } else if (gx == x_) {
      Command('v');
      Number(gy - y_);
      y_ = gy;
    } else {
      Point('l', gx, gy);
    }
  }
  // Half an ellipse of radii rx, ry to the point dx along, turning clockwise on the page.
  void HalfEllipse(Hundredths rx, Hundredths ry, Hundredths dx) {
    elements_ += 6;
    Command('a');
    Number(rx);
    Number(ry);
    d += " 0 1 1";
    sep_ = true;
    Number(dx);
    Number(0);
    x_ += dx;
  }
  void Curve(const QPointF& c1, const QPointF& c2, const QPointF& end) {
    elements_ += 3;
    Command('c');
    Number(ToGrid(c1.x()) - x_);
    Number(ToGrid(c1.y()) - y_);
    Number(ToGrid(c2.x()) - x_);
    Number(ToGrid(c2.y()) - y_);
    const Hundredths ex = ToGrid(end.x()), ey = ToGrid(end.y());
    Number(ex - x_);
    Number(ey - y_);
    x_ = ex;
    y_ = ey;
  }
  // Where in the path of the last Add each piece after the first begins.
  std::vector<int> pieceStarts;
  void Add(const QPainterPath& path) {
    d.reserve(d.size() + static_cast<size_t>(path.elementCount()) * 5);
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      element_ = i;
      if (e.isMoveTo() && IsEllipse(path, i)) {
        // An ellipse as QPainterPath::addEllipse makes it: from the right end through the
        // bottom, the left end and the top, in four cubic curves; as two arcs it is the same
        // outline (the curves are within 0.03% of the radius of it) in a third of the text.
        const Hundredths rx = (ToGrid(e.x) - ToGrid(path.elementAt(i + 6).x)) / 2;
        const Hundredths ry = (ToGrid(path.elementAt(i + 3).y) - ToGrid(path.elementAt(i + 9).y)) / 2;
        Move(e.x, e.y);
        HalfEllipse(rx, ry, -2 * rx);
        HalfEllipse(rx, ry, 2 * rx);
        i += 12;
      } else if (e.isMoveTo())
        Move(e.x, e.y);
      else if (e.isLineTo())
        Line(e.x, e.y);
      else if (e.isCurveTo() && i + 2 < path.elementCount()) {
        Curve(QPointF(e.x, e.y), path.elementAt(i + 1), path.elementAt(i + 2));
        i += 2;
      }
    }
  }

private:
  // Whether the subpath at i is an ellipse of addEllipse: a move and four curves whose ends
  // lie at the bottom, left, top and right ends of an axis-parallel ellipse.
  static bool IsEllipse(const QPainterPath& path, int i) {
    if (i + 12 >= path.elementCount()) return false;
    for (int k = 1; k <= 12; ++k)
      if (path.elementAt(i + k).type != (k % 3 == 1 ? QPainterPath::CurveToElement : QPainterPath::CurveToDataElement))
        return false;
    if (i + 13 < path.elementCount() && !path.elementAt(i + 13).isMoveTo()) return false;
    const QPainterPath::Element r = path.elementAt(i), b = path.elementAt(i + 3), l = path.elementAt(i + 6),
                                t = path.elementAt(i + 9), back = path.elementAt(i + 12);
    const Hundredths cx = ToGrid(r.x) + ToGrid(l.x), cy = ToGrid(t.y) + ToGrid(b.y);
    return ToGrid(back.x) == ToGrid(r.x) && ToGrid(back.y) == ToGrid(r.y) && ToGrid(l.y) == ToGrid(r.y) &&
           ToGrid(b.x) * 2 == cx && ToGrid(t.x) * 2 == cx && ToGrid(r.y) * 2 == cy && ToGrid(r.x) > ToGrid(l.x) &&
           ToGrid(b.y) > ToGrid(t.y) && (ToGrid(r.x) - ToGrid(l.x)) % 2 == 0 && (ToGrid(b.y) - ToGrid(t.y)) % 2 == 0;
  }
  void Command(char c) {
    // After a relative move, further pairs are relative lines; a repeated command needs no
    // letter (after the absolute "M" that starts the path they would be absolute lines).
    if (c != last_ && !(c == 'l' && last_ == 'm')) {
      d += c;
      sep_ = false;
    }
    last_ = c;
  }
  void Number(Hundredths v) {
    if (sep_ && v >= 0) d += ' ';
    AppendGrid(d, v);
    sep_ = true;
  }
  void Point(char c, Hundredths x, Hundredths y) {
    Command(c);
    if (c == 'M') {
      Number(x);
      Number(y);
    } else {
      Number(x - x_);
      Number(y - y_);
    }
    x_ = x;
    y_ = y;
    first_ = false;
  }
  void NewChunk() {
    pieceStarts.push_back(element_);
    chunks.push_back(std::move(d));
    d.clear();
    first_ = true;
    last_ = 0;
    sep_ = false;
    elements_ = 0;
  }
  static constexpr size_t kMaxElements = 32000;
  Hundredths x_ = 0, y_ = 0, startX_ = 0, startY_ = 0;
  size_t elements_ = 0;
  int element_ = 0;
  char last_ = 0;
  bool sep_ = false, first_ = true, filled_;
};

void AppendSvgColor(std::string& out, RGB c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.R, c.G, c.B);
  out += buf;
}

void AppendSvgPathElement(std::string& out, const char* attributes, const std::string& d) {
  if (d.empty()) return;
  out += "<path";
  out += attributes;
  out += " d=\"";
  out += d;
  out += "\"/>\n";
}

// Outlined with the series' pen.
void AppendSvgOutline(std::string& out, const SvgPathData& data) {
  for (const std::string& c : data.chunks) AppendSvgPathElement(out, "", c);
  AppendSvgPathElement(out, "", data.d);
}

// The attributes of a path filled in fillColor, and outlined or not.
std::string FillAttributes(RGB fillColor, bool outlined) {
  std::string fill = " fill=\"";
  AppendSvgColor(fill, fillColor);
  fill += outlined ? "\"" : "\" stroke=\"none\"";
  return fill;
}

// Filled in fillColor, not outlined.
void AppendSvgFill(std::string& out, RGB fillColor, const SvgPathData& data) {
  const std::string fill = FillAttributes(fillColor, false);
  for (const std::string& c : data.chunks) AppendSvgPathElement(out, fill.c_str(), c);
  AppendSvgPathElement(out, fill.c_str(), data.d);
}

// Filled in fillColor and outlined.  One path fills all its shapes before it outlines them;
// a path in pieces fills and outlines piece by piece, and then outlines once more the shapes
// that a later piece may have filled over.
void AppendSvgFilled(std::string& out, RGB fillColor, const QPainterPath& path) {
  SvgPathData data(true);
  data.Add(path);
  const std::string fill = FillAttributes(fillColor, true);
  for (const std::string& c : data.chunks) AppendSvgPathElement(out, fill.c_str(), c);
  AppendSvgPathElement(out, fill.c_str(), data.d);
  if (data.chunks.empty()) return;

  // The subpaths, as ranges of elements, and what they cover.
  struct Shape {
    int from, to;
    QRectF box;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo() || shapes.empty()) shapes.push_back({i, i + 1, QRectF(e.x, e.y, 0, 0)});
    Shape& sh = shapes.back();
    sh.to = i + 1;
    sh.box = sh.box.united(QRectF(e.x, e.y, 0, 0));
  }
  // Every later piece, from the last back, as one box.
  const std::vector<int>& starts = data.pieceStarts;
  std::vector<QRectF> later(starts.size());
  QRectF after;
  size_t k = shapes.size();
  for (size_t piece = starts.size(); piece-- > 0;) {
    while (k > 0 && shapes[k - 1].from >= starts[piece])
      after = after.isNull() ? shapes[--k].box : after.united(shapes[--k].box);
    later[piece] = after;
  }
  // A shape whose outline may lie under a later piece's filling (a pen's width around it).
  QPainterPath again;
  size_t piece = 0;
  for (const Shape& sh : shapes) {
    while (piece < starts.size() && sh.from >= starts[piece]) ++piece;
    if (piece == starts.size()) break;
    if (!sh.box.adjusted(-8, -8, 8, 8).intersects(later[piece].adjusted(-1, -1, 1, 1))) continue;
    for (int i = sh.from; i < sh.to; ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isMoveTo())
        again.moveTo(e.x, e.y);
      else if (e.isLineTo())
        again.lineTo(e.x, e.y);
      else if (e.isCurveTo() && i + 2 < sh.to) {
        again.cubicTo(e.x, e.y, path.elementAt(i + 1).x, path.elementAt(i + 1).y, path.elementAt(i + 2).x,
                      path.elementAt(i + 2).y);
        i += 2;
      }
    }
  }
  if (again.isEmpty()) return;
  SvgPathData outline;
  outline.Add(again);
  AppendSvgOutline(out, outline);
}

// The outlines of markers with a round-capped pen as the fewest segments that draw them.
bool MergedOutlines(const markoutlines::GridPath& path, SvgPathData& d) {
  std::vector<markoutlines::Segment> segments;
  if (!markoutlines::MergedSegments(path, segments)) return false;
  d.d.reserve(segments.size() * 10);
  for (const markoutlines::Segment& g : segments) {
    d.MoveG(g.ax, g.ay);
    d.LineG(g.bx, g.by);
  }
  return true;
}

// The region the closed markers fill, as trapezoids; given up when it would take more than
// maxBytes.  The corners are rounded to the file's hundredths: every edge of the region lies
// under the outline of some marker, two pixels wide and drawn after it, so the rounding
// never shows.
bool FilledRegion(const markoutlines::GridPath& path, size_t maxBytes, SvgPathData& d) {
  std::vector<markoutlines::Trapezoid> pieces;
  const size_t workLimit = path.points.size() * 64 + 100000;
  // A trapezoid takes some 20 bytes.
  if (!markoutlines::FillTrapezoids(path, workLimit, maxBytes / 20, pieces)) return false;
  d.d.reserve(pieces.size() * 24);
  for (const markoutlines::Trapezoid& t : pieces) {
    const Hundredths y0 = std::llround(t.y0), y1 = std::llround(t.y1);
    const Hundredths l0 = std::llround(t.left0), r0 = std::llround(t.right0), l1 = std::llround(t.left1),
                     r1 = std::llround(t.right1);
    if (y0 == y1) continue;
    d.MoveG(l0, y0);
    if (r0 != l0) d.LineG(r0, y0);
    d.LineG(r1, y1);
    if (l1 != r1) d.LineG(l1, y1);
    d.Close();
  }
  return true;
}

std::string SvgSeries(const VectorMarks::Series& s) {
  std::string out;
  out.reserve(PointCount(s) * 6 + 512);
  out += "<g fill=\"none\" stroke=\"";
  AppendSvgColor(out, s.pen);
  out += "\" stroke-opacity=\"1\" stroke-width=\"";
  AppendInt(out, s.penWidth);
  out += s.penWidth > 1 ? "\" stroke-linecap=\"round\"" : "\" stroke-linecap=\"butt\"";
  out += " stroke-linejoin=\"round\" fill-rule=\"nonzero\" fill-opacity=\"1\">\n";
  if (!s.bars.isEmpty()) AppendSvgFilled(out, s.barColor, s.bars);
  if (s.line.size() >= 2) {
    SvgPathData d;
    d.Add(PolylinePath(s.line));
    AppendSvgOutline(out, d);
  }
  // Markers side by side in a dense band are written as the region they fill and the
  // segments they draw, when that is shorter: marker by marker the text takes three to five
  // bytes a point.  (Only with a round-capped pen: a thin one leaves out corners that
  // separate segments would not draw.)
  const bool merge = s.penWidth >= 2;
  if (!s.closed.isEmpty()) {
    const size_t elements = static_cast<size_t>(s.closed.elementCount());
    SvgPathData fill(true), outline;
    markoutlines::GridPath grid;
    bool reduced = merge && markoutlines::ToGridPath(s.closed, grid) && FilledRegion(grid, elements * 2, fill) &&
                   MergedOutlines(grid, outline);
    const size_t reducedBytes = fill.Bytes() + outline.Bytes() + 40;
    if (reduced && reducedBytes >= elements * 3) {
      SvgPathData plain(true);
      plain.Add(s.closed);
      reduced = reducedBytes < plain.Bytes();
    }
    if (reduced) {
      AppendSvgFill(out, s.background, fill);
      AppendSvgOutline(out, outline);
    } else {
      AppendSvgFilled(out, s.background, s.closed);
    }
  }
  if (!s.open.isEmpty()) {
    SvgPathData merged, plain;
    markoutlines::GridPath grid;
    bool reduced = merge && markoutlines::ToGridPath(s.open, grid) && MergedOutlines(grid, merged);
    if (!reduced || merged.Bytes() >= static_cast<size_t>(s.open.elementCount()) * 3) {
      plain.Add(s.open);
      reduced = reduced && merged.Bytes() < plain.Bytes();
    }
    AppendSvgOutline(out, reduced ? merged : plain);
  }
  out += "</g>\n";
  return out;
}

void Append(QByteArray& out, std::string_view s) { out.append(s.data(), static_cast<qsizetype>(s.size())); }

std::string_view View(const QByteArray& a) { return {a.constData(), static_cast<size_t>(a.size())}; }

bool ParseInt(std::string_view s, size_t& at, int64_t& v) {
  const auto r = std::from_chars(s.data() + at, s.data() + s.size(), v);
  if (r.ec != std::errc()) return false;
  at = static_cast<size_t>(r.ptr - s.data());
  return true;
}

bool Inflate(std::string_view in, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  out.clear();
  int rc = Z_OK;
  while (rc == Z_OK) {
    const size_t had = out.size();
    out.resize(had + std::max<size_t>(65536, in.size() * 4));
    z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    z.avail_out = static_cast<uInt>(out.size() - had);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(out.size() - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in > 0) rc = Z_OK;
  }
  inflateEnd(&z);
  if (rc == Z_MEM_ERROR) throw std::bad_alloc();
  return rc == Z_STREAM_END;
}

// zlib's level for the filled-in pages.  A printed page of 21 noisy series of 10,000 rows
// holds 12 MB of operators: level 1 packs them in 0.1 s into 3.6 MB, level 4 in 0.15 s into
// 3.0 MB, the default level 6 in 0.6 s into 2.9 MB.  Such text is numbers that hardly repeat,
// and the longer searches of the higher levels find little.
constexpr int kPageLevel = Z_BEST_SPEED;

// Compresses pieces of text as one stream, without joining them first (a page of marks is
// megabytes).
class Deflater {
public:
  Deflater() {
    if (deflateInit(&z_, kPageLevel) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  void Add(std::string_view in) { Run(in, Z_NO_FLUSH); }
  std::string Finish() {
    Run({}, Z_FINISH);
    return std::move(out_);
  }

private:
  void Run(std::string_view in, int flush) {
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z_.avail_in = static_cast<uInt>(in.size());
    for (;;) {
      if (out_.size() - used_ < 65536) out_.resize(std::max<size_t>(out_.size() * 2, used_ + 262144));
      z_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
      z_.avail_out = static_cast<uInt>(out_.size() - used_);
      const int rc = deflate(&z_, flush);
      used_ = out_.size() - z_.avail_out;
      if (rc == Z_STREAM_END) {
        out_.resize(used_);
        return;
      }
      if (rc != Z_OK && rc != Z_BUF_ERROR) throw std::bad_alloc();
      if (flush == Z_NO_FLUSH && z_.avail_in == 0) return;
    }
  }
  z_stream z_{};
  std::string out_;
  size_t used_ = 0;
};

// The placeholder of series k in a PDF page: "-987654 k 1 1 re\n", then its painting
// operator line (fill, stroke or both, by the painter's state).
std::string PdfPlaceholder(size_t k) {
  return std::to_string(VectorMarks::kPlaceholderX) + " " + std::to_string(k) + " 1 1 re\n";
}
bool IsPaintingLine(std::string_view s) { return s == "f\n" || s == "S\n" || s == "B\n"; }
}  // namespace

void VectorMarks::CollectOldest() {
  marks_.push_back(coming_.front().get());
  coming_.pop_front();
}

void VectorMarks::Add(QPainter& p, Series s) {
  const int k = static_cast<int>(marks_.size() + coming_.size());
  if (coming_.size() >= 2) CollectOldest();
  const bool pdf = format_ == Format::Pdf;
  const auto series = std::make_shared<const Series>(std::move(s));
  try {
    coming_.push_back(
        std::async(std::launch::async, [pdf, series] { return pdf ? PdfSeries(*series) : SvgSeries(*series); }));
  } catch (const std::system_error&) {
    // No thread to be had (under a tight memory limit, say): written here.
    while (!coming_.empty()) CollectOldest();
    marks_.push_back(pdf ? PdfSeries(*series) : SvgSeries(*series));
  }
  // In the painter's state as it is, so that the engine writes no state of its own for it.
  p.drawRect(QRectF(kPlaceholderX, k, 1, 1));
}

bool VectorMarks::Finish(QByteArray& file) {
  while (!coming_.empty()) CollectOldest();
  if (marks_.empty()) return true;
  return format_ == Format::Pdf ? FinishPdf(file) : FinishSvg(file);
}

// Each placeholder is one <rect .../> (or path) element that holds the far-off x; it is
// replaced by the series' group.
bool VectorMarks::FinishSvg(QByteArray& file) const {
  const std::string_view s = View(file);
  const std::string x = "\"" + std::to_string(kPlaceholderX);
  QByteArray out;
  size_t reserve = s.size();
  for (const std::string& m : marks_) reserve += m.size();
  out.reserve(static_cast<qsizetype>(reserve));
  size_t at = 0, found = 0;
  for (size_t hit = s.find(x); hit != std::string_view::npos; hit = s.find(x, at)) {
    const size_t open = s.rfind('<', hit), close = s.find("/>", hit);
    if (open == std::string_view::npos || open < at || close == std::string_view::npos) return false;
    // The rectangle's y is the series' number.
    const size_t yAt = s.find("y=\"", open);
    int64_t k = -1;
    size_t num = yAt + 3;
    if (yAt == std::string_view::npos || yAt > close || !ParseInt(s, num, k) || k != static_cast<int64_t>(found))
      return false;
    Append(out, s.substr(at, open - at));
    Append(out, marks_[found++]);
    at = close + 2;
    if (at < s.size() && s[at] == '\n') ++at;
  }
  if (found != marks_.size()) return false;
  Append(out, s.substr(at));
  file.swap(out);
  return true;
}

// Qt writes a PDF with one cross-reference table at the end, and each page's content as an
// object "<<\n/Length L 0 R\n/Filter /FlateDecode\n>>" whose length is object L.  The content
// streams that hold placeholders are inflated, filled in and deflated again; the lengths and
// the table are written anew for the objects that moved.
bool VectorMarks::FinishPdf(QByteArray& file) const {
  const std::string_view s = View(file);
  const size_t sx = s.rfind("startxref");
  if (sx == std::string_view::npos) return false;
  size_t at = sx + 9;
  while (at < s.size() && (s[at] == '\n' || s[at] == '\r' || s[at] == ' ')) ++at;
  int64_t xref = 0, first = 0, count = 0;
  if (!ParseInt(s, at, xref) || xref < 0 || static_cast<size_t>(xref) >= sx) return false;
  at = static_cast<size_t>(xref);
  if (s.substr(at, 5) != "xref\n") return false;
  at += 5;
  if (!ParseInt(s, at, first) || s[at++] != ' ' || !ParseInt(s, at, count) || s[at++] != '\n' || first != 0)
    return false;
  const size_t table = at;
  if (table + static_cast<size_t>(count) * 20 > sx) return false;
  std::vector<int64_t> offsets(static_cast<size_t>(count), -1);
  for (int64_t i = 0; i < count; ++i) {
    size_t e = table + static_cast<size_t>(i) * 20;
    if (s[e + 17] != 'n') continue;
    int64_t off = 0;
    if (!ParseInt(s, e, off) || off < 0 || static_cast<size_t>(off) >= static_cast<size_t>(xref)) return false;
    offsets[static_cast<size_t>(i)] = off;
  }

  struct Edit {
    size_t from, to;
    std::string with;
  };
  std::vector<Edit> edits;
  size_t found = 0;
  std::string content;
  for (int64_t i = 1; i < count; ++i) {
    if (offsets[static_cast<size_t>(i)] < 0) continue;
    const size_t o = static_cast<size_t>(offsets[static_cast<size_t>(i)]);
    const std::string head = std::to_string(i) + " 0 obj\n<<\n/Length ";
    if (s.substr(o, head.size()) != head) continue;
    size_t p = o + head.size();
    int64_t lengthObj = 0;
    if (!ParseInt(s, p, lengthObj)) continue;
    const std::string_view rest = " 0 R\n/Filter /FlateDecode\n>>\nstream\n";
    if (s.substr(p, rest.size()) != rest) continue;
    const size_t data = p + rest.size();
    if (lengthObj <= 0 || lengthObj >= count || offsets[static_cast<size_t>(lengthObj)] < 0) return false;
    size_t lo = static_cast<size_t>(offsets[static_cast<size_t>(lengthObj)]);
    const std::string lengthHead = std::to_string(lengthObj) + " 0 obj\n";
    if (s.substr(lo, lengthHead.size()) != lengthHead) return false;
    lo += lengthHead.size();
    size_t lengthEnd = lo;
    int64_t length = 0;
    if (!ParseInt(s, lengthEnd, length) || length < 0 || data + static_cast<size_t>(length) > s.size()) return false;
    if (!Inflate(s.substr(data, static_cast<size_t>(length)), content)) return false;
    // Placeholders stand at the start of a line, in the order the series were drawn.
    Deflater packer;
    size_t from = 0;
    const std::string prefix = "\n" + std::to_string(kPlaceholderX) + " ";
    for (size_t hit = content.find(prefix); hit != std::string::npos; hit = content.find(prefix, from)) {
      const std::string line = PdfPlaceholder(found);
      if (found >= marks_.size() || content.compare(hit + 1, line.size(), line) != 0 ||
          !IsPaintingLine(std::string_view(content).substr(hit + 1 + line.size(), 2)))
        return false;
      packer.Add(std::string_view(content).substr(from, hit + 1 - from));
      packer.Add(marks_[found++]);
      from = hit + 1 + line.size() + 2;
    }
    if (from == 0) continue;
    packer.Add(std::string_view(content).substr(from));
    std::string packed = packer.Finish();
    edits.push_back({data, data + static_cast<size_t>(length), std::move(packed)});
    edits.push_back({lo, lengthEnd, std::to_string(edits.back().with.size())});
  }
  if (found != marks_.size()) return false;

  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.from < b.from; });
  // An offset moves by what the edits before it added or took away.
  auto moved = [&edits](size_t off) {
    int64_t delta = 0;
    for (const Edit& e : edits)
      if (e.to <= off) delta += static_cast<int64_t>(e.with.size()) - static_cast<int64_t>(e.to - e.from);
    return static_cast<int64_t>(off) + delta;
  };
  QByteArray out;
  size_t size = s.size();
  for (const Edit& e : edits) size += e.with.size();
  out.reserve(static_cast<qsizetype>(size));
  size_t pos = 0;
  for (const Edit& e : edits) {
    if (e.from < pos) return false;
    Append(out, s.substr(pos, e.from - pos));
    Append(out, e.with);
    pos = e.to;
  }
  Append(out, s.substr(pos, sx - pos));
  // The table keeps its fixed-width entries; the new offsets go in place.
  const size_t newTable = static_cast<size_t>(moved(table));
  for (int64_t i = 0; i < count; ++i) {
    if (offsets[static_cast<size_t>(i)] < 0) continue;
    char entry[11];
    std::snprintf(entry, sizeof entry, "%010lld", static_cast<long long>(moved(static_cast<size_t>(offsets[i]))));
    std::memcpy(out.data() + newTable + static_cast<size_t>(i) * 20, entry, 10);
  }
  Append(out, "startxref\n" + std::to_string(moved(static_cast<size_t>(xref))) + "\n%%EOF\n");
  file.swap(out);
  return true;
}
