#include "gui/MarkOutlines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace markoutlines {
namespace {
// Coordinates beyond a million pixels are left to the plain writers: products of two of
// them must fit in 64 bits.
constexpr double kFar = 1e8;

// The subpath of path that starts at element i, as a view of its points.
std::span<const GridPoint> Subpath(const GridPath& path, size_t i) {
  const size_t end = i + 1 < path.starts.size() ? path.starts[i + 1] : path.points.size();
  return {path.points.data() + path.starts[i], end - path.starts[i]};
}
}  // namespace

bool ToGridPath(const QPainterPath& path, GridPath& out) {
  out.points.clear();
  out.starts.clear();
  out.points.reserve(static_cast<size_t>(path.elementCount()));
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isCurveTo()) return false;
    const double x = e.x * 100, y = e.y * 100;
    if (!(std::abs(x) <= kFar && std::abs(y) <= kFar)) return false;
    // Halves away from zero, as llround does.
    const GridPoint p{static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5), static_cast<int64_t>(y < 0 ? y - 0.5 : y + 0.5)};
    if (e.isMoveTo() || out.starts.empty()) out.starts.push_back(out.points.size());
    out.points.push_back(p);
  }
  return true;
}

bool MergedSegments(const GridPath& path, std::vector<Segment>& out) {
  out.clear();
  // A segment lies on the line through a point in a direction (ux, uy), reduced and pointing
  // right (or down); c tells the parallel lines apart and t0 < t1 place the ends along it.
  // Directions are numbered as met; one key sorts by direction, line and start: with points
  // within 10^8 hundredths, c and t fit in 59 bits and a sign.
  struct Direction {
    int64_t ux, uy;
  };
  std::vector<Direction> directions;
  struct Piece {
    unsigned __int128 key;
    int64_t t1;
  };
  constexpr int64_t kBias = int64_t{1} << 59;
  auto makeKey = [](size_t dir, int64_t c, int64_t t0) {
    return static_cast<unsigned __int128>(dir) << 120 | static_cast<unsigned __int128>(c + kBias) << 60 |
           static_cast<uint64_t>(t0 + kBias);
  };
  std::vector<Piece> pieces;
  pieces.reserve(path.points.size());
  std::vector<Segment> dots;
  size_t lastDir = 0;
  int64_t lastDx = 0, lastDy = 0, lastGcd = 1;
  for (size_t k = 0; k < path.starts.size(); ++k) {
    const std::span<const GridPoint> sp = Subpath(path, k);
    if (sp.size() < 2) continue;
    bool moved = false;
    for (size_t i = 1; i < sp.size(); ++i) {
      GridPoint a = sp[i - 1], b = sp[i];
      if (a == b) continue;
      moved = true;
      int64_t dx = b.x - a.x, dy = b.y - a.y;
      // Markers repeat the same few steps: their common divisor is looked up, not found anew.
      if (dx != lastDx || dy != lastDy) {
        lastDx = dx;
        lastDy = dy;
        lastGcd = std::gcd(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
      }
      dx /= lastGcd;
      dy /= lastGcd;
      if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
        std::swap(a, b);
      }
      if (lastDir >= directions.size() || directions[lastDir].ux != dx || directions[lastDir].uy != dy) {
        lastDir = 0;
        while (lastDir < directions.size() && (directions[lastDir].ux != dx || directions[lastDir].uy != dy)) ++lastDir;
        if (lastDir == directions.size()) {
          if (directions.size() == 255) return false;
          directions.push_back({dx, dy});
        }
      }
      pieces.push_back({makeKey(lastDir, dx * a.y - dy * a.x, dx * a.x + dy * a.y), dx * b.x + dy * b.y});
    }
    if (!moved) dots.push_back({sp[0].x, sp[0].y, sp[0].x, sp[0].y});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& p, const Piece& q) { return p.key < q.key; });
  constexpr unsigned __int128 kTMask = (static_cast<unsigned __int128>(1) << 60) - 1;
  for (size_t i = 0; i < pieces.size();) {
    const unsigned __int128 line = pieces[i].key & ~kTMask;
    const int64_t t0 = static_cast<int64_t>(static_cast<uint64_t>(pieces[i].key & kTMask)) - kBias;
    int64_t t1 = pieces[i].t1;
    for (++i; i < pieces.size() && (pieces[i].key & ~kTMask) == line &&
              static_cast<int64_t>(static_cast<uint64_t>(pieces[i].key & kTMask)) - kBias <= t1;
         ++i)
      t1 = std::max(t1, pieces[i].t1);
    // The point at t along the line: (ux t - uy c, uy t + ux c) / |u|^2, a whole number.
    const Direction& u = directions[static_cast<size_t>(line >> 120)];
    const __int128 c = static_cast<__int128>(static_cast<uint64_t>((line >> 60) & kTMask)) - kBias;
    const __int128 n = static_cast<__int128>(u.ux) * u.ux + static_cast<__int128>(u.uy) * u.uy;
    auto at = [&](int64_t t) {
      return GridPoint{static_cast<int64_t>((u.ux * static_cast<__int128>(t) - u.uy * c) / n),
                       static_cast<int64_t>((u.uy * static_cast<__int128>(t) + u.ux * c) / n)};
    };
    const GridPoint a = at(t0), b = at(t1);
    out.push_back({a.x, a.y, b.x, b.y});
  }
  out.insert(out.end(), dots.begin(), dots.end());
  return true;
}

