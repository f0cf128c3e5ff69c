// The series' marks written straight into PDF and SVG files: the picture is the one Qt's own
// writers draw, rendered side by side.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "graph/GraphDraw.h"
#include "gui/GraphExport.h"
#include "gui/QtCanvas.h"
#include "gui/VectorMarks.h"

namespace {
constexpr int kWidth = 700, kHeight = 520;

// Every marker shape in a cluster of overlapping markers with a line through them, bars
// under some, on a page with a text and a box drawn over the marks of one series, so that
// marks out of their place in the drawing would show.
void DrawPage(QPainter& p, VectorMarks* marks, int penWidth) {
  p.fillRect(0, 0, kWidth, kHeight, Qt::black);
  QtCanvas c(p, 96, marks);
  c.SetBrush(RGB{0, 0, 0});
  c.SetFont({"Liberation Sans", 10, false, false, RGB{255, 255, 0}});
  c.TextOut(20, 20, "Title", TextAlign::Left);
  for (int shape = 1; shape <= 21; ++shape) {
    const int x0 = 40 + (shape - 1) % 7 * 95, y0 = 80 + (shape - 1) / 7 * 150;
    SeriesMarks m;
    m.shape = shape;
    m.q = shape % 3 == 0 ? 6 : 7;
    m.shield = shape == 2 && penWidth == 1;
    for (int i = 0; i < 9; ++i) m.markers.push_back({x0 + i * 7, y0 + (i * 37) % 23});
    for (const CanvasPoint& pt : m.markers) m.line.push_back(pt);
    if (shape % 4 == 1)
      for (int i = 0; i < 5; ++i) {
        m.bars.push_back({x0 + i * 12 - 3, y0 + 40 + i * 5});
        m.bars.push_back({x0 + i * 12 + 4, y0 + 100});
      }
    m.barColor = RGB{static_cast<uint8_t>(40 * (shape % 6)), 90, 200};
    m.background = RGB{0, 0, 0};
    c.SetPen(
        {RGB{static_cast<uint8_t>(255 - shape * 9), static_cast<uint8_t>(shape * 12), 127}, penWidth, PenStyle::Solid});
    c.DrawSeries(m);
    if (shape == 9) {
      c.SetBrush(RGB{200, 200, 200});
      c.FillRect(x0 + 10, y0 - 5, x0 + 30, y0 + 15);
      c.SetBrush(RGB{0, 0, 0});
    }
  }
}

// Every marker shape in bands of noisy measurements over a line through them: one band with
// markers a pixel apart, 8 heights out of 13 in each of 75 columns, where the outlines cover
// everything; and one of markers that overlap less, 2 heights out of 16 every 6 pixels, where
// what they fill hides the line.
void DrawDensePage(QPainter& p, VectorMarks* marks, int penWidth) {
  p.fillRect(0, 0, kWidth, kHeight, Qt::black);
  QtCanvas c(p, 96, marks);
  std::mt19937 noise(21);
  for (int shape = 1; shape <= 21; ++shape) {
    const int x0 = 20 + (shape - 1) % 7 * 97, y0 = 20 + (shape - 1) / 7 * 165;
    SeriesMarks m;
    m.shape = shape;
    m.q = 7;
    for (int i = 0; i < 600; ++i) m.markers.push_back({x0 + i / 8, y0 + 20 + static_cast<int32_t>(noise() % 13)});
    for (int i = 0; i < 30; ++i) m.markers.push_back({x0 + i / 2 * 6, y0 + 80 + static_cast<int32_t>(noise() % 16)});
    m.line = m.markers;
    m.background = RGB{0, 0, 0};
    c.SetPen(
        {RGB{static_cast<uint8_t>(255 - shape * 9), static_cast<uint8_t>(shape * 12), 127}, penWidth, PenStyle::Solid});
    c.DrawSeries(m);
  }
}

using PageDrawer = void (*)(QPainter&, VectorMarks*, int);

QByteArray Svg(VectorMarks* marks, int penWidth, PageDrawer draw = DrawPage) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  SetUpSvg(svg, buf, kWidth, kHeight);
  QPainter p(&svg);
  draw(p, marks, penWidth);
  p.end();
  if (marks) {
    EXPECT_TRUE(marks->Finish(bytes));
  }
  return bytes;
}

