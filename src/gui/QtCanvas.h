// The graph canvas over a QPainter: a QImage, a printer, a PDF writer or an SVG generator.
#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <string_view>
#include <vector>

#include "graph/Canvas.h"
#include "gui/VectorMarks.h"

class QtCanvas : public Canvas {
public:
  // dpi converts font points to device pixels: 96 for bitmaps and files (deterministic
  // drawings), the device resolution for printers.  With marks, the series' marks are
  // written by it into the file the painter draws (see VectorMarks), the rest by the painter.
  QtCanvas(QPainter& painter, int32_t dpi, VectorMarks* marks = nullptr);
  ~QtCanvas() override;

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
  // A series as three drawing calls: its bars, its line and its markers, each one path.
  bool DrawsSeriesAtOnce() const override { return true; }
  void DrawSeries(const SeriesMarks& marks) override;

  // Draws the lines collected since the last MoveTo (called before any other drawing).
  void Flush();

  // The QFont that stands for a face name of the graph: "Times New Roman Bold" is Times New
  // Roman in bold, and each face falls back to its Liberation twin when it is not installed.
  static QFont FontFor(const CanvasFont& f, int32_t pixelHeight);
  // One line of text in the painter's font and colour fg, on an opaque box of colour bg,
  // vertically centred on y and aligned on x.
  static void DrawText(QPainter& p, const QColor& fg, const QColor& bg, int x, int y, const std::string& text,
                       TextAlign align);

private:
  void ApplyPen();
  QPainter& p_;
  int32_t dpi_;
  VectorMarks* marks_;
  CanvasPen pen_;
  bool penSet_ = false;
  RGB brush_;
  QColor brushColor_;
  CanvasFont font_;
  QColor fontColor_;
  int32_t pixelHeight_ = 0;
  bool fontSet_ = false;
  QPoint pos_;
  // Consecutive LineTo calls become one polyline: with round caps and joins it covers the
  // same pixels as the segments drawn one by one, at a fraction of the cost.
  std::vector<QPoint> path_;
};

// The part of a one-line text that can be seen, as the text to lay out, without control
// characters (and U+FFFE, U+FFFF): at most limit UTF-16 units of it, the start of a
// left-aligned text, the end of a right-aligned one, the middle of a centred one.  A cut
// never splits a character made of several code points (a letter and its marks, an emoji
// sequence), so a little less may be kept.
QString VisibleText(std::string_view text, TextAlign align, qsizetype limit);

// Ends painting on p's device and returns what QPainter::end returns.  Qt's PDF and SVG
// engines write their whole output at the end, and memory may run out there: then the
// painting is given up and std::bad_alloc goes on to the caller.  Given up means p is left
// inactive, so that its destructor does not end it again; a second throw, from a destructor,
// would end the program.
bool EndPainting(QPainter& p);
// Ends a painting that is being given up (in a destructor, or after an error): never throws.
void AbandonPainting(QPainter& p) noexcept;
// Declared after a painter, gives its painting up when it is left unended (by an exception).
class PaintingGuard {
public:
  explicit PaintingGuard(QPainter& p) : p_(p) {}
  ~PaintingGuard() { AbandonPainting(p_); }
  PaintingGuard(const PaintingGuard&) = delete;
  PaintingGuard& operator=(const PaintingGuard&) = delete;

private:
  QPainter& p_;
};
