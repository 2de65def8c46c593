/*
 * Builds solids as lists of vertices and triangles and copies them into an xfile::Mesh. The shape
 * functions push vertices with position, normal and texture coordinates, then join them by index,
 * mostly through Tri, which reads those normals to settle the winding; vertices must therefore be
 * pushed before their triangles. Finished shapes can be merged, flipped, transformed or given new
 * texture coordinates. AddMaterial then supplies the material index with which Append writes a
 * shape into the mesh.
 */
#include "tools/assetgen/geom/shape.h"

#include <algorithm>
#include <cmath>

namespace assetgen::geom {
namespace {

// Returns the new vertex's index for use in Tri and Quad. Nothing is shared by position: a corner
// that needs two normals or two texture coordinates is pushed twice.
uint32_t Push(Shape& s, V3 p, V3 n, float u, float v) {
  s.verts.push_back({p, n, u, v});
  return uint32_t(s.verts.size() - 1);
}

// Adds triangle a, b, c turned so that it is clockwise from the side its vertex normals
// point to; drops slivers, which would carry no face normal.
void Tri(Shape& s, uint32_t a, uint32_t b, uint32_t c) {
  V3 pa = s.verts[a].p, pb = s.verts[b].p, pc = s.verts[c].p;
  V3 f = Cross(pb - pa, pc - pa);
  // A sliver (area tiny against its edges) has no reliable face normal: leave it out.
  float scale = std::max({Dot(pb - pa, pb - pa), Dot(pc - pa, pc - pa), Dot(pc - pb, pc - pb)});
  // Both sides grow with the square of the size, so tiny but well-formed triangles survive: legs
  // of 1 compare 1 with 2e-5, legs of 0.001 compare 1e-6 with 2e-11. Written as a negation so that
  // a NaN area is dropped as well.
  if (!(Length(f) > 1e-5f * scale)) return;
  V3 n = s.verts[a].n + s.verts[b].n + s.verts[c].n;
  // Callers may therefore pass corners in either order, provided the vertex normals point out of
  // the solid.
  if (Dot(f, n) < 0) std::swap(b, c), f = -f;
  s.tris.push_back({a, b, c});
}

// Splits along a-c and lets Tri judge each half alone, so a quad with two coinciding corners still
// yields its one real triangle.
void Quad(Shape& s, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Tri(s, a, b, c);
  Tri(s, a, c, d);
}

// A disc cap of radius r at height y facing up (+y) or down, u/v mapped from x/z.
void Cap(Shape& s, float r, float y, bool up, int around) {
  // A pointed end needs no cap, and the texture mapping below divides by r.
  if (r <= 0) return;
  V3 n{0, up ? 1.0f : -1.0f, 0};
  uint32_t c = Push(s, {0, y, 0}, n, 0.5f, 0.5f);
  uint32_t first = uint32_t(s.verts.size());
  for (int i = 0; i < around; ++i) {
    float t = 2 * kPi * i / around;
    float x = r * std::sin(t), z = r * std::cos(t);
    // v runs the opposite way on the lower cap so that the picture is not mirrored when seen from
    // below.
    Push(s, {x, y, z}, n, 0.5f + 0.5f * x / r, up ? 0.5f - 0.5f * z / r : 0.5f + 0.5f * z / r);
  }
  // The modulo joins the last rim vertex to the first; the planar mapping has no seam, so no rim
  // vertex is repeated.
  for (int i = 0; i < around; ++i) Tri(s, c, first + i, first + (i + 1) % around);
}

// Twice the signed area of o, a, b, positive when they turn counter-clockwise with y up: (0,0),
// (1,0), (0,1) gives 1.
float Cross2(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise ring. It adds up in double because the large
// products of points far from the origin nearly cancel.
float SignedArea(std::span<const P2> poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    P2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return float(a / 2);
}

}  // namespace

// The normal comes from the corner order, so the caller decides which side is the front: corners
// must run clockwise as seen from there. A triangle without area leaves its vertices behind
// unused, and Append skips them.
void Shape::AddFlatTriangle(V3 a, V3 b, V3 c, std::array<float, 6> uv) {
  V3 n = Normalize(Cross(b - a, c - a));
  uint32_t i = Push(*this, a, n, uv[0], uv[1]);
  Push(*this, b, n, uv[2], uv[3]);
  Push(*this, c, n, uv[4], uv[5]);
  if (Length(Cross(b - a, c - a)) >= 1e-10f) tris.push_back({i, i + 1, i + 2});
}

void Shape::AddFlatQuad(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv) {
  // Summing both halves' cross products weights them by area, so a slightly bent quad gets one
  // averaged normal, and a quad with one collapsed half still gets a usable one.
  V3 n = Normalize(Cross(b - a, c - a) + Cross(c - a, d - a));
  uint32_t i = Push(*this, a, n, uv[0], uv[1]);
  Push(*this, b, n, uv[2], uv[3]);
  Push(*this, c, n, uv[4], uv[5]);
  Push(*this, d, n, uv[6], uv[7]);
  Quad(*this, i, i + 1, i + 2, i + 3);
}

// The other shape's indices count from its own first vertex, so they are shifted by the number
// already here: with 24 vertices present, its triangle 0, 1, 2 becomes 24, 25, 26. It must not be
// this same shape, whose lists grow while being read.
void Shape::Add(const Shape& other) {
  uint32_t base = uint32_t(verts.size());
  verts.insert(verts.end(), other.verts.begin(), other.verts.end());
  for (auto t : other.tris) tris.push_back({t[0] + base, t[1] + base, t[2] + base});
}

// Turns the shape inside out. Normals and winding have to change together, or CheckMesh would
// report every corner.
void Shape::Flip() {
  for (auto& v : verts) v.n = -v.n;
  for (auto& t : tris) std::swap(t[1], t[2]);
}

// lo must be below hi on each axis: the normals follow from the corner order, and swapping the
// limits of one axis would turn them inwards.
Shape Box(V3 lo, V3 hi) {
  Shape s;
  // Corners top-left, top-right, bottom-right, bottom-left as seen from outside each face.
  s.AddFlatQuad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z});  // -z
  s.AddFlatQuad({hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z});  // +z
  s.AddFlatQuad({hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z});  // +x
  s.AddFlatQuad({lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z});  // -x
  s.AddFlatQuad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});  // +y
  s.AddFlatQuad({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z});  // -y
  return s;
}

