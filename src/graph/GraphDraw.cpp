// The graph drawing routine shared by the screen, the exports and the printer page.
//
// Pixel arithmetic is integer arithmetic with division truncating toward zero (products are
// formed in 64 bits so that large pages cannot overflow; the results are those of 32-bit
// arithmetic wherever that does not overflow).  Data arithmetic is long double; a value
// that overflows or is undefined on its way to a pixel skips that row or curve step, and
// pixel values from data are clamped before they become integers.
#include "graph/GraphDraw.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "axes/FindScale.h"
#include "graph/GraphLabels.h"

namespace {
constexpr RGB kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGray{128, 128, 128}, kSilver{192, 192, 192};
constexpr RGB kYellow{255, 255, 0}, kRed{255, 0, 0}, kFloatBack{253, 253, 253};

// Grid, tick and decade loops are bounded whatever a graph file says: counts outside
// 1..kMaxCount are drawn as the nearest bound (the settings keep their values), and an axis
// of more than kMaxDecades decades gets no decade grid or labels.
constexpr int32_t kMaxCount = 1000;
constexpr int32_t kMaxDecades = 20;
// Offsets from data are clamped to this many pixels before they become integers; anything
// beyond lies far outside every plot.
constexpr long double kPixelLimit = 1.0E9L;

// The layout is proportional to the page: these are thousandths (per mille) or ten-thousandths
// of its width or height, so a graph keeps its look at every size.
constexpr int32_t kPerMille = 1000, kPerTenThousand = 10000;
constexpr int32_t kMarginUnit = 60;     // per mille of the width: a side margin is one or two
constexpr int32_t kBarUnit = 30;        // per ten thousand of the plot width, per step of bar width
constexpr int32_t kScreenRowUnit = 80;  // per ten thousand of the height
constexpr int32_t kPrinterRowUnitLandscape = 50, kPrinterRowUnitPortrait = 45;  // the same on paper
constexpr int32_t kScreenTextLine = 40;  // per mille of the height: a line of title or legend
// What the screen's plot gives up, per mille of the height: each title or legend line, and
// besides those lines the space below the plot and the space above and below it together.
constexpr int32_t kLineTaken = 32, kBelowPlot = 120, kAroundPlot = 220;
// Per mille of the height below the plot (less 2 pixels): the first X title line, and the
// legend under the X title lines.
constexpr int32_t kFirstXTitle = 76, kLegendGap = 74;
constexpr int32_t kPrinterEdge = 100;  // per mille of the page height kept free top and bottom

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// a * b / c, truncated toward zero.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : Clamp32(a * b / c); }

int32_t Count(int32_t n) { return std::clamp<int32_t>(n, 1, kMaxCount); }

AxisRange Linear(long double hi, long double lo) { return {lo, hi - lo, -1, 0}; }

// Log10 of v split into the nearest whole decade when it lies within 1e-10 of one (a computed
// logarithm of 1000 can come out as 2.9999999999999999998), else floor or ceiling.
long double Decade(long double v, bool up, bool& whole) {
  const long double l = Log10(v);
  const long double r = std::nearbyint(l);
  whole = std::fabs(l - r) < 1.0E-10L;
  if (whole) return r;
  return up ? std::ceil(l) : std::floor(l);
}

// 10^n for a decade exponent, or keep when it does not fit the floating type.
void StorePower(long double& bound, int32_t n) {
  const long double p = Power(10.0L, n);
  if (std::isfinite(p) && p > 0) bound = p;
}

int32_t ToExp(long double e) { return static_cast<int32_t>(std::clamp(e, -100000.0L, 100000.0L)); }

// A logarithmic axis with positive, different bounds: the minimum goes down to a power of
// ten, the maximum up to one.  Worked example: 3 .. 450 becomes 1 .. 1000, three decades.
AxisRange LogAxis(long double& hi, long double& lo) {
  AxisRange a;
  bool whole = false;
  a.firstExp = ToExp(Decade(lo, false, whole));
  StorePower(lo, a.firstExp);
  a.origin = std::log(lo);
  const int32_t k = ToExp(Decade(hi, true, whole));
  if (!whole) StorePower(hi, k);
  a.span = std::log(hi) - a.origin;
  a.decades = Clamp32(static_cast<int64_t>(k) - a.firstExp);
  return a;
}

bool Usable(long double hi, long double lo) { return hi > 0 && lo > 0 && hi > lo; }

// Bounds of a log axis that cannot be used come from the data, and failing that 0.1 .. 10.
void FindLogBounds(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis) {
  long double &hi = g.Max[axis], &lo = g.Min[axis];
  if (Usable(hi, lo)) return;
  FindScaleOfOrdered(g, series, axis);
  if (!(hi > 0)) hi = 10.0L;
  if (!(lo > 0)) lo = 0.1L;
}

// extent * (v - origin) / span truncated, or false on an undefined or overflowing value.
bool Offset(long double v, bool log, const AxisRange& a, int32_t extent, int32_t& out) {
  if (log) {
    if (!(v > 0)) return false;
    v = std::log(v);
  }
  long double r = static_cast<long double>(extent) * (v - a.origin) / a.span;
  if (!std::isfinite(r)) return false;
  r = std::clamp(r, -kPixelLimit, kPixelLimit);
  out = static_cast<int32_t>(r);
  return true;
}

// A series' own range: what it is stretched over in multi-scale mode.
AxisRange OwnRange(long double hi, long double lo, bool logScaled) {
  if (logScaled && hi > 0 && lo > 0) {
    const long double o = std::log(lo);
    return {o, std::log(hi) - o, -1, 0};
  }
  return Linear(hi, lo);
}

// The three axes in axis units, with what they adjust in g: logarithmic bounds found from
// the data or rounded to decades, and their axes out of multi-scale mode.  Applied to
// settings it adjusted before, it changes nothing.
void ScaleAxes(GraphSettings& g, const std::vector<SeriesRecord*>& series, bool left, bool right, AxisRange& xa,
               AxisRange& yl, AxisRange& yr) {
  if (g.LogX) FindLogBounds(g, series, Axis::X);
  if (g.LogX && g.Max[Axis::X] > 0 && g.Min[Axis::X] > 0 && g.Max[Axis::X] != g.Min[Axis::X]) {
    g.MultiScale[Axis::X] = false;
    xa = LogAxis(g.Max[Axis::X], g.Min[Axis::X]);
  } else {
    xa = Linear(g.Max[Axis::X], g.Min[Axis::X]);
  }

  yl = Linear(g.Max[Axis::YLeft], g.Min[Axis::YLeft]);
  if (left) {
    if (g.LogY) FindLogBounds(g, series, Axis::YLeft);
    if (g.LogY && g.Max[Axis::YLeft] > 0 && g.Min[Axis::YLeft] > 0 && g.Max[Axis::YLeft] != g.Min[Axis::YLeft]) {
      g.MultiScale[Axis::YLeft] = false;
      yl = LogAxis(g.Max[Axis::YLeft], g.Min[Axis::YLeft]);
    } else {
      yl = Linear(g.Max[Axis::YLeft], g.Min[Axis::YLeft]);
    }
  }

  yr = Linear(g.Max[Axis::YRight], g.Min[Axis::YRight]);
  if (right) {
    if (g.LogY) FindLogBounds(g, series, Axis::YRight);
    if (g.LogY && g.Max[Axis::YRight] > 0 && g.Min[Axis::YRight] > 0 && g.Max[Axis::YRight] != g.Min[Axis::YRight]) {
      g.MultiScale[Axis::YRight] = false;
      bool whole = false;
      const int32_t r = ToExp(Decade(g.Max[Axis::YRight], true, whole));
      if (!whole) StorePower(g.Max[Axis::YRight], r);
      // Beside a logarithmic left axis the right one spans as many decades, so that the
      // decade lines of both sides coincide.
      int32_t a, n;
      if (yl.decades == -1) {
        a = ToExp(Decade(g.Min[Axis::YRight], false, whole));
        n = Clamp32(static_cast<int64_t>(r) - a);
      } else {
        n = yl.decades;
        a = Clamp32(static_cast<int64_t>(r) - n);
      }
      StorePower(g.Min[Axis::YRight], a);
      const long double ln10 = std::log(10.0L);
      yr = {a * ln10, n * ln10, n, a};
    } else {
      yr = Linear(g.Max[Axis::YRight], g.Min[Axis::YRight]);
    }
  }
}

// Whether some series use the left and the right Y axis.
std::pair<bool, bool> SidesUsed(const std::vector<SeriesRecord*>& series) {
  bool left = false, right = false;
  for (const SeriesRecord* s : series) (s->YAxisLeft ? left : right) = true;
  return {left, right};
}

int32_t MinorGridChoice(int32_t printerStyle) { return ((printerStyle % 4) + 4) % 4; }

const char* const kScreenFace = "Times New Roman Bold";
const char* const kCondensedFace = "Abadi MT Condensed Extra Bold";
const char* const kPrinterFace = "Arial Narrow";

// A row as the drawing meets it: its pixel, the pixel of the row drawn before it, and what
// it paints in turn: its marker, its bar, then the line from the row before (or the start of
// the line).
struct RowMark {
  enum : uint8_t { kMarker = 1, kBar = 2, kLine = 4, kLineStart = 8 };
  int32_t x, y, fromX, fromY;
  uint8_t what;
};

// One drawing operation of a series on a canvas given the rows one by one.
struct PaintOp {
  enum Kind : uint8_t { Marker, Bar, Segment };
  int32_t x, y, fromX, fromY;  // a segment runs from (fromX, fromY) to (x, y)
  Kind kind;
};

// The pixel rows marked in one column: marking is constant time, and so is starting on the
// next column.
class PixelRows {
public:
  explicit PixelRows(const std::vector<RowMark>& rows) {
    if (rows.empty()) return;
    int32_t hi = rows[0].y;
    top_ = hi;
    for (const RowMark& r : rows) {
      top_ = std::min(top_, r.y);
      hi = std::max(hi, r.y);
    }
    column_.assign(static_cast<size_t>(static_cast<int64_t>(hi) - top_ + 1), 0);
  }
  void clear() { ++current_; }
  // Marks row y; false when it was marked in this column already.
  bool Add(int32_t y) {
    uint32_t& c = column_[static_cast<size_t>(static_cast<int64_t>(y) - top_)];
    if (c == current_) return false;
    c = current_;
    return true;
  }

private:
  std::vector<uint32_t> column_;
  int32_t top_ = 0;
  uint32_t current_ = 1;
};

// Row intervals y0 .. y1 (inclusive), merged where they touch.
class Intervals {
public:
  bool Covers(int32_t y0, int32_t y1) const {
    auto it = runs_.upper_bound(y0);
    if (it == runs_.begin()) return false;
    --it;
    return it->second >= y1;
  }
  void Add(int32_t y0, int32_t y1) {
    auto it = runs_.upper_bound(y0);
    if (it != runs_.begin() && std::prev(it)->second >= static_cast<int64_t>(y0) - 1) {
      --it;
      y0 = it->first;
      y1 = std::max(y1, it->second);
    }
    while (it != runs_.end() && it->first <= static_cast<int64_t>(y1) + 1) {
      y1 = std::max(y1, it->second);
      it = runs_.erase(it);
    }
    runs_[y0] = y1;
  }
  void Clear() { runs_.clear(); }

private:
  std::map<int32_t, int32_t> runs_;
};

// The rows' operations less those that cannot show, for a canvas that paints the rows one by
// one, each operation over what came before.  An operation whose every pixel a later one
// paints again is never the last to paint any pixel, so leaving it out changes no pixel,
// whatever the colours.  Rows are in X order, so the rows of one pixel column come together,
// and within a column three such cases are cheap to find:
// - a marker on the pixel of a later marker: the same pixels;
// - a bar below the top of a later bar of the column: the same sides, and no higher;
// - a vertical line segment within the rows a later segment of the column covers.  A line
//   of pen width w covers the rows y - (w - 1) / 2 .. y + w / 2 around each point from its
//   start to its end; a one-pixel line leaves its end out.
// Worked example: rows at y = 10, 12, 10, 12 in one column, pen 2, draw segments 10-12,
// 12-10, 10-12 (rows 10..13 each); the last stays, the two before it go.
std::vector<PaintOp> ThinInOrder(const std::vector<RowMark>& rows, int32_t penWidth) {
  std::vector<PaintOp> out;
  out.reserve(rows.size());
  const int32_t h = (penWidth - 1) / 2;
  PixelRows markerYs(rows);
  Intervals segments;
  size_t end = rows.size();
  while (end > 0) {
    size_t begin = end - 1;
    while (begin > 0 && rows[begin - 1].x == rows[end - 1].x) --begin;
    markerYs.clear();
    segments.Clear();
    int64_t barTop = INT64_MAX;
    for (size_t i = end; i-- > begin;) {
      const RowMark& r = rows[i];
      if (r.what & RowMark::kLine) {
        bool keep = true;
        if (r.fromX == r.x) {
          int32_t y0 = std::min(r.fromY, r.y), y1 = std::max(r.fromY, r.y);
          if (penWidth == 1) {
            (r.y > r.fromY ? y1 : y0) = r.y > r.fromY ? r.y - 1 : r.y + 1;
          } else {
            y0 -= h;
            y1 = y1 - h + penWidth - 1;
          }
          keep = !segments.Covers(y0, y1);
          if (keep) segments.Add(y0, y1);
        }
        if (keep) out.push_back({r.x, r.y, r.fromX, r.fromY, PaintOp::Segment});
      }
      if (r.what & RowMark::kBar) {
        if (r.y < barTop) {
          out.push_back({r.x, r.y, 0, 0, PaintOp::Bar});
          barTop = r.y;
        }
      }
      if (r.what & RowMark::kMarker) {
        if (markerYs.Add(r.y)) out.push_back({r.x, r.y, 0, 0, PaintOp::Marker});
      }
    }
    end = begin;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// What a drawing of the marks of a series depends on besides the series' settings it is
// given: the rows (through their order's version), the axes, the plot and the pen.
struct PointsKey {
  uint64_t version;
  AxisRange xr, yr;
  bool logX, logY;
  int32_t plotLeft, plotWidth, plotBottom, plotHeight, barHalfWidth, penWidth;
  bool atOnce, lines, bars, points;
  bool operator==(const PointsKey& o) const {
    auto same = [](const AxisRange& a, const AxisRange& b) {
      return a.origin == b.origin && a.span == b.span && a.decades == b.decades && a.firstExp == b.firstExp;
    };
    return version == o.version && same(xr, o.xr) && same(yr, o.yr) && logX == o.logX && logY == o.logY &&
           plotLeft == o.plotLeft && plotWidth == o.plotWidth && plotBottom == o.plotBottom &&
           plotHeight == o.plotHeight && barHalfWidth == o.barHalfWidth && penWidth == o.penWidth &&
           atOnce == o.atOnce && lines == o.lines && bars == o.bars && points == o.points;
  }
};

struct CachedPoints {
  PointsKey key{};
  std::vector<PaintOp> ops;  // for canvases given the rows one by one
  SeriesMarks marks;         // for canvases that draw a series at once
};

// The marks of each series as last drawn, by series.  An entry is used only while its key
// matches, and the key holds the row order's version, which no other series ever has; the
// entries of series not in a drawing's list are dropped after it.
std::unordered_map<const SeriesRecord*, CachedPoints>& PointsCache() {
  static std::unordered_map<const SeriesRecord*, CachedPoints> cache;
  return cache;
}

class Painter {
public:
  Painter(Canvas& c, const GraphTarget& t, const GraphDisplay& d, const SeriesList& series)
      : c_(c), t_(t), series_(series), d_(d), g_(d.Settings), xa_(d.X), yl_(d.YLeft), yr_(d.YRight) {}
  GraphDrawing Run();

private:
  void Layout();
  void MinorGrid();
  void MajorGrid();
  void Titles();
  void Frame();
  void Series(const SeriesRecord& s);
  void FitCurve(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, const AxisRange& yAxis);
  void Points(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, RGB color);
  std::vector<RowMark> MapRows(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, bool lines,
                               bool bars) const;
  void ThinForOneGo(const std::vector<RowMark>& rows, SeriesMarks& marks) const;
  int32_t PenWidth() const { return width_ < 701 ? 1 : 2; }
  // A bar on a plot edge grows inward only.
  int32_t BarLeft(int32_t x) const { return x == plotLeft_ ? x : x - barHalfWidth_; }
  int32_t BarRight(int32_t x) const { return x != plotLeft_ && x == plotLeft_ + plotWidth_ ? x : x + barHalfWidth_; }
  void FloatingTitles();
  void Text(int32_t x, int32_t y, const std::string& s, TextAlign a) {
    if (!s.empty()) c_.TextOut(x, y, s, a);
  }
  void VLine(int32_t x) { c_.Line(x, plotBottom_, x, plotBottom_ - plotHeight_); }
  void HLine(int32_t y) { c_.Line(plotLeft_, y, plotLeft_ + plotWidth_, y); }

  Canvas& c_;
  const GraphTarget& t_;
  const SeriesList& series_;
  const GraphDisplay& d_;
  const GraphSettings& g_;  // the settings being drawn, as adjusted for the display
  bool printer_ = false;
  bool left_ = false, right_ = false;  // some series use the left / right axis
  int32_t legendRows_ = 0, mainTitleLines_ = 0, xTitleLines_ = 0;
  int32_t yTitleRows_ = 1;  // 2 with a Y axis title
  int32_t width_ = 0, height_ = 0;
  int32_t marginUnit_ = 0;
  int32_t plotLeft_ = 0, plotWidth_ = 0, plotBottom_ = 0, plotHeight_ = 0;
  int32_t unsqueezedPlotHeight_ = 0;  // the screen's plot height before a small one is eased
  int32_t rowUnit_ = 0, barUnit_ = 0, barHalfWidth_ = 0;
  int32_t fontSize_ = 0, markerSize_ = 0;
  int32_t legendTop_ = 0, legendCount_ = 0;
  RGB background_;
  CanvasPen majorPen_;
  CanvasFont font_;
  const AxisRange &xa_, &yl_, &yr_;
  DrawnLayout mouse_;
};

GraphDrawing Painter::Run() {
  printer_ = t_.Printer;
  for (const SeriesRecord* s : series_) {
    if (s->YAxisLeft)
      left_ = true;
    else
      right_ = true;
    if (!s->SeriesTitle.empty()) ++legendCount_;
  }
  legendRows_ = (legendCount_ + 2) / 3;
  legendCount_ = 0;
  for (const auto& m : g_.MainTitle) mainTitleLines_ += !m.empty();
  for (const auto& x : g_.XTitle) xTitleLines_ += !x.empty();
  yTitleRows_ = (!g_.YLTitle.empty() || !g_.YRTitle.empty()) ? 2 : 1;

  Layout();
  // Fonts: one face for all text; the scale numbers plain, white on screen, black on paper.
  font_.face = printer_ ? kPrinterFace : (t_.ScreenClass == 640 || !t_.CondensedFont ? kScreenFace : kCondensedFace);
  font_.sizePt = printer_ ? 10 : fontSize_;
  font_.color = printer_ ? kBlack : kWhite;
  c_.SetFont(font_);
  MinorGrid();
  MajorGrid();
  Titles();
  Frame();
  for (const SeriesRecord* s : series_) Series(*s);
  std::erase_if(PointsCache(), [this](const auto& entry) {
    return std::find(series_.begin(), series_.end(), entry.first) == series_.end();
  });
  FloatingTitles();

  if (t_.StoreLayout) {
    mouse_.Left = plotLeft_;
    mouse_.Bottom = plotBottom_;
    mouse_.PlotWidth = plotWidth_;
    mouse_.PlotHeight = unsqueezedPlotHeight_;
    mouse_.LegendTop = legendTop_;
    mouse_.RowHeight = MulDiv(height_, kScreenTextLine, kPerMille);
  }
  const GraphLayout layout{width_,   height_,  marginUnit_,   plotLeft_, plotWidth_,  plotBottom_, plotHeight_,
                           rowUnit_, barUnit_, barHalfWidth_, fontSize_, markerSize_, legendRows_, legendTop_};
  return {layout, mouse_};
}

void Painter::Layout() {
  width_ = t_.W;
  height_ = t_.H;
  background_ = printer_ ? kWhite : kBlack;
  c_.SetBrush(background_);
  c_.FillRect(0, 0, width_, height_);

  marginUnit_ = MulDiv(width_, kMarginUnit, kPerMille);
  const bool leftWide = left_ && (!g_.MultiScale[Axis::YLeft] || g_.LogY || !g_.YLTitle.empty());
  const bool rightWide = right_ && (!g_.MultiScale[Axis::YRight] || g_.LogY || !g_.YRTitle.empty());
  plotLeft_ = leftWide ? 2 * marginUnit_ : marginUnit_;
  plotWidth_ = width_ - plotLeft_ - (rightWide ? 2 * marginUnit_ : marginUnit_);
  barUnit_ = MulDiv(plotWidth_, kBarUnit, kPerTenThousand) + 1;
  if (!printer_) {
    rowUnit_ = MulDiv(height_, kScreenRowUnit, kPerTenThousand) + 1;
    plotBottom_ = height_ - MulDiv(height_, (legendRows_ + xTitleLines_) * kLineTaken + kBelowPlot, kPerMille);
    plotHeight_ =
        height_ - MulDiv(height_,
                         (mainTitleLines_ + yTitleRows_ - 2 + legendRows_ + xTitleLines_) * kLineTaken + kAroundPlot,
                         kPerMille);
    unsqueezedPlotHeight_ = plotHeight_;
    // A squeezed plot shrinks more slowly: 60 becomes 80 - 20 x 25/20 = 55.
    if (plotHeight_ < 80) plotHeight_ = 80 - MulDiv(80 - plotHeight_, 25, 20);
    if (plotHeight_ < 3) plotHeight_ = 3;
  } else {
    rowUnit_ = MulDiv(height_, t_.Landscape ? kPrinterRowUnitLandscape : kPrinterRowUnitPortrait, kPerTenThousand) + 1;
    const int32_t bottom =
        MulDiv(height_, kPrinterEdge, kPerMille) + 4 * legendRows_ * rowUnit_ + 4 * xTitleLines_ * rowUnit_;
    const int32_t top = MulDiv(height_, kPrinterEdge, kPerMille) + 4 * (mainTitleLines_ + yTitleRows_ - 1) * rowUnit_;
    plotBottom_ = height_ - bottom;
    plotHeight_ = height_ - bottom - top;
    unsqueezedPlotHeight_ = plotHeight_;
  }
  barHalfWidth_ = Clamp32(static_cast<int64_t>(t_.BarWidth) * barUnit_);
  if (printer_ && barHalfWidth_ < 1) barHalfWidth_ = 1;
  if (printer_) {
    fontSize_ = 10;
    markerSize_ = 10;
  } else {
    if (t_.ScreenClass >= 1600)
      fontSize_ = std::min(plotHeight_ / 40 + 1 + MulDiv(plotHeight_, plotHeight_, 50000),
                           plotWidth_ / 80 + 1 + MulDiv(plotWidth_, plotWidth_, 750000));
    else
      fontSize_ = std::min(plotHeight_ / 25 + 1, plotWidth_ / 83 + 1);
    markerSize_ = fontSize_ / 3 + 1;
  }
}

void Painter::MinorGrid() {
  CanvasPen pen{kGray, 1, PenStyle::Solid};
  if (printer_) {
    // The minor-grid choice: 0 grey, 1 light grey, 2 black, 3 dotted black.
    const int32_t m = MinorGridChoice(t_.PrinterStyle);
    if (t_.Color) {
      pen.color = m == 1 ? kSilver : m >= 2 ? kBlack : kGray;
      pen.style = m == 3 ? PenStyle::Dotted : PenStyle::Solid;
    } else {
      pen.color = kBlack;
      pen.style = m == 2 ? PenStyle::Solid : PenStyle::Dotted;
    }
  }
  c_.SetPen(pen);
  const bool xFixed = !g_.MultiScale[Axis::X], yFixed = !g_.MultiScale[Axis::YLeft] || !g_.MultiScale[Axis::YRight];
  const int32_t decades = yl_.decades != -1 ? yl_.decades : yr_.decades;
  const int32_t ndx = xa_.decades;

  if (xFixed && g_.LogX && ndx >= 1 && ndx <= kMaxDecades)
    for (int32_t t = 0; t < ndx; ++t)
      for (int k = 2; k <= 9; ++k)
        VLine(MulDiv(t, plotWidth_, ndx) + plotLeft_ + static_cast<int32_t>(Log10(k) * plotWidth_) / ndx);
  if (yFixed && g_.LogY && decades >= 1 && decades <= kMaxDecades)
    for (int32_t t = 0; t < decades; ++t)
      for (int k = 2; k <= 9; ++k)
        HLine(plotBottom_ - MulDiv(t, plotHeight_, decades) - static_cast<int32_t>(Log10(k) * plotHeight_) / decades);

  if (!g_.LogX && xFixed) {
    const int32_t maj = Count(g_.XMajorGrid), mnr = Count(g_.XMinorGrid);
    for (int32_t t = 0; t < maj; ++t)
      for (int32_t e = 1; e < mnr; ++e)
        VLine(MulDiv(t, plotWidth_, maj) + plotLeft_ + MulDiv(e, plotWidth_, static_cast<int64_t>(maj) * mnr));
  }
  if (!g_.LogY && yFixed) {
    const int32_t maj = Count(g_.YMajorGrid), mnr = Count(g_.YMinorGrid);
    for (int32_t t = 0; t < maj; ++t)
      for (int32_t e = 1; e < mnr; ++e)
        HLine(plotBottom_ - MulDiv(t, plotHeight_, maj) - MulDiv(e, plotHeight_, static_cast<int64_t>(maj) * mnr));
  }
}

void Painter::MajorGrid() {
  majorPen_ = printer_ ? CanvasPen{kBlack, MinorGridChoice(t_.PrinterStyle) == 2 ? 3 : 1, PenStyle::Solid}
                       : CanvasPen{kWhite, 1, PenStyle::Solid};
  c_.SetPen(majorPen_);
  const bool xFixed = !g_.MultiScale[Axis::X], yFixed = !g_.MultiScale[Axis::YLeft] || !g_.MultiScale[Axis::YRight];
  const int32_t decades = yl_.decades != -1 ? yl_.decades : yr_.decades;
  const int32_t ndx = xa_.decades, ndl = yl_.decades, ndr = yr_.decades;
  const int32_t xLabelY = plotBottom_ + MulDiv(rowUnit_, 35, 10);
  const int32_t yLeftX = plotLeft_ - 2 * markerSize_, yRightX = plotLeft_ + plotWidth_ + 2 * markerSize_;

  if (xFixed && g_.LogX && ndx >= 0 && ndx <= kMaxDecades) {
    // On paper the exponent labels move three row units below the plot; decimal ones stay.
    const int32_t y = printer_ && g_.LogLabelsExp ? plotBottom_ + 3 * rowUnit_ : xLabelY;
    for (int32_t t = 0; t <= ndx; ++t) {
      const int32_t x = plotLeft_ + MulDiv(t, plotWidth_, ndx);
      Text(x, y, DecadeLabel(xa_.firstExp + t, g_.LogLabelsExp, true), TextAlign::Center);
      c_.Line(x, plotBottom_ + rowUnit_ / 2, x, plotBottom_ - plotHeight_);
    }
  }
  if (yFixed && g_.LogY && decades >= 2 && decades <= kMaxDecades)
    for (int32_t t = 1; t < decades; ++t) HLine(plotBottom_ - MulDiv(t, plotHeight_, decades));
  if (yFixed && g_.LogY && ndl >= 0 && ndl <= kMaxDecades)
    for (int32_t t = 0; t <= ndl; ++t) {
      const int32_t y = plotBottom_ - MulDiv(t, plotHeight_, ndl);
      Text(yLeftX, y, DecadeLabel(yl_.firstExp + t, g_.LogLabelsExp, false), TextAlign::Right);
      c_.Line(plotLeft_ - markerSize_, y, plotLeft_, y);
    }

  if (!g_.LogX && xFixed) {
    const int32_t maj = Count(g_.XMajorGrid);
    for (int32_t t = 1; t < maj; ++t) VLine(plotLeft_ + MulDiv(t, plotWidth_, maj));
    const bool exp = d_.XExponent;
    const int32_t ticks = Count(g_.TickCount[Axis::X]);
    const int32_t y = printer_ ? plotBottom_ + 3 * rowUnit_ : xLabelY;
    for (int32_t t = 0; t <= ticks; ++t) {
      const int32_t x = plotLeft_ + MulDiv(t, plotWidth_, ticks);
      const long double v = static_cast<long double>(t) * (g_.Max[Axis::X] - g_.Min[Axis::X]) / ticks + g_.Min[Axis::X];
      Text(x, y, ScaleLabel(v, exp, g_.Decimals[Axis::X]), TextAlign::Center);
      c_.Line(x, plotBottom_, x, plotBottom_ + rowUnit_ / 2 + 1);
    }
  }
  if (!g_.LogY && yFixed) {
    const int32_t maj = Count(g_.YMajorGrid);
    for (int32_t t = 1; t < maj; ++t) HLine(plotBottom_ - MulDiv(t, plotHeight_, maj));
    if (!g_.MultiScale[Axis::YLeft]) {
      const bool exp = d_.YLeftExponent;
      if (left_) {
        const int32_t ticks = Count(g_.TickCount[Axis::YLeft]);
        for (int32_t t = 0; t <= ticks; ++t) {
          const int32_t y = plotBottom_ - MulDiv(t, plotHeight_, ticks);
          const long double v =
              static_cast<long double>(t) * (g_.Max[Axis::YLeft] - g_.Min[Axis::YLeft]) / ticks + g_.Min[Axis::YLeft];
          Text(yLeftX, y, ScaleLabel(v, exp, g_.Decimals[Axis::YLeft]), TextAlign::Right);
          c_.Line(plotLeft_, y, plotLeft_ - markerSize_, y);
        }
      }
    }
  }
  if (right_) {
    if (g_.LogY && !g_.MultiScale[Axis::YRight]) {
      if (ndr >= 0 && ndr <= kMaxDecades)
        for (int32_t t = 0; t <= ndr; ++t) {
          const int32_t y = plotBottom_ - MulDiv(t, plotHeight_, ndr);
          Text(yRightX, y, DecadeLabel(yr_.firstExp + t, g_.LogLabelsExp, true), TextAlign::Left);
          c_.Line(plotLeft_ + plotWidth_, y, plotLeft_ + plotWidth_ + markerSize_, y);
        }
    } else if (!g_.MultiScale[Axis::YRight]) {
      const bool exp = d_.YRightExponent;
      const int32_t ticks = Count(g_.TickCount[Axis::YRight]);
      for (int32_t t = 0; t <= ticks; ++t) {
        const int32_t y = plotBottom_ - MulDiv(t, plotHeight_, ticks);
        const long double v =
            static_cast<long double>(t) * (g_.Max[Axis::YRight] - g_.Min[Axis::YRight]) / ticks + g_.Min[Axis::YRight];
        Text(yRightX, y, ScaleLabel(v, exp, g_.Decimals[Axis::YRight]), TextAlign::Left);
        c_.Line(plotLeft_ + plotWidth_, y, plotLeft_ + plotWidth_ + markerSize_, y);
      }
    }
  }
}

void Painter::Titles() {
  if (!printer_) {
    font_.sizePt = std::min(width_ * 2 / 180 + 1, height_ * 2 / 120 + 1);
    font_.underline = true;
    font_.color = kYellow;
  } else {
    const bool large = t_.PrinterStyle > 3;
    font_.sizePt = t_.Landscape ? (large ? 16 : 11) : (large ? 18 : 12);
    font_.bold = true;
    font_.underline = true;
    font_.color = kBlack;
  }
  c_.SetFont(font_);
  const int32_t lineStep = t_.PrinterStyle > 3 ? 6 : 4;
  int32_t i = 0;
  for (const auto& m : g_.MainTitle) {
    if (m.empty()) continue;
    const int32_t y = printer_ ? (lineStep * i + (t_.Landscape ? 7 : 8)) * rowUnit_
                               : MulDiv(height_, kScreenTextLine * (i + 1), kPerMille);
    Text(width_ / 2, y, m, TextAlign::Center);
    ++i;
  }
  i = 0;
  for (const auto& x : g_.XTitle) {
    if (x.empty()) continue;
    const int32_t y = printer_ ? (lineStep * i + (t_.Landscape ? 9 : 8)) * rowUnit_ + plotBottom_
                               : MulDiv(height_, kScreenTextLine * i + kFirstXTitle, kPerMille) + plotBottom_ - 2;
    Text(width_ / 2, y, x, TextAlign::Center);
    ++i;
  }
  legendTop_ = MulDiv(height_, kScreenTextLine * xTitleLines_ + kLegendGap, kPerMille) + plotBottom_ - 2;
  const int32_t yTitleY = plotBottom_ - plotHeight_ - (printer_ ? lineStep : 4) * rowUnit_;
  if (left_) Text(plotLeft_ - marginUnit_, yTitleY, g_.YLTitle, TextAlign::Left);
  if (right_) Text(plotLeft_ + plotWidth_ + marginUnit_, yTitleY, g_.YRTitle, TextAlign::Right);
  if (printer_) {
    font_.sizePt = t_.Landscape ? 10 : 11;
    c_.SetFont(font_);
  }
}

void Painter::Frame() {
  c_.SetPen(majorPen_);
  const CanvasPoint p[5] = {{plotLeft_, plotBottom_},
                            {plotLeft_ + plotWidth_, plotBottom_},
                            {plotLeft_ + plotWidth_, plotBottom_ - plotHeight_},
                            {plotLeft_, plotBottom_ - plotHeight_},
                            {plotLeft_, plotBottom_}};
  c_.Polyline(p, 5);
}

void Painter::Series(const SeriesRecord& s) {
  const RGB color = printer_
                        ? PrinterSeriesColor(s.PrintColor == PrintColor::Default ? s.SeriesNumber
                                                                                 : static_cast<int32_t>(s.PrintColor))
                        : ScreenSeriesColor(s.SeriesNumber);
  c_.SetPen({color, PenWidth(), PenStyle::Solid});
  font_.color = color;
  c_.SetFont(font_);
  const bool shield = printer_ && !t_.Color;

  if (!s.SeriesTitle.empty()) {
    const int32_t k = legendCount_++;
    int32_t x, y;
    if (!printer_) {
      x = plotLeft_ + (k % 3) * (plotWidth_ / 3);
      y = legendTop_ + MulDiv(k / 3 * kScreenTextLine, height_, kPerMille);
    } else {
      x = plotLeft_ + (k % 3) * (plotWidth_ / 3) - (t_.Landscape ? 10 : 0);
      y = height_ - rowUnit_ * (4 * (legendRows_ - k / 3) + 3);
    }
    DrawMarker(c_, x - 4 * markerSize_, y, s.SeriesNumber, markerSize_, shield);
    Text(x, y, s.SeriesTitle, TextAlign::Left);
  }

  const SeriesExtent e = s.Extent(g_.LogX, g_.LogY);
  const bool yMulti = s.YAxisLeft ? g_.MultiScale[Axis::YLeft] : g_.MultiScale[Axis::YRight];
  const AxisRange ownX = OwnRange(e.XMax, e.XMin, g_.MultiScale[Axis::X] && g_.LogX);
  const AxisRange ownY = OwnRange(e.YMax, e.YMin, yMulti && g_.LogY);
  const AxisRange& yAxis = s.YAxisLeft ? yl_ : yr_;

  // A series flat in a stretched direction has nothing to stretch: legend entry only.
  if ((g_.MultiScale[Axis::X] && e.XMax == e.XMin) || (yMulti && e.YMax == e.YMin) ||
      (s.GraphType == GraphType::None && !s.ShowPoints))
    return;

  const AxisRange& xr = g_.MultiScale[Axis::X] ? ownX : xa_;
  const AxisRange& yr = yMulti ? ownY : yAxis;
  if (IsFitType(s.GraphType)) FitCurve(s, xr, yr, yAxis);
  Points(s, xr, yr, color);
}

// The fitted curve, one evaluation per pixel column.  Where it leaves the plot it is drawn
// to the edge; where it jumps from below the plot to above it (or back) without a column
// inside, a vertical line marks the jump, as for 1/x at x = 0.
void Painter::FitCurve(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, const AxisRange& yAxis) {
  bool penUp = true, above = false, below = false;
  const int32_t top = plotBottom_ - plotHeight_;
  const int32_t last = printer_ ? plotLeft_ + plotWidth_ : plotLeft_ + plotWidth_ + 1;
  for (int32_t x = plotLeft_; x <= last; ++x) {
    long double xv = static_cast<long double>(x - plotLeft_) * xr.span / plotWidth_ + xr.origin;
    if (g_.LogX) xv = std::exp(xv);
    if (!std::isfinite(xv)) continue;
    bool defined = true;
    long double f = s.Fit.FittedValue(xv, defined);
    if (!std::isfinite(f)) continue;
    if (g_.LogY) f = f > 0 ? std::log(f) : yAxis.origin - 1;
    int32_t off;
    if (!Offset(f, false, yr, plotHeight_, off)) continue;
    const int32_t y = plotBottom_ - off;
    if (y < top || y > plotBottom_) {
      if (!penUp) c_.LineTo(x, y > plotBottom_ ? plotBottom_ : top);
      if (y > plotBottom_)
        below = true;
      else
        above = true;
      if (above && below) {
        if (y > plotBottom_)
          above = false;
        else
          below = false;
        c_.MoveTo(x, plotBottom_);
        c_.LineTo(x, top);
      }
      penUp = true;
    } else if (penUp) {
      if (below)
        c_.MoveTo(x, plotBottom_);
      else if (above)
        c_.MoveTo(x, top);
      else
        c_.MoveTo(x, y);
      c_.LineTo(x, y);
      penUp = above = below = false;
    } else {
      c_.LineTo(x, y);
    }
  }
}

void Painter::Points(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, RGB color) {
  const bool bars = IsBarType(s.GraphType), lines = IsLineType(s.GraphType);
  const bool shield = printer_ && !t_.Color;
  const bool atOnce = c_.DrawsSeriesAtOnce();
  const PointsKey key{s.OrderVersion(), xr,         yr,          g_.LogX,     g_.LogY,
                      plotLeft_,        plotWidth_, plotBottom_, plotHeight_, barHalfWidth_,
                      PenWidth(),       atOnce,     lines,       bars,        s.ShowPoints};
  // The marks depend on the rows only through the row order's version: a redraw that changes
  // nothing they depend on (a title, a colour) reads no row again.
  CachedPoints* cached = s.OrderCurrent() ? &PointsCache()[&s] : nullptr;
  CachedPoints local;
  if (!cached || !(cached->key == key)) {
    CachedPoints& c = cached ? *cached : local;
    // The key goes in last: marks left half made by an exception are made again.
    c.key = PointsKey{};
    const std::vector<RowMark> rows = MapRows(s, xr, yr, lines, bars);
    c.ops.clear();
    c.marks = SeriesMarks();
    if (atOnce)
      ThinForOneGo(rows, c.marks);
    else
      c.ops = ThinInOrder(rows, PenWidth());
    c.key = key;
    if (!cached) cached = &local;
  }

  if (atOnce) {
    SeriesMarks& marks = cached->marks;
    marks.shape = s.SeriesNumber;
    marks.q = markerSize_;
    marks.shield = shield;
    marks.barColor = color;
    marks.background = background_;
    c_.DrawSeries(marks);
    return;
  }
  // A segment that starts where the one before ended continues the line from there (markers
  // and bars leave the current position alone).
  bool atEnd = false;
  CanvasPoint end;
  for (const PaintOp& op : cached->ops) {
    switch (op.kind) {
      case PaintOp::Marker: DrawMarker(c_, op.x, op.y, s.SeriesNumber, markerSize_, shield); break;
      case PaintOp::Bar:
        c_.SetBrush(color);
        c_.Rectangle(BarLeft(op.x), op.y, BarRight(op.x), plotBottom_);
        c_.SetBrush(background_);
        break;
      case PaintOp::Segment:
        if (!atEnd || !(end == CanvasPoint{op.fromX, op.fromY})) c_.MoveTo(op.fromX, op.fromY);
        c_.LineTo(op.x, op.y);
        atEnd = true;
        end = {op.x, op.y};
        break;
    }
  }
}

// The rows as the drawing meets them, in X order, each with what it paints (see Points).
// Dense data puts many rows on one pixel.  A row on the pixel of the row before repeats its
// marker and bar (covering the end of the line that arrived there) and draws a line of no
// length, which paints nothing; a third row there repeats exactly what the second painted.
// So rows after the second on one pixel are left out, and without lines even the second,
// with the same picture.
std::vector<RowMark> Painter::MapRows(const SeriesRecord& s, const AxisRange& xr, const AxisRange& yr, bool lines,
                                      bool bars) const {
  std::vector<RowMark> out;
  out.reserve(s.RowOrder().size());
  bool first = true;
  int32_t lastX = 0, lastY = 0, repeats = -1;
  for (const int32_t row : s.RowOrder()) {
    int32_t ox, oy;
    if (!Offset(s.CellValue(1, row), g_.LogX, xr, plotWidth_, ox) ||
        !Offset(s.CellValue(2, row), g_.LogY, yr, plotHeight_, oy))
      continue;
    const int32_t x = plotLeft_ + ox, y = plotBottom_ - oy;
    if (x < plotLeft_ || x > plotLeft_ + plotWidth_ || y < plotBottom_ - plotHeight_ || y > plotBottom_) continue;
    if (repeats >= 0 && x == lastX && y == lastY) {
      if (!lines || repeats >= 1 || !(s.ShowPoints || bars)) continue;
      repeats = 1;
    } else {
      repeats = 0;
    }
    RowMark m{x, y, lastX, lastY, 0};
    if (s.ShowPoints) m.what |= RowMark::kMarker;
    if (bars) m.what |= RowMark::kBar;
    // Rows skipped above do not break the line: it joins the rows on either side.
    if (lines && repeats == 0) m.what |= first ? RowMark::kLineStart : RowMark::kLine;
    if (lines && repeats == 0) first = false;
    lastX = x;
    lastY = y;
    out.push_back(m);
  }
  return out;
}
// The marks of a series drawn at once (bars, then the line, then the markers, each as one
// shape): a marker where one is already, and a bar under a taller one of the same column
// add nothing.  The line through many rows of one column (in device units: a pixel, a
// printer dot) runs up and down within it; through its first, lowest, highest and last
// rows, in their order, it covers the same: the strokes of the rows between lie inside.
void Painter::ThinForOneGo(const std::vector<RowMark>& rows, SeriesMarks& marks) const {
  PixelRows markerYs(rows);
  size_t begin = 0;
  while (begin < rows.size()) {
    size_t end = begin + 1;
    while (end < rows.size() && rows[end].x == rows[begin].x) ++end;
    markerYs.clear();
    const RowMark* bar = nullptr;
    // first, lowest, highest and last line points of the column, by index in rows
    size_t lineAt[4] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
    for (size_t i = begin; i < end; ++i) {
      const RowMark& r = rows[i];
      if ((r.what & RowMark::kMarker) && markerYs.Add(r.y)) marks.markers.push_back({r.x, r.y});
      if ((r.what & RowMark::kBar) && (!bar || r.y < bar->y)) bar = &r;
      if (r.what & (RowMark::kLine | RowMark::kLineStart)) {
        if (lineAt[0] == SIZE_MAX) lineAt[0] = lineAt[1] = lineAt[2] = i;
        if (r.y < rows[lineAt[1]].y) lineAt[1] = i;
        if (r.y > rows[lineAt[2]].y) lineAt[2] = i;
        lineAt[3] = i;
      }
    }
    if (bar) marks.bars.insert(marks.bars.end(), {{BarLeft(bar->x), bar->y}, {BarRight(bar->x), plotBottom_}});
    if (lineAt[0] != SIZE_MAX) {
      std::sort(std::begin(lineAt), std::end(lineAt));
      for (size_t k = 0; k < 4; ++k)
        if (k == 0 || lineAt[k] != lineAt[k - 1]) marks.line.push_back({rows[lineAt[k]].x, rows[lineAt[k]].y});
    }
    begin = end;
  }
}

void Painter::FloatingTitles() {
  font_.color = printer_ ? kBlack : kYellow;
  c_.SetFont(font_);
  if (printer_) c_.SetBrush(kFloatBack);
  if (!printer_ && t_.StoreLayout) mouse_.TextHeight = c_.FontPixelHeight();

  auto stretched = [](long double hi, long double lo, bool log) {
    AxisRange a = OwnRange(hi, lo, log);
    if (a.span == 0) a.span = 1;
    return a;
  };
  const AxisRange xu = g_.MultiScale[Axis::X] ? stretched(g_.Max[Axis::X], g_.Min[Axis::X], g_.LogX) : xa_;
  AxisRange yu;
  if (left_)
    yu = g_.MultiScale[Axis::YLeft] ? stretched(g_.Max[Axis::YLeft], g_.Min[Axis::YLeft], g_.LogY) : yl_;
  else
    yu = g_.MultiScale[Axis::YRight] ? stretched(g_.Max[Axis::YRight], g_.Min[Axis::YRight], g_.LogY) : yr_;

  for (size_t j = 0; j < g_.FloatTitle.size(); ++j) {
    if (g_.FloatTitle[j].empty()) continue;
    if (!printer_) {
      const RGB col = t_.FloatSettled[j] ? kYellow : kRed;
      if (!(col == font_.color)) {
        font_.color = col;
        c_.SetFont(font_);
      }
    }
    int32_t ox, oy;
    if (!Offset(g_.FloatX[j], g_.LogX, xu, plotWidth_, ox) || !Offset(g_.FloatY[j], g_.LogY, yu, plotHeight_, oy))
      continue;
    const int32_t x = plotLeft_ + ox, y = plotBottom_ - oy;
    if (x >= plotLeft_ && x <= plotLeft_ + plotWidth_ && y >= plotBottom_ - plotHeight_ && y <= plotBottom_)
      Text(x, y, g_.FloatTitle[j], TextAlign::Left);
  }
}
}  // namespace

GraphDisplay AdjustForDisplay(const GraphSettings& settings, const SeriesList& series, const GraphTarget& target) {
  GraphDisplay d;
  d.Settings = settings;
  GraphSettings& g = d.Settings;
  const auto [left, right] = SidesUsed(series);
  ScaleAxes(g, series, left, right, d.X, d.YLeft, d.YRight);

  const bool xFixed = !g.MultiScale[Axis::X], yFixed = !g.MultiScale[Axis::YLeft] || !g.MultiScale[Axis::YRight];
  if (!g.LogX && xFixed && static_cast<int64_t>(g.XMajorGrid) * g.XMinorGrid > 100) g.XMinorGrid = 5;
  if (!g.LogY && yFixed && static_cast<int64_t>(g.YMajorGrid) * g.YMinorGrid > 100) g.YMinorGrid = 5;
  if (!g.LogX && xFixed) {
    d.XExponent = XScaleExponentForm(g.Max[Axis::X], g.Min[Axis::X], Count(g.TickCount[Axis::X]), g.Decimals[Axis::X]);
    // Small screens have no room for more than ten numbers in exponent form.
    if (d.XExponent && !target.Printer && (target.ScreenClass == 640 || target.ScreenClass == 800) &&
        g.TickCount[Axis::X] > 10)
      g.TickCount[Axis::X] = 10;
  }
  if (!g.LogY && yFixed && !g.MultiScale[Axis::YLeft])
    d.YLeftExponent = YScaleExponentForm(g.Max[Axis::YLeft], g.Min[Axis::YLeft], g.Decimals[Axis::YLeft]);
  if (right && !g.MultiScale[Axis::YRight] && !g.LogY)
    d.YRightExponent = YScaleExponentForm(g.Max[Axis::YRight], g.Min[Axis::YRight], g.Decimals[Axis::YRight]);
  return d;
}

GraphDisplay PrepareDisplay(GraphSettings& settings, const SeriesList& series, const GraphTarget& target) {
  OrderAllRows(series);
  GraphDisplay d = AdjustForDisplay(settings, series, target);
  settings = d.Settings;
  return d;
}

GraphDrawing DrawGraph(Canvas& canvas, const GraphTarget& target, const GraphDisplay& display,
                       const SeriesList& series) {
  return Painter(canvas, target, display, series).Run();
}

void DrawMarker(Canvas& c, int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) {
  c.Marker(x, y, shape, q, shield);
}

void Canvas::Marker(int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) {
  DrawMarkerShapes(*this, x, y, shape, q, shield);
}

void DrawMarkerShapes(Canvas& c, int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) {
  const int32_t l = x - q, r = x + q, t = y - q, b = y + q;
  auto poly = [&](std::initializer_list<CanvasPoint> pts) { c.Polygon(pts.begin(), pts.size()); };
  switch (shape) {
    case 1:
      c.Line(l, t, r, b);
      c.Line(r, t, l, b);
      break;
    case 3: poly({{l, b}, {r, b}, {x, t}}); break;
    case 4: c.Rectangle(l, t, r, b); break;
    case 5: poly({{l, y}, {x, t}, {r, y}, {x, b}}); break;
    case 6:
      c.Line(l, y, r, y);
      c.Line(x, t, x, b);
      break;
    case 7:
      c.Rectangle(l, t, x, y);
      c.Rectangle(x, y, r, b);
      break;
    case 8: poly({{l, t}, {r, t}, {x, b}}); break;
    case 9: poly({{l, y}, {x, t}, {r, y}, {r, b}, {l, b}}); break;
    case 10:
      c.Line(l, t, r, t);
      c.Line(l, b, r, b);
      c.Line(x, t, x, b);
      break;
    case 11: poly({{l, b}, {l, t}, {r, b}, {r, t}}); break;
    case 12: poly({{l, b}, {r, b}, {l, t}, {r, t}}); break;
    case 13: poly({{l, y}, {r, y}, {x, b}, {x, t}}); break;
    case 14: poly({{l, y}, {r, y}, {x, t}, {x, b}}); break;
    case 15:
      c.Line(l, t, l, b);
      c.Line(r, t, r, b);
      c.Line(l, y, r, y);
      break;
    case 16:
      c.Rectangle(x, t, r, y);
      c.Rectangle(l, y, x, b);
      break;
    case 17:
      c.Line(l, t, l, b);
      c.Line(r, b, l, b);
      c.Line(r, b, r, t);
      break;
    case 18:
      c.Line(l, t, r, t);
      c.Line(l, b, r, t);
      c.Line(l, b, r, b);
      break;
    case 19:
      c.Line(l, t, r, t);
      c.Line(l, t, r, b);
      c.Line(l, b, r, b);
      break;
    case 20:
      c.Line(l, b, l, t);
      c.Line(r, t, l, t);
      c.Line(r, t, r, b);
      break;
    case 21:
      c.Line(l, t, r, t);
      c.Line(r, b, r, t);
      c.Line(r, b, l, b);
      break;
    default:
      if (shield)
        poly({{l, t}, {r, t}, {r, y}, {x, b}, {l, y}});
      else
        c.Ellipse(l, t, r, b);
      break;
  }
}

GraphTarget ScreenGraphTarget(int32_t w, int32_t h, int32_t screenClass, bool condensedFont, int32_t barWidth,
                              const std::array<bool, 10>& floatSettled) {
  GraphTarget t;
  t.W = w;
  t.H = h;
  t.ScreenClass = screenClass;
  t.CondensedFont = condensedFont;
  t.BarWidth = barWidth;
  t.FloatSettled = floatSettled;
  return t;
}

int32_t ScreenClassOf(int32_t w) {
  if (w < 700) return 640;
  if (w < 900) return 800;
  if (w < 1100) return 1024;
  if (w < 1200) return 1152;
  if (w < 1300) return 1280;
  return 1600;
}