QByteArray Pdf(VectorMarks* marks, int penWidth) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buf);
  SetUpPdf(pdf, kWidth, kHeight);
  QPainter p(&pdf);
  DrawPage(p, marks, penWidth);
  p.end();
  if (marks) {
    EXPECT_TRUE(marks->Finish(bytes));
  }
  return bytes;
}

QImage RenderSvg(const QByteArray& svg) {
  QSvgRenderer r(svg);
  QImage image(kWidth * 3, kHeight * 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  r.render(&p);
  return image;
}

// Runs a renderer on a file in a fresh directory: command(in, out) writes out.png.
QImage RenderFile(const QByteArray& file, const char* suffix,
                  const std::function<std::string(const std::string&, const std::string&)>& command) {
  std::random_device rd;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zorbel-marks-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string in = (dir / ("in" + std::string(suffix))).string(), out = (dir / "out").string();
  std::ofstream(in, std::ios::binary).write(file.constData(), file.size());
  const int rc = std::system(command(in, out).c_str());
  QImage image =
      rc == 0 ? QImage(QString::fromStdString(out + ".png")).convertToFormat(QImage::Format_RGB32) : QImage();
  std::filesystem::remove_all(dir);
  return image;
}

// The picture at three pixels to a drawing pixel, by librsvg.
QImage RenderSvgByRsvg(const QByteArray& svg) {
  return RenderFile(svg, ".svg", [](const std::string& in, const std::string& out) {
    return "rsvg-convert -z 3 -b white -o '" + out + ".png' '" + in + "' 2>/dev/null";
  });
}

// The page at 288 dpi (three pixels to a drawing pixel), by poppler.
QImage RenderPdf(const QByteArray& pdf) {
  return RenderFile(pdf, ".pdf", [](const std::string& in, const std::string& out) {
    return "pdftoppm -r 288 -png -singlefile '" + in + "' '" + out + "' 2>/dev/null";
  });
}

// Pixels where a colour channel differs by more than tolerance.
int Differing(const QImage& a, const QImage& b, int tolerance) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance)
        ++n;
    }
  return n;
}
}  // namespace

// Written straight into the file, the marks render as Qt's writers draw them: every shape,
// filled and open, thin and wide pens, bars, lines, and what Qt draws after a series over
// it.  (The circles, as arcs instead of Qt's four curves, and the hundredths of the curves'
// points move an edge by far less than a pixel: only smoothed edge pixels may differ, by a
// few levels.)
TEST(VectorMarks, FilesShowThePictureQtDraws) {
  for (int penWidth : {1, 2}) {
    SCOPED_TRACE(penWidth);
    {
      VectorMarks marks(VectorMarks::Format::Svg);
      const QByteArray plain = Svg(nullptr, penWidth), direct = Svg(&marks, penWidth);
      const QImage a = RenderSvg(plain), b = RenderSvg(direct);
      EXPECT_EQ(Differing(a, b, 40), 0);
      EXPECT_LT(Differing(a, b, 4), a.width() * a.height() / 1000);
    }
    {
      VectorMarks marks(VectorMarks::Format::Pdf);
      const QByteArray plain = Pdf(nullptr, penWidth), direct = Pdf(&marks, penWidth);
      const QImage a = RenderPdf(plain), b = RenderPdf(direct);
      ASSERT_FALSE(a.isNull());
      ASSERT_EQ(a.size(), b.size());
      EXPECT_EQ(Differing(a, b, 40), 0);
      EXPECT_LT(Differing(a, b, 4), a.width() * a.height() / 1000);
    }
  }
}