// Each corner of the box becomes three points, one on each face that meets there. Six faces,
// twelve edge strips and eight corner triangles join them, 44 triangles in all.
Shape BeveledBox(V3 lo, V3 hi, float r) {
  V3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  // Keeps the bevel just under half the thinnest side so that no face shrinks to nothing: a box 2
  // x 2 x 0.2 with r = 0.5 gets 0.0999.
  r = std::clamp(r, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  if (r <= 0) return Box(lo, hi);
  Shape s;
  // Point of corner (sx, sy, sz) on the face across axis a.
  auto pt = [&](int sx, int sy, int sz, int a) {
    // Starts inset by r on all three axes, then moves out to the surface on axis a only: half size
    // 1 and r = 0.2 give (1, 0.8, 0.8) for corner (1, 1, 1) and a = 0.
    V3 p{sx * (h.x - r), sy * (h.y - r), sz * (h.z - r)};
    if (a == 0) p.x = sx * h.x;
    if (a == 1) p.y = sy * h.y;
    if (a == 2) p.z = sz * h.z;
    return c + p;
  };
  // Planar texture coordinates by the face's dominant axis, v down from the top.
  auto add = [&](V3 p, V3 n) {
    V3 q = p - lo, e = hi - lo;
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    float u, v;
    // Edge and corner normals tie between axes; y wins, then x, so all vertices of one bevel share
    // a single mapping.
    if (ay >= ax && ay >= az) u = q.x / e.x, v = 1 - q.z / e.z;
    else if (ax >= az) u = q.z / e.z, v = 1 - q.y / e.y;
    else u = q.x / e.x, v = 1 - q.y / e.y;
    return Push(s, p, Normalize(n), u, v);
  };
  const int sg[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int a = 0; a < 3; ++a)
    for (int side : {-1, 1}) {  // the six faces
      V3 n{a == 0 ? float(side) : 0, a == 1 ? float(side) : 0, a == 2 ? float(side) : 0};
      uint32_t q[4];
      for (int k = 0; k < 4; ++k) {
        int sv[3];
        sv[a] = side, sv[(a + 1) % 3] = sg[k][0], sv[(a + 2) % 3] = sg[k][1];
        q[k] = add(pt(sv[0], sv[1], sv[2], a), n);
      }
      Quad(s, q[0], q[1], q[2], q[3]);
    }
  for (int a = 0; a < 3; ++a)  // the twelve edges, each along axis a
    for (int k = 0; k < 4; ++k) {
      // The strip along axis a joins the faces across b and d: q0 and q1 lie on the first, q2 and
      // q3 on the second, all with the diagonal normal between them.
      int b = (a + 1) % 3, d = (a + 2) % 3;
      int sv0[3], sv1[3];
      sv0[a] = -1, sv1[a] = 1;
      sv0[b] = sv1[b] = sg[k][0];
      sv0[d] = sv1[d] = sg[k][1];
      V3 n{0, 0, 0};
      (b == 0 ? n.x : b == 1 ? n.y : n.z) = float(sg[k][0]);
      (d == 0 ? n.x : d == 1 ? n.y : n.z) = float(sg[k][1]);
      uint32_t q0 = add(pt(sv0[0], sv0[1], sv0[2], b), n), q1 = add(pt(sv1[0], sv1[1], sv1[2], b), n);
      uint32_t q2 = add(pt(sv1[0], sv1[1], sv1[2], d), n), q3 = add(pt(sv0[0], sv0[1], sv0[2], d), n);
      Quad(s, q0, q1, q2, q3);
    }
  for (int sx : {-1, 1})  // the eight corners
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) {
        V3 n{float(sx), float(sy), float(sz)};
        // The three vertices may be pushed in any order, as C++ does not fix the order of
        // arguments; Tri sets the winding from the normal.
        Tri(s, add(pt(sx, sy, sz, 0), n), add(pt(sx, sy, sz, 1), n), add(pt(sx, sy, sz, 2), n));
      }
  return s;
}

