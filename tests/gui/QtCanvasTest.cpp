// The vector canvas: what a series hands the paint engine, recorded by an engine that keeps
// the geometry of every call.
#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "graph/GraphDraw.h"
#include "gui/QtCanvas.h"

namespace {
using Point = std::pair<int, int>;
using Segment = std::pair<Point, Point>;

struct Call {
  enum Kind { Path, Polyline, Rects } kind;
  std::vector<std::vector<Point>> subpaths;  // Path: its subpaths; Polyline: one
  std::vector<QRectF> rects;
  bool filled = false;
};

class RecordingEngine : public QPaintEngine {
public:
  explicit RecordingEngine(Type type) : QPaintEngine(AllFeatures), type_(type) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& newState) override {
    if (newState.state() & DirtyBrush) filled_ = newState.brush().style() != Qt::NoBrush;
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return type_; }
  void drawPath(const QPainterPath& path) override {
    Call c{Call::Path, {}, {}, filled_};
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isMoveTo()) c.subpaths.emplace_back();
      c.subpaths.back().emplace_back(static_cast<int>(e.x), static_cast<int>(e.y));
    }
    calls.push_back(c);
  }
  void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override {
    Call c{mode == PolylineMode ? Call::Polyline : Call::Path, {{}}, {}, filled_};
    for (int i = 0; i < n; ++i) c.subpaths[0].emplace_back(static_cast<int>(pts[i].x()), static_cast<int>(pts[i].y()));
    calls.push_back(c);
  }
  void drawRects(const QRectF* rects, int n) override {
    calls.push_back({Call::Rects, {}, std::vector<QRectF>(rects, rects + n), filled_});
  }
  std::vector<Call> calls;

private:
  Type type_;
  bool filled_ = false;
};

class RecordingDevice : public QPaintDevice {
public:
  explicit RecordingDevice(QPaintEngine::Type type) : engine(type) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingEngine engine;

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight: return 4000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 300;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }
};

// Draws one series on a fresh recording device with a pen of the given width.
std::vector<Call> DrawSeriesOn(QPaintEngine::Type type, const SeriesMarks& marks, int penWidth) {
  RecordingDevice device(type);
  {
    QPainter p(&device);
    QtCanvas canvas(p, 300);
    canvas.SetPen({RGB{0, 0, 0}, penWidth, PenStyle::Solid});
    canvas.SetBrush(RGB{255, 255, 255});
    canvas.DrawSeries(marks);
  }
  return device.engine.calls;
}

// The segments a set of polylines covers, each as an unordered pair of ends.
std::multiset<Segment> Segments(const std::vector<std::vector<Point>>& lines) {
  std::multiset<Segment> s;
  for (const auto& l : lines)
    for (size_t i = 0; i + 1 < l.size(); ++i) s.insert(std::minmax(l[i], l[i + 1]));
  return s;
}

// The segments DrawMarker itself draws for one marker.
std::multiset<Segment> MarkerSegments(int shape, int x, int y, int q) {
  struct Lines : NullCanvas {
    Lines() : NullCanvas(300) {}
    std::vector<std::vector<Point>> lines;
    void Polyline(const CanvasPoint* pts, size_t n) override {
      lines.emplace_back();
      for (size_t i = 0; i < n; ++i) lines.back().emplace_back(pts[i].x, pts[i].y);
    }
  } c;
  DrawMarker(c, x, y, shape, q);
  return Segments(c.lines);
}
}  // namespace

