// The bitmap canvas: which pixels each primitive sets.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "TestSupport.h"
#include "graph/GraphDraw.h"
#include "gui/RasterCanvas.h"
#include "gui/ScaledCanvas.h"

namespace {
constexpr RGB kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

struct Picture {
  QImage image{40, 30, QImage::Format_RGB32};
  Picture() { image.fill(Qt::black); }
  // One character per pixel of a rectangle: '.' black, 'r' red, 'b' blue, '?' other.
  std::string Rows(int x0, int y0, int w, int h) const {
    std::string s;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const QRgb p = image.pixel(x, y);
        s += p == qRgb(0, 0, 0) ? '.' : p == qRgb(255, 0, 0) ? 'r' : p == qRgb(0, 0, 255) ? 'b' : '?';
      }
      s += '\n';
    }
    return s;
  }
};
}  // namespace

TEST(RasterCanvas, ShapesCoverTheirPixels) {
  Picture pic;
  {
    RasterCanvas c(pic.image, 96);
    c.SetPen({kRed, 1, PenStyle::Solid});
    c.SetBrush(kBlue);
    c.Rectangle(1, 1, 5, 4);  // right and bottom edges left out
    c.Line(10, 1, 14, 1);     // the end pixel is left out
    c.MoveTo(10, 3);
    c.LineTo(12, 3);
    c.LineTo(12, 5);
    const CanvasPoint tri[3] = {{20, 1}, {24, 1}, {20, 5}};
    c.Polygon(tri, 3);
    c.Ellipse(30, 1, 35, 6);
  }
  EXPECT_EQ(pic.Rows(0, 0, 6, 5),
            "......\n"
            ".rrrr.\n"
            ".rbbr.\n"
            ".rrrr.\n"
            "......\n");
  EXPECT_EQ(pic.Rows(10, 1, 5, 5),
            "rrrr.\n"
            ".....\n"
            "rrr..\n"
            "..r..\n"
            ".....\n");
  EXPECT_EQ(pic.Rows(20, 1, 5, 5),
            "rrrrr\n"
            "rbbr.\n"
            "rbr..\n"
            "rr...\n"
            "r....\n");
  EXPECT_EQ(pic.Rows(30, 1, 5, 5),
            ".rrr.\n"
            "rbbbr\n"
            "rbbbr\n"
            "rbbbr\n"
            ".rrr.\n");
}

TEST(RasterCanvas, WidePensDottedPensAndFills) {
  Picture pic;
  {
    RasterCanvas c(pic.image, 96);
    c.SetPen({kRed, 2, PenStyle::Solid});
    c.Line(1, 1, 4, 1);  // two pixels thick, end included
    c.SetPen({kRed, 1, PenStyle::Dotted});
    c.Line(1, 5, 8, 5);
    c.SetBrush(kBlue);
    c.FillRect(10, 1, 13, 3);
  }
  EXPECT_EQ(pic.Rows(0, 0, 14, 6),
            "..............\n"
            ".rrrrr....bbb.\n"
            ".rrrrr....bbb.\n"
            "..............\n"
            "..............\n"
            ".r.r.r.r......\n");
}

// Lines well inside the image take a quicker path than lines at its edge, which stamp the
// pen point by point; moved by whole pixels, a line paints the same pixels moved either way.
TEST(RasterCanvas, LinesInsideAndAtTheEdgePaintTheSamePixels) {
  const int ends[][2] = {{0, 0},  {1, 0},  {0, 1}, {3, 9},  {-3, 9},  {3, -9},  {-3, -9}, {9, 3},
                         {-9, 3}, {9, -9}, {7, 7}, {1, 12}, {-1, 12}, {0, -12}, {5, 11},  {-6, -13}};
  for (int width : {1, 2}) {
    for (const auto& e : ends) {
      SCOPED_TRACE(std::to_string(width) + " pixels to " + std::to_string(e[0]) + "," + std::to_string(e[1]));
      // The line from (ox, oy) to (ox + e[0], oy + e[1]), far inside and touching the edge.
      auto draw = [&](int ox, int oy) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::black);
        RasterCanvas c(image, 96);
        c.SetPen({kRed, width, PenStyle::Solid});
        c.Line(ox, oy, ox + e[0], oy + e[1]);
        return image;
      };
      const int edgeX = 1 - std::min(0, e[0]), edgeY = 1 - std::min(0, e[1]);
      const QImage inside = draw(30, 30), edge = draw(edgeX, edgeY);
      // Every pixel of the edge picture against the same place of the line inside; the line
      // reaches 13 pixels and the pen 1 more, so the rest of the inside picture stays black.
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
          ASSERT_EQ(edge.pixel(x, y), inside.pixel(x - edgeX + 30, y - edgeY + 30)) << x << "," << y;
    }
  }
}

