// Test doubles of the drawing surfaces: a canvas that records every call, and a print job
// whose pages are such recordings.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/Canvas.h"
#include "graph/PrintJob.h"

// Remembers every call with the state in force, so that tests can check texts, positions and
// colours of a drawing.
class RecordingCanvas : public Canvas {
public:
  enum class Op { Fill, MoveTo, LineTo, Polyline, Polygon, Rectangle, Ellipse, Text };
  struct Call {
    Op op;
    std::vector<CanvasPoint> pts;  // Fill/Rectangle/Ellipse: the two corners
    std::string text;
    TextAlign align = TextAlign::Left;
    CanvasPen pen;
    RGB brush;
    CanvasFont font;
  };

  explicit RecordingCanvas(int32_t dpi = 96) : dpi_(dpi) {}

  void SetPen(const CanvasPen& pen) override { pen_ = pen; }
  void SetBrush(RGB color) override { brush_ = color; }
  void SetFont(const CanvasFont& font) override { font_ = font; }
  int32_t FontPixelHeight() const override { return PointsToPixels(font_.sizePt, dpi_); }

  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void Polyline(const CanvasPoint* pts, size_t n) override;
  void Polygon(const CanvasPoint* pts, size_t n) override;
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void TextOut(int32_t x, int32_t y, const std::string& text, TextAlign align) override;

  std::vector<Call> calls;

  // The text calls, in order.
  std::vector<const Call*> Texts() const;
  // The first text call with exactly this text, or nullptr.
  const Call* FindText(const std::string& text) const;
  // Every straight segment drawn (LineTo from the current position, two-point polylines),
  // with the pen of each.
  struct Segment {
    CanvasPoint a, b;
    CanvasPen pen;
  };
  std::vector<Segment> Segments() const;
  size_t Count(Op op) const;

private:
  Call Make(Op op) const;
  int32_t dpi_;
  CanvasPen pen_;
  RGB brush_;
  CanvasFont font_;
  CanvasPoint pos_;
};

// Keeps every page as a recording, for tests.  Fails NewPage from page failAtPage on, as a
// printer that disappears in the middle of a job.
class RecordingPrintJob : public PrintJob {
public:
  RecordingPrintJob(int32_t width, int32_t height, bool landscape = false, bool color = true);
  Canvas& Page() override { return *pages.back(); }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool Landscape() const override { return landscape_; }
  bool Color() const override { return color_; }
  int32_t PageNumber() const override { return static_cast<int32_t>(pages.size()); }
  bool NewPage() override;

  // The texts of a page (0-based), in drawing order.
  std::vector<std::string> Texts(size_t page) const;

  std::vector<std::unique_ptr<RecordingCanvas>> pages;
  int32_t failAtPage = 0;  // 0: never fails

private:
  int32_t width_, height_;
  bool landscape_, color_;
};