// A point inside a straight run adds nothing to the line; a turn, and a run that goes back
// over itself, are kept.
TEST(QtCanvas, SeriesLineLeavesOutPointsInsideStraightRuns) {
  struct Case {
    const char* what;
    std::vector<CanvasPoint> line;
    std::vector<Point> drawn;
  } cases[] = {
      {"straight run", {{0, 0}, {1, 0}, {2, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
      {"diagonal then turn", {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 9}}, {{0, 0}, {2, 2}, {2, 9}}},
      {"back over itself", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, {{0, 0}, {10, 0}, {5, 0}, {5, 5}}},
      {"same slope, shifted", {{0, 0}, {2, 1}, {3, 1}, {5, 2}}, {{0, 0}, {2, 1}, {3, 1}, {5, 2}}},
      {"repeated point", {{0, 0}, {0, 0}, {0, 4}}, {{0, 0}, {0, 4}}},
      {"one point twice", {{3, 3}, {3, 3}}, {{3, 3}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SeriesMarks m;
    m.line = c.line;
    const std::vector<Call> calls = DrawSeriesOn(QPaintEngine::Pdf, m, 2);
    ASSERT_EQ(calls.size(), 1u) << c.what;
    EXPECT_EQ(calls[0].kind, Call::Polyline) << c.what;
    EXPECT_EQ(calls[0].subpaths[0], c.drawn) << c.what;
  }
}

// With a wide (round-capped) pen the segments of a marker that meet end to end become one
// polyline; every segment is still drawn, once.  A thin pen keeps them apart.
TEST(QtCanvas, WidePensJoinTheSegmentsOfAMarker) {
  struct Case {
    int shape, penWidth;
    size_t subpathsPerMarker;
  } cases[] = {
      {17, 2, 1}, {18, 2, 1}, {19, 2, 1}, {20, 2, 1}, {21, 2, 1},  // three sides of a box, a Z
      {1, 2, 2},  {6, 2, 2},  {10, 2, 3}, {15, 2, 3},              // crossing or apart
      {17, 1, 3}, {19, 1, 3},
  };
  const std::vector<CanvasPoint> centres = {{100, 100}, {101, 100}, {120, 90}, {101, 100}};
  for (const Case& c : cases) {
    SeriesMarks m;
    m.shape = c.shape;
    m.q = 10;
    m.markers = centres;
    const std::vector<Call> calls = DrawSeriesOn(QPaintEngine::Pdf, m, c.penWidth);
    ASSERT_EQ(calls.size(), 1u) << "shape " << c.shape;
    EXPECT_FALSE(calls[0].filled) << "shape " << c.shape;
    EXPECT_EQ(calls[0].subpaths.size(), c.subpathsPerMarker * centres.size()) << "shape " << c.shape;
    std::multiset<Segment> expected;
    for (const CanvasPoint& p : centres) expected.merge(MarkerSegments(c.shape, p.x, p.y, 10));
    EXPECT_EQ(Segments(calls[0].subpaths), expected) << "shape " << c.shape;
  }
}

// Markers made of rectangles go to a PDF page as one run of rectangles, filled and outlined
// at once however many there are; other engines, and other shapes, get one path.
TEST(QtCanvas, RectangleMarkersOnAPdfPageAreOneRunOfRectangles) {
  SeriesMarks m;
  m.q = 10;
  for (int i = 0; i < 600; ++i) m.markers.push_back({100 + i, 200 + i % 7});
  struct Case {
    int shape;
    QPaintEngine::Type engine;
    Call::Kind kind;
    size_t pieces;  // rectangles or subpaths
  } cases[] = {
      {4, QPaintEngine::Pdf, Call::Rects, 600},   {7, QPaintEngine::Pdf, Call::Rects, 1200},
      {16, QPaintEngine::Pdf, Call::Rects, 1200}, {4, QPaintEngine::SVG, Call::Path, 600},
      {3, QPaintEngine::Pdf, Call::Path, 600},
  };
  for (const Case& c : cases) {
    m.shape = c.shape;
    const std::vector<Call> calls = DrawSeriesOn(c.engine, m, 2);
    ASSERT_EQ(calls.size(), 1u) << "shape " << c.shape;
    EXPECT_TRUE(calls[0].filled) << "shape " << c.shape;
    EXPECT_EQ(calls[0].kind, c.kind) << "shape " << c.shape;
    EXPECT_EQ(c.kind == Call::Rects ? calls[0].rects.size() : calls[0].subpaths.size(), c.pieces)
        << "shape " << c.shape;
  }
  m.shape = 4;
  const std::vector<Call> calls = DrawSeriesOn(QPaintEngine::Pdf, m, 2);
  EXPECT_EQ(calls[0].rects[0], QRectF(90, 190, 19, 19)) << "the outline of x - 10 .. x + 9";
}

// What of a long one-line text is laid out: the start, end or middle by its alignment, cut
// between whole characters (a letter with its combining mark, an emoji's surrogate pair),
// without control characters.
TEST(QtCanvas, VisibleTextKeepsWhatCanBeSeenOfALongText) {
  const std::string acute = "e\xcc\x81";        // e + U+0301: one character, two units
  const std::string grin = "\xf0\x9f\x98\x80";  // U+1F600: two units
  auto units = [](const std::string& utf8) { return QString::fromStdString(utf8); };
  struct Case {
    std::string text;
    TextAlign align;
    qsizetype limit;
    std::string want;
  };
  const Case cases[] = {
      {"abcdefgh", TextAlign::Left, 4, "abcd"},
      {"abcdefgh", TextAlign::Right, 4, "efgh"},
      {"abcdefgh", TextAlign::Center, 4, "cdef"},  // from (8 - 4) / 2 = 2
      {"abc", TextAlign::Center, 4, "abc"},
      {"a\x01"
       "b\x7f"
       "c",
       TextAlign::Left, 8, "abc"},
      // Five accented e are ten units: five units would split the third.
      {acute + acute + acute + acute + acute, TextAlign::Left, 5, acute + acute},
      {acute + acute + acute + acute + acute, TextAlign::Right, 5, acute + acute + acute},
      {grin + grin + grin, TextAlign::Left, 3, grin},
      {grin + grin + grin, TextAlign::Right, 3, grin + grin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " limit " + std::to_string(c.limit));
    EXPECT_EQ(VisibleText(c.text, c.align, c.limit), units(c.want));
  }
  // A megabyte of text keeps its limit, from the part its alignment shows.
  std::string big = "START";
  for (int i = 0; i < 100000; ++i) big += "abcde";
  big += "MIDDLE";
  for (int i = 0; i < 100000; ++i) big += "abcde";
  big += "END";
  const QString left = VisibleText(big, TextAlign::Left, 1000), right = VisibleText(big, TextAlign::Right, 1000),
                centre = VisibleText(big, TextAlign::Center, 1000);
  EXPECT_EQ(left.size(), 1000);
  EXPECT_TRUE(left.startsWith("STARTabcde"));
  EXPECT_EQ(right.size(), 1000);
  EXPECT_TRUE(right.endsWith("abcdeEND"));
  EXPECT_EQ(centre.size(), 1000);
  EXPECT_TRUE(centre.contains("MIDDLE"));
}
