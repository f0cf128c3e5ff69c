// The small drawing surface the graph is painted on: a bitmap, a printer page, an SVG or PDF
// file (the Qt canvases of the gui), or nothing at all (NullCanvas).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Rgb.h"

struct CanvasPoint {
  int32_t x = 0, y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

enum class PenStyle { Solid, Dotted };
enum class TextAlign { Left, Center, Right };

struct CanvasPen {
  RGB color;
  int32_t width = 1;
  PenStyle style = PenStyle::Solid;
  bool operator==(const CanvasPen&) const = default;
};

struct CanvasFont {
  std::string face;
  int32_t sizePt = 10;
  bool bold = false;
  bool underline = false;
  RGB color;
  bool operator==(const CanvasFont&) const = default;
};

// The points of one series as a whole, for canvases that draw a series at once: its bars,
// then its line, then its markers on top.
struct SeriesMarks {
  int32_t shape = 0, q = 0;          // marker shape (series number), half-size
  bool shield = false;               // shape 2 as the monochrome printer's shield
  std::vector<CanvasPoint> markers;  // marker centres
  std::vector<CanvasPoint> line;     // one polyline through the rows
  std::vector<CanvasPoint> bars;     // pairs of corners (x1, y1), (x2, y2)
  RGB barColor, background;
};

// Coordinates are device pixels, x to the right, y downward.  Rectangles and ellipses take
// the corners (x1, y1)-(x2, y2) with the right and bottom edges exclusive, are outlined with
// the pen and filled with the brush.  Lines leave out their end pixel, so a line to the point
// where the next one starts paints that pixel once.  Only MoveTo and LineTo move the current
// position.
class Canvas {
public:
  virtual ~Canvas() = default;

  virtual void SetPen(const CanvasPen& pen) = 0;
  virtual void SetBrush(RGB color) = 0;
  virtual void SetFont(const CanvasFont& font) = 0;
  // Height in device pixels of the current font: its point size at the canvas resolution
  // (12 pt is 16 pixels at 96 dpi).
  virtual int32_t FontPixelHeight() const = 0;

  // Fills the rectangle with the brush, no outline.
  virtual void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  virtual void Polyline(const CanvasPoint* pts, size_t n) = 0;
  // Filled with the brush by the alternate (even-odd) rule.
  virtual void Polygon(const CanvasPoint* pts, size_t n) = 0;
  virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // One line of text in the current font, vertically centred on y, starting at x (Left),
  // centred on x or ending at x (Right), on an opaque background in the brush colour.
  virtual void TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) = 0;

  // A canvas that draws a series at once (vector files and printers, where every drawing
  // call and pen change ends up in the output) says so; the others are given the rows one
  // by one, marker, bar and line in turn.
  virtual bool DrawsSeriesAtOnce() const { return false; }
  virtual void DrawSeries(const SeriesMarks&) {}

  // Point marker `shape` of half-size q centred on (x, y) in the current pen and brush, as
  // DrawMarkerShapes draws it (see DrawMarker).  A canvas may draw it its own way as long as
  // every pixel comes out the same.
  virtual void Marker(int32_t x, int32_t y, int32_t shape, int32_t q, bool shield);

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const CanvasPoint p[2] = {{x1, y1}, {x2, y2}};
    Polyline(p, 2);
  }
};

// Font point size to device pixels at a resolution, rounded: 9 pt at 96 dpi is 12 pixels.
int32_t PointsToPixels(int32_t pt, int32_t dpi);

// Paints nothing: a drawing on it only adjusts the settings a drawing adjusts (decade
// bounds, minor grids, decimals), as the batch commands need before writing a graph file.
class NullCanvas : public Canvas {
public:
  explicit NullCanvas(int32_t dpi = 96) : dpi_(dpi) {}
  void SetPen(const CanvasPen&) override {}
  void SetBrush(RGB) override {}
  void SetFont(const CanvasFont& font) override { sizePt_ = font.sizePt; }
  int32_t FontPixelHeight() const override { return PointsToPixels(sizePt_, dpi_); }
  void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t x, int32_t) override { sink += x; }
  void Polyline(const CanvasPoint*, size_t n) override { sink += static_cast<int64_t>(n); }
  void Polygon(const CanvasPoint*, size_t n) override { sink += static_cast<int64_t>(n); }
  void Rectangle(int32_t x, int32_t, int32_t, int32_t) override { sink += x; }
  void Ellipse(int32_t x, int32_t, int32_t, int32_t) override { sink += x; }
  void TextOut(int32_t, int32_t, const std::string&, TextAlign) override {}
  int64_t sink = 0;  // keeps an optimiser from dropping the work in benchmarks

private:
  int32_t dpi_;
  int32_t sizePt_ = 10;
};
