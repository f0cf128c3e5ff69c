#include "gui/RasterCanvas.h"

#include <sys/mman.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graph/GraphDraw.h"
#include "gui/QtCanvas.h"

namespace {
uint32_t Pixel(RGB c) { return 0xFF000000u | (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

// Lines reaching further than this beyond the image are cut at this distance first, so that
// a line to a far-away point costs no more than one across the image.
constexpr int64_t kMargin = 64;

// Cuts the segment to the box; false when nothing of it is inside.
bool Clip(double& x0, double& y0, double& x1, double& y1, double loX, double loY, double hiX, double hiY) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - loX, hiX - x0, y0 - loY, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  if (t0 > t1) return false;
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}
}  // namespace

QImage NewRasterImage(int width, int height) {
  constexpr size_t kHugePage = size_t{2} << 20;
  if (width < 1 || height < 1) return QImage();
  const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
  if (bytes < kHugePage) return QImage(width, height, QImage::Format_RGB32);
  const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* data = std::aligned_alloc(kHugePage, whole);
  if (!data) return QImage();
  madvise(data, whole, MADV_HUGEPAGE);  // advice only: without it the pages are small
  return QImage(static_cast<uchar*>(data), width, height, width * 4, QImage::Format_RGB32, std::free, data);
}

RasterCanvas::RasterCanvas(QImage& image, int32_t dpi) : image_(image), dpi_(dpi > 0 ? dpi : 96) {
  if (image_.format() != QImage::Format_RGB32) image_ = image_.convertToFormat(QImage::Format_RGB32);
  bits_ = image_.bits();  // detaches a shared image once, before any painting
  stride_ = image_.bytesPerLine();
  w_ = image_.width();
  h_ = image_.height();
}

RasterCanvas::~RasterCanvas() {
  if (painter_) painter_->end();
}

void RasterCanvas::SetPen(const CanvasPen& pen) {
  pen_ = Pixel(pen.color);
  penWidth_ = std::max(1, pen.width);
  dotted_ = pen.style == PenStyle::Dotted;
  dotPhase_ = 0;
}

void RasterCanvas::SetBrush(RGB color) {
  brush_ = Pixel(color);
  brushRgb_ = color;
}

void RasterCanvas::SetFont(const CanvasFont& font) {
  if (font == font_ && pixelHeight_ != 0) return;
  font_ = font;
  pixelHeight_ = PointsToPixels(font.sizePt, dpi_);
  fontChanged_ = true;
}

void RasterCanvas::Span(int64_t y, int64_t x0, int64_t x1, uint32_t color) {
  if (y < 0 || y >= h_) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, w_);
  if (x0 >= x1) return;
  auto* row = reinterpret_cast<uint32_t*>(bits_ + y * stride_);
  std::fill(row + x0, row + x1, color);
}

void RasterCanvas::Stamp(int64_t x, int64_t y) {
  if (penWidth_ == 1) {
    if (x >= 0 && x < w_ && y >= 0 && y < h_) reinterpret_cast<uint32_t*>(bits_ + y * stride_)[x] = pen_;
    return;
  }
  const int64_t a = x - (penWidth_ - 1) / 2, b = y - (penWidth_ - 1) / 2;
  if (penWidth_ == 2 && a >= 0 && b >= 0 && a + 2 <= w_ && b + 2 <= h_) {
    auto* p = reinterpret_cast<uint32_t*>(bits_ + b * stride_) + a;
    p[0] = p[1] = pen_;
    p = reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(p) + stride_);
    p[0] = p[1] = pen_;
    return;
  }
  for (int64_t r = 0; r < penWidth_; ++r) Span(b + r, a, a + penWidth_, pen_);
}