// y1 must be above y0: the slope divides by their difference, and the caps face down at y0 and up
// at y1.
Shape Cone(float r0, float r1, float y0, float y1, int around, bool capBottom, bool capTop) {
  Shape s;
  around = std::max(around, 3);
  // With r0 = 1, r1 = 0 and height 1 the slope is 1, so the normal leans up by 45 degrees; equal
  // radii give a level normal.
  float slope = (r0 - r1) / (y1 - y0);  // outward normal (1, slope) in the (r, y) plane
  float nl = std::sqrt(1 + slope * slope);
  uint32_t first = uint32_t(s.verts.size());
  // One column more than there are segments: the last repeats the first position with u = 1,
  // otherwise the final segment would run the texture backwards to 0.
  for (int i = 0; i <= around; ++i) {
    float t = 2 * kPi * i / around, sn = std::sin(t), cs = std::cos(t);
    V3 n{sn / nl, slope / nl, cs / nl};
    float u = float(i) / around;
    Push(s, {r1 * sn, y1, r1 * cs}, n, u, 0);
    Push(s, {r0 * sn, y0, r0 * cs}, n, u, 1);
  }
  for (int i = 0; i < around; ++i) {
    uint32_t a = first + 2 * i;
    // At a tip, where r1 is 0, the two upper corners coincide and Tri drops that half.
    Quad(s, a, a + 2, a + 3, a + 1);
  }
  if (capBottom) Cap(s, r0, y0, false, around);
  if (capTop) Cap(s, r1, y1, true, around);
  return s;
}

Shape Cylinder(float radius, float y0, float y1, int around, bool capBottom, bool capTop) {
  return Cone(radius, radius, y0, y1, around, capBottom, capTop);
}

