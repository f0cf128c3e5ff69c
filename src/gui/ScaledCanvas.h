// A canvas that magnifies a drawing for a screen of more device pixels than logical ones
// (a device pixel ratio of 1.5 or 2): the graph is laid out in logical pixels, as at a ratio
// of 1, and every coordinate, pen and marker is multiplied by the ratio on its way to the
// canvas beneath, whose fonts are made at the magnified resolution.  So the text is drawn
// sharp at the screen's own resolution, not blown up from a small picture.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "graph/Canvas.h"

class ScaledCanvas : public Canvas {
public:
  // target: the canvas of the device pixels, its fonts at 96 x ratio dpi.
  ScaledCanvas(Canvas& target, double ratio) : t_(target), r_(ratio) {}

  void SetPen(const CanvasPen& pen) override {
    CanvasPen p = pen;
    p.width = std::max<int32_t>(1, S(pen.width));
    t_.SetPen(p);
  }
  void SetBrush(RGB color) override { t_.SetBrush(color); }
  void SetFont(const CanvasFont& font) override {
    sizePt_ = font.sizePt;
    t_.SetFont(font);
  }
  // The height the layout works with: the logical one, as at a ratio of 1.
  int32_t FontPixelHeight() const override { return PointsToPixels(sizePt_, 96); }

  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { t_.FillRect(S(x1), S(y1), S(x2), S(y2)); }
  void MoveTo(int32_t x, int32_t y) override { t_.MoveTo(S(x), S(y)); }
  void LineTo(int32_t x, int32_t y) override { t_.LineTo(S(x), S(y)); }
  void Polyline(const CanvasPoint* pts, size_t n) override { t_.Polyline(Scaled(pts, n), n); }
  void Polygon(const CanvasPoint* pts, size_t n) override { t_.Polygon(Scaled(pts, n), n); }
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { t_.Rectangle(S(x1), S(y1), S(x2), S(y2)); }
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { t_.Ellipse(S(x1), S(y1), S(x2), S(y2)); }
  void TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) override {
    t_.TextOut(S(x), S(y), text, align);
  }
  void Marker(int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) override {
    t_.Marker(S(x), S(y), shape, S(q), shield);
  }

private:
  // Rounded to the nearest device pixel; neighbouring shapes that share an edge still do.
  int32_t S(int32_t v) const { return static_cast<int32_t>(std::lround(static_cast<double>(v) * r_)); }
  const CanvasPoint* Scaled(const CanvasPoint* pts, size_t n) {
    buf_.resize(n);
    for (size_t i = 0; i < n; ++i) buf_[i] = {S(pts[i].x), S(pts[i].y)};
    return buf_.data();
  }

  Canvas& t_;
  double r_;
  int32_t sizePt_ = 10;
  std::vector<CanvasPoint> buf_;
};