void RasterCanvas::Stroke(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool withEnd) {
  const int64_t loX = -kMargin, loY = -kMargin, hiX = w_ + kMargin, hiY = h_ + kMargin;
  if (std::min(x0, x1) < loX || std::max(x0, x1) > hiX || std::min(y0, y1) < loY || std::max(y0, y1) > hiY) {
    double a = static_cast<double>(x0), b = static_cast<double>(y0), c = static_cast<double>(x1),
           d = static_cast<double>(y1);
    if (!Clip(a, b, c, d, static_cast<double>(loX), static_cast<double>(loY), static_cast<double>(hiX),
              static_cast<double>(hiY)))
      return;
    x0 = std::llround(a);
    y0 = std::llround(b);
    const int64_t ex = std::llround(c), ey = std::llround(d);
    if (ex != x1 || ey != y1) withEnd = true;  // the true end lies outside
    x1 = ex;
    y1 = ey;
  }
  // Bresenham; a one-pixel line leaves out its end point, so that joined lines paint their
  // common point once, while wider pens cover the whole length.
  const bool end = withEnd || penWidth_ > 1;
  const int64_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int64_t n = std::max(dx, dy);
  int64_t err = dx - dy, x = x0, y = y0;
  // One Bresenham step to the next pixel of the line.
  auto step = [&] {
    const int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  };
  // Solid lines well inside the image (nearly all of a graph) write their pixels directly.
  const int64_t reach = penWidth_;
  if (!dotted_ && penWidth_ <= 2 && std::min(x0, x1) >= reach && std::max(x0, x1) + reach < w_ &&
      std::min(y0, y1) >= reach && std::max(y0, y1) + reach < h_) {
    const int64_t last = end ? n : n - 1;
    uchar* const base = bits_;
    const qsizetype stride = stride_;
    const uint32_t c = pen_;
    // A vertical line (most of a dense series: the rows within one pixel column) is a run of
    // rows: from its start towards its end, one row fewer without the end, one more with the
    // wide pen's second row.
    if (dx == 0) {
      const int64_t top = sy > 0 ? y0 : y0 - last, bottom = (sy > 0 ? y0 + last : y0) + (penWidth_ == 2);
      auto* p = reinterpret_cast<uint32_t*>(base + top * stride) + x0;
      for (int64_t row = top; row <= bottom; ++row) {
        p[0] = c;
        if (penWidth_ == 2) p[1] = c;
        p = reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(p) + stride);
      }
      return;
    }
    for (int64_t i = 0; i <= last; ++i) {
      auto* p = reinterpret_cast<uint32_t*>(base + y * stride) + x;
      p[0] = c;
      if (penWidth_ == 2) {
        p[1] = c;
        p = reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(p) + stride);
        p[0] = p[1] = c;
      }
      step();
    }
    return;
  }
  for (int64_t i = 0;; ++i) {
    if (i == n && !end) break;
    if (!dotted_ || (dotPhase_++ & 1) == 0) Stamp(x, y);
    if (i == n) break;
    step();
  }
}

void RasterCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t t = std::max<int64_t>(std::min(y1, y2), 0), b = std::min<int64_t>(std::max(y1, y2), h_);
  for (int64_t y = t; y < b; ++y) Span(y, std::min(x1, x2), std::max(x1, x2), brush_);
}

void RasterCanvas::MoveTo(int32_t x, int32_t y) {
  posX_ = x;
  posY_ = y;
}

void RasterCanvas::LineTo(int32_t x, int32_t y) {
  if (x != posX_ || y != posY_) Stroke(posX_, posY_, x, y, false);
  posX_ = x;
  posY_ = y;
}

void RasterCanvas::Polyline(const CanvasPoint* pts, size_t n) {
  for (size_t i = 1; i < n; ++i) Stroke(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, false);
}

namespace {
// The sorted x crossings of the pixel-centre row yc with the polygon's edges.
size_t Crossings(const CanvasPoint* pts, size_t n, double yc, double* xs) {
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const CanvasPoint& a = pts[i];
    const CanvasPoint& b = pts[(i + 1) % n];
    if ((a.y <= yc) != (b.y <= yc))
      xs[k++] = a.x + (yc - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
  }
  std::sort(xs, xs + k);
  return k;
}
}  // namespace