// Markers come from pictures made once per shape, size, pen and brush; the pixels must be
// those the shapes paint, over whatever lies below, for every shape and at the image's edges
// (where the shapes are drawn themselves).
TEST(RasterCanvas, MarkerPicturesPaintWhatTheirShapesPaint) {
  const int positions[][2] = {{30, 30}, {31, 47}, {2, 20}, {-3, 5}, {57, 58}, {20, 0}};
  for (int width : {1, 2}) {
    for (int q : {0, 1, 2, 4, 7, 13}) {
      for (int shape = 0; shape <= 22; ++shape) {
        for (bool shield : {false, true}) {
          SCOPED_TRACE("shape " + std::to_string(shape) + " half-size " + std::to_string(q) + " pen " +
                       std::to_string(width) + (shield ? " shield" : ""));
          auto draw = [&](bool byShapes) {
            QImage image(60, 60, QImage::Format_RGB32);
            for (int y = 0; y < 60; ++y)  // stripes below, so that untouched pixels show
              for (int x = 0; x < 60; ++x) image.setPixel(x, y, (x + y) % 3 ? qRgb(0, 0, 0) : qRgb(9, 9, 9));
            RasterCanvas c(image, 96);
            c.SetPen({kRed, width, PenStyle::Solid});
            c.SetBrush(kBlue);
            for (const auto& p : positions) {
              if (byShapes)
                DrawMarkerShapes(c, p[0], p[1], shape, q, shield);
              else
                DrawMarker(c, p[0], p[1], shape, q, shield);
            }
            c.SetBrush(kBlack);  // a second picture of the same marker
            if (byShapes)
              DrawMarkerShapes(c, 40, 12, shape, q, shield);
            else
              DrawMarker(c, 40, 12, shape, q, shield);
            return image;
          };
          ASSERT_EQ(draw(false), draw(true));
        }
      }
    }
  }
}