bool FillTrapezoids(const GridPath& path, size_t workLimit, size_t maxPieces, std::vector<Trapezoid>& out) {
  out.clear();
  // A shape that crosses itself, such as an hourglass, has parts that wind both ways: where
  // those of neighbours overlap they cancel out, and the region breaks into slivers that
  // take more text than the shapes.  Told by the first shape, whose area then adds up to
  // little of what its edges enclose.
  if (!path.starts.empty()) {
    const std::span<const GridPoint> first = Subpath(path, 0);
    double area = 0, enclosed = 0;
    for (size_t i = 0; i < first.size(); ++i) {
      const GridPoint a = first[i], b = first[i + 1 < first.size() ? i + 1 : 0], o = first[0];
      const double part = static_cast<double>(a.x - o.x) * static_cast<double>(b.y - o.y) -
                          static_cast<double>(b.x - o.x) * static_cast<double>(a.y - o.y);
      area += part;
      enclosed += std::abs(part);
    }
    if (std::abs(area) < enclosed / 2) return false;
  }
  // The edges that are not level, top end first; dir is +1 where the outline runs down.
  struct Edge {
    int64_t yTop, yBot;
    double xTop, slope;
    int dir;
    double At(double y) const { return xTop + slope * (y - static_cast<double>(yTop)); }
  };
  std::vector<Edge> edges;
  edges.reserve(path.points.size());
  int64_t yMin = INT64_MAX, yMax = INT64_MIN;
  for (size_t k = 0; k < path.starts.size(); ++k) {
    const std::span<const GridPoint> sp = Subpath(path, k);
    for (size_t i = 0; i < sp.size(); ++i) {
      const GridPoint a = sp[i], b = sp[i + 1 < sp.size() ? i + 1 : 0];
      if (a.y == b.y) continue;
      const GridPoint& top = a.y < b.y ? a : b;
      const GridPoint& bot = a.y < b.y ? b : a;
      edges.push_back({top.y, bot.y, static_cast<double>(top.x),
                       static_cast<double>(bot.x - top.x) / static_cast<double>(bot.y - top.y), a.y < b.y ? 1 : -1});
      yMin = std::min(yMin, top.y);
      yMax = std::max(yMax, bot.y);
    }
  }
  if (edges.empty()) return true;
  if (edges.size() > INT32_MAX / 2) return false;

  // The heights where edges begin or end, and the edges by where they begin.  Markers lie
  // in a band of a few thousand hundredths: counted there, not sorted.
  std::vector<int64_t> events;
  std::vector<int32_t> byTop(edges.size());
  const uint64_t span = static_cast<uint64_t>(yMax - yMin);
  if (span <= edges.size() * 8 + 4096) {
    std::vector<uint32_t> count(span + 2, 0);
    std::vector<uint8_t> isEvent(span + 1, 0);
    for (const Edge& e : edges) {
      ++count[static_cast<size_t>(e.yTop - yMin) + 1];
      isEvent[static_cast<size_t>(e.yTop - yMin)] = 1;
      isEvent[static_cast<size_t>(e.yBot - yMin)] = 1;
    }
    for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
    for (size_t i = 0; i < edges.size(); ++i)
      byTop[count[static_cast<size_t>(edges[i].yTop - yMin)]++] = static_cast<int32_t>(i);
    for (size_t i = 0; i < isEvent.size(); ++i)
      if (isEvent[i]) events.push_back(yMin + static_cast<int64_t>(i));
  } else {
    events.reserve(edges.size() * 2);
    for (const Edge& e : edges) {
      events.push_back(e.yTop);
      events.push_back(e.yBot);
    }
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](int32_t a, int32_t b) { return edges[a].yTop < edges[b].yTop; });
  }

  // An edge in the slab between two heights: its x at the top and the bottom of the slab,
  // and in the middle of the slice being looked at.
  struct Active {
    double xa, xb, xm;
    int64_t yBot;
    int32_t id, dir;
  };
  size_t work = 0;
  // Sorts a run that is nearly in order already; onSwap(left, right) hears of each pair
  // that changes places.  False past the work limit.
  auto insertionSort = [&](std::vector<Active>& v, auto&& less, auto&& onSwap) {
    for (size_t i = 1; i < v.size(); ++i) {
      if (!less(v[i], v[i - 1])) continue;
      const Active a = v[i];
      size_t j = i;
      do {
        onSwap(v[j - 1], a);
        v[j] = v[j - 1];
        --j;
      } while (j > 0 && less(a, v[j - 1]));
      v[j] = a;
      work += i - j;
    }
    work += v.size();
    return work <= workLimit;
  };
  auto noSwapNote = [](const Active&, const Active&) {};
  auto belowTop = [](const Active& a, const Active& b) { return a.xa < b.xa || (a.xa == b.xa && a.xb < b.xb); };
  auto aboveBottom = [](const Active& a, const Active& b) { return a.xb < b.xb || (a.xb == b.xb && a.xa < b.xa); };
  auto byMiddle = [](const Active& a, const Active& b) { return a.xm < b.xm; };

  std::vector<Active> order, fresh, merged, crossOrder;
  std::vector<double> cuts;
  // The trapezoid last begun with each edge on its left, to be carried on down while the
  // same two edges bound it.
  std::vector<int32_t> leftEdge, rightEdge;
  std::vector<size_t> lastWithLeft(edges.size(), SIZE_MAX);
  size_t next = 0;
  for (size_t k = 0; k + 1 < events.size(); ++k) {
    const int64_t top = events[k];
    const double ya = static_cast<double>(top), yb = static_cast<double>(events[k + 1]);
    std::erase_if(order, [&](const Active& a) { return a.yBot <= top; });
    fresh.clear();
    for (; next < byTop.size() && edges[static_cast<size_t>(byTop[next])].yTop == top; ++next) {
      const Edge& e = edges[static_cast<size_t>(byTop[next])];
      fresh.push_back({e.xTop, e.At(yb), 0, e.yBot, byTop[next], e.dir});
    }
    if (order.empty() && fresh.empty()) continue;
    // An edge's x at the top of this slab is the one at the bottom of the slab before.
    for (Active& a : order) {
      a.xa = a.xb;
      a.xb = edges[static_cast<size_t>(a.id)].At(yb);
    }
    // In the order just below ya: by x there, then by x at yb.
    if (!insertionSort(order, belowTop, noSwapNote)) return false;
    if (!fresh.empty()) {
      std::sort(fresh.begin(), fresh.end(), belowTop);
      merged.resize(order.size() + fresh.size());
      std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), merged.begin(), belowTop);
      order.swap(merged);
    }

    // Where two edges change places between ya and yb, the slab is cut.
    cuts.clear();
    crossOrder = order;
    const double eps = 1e-7 * (yb - ya);
    auto noteCrossing = [&](const Active& left, const Active& right) {
      // left was left of right at ya and is right of it at yb.
      const double gapTop = right.xa - left.xa, gapBottom = left.xb - right.xb;
      if (gapTop + gapBottom <= 0) return;
      const double y = ya + (yb - ya) * gapTop / (gapTop + gapBottom);
      if (y > ya + eps && y < yb - eps) cuts.push_back(y);
    };
    if (!insertionSort(crossOrder, aboveBottom, noteCrossing)) return false;
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(yb);

    double s0 = ya;
    for (const double s1 : cuts) {
      if (s1 - s0 <= eps) continue;
      const double f = ((s0 + s1) / 2 - ya) / (yb - ya);
      for (Active& a : order) a.xm = a.xa + (a.xb - a.xa) * f;
      if (!insertionSort(order, byMiddle, noSwapNote)) return false;
      int winding = 0;
      int32_t left = -1;
      for (const Active& a : order) {
        const int was = winding;
        winding += a.dir;
        if (was == 0) {
          left = a.id;
        } else if (winding == 0) {
          size_t& last = lastWithLeft[static_cast<size_t>(left)];
          if (last != SIZE_MAX && out[last].y1 == s0 && rightEdge[last] == a.id) {
            out[last].y1 = s1;
          } else {
            if (out.size() == maxPieces) return false;
            last = out.size();
            out.push_back({s0, s1, 0, 0, 0, 0});
            leftEdge.push_back(left);
            rightEdge.push_back(a.id);
          }
        }
      }
      s0 = s1;
    }
    if (work > workLimit) return false;
    // A region whose trapezoids run ahead of the share of the band swept so far is given up
    // early (markers that cross themselves, whose overlaps cancel out, cut it into slivers).
    if (out.size() > 64 && (out.size() - 64) * events.size() > maxPieces * (k + 1) * 2) return false;
  }
  // The trapezoids are found; now their corners.
  for (size_t i = 0; i < out.size(); ++i) {
    Trapezoid& t = out[i];
    const Edge& l = edges[static_cast<size_t>(leftEdge[i])];
    const Edge& r = edges[static_cast<size_t>(rightEdge[i])];
    t.left0 = l.At(t.y0);
    t.left1 = l.At(t.y1);
    t.right0 = r.At(t.y0);
    t.right1 = r.At(t.y1);
  }
  return true;
}

}  // namespace markoutlines