// Vertices stand at pixel centres; a pixel is filled when its centre lies inside by the
// alternate rule, left edges included and right edges left out.  The crossings are exact
// rationals of the whole-pixel vertices, never closer to a pixel boundary than the inverse of
// the polygon's height, so moving the polygon by whole pixels moves its spans with it.
const std::vector<RasterCanvas::RelSpan>& RasterCanvas::PolygonSpans(const CanvasPoint* pts, size_t n) {
  const int64_t ox = pts[0].x, oy = pts[0].y;
  bool same = spanKey_.size() == n;
  for (size_t i = 0; same && i < n; ++i) same = spanKey_[i].x == pts[i].x - ox && spanKey_[i].y == pts[i].y - oy;
  if (same) return spans_;
  spanKey_.resize(n);
  for (size_t i = 0; i < n; ++i)
    spanKey_[i] = {static_cast<int32_t>(pts[i].x - ox), static_cast<int32_t>(pts[i].y - oy)};
  spans_.clear();
  int64_t top = 0, bottom = 0;
  for (const CanvasPoint& p : spanKey_) {
    top = std::min<int64_t>(top, p.y);
    bottom = std::max<int64_t>(bottom, p.y);
  }
  std::vector<double> xs(n);
  for (int64_t y = top; y <= bottom; ++y) {
    const size_t k = Crossings(spanKey_.data(), n, static_cast<double>(y), xs.data());
    for (size_t i = 0; i + 1 < k; i += 2) {
      const auto x0 = static_cast<int32_t>(std::ceil(xs[i])), x1 = static_cast<int32_t>(std::ceil(xs[i + 1]));
      if (x0 < x1) spans_.push_back({static_cast<int32_t>(y), x0, x1});
    }
  }
  return spans_;
}

void RasterCanvas::FillPolygon(const CanvasPoint* pts, size_t n, uint32_t color) {
  // Polygons from data are marker-sized; a huge one (a hand-made coordinate) is clipped to
  // the image rows first so that its span list stays small.
  int64_t top = pts[0].y, bottom = pts[0].y;
  for (size_t i = 1; i < n; ++i) {
    top = std::min<int64_t>(top, pts[i].y);
    bottom = std::max<int64_t>(bottom, pts[i].y);
  }
  if (bottom < 0 || top >= h_) return;
  if (bottom - top > 4096) {
    FillPolygonRows(pts, n, color, std::max<int64_t>(top, 0), std::min<int64_t>(bottom, h_ - 1));
    return;
  }
  const int64_t ox = pts[0].x, oy = pts[0].y;
  for (const RelSpan& r : PolygonSpans(pts, n)) Span(oy + r.dy, ox + r.x0, ox + r.x1, color);
}

// The same fill row by row over the given rows, without the span cache.
void RasterCanvas::FillPolygonRows(const CanvasPoint* pts, size_t n, uint32_t color, int64_t top, int64_t bottom) {
  std::vector<double> xs(n);
  for (int64_t y = top; y <= bottom; ++y) {
    const size_t k = Crossings(pts, n, static_cast<double>(y), xs.data());
    for (size_t i = 0; i + 1 < k; i += 2)
      Span(y, static_cast<int64_t>(std::ceil(xs[i])), static_cast<int64_t>(std::ceil(xs[i + 1])), color);
  }
}

void RasterCanvas::Polygon(const CanvasPoint* pts, size_t n) {
  if (n < 2) return;
  FillPolygon(pts, n, brush_);
  for (size_t i = 0; i < n; ++i) {
    const CanvasPoint& a = pts[i];
    const CanvasPoint& b = pts[(i + 1) % n];
    Stroke(a.x, a.y, b.x, b.y, false);
  }
}

// The outline lies inside the box, the pen's width deep; the rest takes the brush.
void RasterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  const int64_t w = penWidth_;
  for (int64_t y = std::max<int64_t>(t, 0); y < std::min<int64_t>(b, h_); ++y) {
    if (y < t + w || y >= b - w || r - l <= 2 * w) {
      Span(y, l, r, pen_);
    } else {
      Span(y, l, l + w, pen_);
      Span(y, l + w, r - w, brush_);
      Span(y, r - w, r, pen_);
    }
  }
}

