// The marks of the series (bars, lines, markers) written straight into a PDF page or an SVG
// picture that a Qt paint engine draws the rest of.
//
// A noisy series of 10,000 rows has thousands of markers that all show.  Qt's SVG writer
// gives every point in absolute numbers; its PDF writer then packs the page with zlib's
// default level, which on 12 MB of operators (a printed page of 21 such series) takes 0.6 s.
// Here the same paths, point for point and in the same order, are written in the files'
// short forms: in SVG each point relative to the one before, circles as two arcs, less than
// half the text; in PDF whole numbers (hundredths of a pixel at most, for the points of
// curves), and the page packed at a level that takes a sixth of the time (see kPageLevel).
//
// In SVG, markers crowded into a band are written as the region they fill and their
// outlines' segments, merged where they overlap (MarkOutlines.h); and paths are cut into
// pieces short enough for Qt's own SVG reader to read whole.
//
// While the engine draws, a series is stood for by a placeholder (a one-pixel rectangle far
// outside the page, its y the series' number); Finish puts the series' marks in its place.
// Files only: a printer's queue gets Qt's own drawing.
#pragma once
#include <QByteArray>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <deque>
#include <future>
#include <string>
#include <vector>

#include "base/Rgb.h"

class QPainter;

class VectorMarks {
public:
  enum class Format { Pdf, Svg };
  explicit VectorMarks(Format format) : format_(format) {}
  Format Writes() const { return format_; }

  // The paths of one series as QtCanvas draws them: pen colour and width (2 and more: round
  // caps, else flat; always round joins), bars filled in barColor, the line, the closed
  // marker outlines filled in background (as rectangles when rects is not empty), and the
  // open marker strokes.  Draws the series' placeholder on p.
  struct Series {
    RGB pen, barColor, background;
    int penWidth = 1;
    QPainterPath bars;
    std::vector<QPoint> line;
    QPainterPath closed;
    std::vector<QRectF> rects;
    QPainterPath open;
  };
  // The series' text is written on another thread while the next series is drawn (two at a
  // time at most, each holding its series' paths).
  void Add(QPainter& p, Series s);

  // Replaces the placeholders in a finished file with the marks.  False when the file is
  // not laid out as Qt's writers lay theirs out (then it must not be written).
  bool Finish(QByteArray& file);

  // Where placeholders are drawn: no drawing of the graph reaches this far left.
  static constexpr int kPlaceholderX = -987654;

private:
  bool FinishPdf(QByteArray& file) const;
  bool FinishSvg(QByteArray& file) const;
  Format format_;
  void CollectOldest();
  std::vector<std::string> marks_;               // per series, in the file's form
  std::deque<std::future<std::string>> coming_;  // the series after those, being written
};