// Markers side by side in dense bands are written as the region they fill and the segments
// they draw: the same picture in a fraction of the text.
TEST(VectorMarks, DenseBandsInSvgShowThePictureQtDraws) {
  for (int penWidth : {1, 2, 3}) {
    SCOPED_TRACE(penWidth);
    VectorMarks marks(VectorMarks::Format::Svg);
    const QByteArray plain = Svg(nullptr, penWidth, DrawDensePage), direct = Svg(&marks, penWidth, DrawDensePage);
    // Rendered by librsvg, which smooths the edges of a path by what it covers of a pixel.
    // (Qt adds up what each overlapping shape covers: where a hundred markers' edges overlap,
    // its smoothed pixels are not those of the one edge written in their place.)
    const QImage a = RenderSvgByRsvg(plain), b = RenderSvgByRsvg(direct);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(Differing(a, b, 40), 0);
    EXPECT_LT(Differing(a, b, 4), a.width() * a.height() / 1000);
    if (penWidth >= 2) {
      EXPECT_LT(direct.size(), plain.size() / 4);
    }
  }
}

// Qt's SVG reader drops what follows the 32,767th element of a path; a series of many
// markers is written in paths short enough to be read whole, its last marker included.
TEST(VectorMarks, LongPathsInSvgAreReadWhole) {
  const int count = 8000, perRow = 130, lastY = 5 + (count - 1) / perRow * 8;
  for (int shape : {1, 3, 4}) {  // circles, open crosses, squares
    SCOPED_TRACE(shape);
    auto draw = [&](QPainter& p, VectorMarks* marks) {
      p.fillRect(0, 0, kWidth, kHeight, Qt::black);
      QtCanvas c(p, 96, marks);
      SeriesMarks m;
      m.shape = shape;
      m.q = 3;
      // With a thin pen nothing is merged: every marker is its own shape in the file.
      for (int i = 0; i < count; ++i) m.markers.push_back({5 + i % perRow * 5, 5 + i / perRow * 8});
      m.background = RGB{0, 0, 0};
      c.SetPen({RGB{255, 255, 255}, 1, PenStyle::Solid});
      c.DrawSeries(m);
    };
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    SetUpSvg(svg, buf, kWidth, kHeight);
    VectorMarks marks(VectorMarks::Format::Svg);
    QPainter p(&svg);
    draw(p, &marks);
    p.end();
    ASSERT_TRUE(marks.Finish(bytes));
    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    QPainter q(&drawn);
    draw(q, nullptr);
    q.end();
    QSvgRenderer r(bytes);
    QImage read(kWidth, kHeight, QImage::Format_RGB32);
    read.fill(Qt::black);
    QPainter rp(&read);
    r.render(&rp);
    rp.end();
    // The last row of markers, drawn and read back (smoothed there, so perhaps grey).
    int lit = 0, litRead = 0;
    for (int x = 0; x < kWidth; ++x)
      for (int y = lastY - 4; y <= lastY + 4; ++y) {
        lit += qRed(drawn.pixel(x, y)) > 40;
        litRead += qRed(read.pixel(x, y)) > 40;
      }
    EXPECT_GT(lit, 100);
    EXPECT_GT(litRead, lit / 2);
  }
}

// A file not laid out as Qt's writers lay theirs out, or one without every placeholder, is
// refused rather than written without the marks.
TEST(VectorMarks, FilesNotAsQtWritesThemAreRefused) {
  for (VectorMarks::Format f : {VectorMarks::Format::Pdf, VectorMarks::Format::Svg}) {
    VectorMarks marks(f);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    marks.Add(p, VectorMarks::Series{});
    for (const char* text : {"", "%PDF-1.4\nstartxref\n0\n%%EOF\n", "<svg><g/></svg>"}) {
      QByteArray file(text);
      EXPECT_FALSE(marks.Finish(file)) << text;
    }
  }
  // With no series there is nothing to put in.
  QByteArray file("anything");
  EXPECT_TRUE(VectorMarks(VectorMarks::Format::Pdf).Finish(file));
}
