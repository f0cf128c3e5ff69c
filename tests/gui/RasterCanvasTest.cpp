// The bitmap canvas: which pixels each primitive sets.
#include <gtest/gtest.h>

#include <QImage>

#include "gui/RasterCanvas.h"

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