Shape Sphere(float radius, int around, int rings) {
  Shape s;
  around = std::max(around, 3), rings = std::max(rings, 2);
  for (int j = 0; j <= rings; ++j) {
    float phi = kPi * j / rings;  // 0 at the north pole
    // Exact poles, so that a pole's vertices coincide and its slivers are dropped.
    float sp = j == 0 || j == rings ? 0.0f : std::sin(phi), cp = j == 0 ? 1.0f : j == rings ? -1.0f : std::cos(phi);
    for (int i = 0; i <= around; ++i) {
      float t = 2 * kPi * i / around;
      V3 n{sp * std::sin(t), cp, sp * std::cos(t)};
      Push(s, n * radius, n, float(i) / around, float(j) / rings);
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < around; ++i) {
      // Each ring holds around + 1 vertices, so b lies directly below a: with around = 8, ring 1
      // and column 2 give a = 11 and b = 20.
      uint32_t a = j * (around + 1) + i, b = a + around + 1;
      Quad(s, a, a + 1, b + 1, b);
    }
  return s;
}

Shape Ellipsoid(V3 radii, int around, int rings) {
  return Transform(Sphere(1, around, rings), Scale(radii.x, radii.y, radii.z));
}

// The ring lies flat around the y axis. Vertices repeat at the end of both loops, since u and v
// each need a seam where 1 meets 0.
Shape Torus(float majorR, float minorR, int around, int tube) {
  Shape s;
  around = std::max(around, 3), tube = std::max(tube, 3);
  for (int i = 0; i <= around; ++i) {
    float t = 2 * kPi * i / around;
    V3 radial{std::sin(t), 0, std::cos(t)};
    for (int j = 0; j <= tube; ++j) {
      float p = 2 * kPi * j / tube;
      V3 n = radial * std::cos(p) + V3{0, std::sin(p), 0};
      Push(s, radial * majorR + n * minorR, n, float(i) / around, float(j) / tube);
    }
  }
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j) {
      uint32_t a = i * (tube + 1) + j, b = a + tube + 1;
      Quad(s, a, b, b + 1, a + 1);
    }
  return s;
}

// Turns a profile of (r, y) points about the y axis. Its direction decides the front: a line
// running upwards faces away from the axis, one running downwards faces it. An arc short of the
// full circle leaves the cut ends open.
Shape Lathe(std::span<const ProfilePoint> profile, int around, bool smooth, float arc) {
  Shape s;
  around = std::max(around, 3);
  std::vector<ProfilePoint> pts;
  // Repeated points are merged because a segment of zero length would be divided by below.
  for (auto p : profile)
    if (pts.empty() || std::hypot(p.r - pts.back().r, p.y - pts.back().y) > 1e-7f) pts.push_back(p);
  if (pts.size() < 2) return s;
  size_t nseg = pts.size() - 1;
  std::vector<float> segN(2 * nseg), vAt(pts.size(), 0);
  float total = 0;
  for (size_t k = 0; k < nseg; ++k) {
    float dr = pts[k + 1].r - pts[k].r, dy = pts[k + 1].y - pts[k].y, l = std::hypot(dr, dy);
    segN[2 * k] = dy / l, segN[2 * k + 1] = -dr / l;  // (r, y) normal, right of the direction
    total += l;
    vAt[k + 1] = total;
  }
  // Distances along the profile become fractions, so v falls evenly from 1 at the first point to 0
  // at the last.
  for (auto& v : vAt) v /= total;
  // One ring of vertices at profile point k with (r, y) normal (nr, ny).
  auto ring = [&](size_t k, float nr, float ny) {
    uint32_t first = uint32_t(s.verts.size());
    for (int i = 0; i <= around; ++i) {
      float t = arc * i / around, sn = std::sin(t), cs = std::cos(t);
      Push(s, {pts[k].r * sn, pts[k].y, pts[k].r * cs}, Normalize({nr * sn, ny, nr * cs}),
           float(i) / around, 1 - vAt[k]);
    }
    return first;
  };
  auto band = [&](uint32_t lower, uint32_t upper) {
    for (int i = 0; i < around; ++i) Quad(s, lower + i, lower + i + 1, upper + i + 1, upper + i);
  };
  // Smooth shares one ring per point, with the sum of the neighbouring segment normals; otherwise
  // each segment gets two rings of its own and the creases stay sharp. Five points make 5 rings or
  // 8.
  if (smooth) {
    std::vector<uint32_t> rings;
    for (size_t k = 0; k < pts.size(); ++k) {
      float nr = 0, ny = 0;
      if (k > 0) nr += segN[2 * (k - 1)], ny += segN[2 * (k - 1) + 1];
      if (k < nseg) nr += segN[2 * k], ny += segN[2 * k + 1];
      rings.push_back(ring(k, nr, ny));
    }
    for (size_t k = 0; k < nseg; ++k) band(rings[k], rings[k + 1]);
  } else {
    for (size_t k = 0; k < nseg; ++k) {
      uint32_t a = ring(k, segN[2 * k], segN[2 * k + 1]);
      uint32_t b = ring(k + 1, segN[2 * k], segN[2 * k + 1]);
      band(a, b);
    }
  }
  return s;
}