TEST(RasterCanvas, FarAwayShapesAreCutNotWalked) {
  Picture pic;
  {
    RasterCanvas c(pic.image, 96);
    c.SetPen({kRed, 2, PenStyle::Solid});
    c.SetBrush(kBlue);
    c.Line(-1000000000, 15, 1000000000, 15);
    c.MoveTo(20, -1000000000);
    c.LineTo(20, 1000000000);
    c.Rectangle(-1000000000, -1000000000, 1000000000, 1000000000);
    c.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    const CanvasPoint far[3] = {{-1000000000, 0}, {1000000000, 0}, {0, 1000000000}};
    c.Polygon(far, 3);
  }
  EXPECT_EQ(pic.image.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(RasterCanvas, TextOnItsBackground) {
  Picture pic;
  {
    RasterCanvas c(pic.image, 96);
    c.SetBrush(kBlue);
    c.SetFont({"Arial Narrow", 9, false, false, kRed});
    EXPECT_EQ(c.FontPixelHeight(), 12);
    c.TextOut(20, 15, "WW", TextAlign::Center);
    c.SetBrush(kBlack);
  }
  // A blue box with reddish letters, centred on (20, 15).
  int left = 40, right = -1, top = 30, bottom = -1;
  bool blue = false, red = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const QRgb p = pic.image.pixel(x, y);
      if (p == qRgb(0, 0, 0)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      blue = blue || p == qRgb(0, 0, 255);
      red = red || (qRed(p) > 128 && qBlue(p) < 128);
    }
  EXPECT_TRUE(blue && red);
  EXPECT_NEAR((left + right) / 2.0, 20, 1.5);
  EXPECT_NEAR((top + bottom) / 2.0, 15, 1.5);
}

// A marker drawn again elsewhere fills the same pixels moved, also after another shape came
// between, and at the image edge it is cut, not shifted.
TEST(RasterCanvas, RepeatedPolygonsFillTheSamePixelsMoved) {
  const CanvasPoint tri[3] = {{-5, 4}, {5, 4}, {0, -5}};
  const CanvasPoint bow[4] = {{-4, 4}, {-4, -4}, {4, 4}, {4, -4}};
  auto at = [](const CanvasPoint* p, size_t n, int dx, int dy) {
    std::vector<CanvasPoint> v(p, p + n);
    for (auto& q : v) q = {q.x + dx, q.y + dy};
    return v;
  };
  Picture a, b;
  {
    RasterCanvas ca(a.image, 96), cb(b.image, 96);
    for (RasterCanvas* c : {&ca, &cb}) {
      c->SetPen({kRed, 1, PenStyle::Solid});
      c->SetBrush(kBlue);
    }
    auto t1 = at(tri, 3, 8, 8), t2 = at(tri, 3, 28, 18), w = at(bow, 4, 20, 8), edge = at(tri, 3, 2, 26);
    ca.Polygon(t1.data(), 3);
    ca.Polygon(w.data(), 4);
    ca.Polygon(t2.data(), 3);  // the cached triangle, moved
    ca.Polygon(edge.data(), 3);
    cb.Polygon(t2.data(), 3);  // a fresh canvas: no cache
    cb.Polygon(w.data(), 4);
    cb.Polygon(t1.data(), 3);
    cb.Polygon(edge.data(), 3);
  }
  EXPECT_EQ(a.Rows(0, 0, 40, 30), b.Rows(0, 0, 40, 30));
  EXPECT_EQ(a.Rows(3, 3, 11, 10), a.Rows(23, 13, 11, 10));
}

// A dense graph (about three rows per pixel column, Y jumping up and down by up to 18
// pixels, some rows repeated) paints exactly what drawing every row in turn paints: its
// marker, its bar, then the line to it.  The reference is painted here row by row on the
// graph's frame; series 1..3 are the X marker (strokes only), the circle and the triangle
// (filled with the background, so the order of marker and line shows).
TEST(RasterCanvas, DenseSeriesPaintWhatEveryRowDrawnInTurnPaints) {
  struct Case {
    GraphType type;
    bool points;
    int32_t w, h;  // 800 wide: two-pixel lines; 640 wide: one-pixel lines
  } cases[] = {{GraphType::Line, true, 800, 600},    {GraphType::Line, true, 640, 400},
               {GraphType::LineBar, true, 800, 600}, {GraphType::LineBar, false, 640, 400},
               {GraphType::Bar, true, 800, 600},     {GraphType::None, true, 640, 400},
               {GraphType::Line, false, 800, 600}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(k.type) << " points " << k.points << " " << k.w);
    std::vector<std::unique_ptr<SeriesRecord>> series;
    for (int n = 0; n < 3; ++n) {
      std::vector<std::pair<std::string, std::string>> xy;
      for (int i = 0; i < 400; ++i) {
        const int j = i % 50 == 7 ? i - 1 : i;  // every 50th row repeats the one before
        xy.push_back({std::to_string(10 + j * 0.05), std::to_string(20 + 5 * n + (j * 7919 % 13) * 0.15)});
      }
      series.push_back(MakeSeries(400, xy));
    }
    GraphSettings& g = App().Doc.Graph;
    g.MultiScale[Axis::X] = g.MultiScale[Axis::YLeft] = g.MultiScale[Axis::YRight] = false;
    g.Min[Axis::X] = 0;
    g.Max[Axis::X] = 100;
    g.Min[Axis::YLeft] = 0;
    g.Max[Axis::YLeft] = 50;
    const GraphTarget target = App().ScreenTarget(k.w, k.h);

    QImage drawn(k.w, k.h, QImage::Format_RGB32), reference(k.w, k.h, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    reference.fill(Qt::black);
    for (auto& s : series) {
      s->GraphType = k.type;
      s->ShowPoints = k.points;
    }
    {
      RasterCanvas c(drawn, 96);
      App().DrawGraphOn(c, target);
    }
    for (auto& s : series) {
      s->GraphType = GraphType::None;
      s->ShowPoints = false;
    }
    RasterCanvas c(reference, 96);
    const GraphLayout lay = App().DrawGraphOn(c, target);
    for (auto& s : series) {
      const RGB color = ScreenSeriesColor(s->SeriesNumber);
      c.SetPen({color, k.w < 701 ? 1 : 2, PenStyle::Solid});
      bool first = true;
      for (const int32_t row : s->RowOrder()) {
        const int32_t x = lay.PlotLeft + static_cast<int32_t>(lay.PlotWidth * s->CellValue(1, row) / 100);
        const int32_t y = lay.PlotBottom - static_cast<int32_t>(lay.PlotHeight * s->CellValue(2, row) / 50);
        c.SetBrush({0, 0, 0});
        if (k.points) DrawMarker(c, x, y, s->SeriesNumber, lay.MarkerSize);
        if (IsBarType(k.type)) {
          c.SetBrush(color);
          c.Rectangle(x - lay.BarHalfWidth, y, x + lay.BarHalfWidth, lay.PlotBottom);
        }
        if (IsLineType(k.type)) {
          if (first)
            c.MoveTo(x, y);
          else
            c.LineTo(x, y);
          first = false;
        }
      }
    }
    int differing = 0;
    for (int y = 0; y < k.h; ++y)
      for (int x = 0; x < k.w; ++x) differing += drawn.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// On a screen of twice the pixels, the graph laid out in logical pixels lands on the device
// pixels a drawing at twice the size would set: a rectangle, a line, a marker; the layout
// still sees the logical font height.
TEST(ScaledCanvas, MagnifiesOntoTheDevicePixels) {
  Picture scaled, direct;
  {
    RasterCanvas device(scaled.image, 192);
    ScaledCanvas c(device, 2);
    c.SetPen({kRed, 1, PenStyle::Solid});
    c.SetBrush(kBlue);
    c.Rectangle(1, 1, 6, 5);
    c.Line(8, 2, 14, 2);
    c.Marker(5, 10, 3, 2, false);
    c.SetFont({"Liberation Sans", 9, false, false, kRed});
    EXPECT_EQ(c.FontPixelHeight(), 12);  // 9 pt at 96 dpi, as at a ratio of 1
  }
  {
    RasterCanvas c(direct.image, 192);
    c.SetPen({kRed, 2, PenStyle::Solid});
    c.SetBrush(kBlue);
    c.Rectangle(2, 2, 12, 10);
    c.Line(16, 4, 28, 4);
    c.Marker(10, 20, 3, 4, false);
  }
  EXPECT_EQ(scaled.Rows(0, 0, 40, 30), direct.Rows(0, 0, 40, 30));
  EXPECT_NE(scaled.Rows(0, 0, 40, 30).find('b'), std::string::npos);
}
