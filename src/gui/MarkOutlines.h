// The markers of one series reduced to fewer path elements that draw the same picture.
//
// A noisy series of 10,000 rows puts thousands of markers side by side, a pixel apart, in a
// band a few dozen pixels high.  Drawn with a round-capped pen, the stroke of a path is the
// union of its segments, each with round ends, so segments that overlap on one line are one
// segment; and the fill of closed outlines (nonzero winding) is a region that a few hundred
// trapezoids cover exactly.  A vector file then holds a few bytes per pixel of the band's
// edge instead of twenty per marker.
//
// Coordinates are in hundredths of a pixel, as the vector files write them.
#pragma once
#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace markoutlines {

struct GridPoint {
  int64_t x, y;
  bool operator==(const GridPoint&) const = default;
};

// A path of lines in hundredths: its points, and where each subpath starts among them.
struct GridPath {
  std::vector<GridPoint> points;
  std::vector<size_t> starts;
};

// False when the path has curves, or points beyond a million pixels.
bool ToGridPath(const QPainterPath& path, GridPath& out);

struct Segment {
  int64_t ax, ay, bx, by;
};

// The straight segments of every subpath, those on one line that overlap or touch joined
// into one, in an order that keeps the jumps between them short.  A subpath that is a
// single point stays a point (a round-capped dot).  False when the segments run in more
// than 255 directions.
bool MergedSegments(const GridPath& path, std::vector<Segment>& out);

// A piece of a filled region between two horizontal lines: from (left0, y0)-(right0, y0) at
// the top to (left1, y1)-(right1, y1) at the bottom.
struct Trapezoid {
  double y0, y1, left0, right0, left1, right1;
};

// The region the path fills by the nonzero rule, as trapezoids that do not overlap.  Each
// subpath counts as closed.  False when the region takes more than maxPieces trapezoids, or
// more than workLimit steps to find (points at no common grid can cut a band into as many
// slices as it has points).
bool FillTrapezoids(const GridPath& path, size_t workLimit, size_t maxPieces, std::vector<Trapezoid>& out);

}  // namespace markoutlines
