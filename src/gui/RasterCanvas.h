// The graph canvas for bitmaps: lines, polygons, rectangles and ellipses are set pixel by
// pixel in the image (integer rasterisation in the manner of the classic desktop graphics
// device: lines leave out their last pixel, fills cover pixel centres inside the shape);
// text goes through QPainter.  About a hundred times faster than QPainter for the many
// small markers and wide lines of a dense graph, and the same on every machine.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Canvas.h"

// An uninitialised Format_RGB32 image to draw on (null when memory is short).  A
// large one lies in memory the system may back with huge pages: a line down a dense graph
// touches a new page on every row, and with small pages most of the drawing time goes into
// finding them.
QImage NewRasterImage(int width, int height);

class RasterCanvas : public Canvas {
public:
  // image is converted to Format_RGB32 when it has another format.  dpi converts font
  // points to pixels (96 for the screen and picture files).
  RasterCanvas(QImage& image, int32_t dpi);
  ~RasterCanvas() override;

  void SetPen(const CanvasPen& pen) override;
  void SetBrush(RGB color) override;
  void SetFont(const CanvasFont& font) override;
  int32_t FontPixelHeight() const override { return pixelHeight_; }

  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void Polyline(const CanvasPoint* pts, size_t n) override;
  void Polygon(const CanvasPoint* pts, size_t n) override;
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) override;
  // A marker lying wholly inside the image is copied from a picture of it made once per
  // shape, size, pen and brush: the pixels are those its shapes paint, at a fraction of the
  // cost of drawing them.
  void Marker(int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) override;

private:
  // A marker's picture: its pixels as runs of painted pixels in rows relative to its centre.
  struct MarkerSprite {
    int32_t shape, q;
    bool shield;
    uint32_t pen, brush;
    int32_t penWidth;
    int32_t half;  // the picture covers the centre +- half in both directions
    bool usable;   // false when the marker reaches the picture's edge
    struct Run {
      int32_t dy, x0, x1;  // pixels x0 .. x1 - 1 of row dy
      size_t first;        // where their colours start in pixels
    };
    std::vector<Run> runs;
    std::vector<uint32_t> pixels;
  };
  const MarkerSprite& Sprite(int32_t shape, int32_t q, bool shield);
  // Pixels x0 .. x1 - 1 of row y, clipped to the image.
  void Span(int64_t y, int64_t x0, int64_t x1, uint32_t color);
  // One point of the pen: a width x width square around (x, y).
  void Stamp(int64_t x, int64_t y);
  // A line in the pen; with a one-pixel pen the end pixel is left out unless withEnd is set.
  void Stroke(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool withEnd);
  // Even-odd fill of the pixel centres inside the polygon.
  void FillPolygon(const CanvasPoint* pts, size_t n, uint32_t color);
  // The spans of a polygon relative to its first vertex; a marker drawn again elsewhere
  // reuses them, since a fill moved by whole pixels covers the same pixels moved.
  struct RelSpan {
    int32_t dy, x0, x1;
  };
  const std::vector<RelSpan>& PolygonSpans(const CanvasPoint* pts, size_t n);
  void FillPolygonRows(const CanvasPoint* pts, size_t n, uint32_t color, int64_t top, int64_t bottom);

  QImage& image_;
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  int64_t w_ = 0, h_ = 0;
  int32_t dpi_;
  uint32_t pen_ = 0xFF000000u, brush_ = 0xFFFFFFFFu;
  int32_t penWidth_ = 1;
  bool dotted_ = false;
  int64_t dotPhase_ = 0;
  RGB brushRgb_{255, 255, 255};
  CanvasFont font_;
  bool fontChanged_ = true;
  int32_t pixelHeight_ = 0;
  int64_t posX_ = 0, posY_ = 0;
  std::unique_ptr<QPainter> painter_;  // opened at the first text
  std::vector<CanvasPoint> spanKey_;   // relative vertices of the cached polygon
  std::vector<RelSpan> spans_;
  std::vector<MarkerSprite> sprites_;
  size_t lastSprite_ = 0;  // the markers of a series come one after another
};