// The pixels of the box whose centres lie inside the ellipse; those outside the ellipse
// shrunk by the pen width form the outline.
void RasterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  if (l == r || t == b) return;
  const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
  const double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  const double rxi = rx - penWidth_, ryi = ry - penWidth_;
  for (int64_t y = std::max<int64_t>(t, 0); y < std::min<int64_t>(b, h_); ++y) {
    const double dy = (static_cast<double>(y) - cy) / ry;
    if (std::fabs(dy) >= 1) continue;
    const double ho = rx * std::sqrt(1 - dy * dy);
    const int64_t a = static_cast<int64_t>(std::floor(cx - ho)) + 1, e = static_cast<int64_t>(std::ceil(cx + ho));
    double hi = -1;
    if (rxi > 0 && ryi > 0) {
      const double di = (static_cast<double>(y) - cy) / ryi;
      if (std::fabs(di) < 1) hi = rxi * std::sqrt(1 - di * di);
    }
    if (hi < 0) {
      Span(y, a, e, pen_);
      continue;
    }
    const int64_t c = static_cast<int64_t>(std::floor(cx - hi)) + 1, d = static_cast<int64_t>(std::ceil(cx + hi));
    Span(y, a, c, pen_);
    Span(y, c, d, brush_);
    Span(y, d, e, pen_);
  }
}

const RasterCanvas::MarkerSprite& RasterCanvas::Sprite(int32_t shape, int32_t q, bool shield) {
  auto fits = [&](const MarkerSprite& s) {
    return s.shape == shape && s.q == q && s.shield == shield && s.pen == pen_ && s.brush == brush_ &&
           s.penWidth == penWidth_;
  };
  if (lastSprite_ < sprites_.size() && fits(sprites_[lastSprite_])) return sprites_[lastSprite_];
  for (lastSprite_ = 0; lastSprite_ < sprites_.size(); ++lastSprite_)
    if (fits(sprites_[lastSprite_])) return sprites_[lastSprite_];
  MarkerSprite s{shape, q, shield, pen_, brush_, penWidth_, q + penWidth_ + 2, true, {}, {}};
  // The marker drawn by its shapes on a picture of a colour it does not paint.
  const int side = 2 * s.half + 1;
  QImage picture(side, side, QImage::Format_RGB32);
  if (picture.isNull()) {  // memory is short: the marker is drawn by its shapes
    s.usable = false;
    sprites_.push_back(std::move(s));
    lastSprite_ = sprites_.size() - 1;
    return sprites_.back();
  }
  uint32_t none = 0xFF000000u;
  while (none == pen_ || none == brush_) ++none;
  picture.fill(none);
  {
    RasterCanvas c(picture, dpi_);
    c.pen_ = pen_;
    c.brush_ = brush_;
    c.penWidth_ = penWidth_;
    DrawMarkerShapes(c, s.half, s.half, shape, q, shield);
  }
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
    for (int x = 0; x < side;) {
      if (row[x] == none) {
        ++x;
        continue;
      }
      if (x == 0 || y == 0 || y == side - 1) s.usable = false;
      const int start = x;
      const size_t first = s.pixels.size();
      for (; x < side && row[x] != none; ++x) s.pixels.push_back(row[x]);
      if (x == side) s.usable = false;
      s.runs.push_back({y - s.half, start - s.half, x - s.half, first});
    }
  }
  sprites_.push_back(std::move(s));
  lastSprite_ = sprites_.size() - 1;
  return sprites_.back();
}

void RasterCanvas::Marker(int32_t x, int32_t y, int32_t shape, int32_t q, bool shield) {
  constexpr int32_t kLargestPicture = 256;  // half-size of the largest marker kept as a picture
  if (!dotted_ && q >= 0 && q <= kLargestPicture && bits_) {
    const MarkerSprite& s = Sprite(shape, q, shield);
    const int64_t cx = x, cy = y;
    if (s.usable && cx - s.half >= 0 && cy - s.half >= 0 && cx + s.half < w_ && cy + s.half < h_) {
      for (const MarkerSprite::Run& r : s.runs) {
        auto* row = reinterpret_cast<uint32_t*>(bits_ + (y + r.dy) * stride_);
        std::memcpy(row + x + r.x0, s.pixels.data() + r.first, static_cast<size_t>(r.x1 - r.x0) * 4);
      }
      return;
    }
  }
  Canvas::Marker(x, y, shape, q, shield);
}

void RasterCanvas::TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) {
  if (text.empty()) return;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    fontChanged_ = true;
  }
  if (fontChanged_) {
    painter_->setFont(QtCanvas::FontFor(font_, pixelHeight_));
    fontChanged_ = false;
  }
  QtCanvas::DrawText(*painter_, QColor(font_.color.R, font_.color.G, font_.color.B),
                     QColor(brushRgb_.R, brushRgb_.G, brushRgb_.B), x, y, text, align);
}