// Cuts the polygon into triangles by ear clipping, after joining the holes to the outline. The
// result indexes pts: the outline's points as given, then those of the holes taken in.
std::vector<std::array<uint32_t, 3>> Triangulate(std::span<const P2> outline, std::span<const std::vector<P2>> holes) {
  std::vector<std::array<uint32_t, 3>> out;
  if (outline.size() < 3) return out;
  std::vector<P2> pts(outline.begin(), outline.end());
  // Working polygon as indices into pts, counter-clockwise (x right, y up).
  std::vector<uint32_t> poly(outline.size());
  for (uint32_t i = 0; i < poly.size(); ++i) poly[i] = i;
  // Only the index list is reversed; pts keeps the caller's order, to which the result refers.
  if (SignedArea(outline) < 0) std::reverse(poly.begin(), poly.end());

  // Holes become part of the outline through a bridge from their rightmost point, taken in
  // order of that point from the right so that later bridges cannot cross earlier ones.
  struct HoleRef { std::vector<uint32_t> idx; float maxX; uint32_t right; };
  std::vector<HoleRef> hs;
  for (const auto& h : holes) {
    if (h.size() < 3) continue;
    HoleRef r{{}, -1e30f, 0};
    uint32_t base = uint32_t(pts.size());
    for (uint32_t i = 0; i < h.size(); ++i) {
      pts.push_back(h[i]);
      r.idx.push_back(base + i);
    }
    // Running the holes the other way keeps the solid on the left all along the joined path.
    if (SignedArea(h) > 0) std::reverse(r.idx.begin(), r.idx.end());  // holes clockwise
    // Must follow the reversal, because right is a position within idx.
    for (uint32_t i = 0; i < r.idx.size(); ++i)
      if (pts[r.idx[i]].x > r.maxX) r.maxX = pts[r.idx[i]].x, r.right = i;
    hs.push_back(std::move(r));
  }
  std::sort(hs.begin(), hs.end(), [](const HoleRef& a, const HoleRef& b) { return a.maxX > b.maxX; });
  auto segmentsCross = [&](P2 a, P2 b, P2 c, P2 d) {
    // The strict signs mean that touching is not crossing, so a bridge may end at a vertex without
    // being blocked by the edges that meet there.
    float d1 = Cross2(c, d, a), d2 = Cross2(c, d, b), d3 = Cross2(a, b, c), d4 = Cross2(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
  };
  for (size_t hi = 0; hi < hs.size(); ++hi) {
    const auto& h = hs[hi];
    P2 m = pts[h.idx[h.right]];
    size_t best = SIZE_MAX;
    float bestD = 1e30f;
    for (size_t k = 0; k < poly.size(); ++k) {
      P2 v = pts[poly[k]];
      float d = (v.x - m.x) * (v.x - m.x) + (v.y - m.y) * (v.y - m.y);
      if (d >= bestD) continue;
      bool blocked = false;
      auto checkRing = [&](const std::vector<uint32_t>& ring) {
        for (size_t e = 0; e < ring.size() && !blocked; ++e)
          if (segmentsCross(m, v, pts[ring[e]], pts[ring[(e + 1) % ring.size()]])) blocked = true;
      };
      checkRing(poly);
      // Starts at hi because the hole's own edges can block the bridge too; holes already joined
      // are tested as part of poly.
      for (size_t o = hi; o < hs.size() && !blocked; ++o) checkRing(hs[o].idx);
      if (!blocked) best = k, bestD = d;
    }
    if (best == SIZE_MAX) continue;  // no visible point: leave the hole out
    // V, M, the hole round to M again, back to V, then on along the outline.
    std::vector<uint32_t> splice;
    // The <= lists M a second time. A square hole adds 6 entries, so a square outline grows from 4
    // to 10, which clips into 8 triangles.
    for (size_t i = 0; i <= h.idx.size(); ++i) splice.push_back(h.idx[(h.right + i) % h.idx.size()]);
    splice.push_back(poly[best]);
    poly.insert(poly.begin() + best + 1, splice.begin(), splice.end());
  }

  // Points on an edge count as inside, so a vertex that touches the ear also prevents the cut.
  auto inside = [&](P2 p, P2 a, P2 b, P2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
  };
  size_t guard = 0;
  // Each pass removes one vertex, by cutting an ear or dropping the flattest point, so the loop
  // ends by itself; guard caps the work on huge outlines.
  while (poly.size() > 3 && guard++ < 100000) {
    size_t n = poly.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      uint32_t ia = poly[(i + n - 1) % n], ib = poly[i], ic = poly[(i + 1) % n];
      P2 a = pts[ia], b = pts[ib], c = pts[ic];
      float cr = Cross2(a, b, c);
      // A reflex or flat corner cannot be an ear.
      if (cr <= 1e-12f) continue;
      bool ear = true;
      for (size_t k = 0; k < n && ear; ++k) {
        uint32_t ik = poly[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        P2 p = pts[ik];
        // Bridge ends recur under the same index and are skipped above; this skips separate points
        // at the same place, which would otherwise block every ear there.
        if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
        if (inside(p, a, b, c)) ear = false;
      }
      if (!ear) continue;
      out.push_back({ia, ic, ib});  // clockwise seen from -z
      poly.erase(poly.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only collinear or touching points remain: drop a flat vertex and go on.
      size_t drop = 0;
      float least = 1e30f;
      for (size_t i = 0; i < n; ++i) {
        float cr = std::fabs(Cross2(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]));
        if (cr < least) least = cr, drop = i;
      }
      poly.erase(poly.begin() + drop);
    }
  }
  if (poly.size() == 3 && Cross2(pts[poly[0]], pts[poly[1]], pts[poly[2]]) > 1e-12f)
    out.push_back({poly[0], poly[2], poly[1]});
  return out;
}

// Sweeps the outline from z0 to z1, which must be the larger, as the caps face -z at z0 and +z at
// z1. Both caps use one triangulation, and Tri turns it for the far side.
Shape Extrude(std::span<const P2> outline, std::span<const std::vector<P2>> holes, float z0, float z1,
              bool smoothSides) {
  Shape s;
  std::vector<P2> all(outline.begin(), outline.end());
  for (const auto& h : holes) all.insert(all.end(), h.begin(), h.end());
  if (all.size() < 3) return s;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (auto p : all) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  float w = std::max(maxX - minX, 1e-6f), hgt = std::max(maxY - minY, 1e-6f);
  auto tris = Triangulate(outline, holes);
  for (int cap = 0; cap < 2; ++cap) {
    float z = cap ? z1 : z0;
    V3 n{0, 0, cap ? 1.0f : -1.0f};
    uint32_t base = uint32_t(s.verts.size());
    for (auto p : all) Push(s, {p.x, p.y, z}, n, (p.x - minX) / w, (maxY - p.y) / hgt);
    for (auto t : tris) Tri(s, base + t[0], base + t[1], base + t[2]);
  }
  // Walls, ring by ring; rings are made counter-clockwise so the outward side is known.
  auto wall = [&](std::span<const P2> ring, bool hole) {
    size_t n = ring.size();
    if (n < 3) return;
    std::vector<P2> r(ring.begin(), ring.end());
    if (SignedArea(r) < 0) std::reverse(r.begin(), r.end());
    std::vector<P2> en(n);  // edge normals away from the solid
    float perim = 0;
    std::vector<float> at(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      P2 a = r[i], b = r[(i + 1) % n];
      float dx = b.x - a.x, dy = b.y - a.y, l = std::max(std::hypot(dx, dy), 1e-9f);
      // On a counter-clockwise ring the right of each edge is outside: the bottom edge of a square
      // runs (1, 0) and gives (0, -1). A hole takes the opposite, into its opening.
      en[i] = hole ? P2{-dy / l, dx / l} : P2{dy / l, -dx / l};
      perim += l;
      at[i + 1] = perim;
    }
    const float creaseCos = std::cos(40 * kPi / 180);
    // Edges that turn by less than 40 degrees share a summed normal at their joint when
    // smoothSides is set: a 24-sided ring, at 15 degrees, looks round, while a square keeps its
    // corners.
    auto endNormal = [&](size_t e, size_t other) {
      P2 a = en[e], b = en[other];
      if (smoothSides && a.x * b.x + a.y * b.y > creaseCos) return V3{a.x + b.x, a.y + b.y, 0};
      return V3{a.x, a.y, 0};
    };
    for (size_t i = 0; i < n; ++i) {
      P2 a = r[i], b = r[(i + 1) % n];
      V3 na = Normalize(endNormal(i, (i + n - 1) % n)), nb = Normalize(endNormal(i, (i + 1) % n));
      float ua = at[i] / perim, ub = at[i + 1] / perim;
      uint32_t q0 = Push(s, {a.x, a.y, z0}, na, ua, 0), q1 = Push(s, {b.x, b.y, z0}, nb, ub, 0);
      uint32_t q2 = Push(s, {b.x, b.y, z1}, nb, ub, 1), q3 = Push(s, {a.x, a.y, z1}, na, ua, 1);
      Quad(s, q0, q1, q2, q3);
    }
  };
  wall(outline, false);
  for (const auto& h : holes) wall(h, true);
  return s;
}

Shape Transform(Shape s, const Mat& m) {
  for (auto& v : s.verts) {
    v.p = TransformPoint(m, v.p);
    v.n = TransformNormal(m, v.n);
  }
  // A negative determinant means a mirror image, which reverses the winding; the swap brings it
  // back into line with the normals.
  if (Det3(m) < 0)
    for (auto& t : s.tris) std::swap(t[1], t[2]);
  return s;
}

// Scales first, then shifts: u = 0.5 with su = 2 and ou = 0.1 becomes 1.1.
void ScaleUv(Shape& s, float su, float sv, float ou, float ov) {
  for (auto& v : s.verts) v.u = v.u * su + ou, v.v = v.v * sv + ov;
}

void Bounds::Add(V3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Counts every vertex, including those that no triangle uses.
Bounds BoundsOf(const Shape& s) {
  Bounds b;
  for (const auto& v : s.verts) b.Add(v.p);
  return b;
}

// With a texture the colour argument is ignored in favour of white, and alpha is set to 1 in
// either case.
xfile::Material MakeMaterial(const std::string& texture, xfile::Rgba colour, xfile::Rgb emissive) {
  xfile::Material m;
  m.faceColor = texture.empty() ? colour : xfile::Rgba{1, 1, 1, 1};
  m.faceColor.a = 1;
  m.power = 0;
  m.emissive = emissive;
  m.textureFilename = texture;
  return m;
}

// Returns the index of an equal material or appends a new one. Entries are not moved, so indices
// handed out earlier stay valid.
uint32_t AddMaterial(xfile::Mesh& mesh, const xfile::Material& mat) {
  for (uint32_t i = 0; i < mesh.materials.size(); ++i) {
    const auto& m = mesh.materials[i];
    if (m.textureFilename == mat.textureFilename && m.faceColor.r == mat.faceColor.r &&
        m.faceColor.g == mat.faceColor.g && m.faceColor.b == mat.faceColor.b && m.faceColor.a == mat.faceColor.a &&
        m.emissive.r == mat.emissive.r && m.emissive.g == mat.emissive.g && m.emissive.b == mat.emissive.b &&
        m.power == mat.power)
      return i;
  }
  mesh.materials.push_back(mat);
  return uint32_t(mesh.materials.size() - 1);
}

void Append(xfile::Mesh& mesh, const Shape& s, uint32_t material) {
  // Texture coordinates and normals are filled up to the vertex count first, because the new
  // vertices use one index for all three lists.
  if (mesh.texCoords.size() < mesh.positions.size()) mesh.texCoords.resize(mesh.positions.size());
  if (mesh.normals.size() < mesh.positions.size()) mesh.normals.resize(mesh.positions.size(), {0, 1, 0});
  // Only vertices a triangle uses (slivers and poles leave some unused).
  std::vector<uint32_t> remap(s.verts.size(), UINT32_MAX);
  // Copies a vertex on its first use and returns the same new index afterwards, so triangles that
  // shared a vertex still do.
  auto index = [&](uint32_t i) {
    if (remap[i] == UINT32_MAX) {
      const Vertex& v = s.verts[i];
      remap[i] = uint32_t(mesh.positions.size());
      mesh.positions.push_back(v.p);
      mesh.normals.push_back(v.n);
      mesh.texCoords.push_back({v.u, v.v});
    }
    return remap[i];
  };
  // Faces added earlier without a material get material 0, so that the new entries line up with
  // their own faces.
  if (mesh.faceMaterials.size() < mesh.faces.size()) mesh.faceMaterials.resize(mesh.faces.size(), 0);
  for (auto t : s.tris) {
    std::vector<uint32_t> f{index(t[0]), index(t[1]), index(t[2])};
    mesh.faces.push_back(f);
    mesh.normalFaces.push_back(f);
    mesh.faceMaterials.push_back(material);
  }
}

}  // namespace assetgen::geom
