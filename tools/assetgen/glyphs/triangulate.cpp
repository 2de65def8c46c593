/*
 * Cuts a flat outline with holes into triangles. Triangulate gathers the points of every contour
 * in one list and works on rings of indices into it; Bridge splices the holes one after another
 * into the outer ring, and ear clipping then shortens that single ring corner by corner. The
 * triangles are collected aside and handed over only when their total area matches outline minus
 * holes, so a failure leaves the caller's list as it was.
 */
#include "tools/assetgen/glyphs/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace assetgen {

// Shoelace sum over the edges j to i, with j starting at the last point to close the contour. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1; an empty contour returns 0.
double SignedArea(const Contour& c) {
  double a = 0;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) a += c[j].x * c[i].y - c[i].x * c[j].y;
  return a / 2;
}

bool PointInContour(const Contour& c, Point2 p) {
  bool in = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    // The first test counts an edge only when its ends lie on different sides of p's height, so a
    // horizontal edge is skipped and the division never meets a zero.
    if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
      in = !in;
  }
  return in;
}

namespace {

// Twice the signed area of abc: positive for a left turn at b, zero when the three are collinear.
double Cross(Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Same(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

// Strictly inside, or on an edge, of the counter-clockwise triangle abc.
bool InTriangle(Point2 p, Point2 a, Point2 b, Point2 c) {
  const double e = 1e-12;
  return Cross(a, b, p) >= -e && Cross(b, c, p) >= -e && Cross(c, a, p) >= -e;
}

// Splices a hole into the ring at a vertex the hole's rightmost point can see.
bool Bridge(std::vector<uint32_t>& ring, const std::vector<Point2>& pts, const std::vector<uint32_t>& hole) {
  size_t mi = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (pts[hole[i]].x > pts[hole[mi]].x) mi = i;
  const Point2 m = pts[hole[mi]];
  // Nearest ring edge hit by the ray from m towards +x.
  double bestX = std::numeric_limits<double>::infinity();
  size_t bestEdge = ring.size();
  for (size_t i = 0; i < ring.size(); ++i) {
    Point2 a = pts[ring[i]], b = pts[ring[(i + 1) % ring.size()]];
    // Seen from inside a counter-clockwise ring, the first edge to the right runs upwards.
    if (!(a.y <= m.y && b.y >= m.y && a.y < b.y)) continue;
    double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= m.x && x < bestX) bestX = x, bestEdge = i;
  }
  if (bestEdge == ring.size()) return false;
  // The edge's end with the larger x is never left of the hit point, so the triangle m, hit, p
  // lies wholly to the right of m.
  const Point2 hit{bestX, m.y};
  size_t a = bestEdge, b = (bestEdge + 1) % ring.size();
  size_t pick = pts[ring[a]].x > pts[ring[b]].x ? a : b;
  // A reflex ring vertex inside (m, hit, p) would block the bridge: take the one closest in angle.
  Point2 p = pts[ring[pick]];
  double bestAngle = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < ring.size(); ++i) {
    Point2 v = pts[ring[i]];
    if (Same(v, p)) continue;
    Point2 prev = pts[ring[(i + ring.size() - 1) % ring.size()]], next = pts[ring[(i + 1) % ring.size()]];
    if (Cross(prev, v, next) > 0) continue;  // convex vertices cannot block
    // InTriangle expects counter-clockwise corners, and p may lie above or below the ray.
    Point2 t0 = m, t1 = hit, t2 = p;
    if (Cross(t0, t1, t2) < 0) std::swap(t1, t2);
    if (v.x < m.x || !InTriangle(v, t0, t1, t2)) continue;
    double angle = std::atan2(std::abs(v.y - m.y), v.x - m.x);
    if (angle < bestAngle || (angle == bestAngle && v.x < pts[ring[pick]].x)) bestAngle = angle, pick = i;
  }
  std::vector<uint32_t> merged;
  merged.reserve(ring.size() + hole.size() + 2);
  merged.insert(merged.end(), ring.begin(), ring.begin() + long(pick) + 1);
  // Runs one step past the hole's size to come back to its first vertex; with the second copy of
  // the ring vertex below, a ring of 4 and a hole of 4 become 10 entries.
  for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(mi + k) % hole.size()]);
  merged.push_back(ring[pick]);
  merged.insert(merged.end(), ring.begin() + long(pick) + 1, ring.end());
  ring = std::move(merged);
  return true;
}

}  // namespace

bool Triangulate(const Contour& outer, const std::vector<Contour>& holes, std::vector<Triangle>& out) {
  std::vector<Point2> pts(outer.begin(), outer.end());
  std::vector<uint32_t> ring(outer.size());
  std::iota(ring.begin(), ring.end(), 0u);
  std::vector<std::vector<uint32_t>> holeRings;
  for (const Contour& h : holes) {
    std::vector<uint32_t> r(h.size());
    std::iota(r.begin(), r.end(), uint32_t(pts.size()));
    pts.insert(pts.end(), h.begin(), h.end());
    holeRings.push_back(std::move(r));
  }
  // Rightmost holes first, so that each bridge stays clear of the holes not yet merged.
  std::vector<size_t> order(holeRings.size());
  std::iota(order.begin(), order.end(), size_t(0));
  auto maxX = [&](size_t h) {
    double x = -std::numeric_limits<double>::infinity();
    for (uint32_t i : holeRings[h]) x = std::max(x, pts[i].x);
    return x;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return maxX(a) > maxX(b); });
  for (size_t h : order)
    if (!Bridge(ring, pts, holeRings[h])) return false;

  const double expected = std::abs(SignedArea(outer)) -
                          std::accumulate(holes.begin(), holes.end(), 0.0, [](double s, const Contour& h) { return s + std::abs(SignedArea(h)); });
  std::vector<Triangle> tris;
  size_t guard = 0;
  while (ring.size() > 3 && guard++ < 100000) {
    const size_t n = ring.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      uint32_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Point2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= 0) continue;
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        Point2 p = pts[ring[k]];
        // Compared by position, not index: bridging repeats vertices, and a twin of a corner would
        // otherwise count as lying in the triangle and block the ear.
        if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
        blocked = InTriangle(p, a, b, c);
      }
      if (!blocked) ear = i;
    }
    if (ear == n) {
      // Only degenerate (collinear) corners left: drop the flattest one.
      double flattest = std::numeric_limits<double>::infinity();
      for (size_t i = 0; i < n; ++i) {
        double c = std::abs(Cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]));
        if (c < flattest) flattest = c, ear = i;
      }
      // A corner with real area but no ear means the ring cannot be clipped further, so only a
      // nearly flat one may go without a triangle.
      if (flattest > 1e-9 * (1 + expected)) return false;
      ring.erase(ring.begin() + long(ear));
      continue;
    }
    uint32_t ia = ring[(ear + n - 1) % n], ib = ring[ear], ic = ring[(ear + 1) % n];
    tris.push_back({ia, ib, ic});
    ring.erase(ring.begin() + long(ear));
  }
  if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0) tris.push_back({ring[0], ring[1], ring[2]});
  double area = 0;
  for (const Triangle& t : tris) area += Cross(pts[t[0]], pts[t[1]], pts[t[2]]) / 2;
  if (std::abs(area - expected) > 1e-6 * std::max(1.0, expected)) return false;
  out.insert(out.end(), tris.begin(), tris.end());
  return true;
}

}  // namespace assetgen
