#include "tools/assetgen/glyphs/extrude.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/glyphs/triangulate.h"

namespace assetgen {

namespace {

struct V3 { double x, y, z; };
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross3(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 a) {
  double l = std::sqrt(Dot(a, a));
  return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{0, 0, -1};
}

class Builder {
 public:
  Builder(xfile::Mesh& mesh, const ExtrudeOptions& o, uint32_t material) : m_(mesh), o_(o), mat_(material) {}

  uint32_t Vertex(double x, double y, double z) {
    m_.positions.push_back({float(x), float(y), float(z)});
    m_.texCoords.push_back({float((x - o_.u0) * o_.uScale), float((o_.v0 - y) * o_.vScale)});
    return uint32_t(m_.positions.size() - 1);
  }
  uint32_t Normal(V3 n) {
    n = Unit(n);
    m_.normals.push_back({float(n.x), float(n.y), float(n.z)});
    return uint32_t(m_.normals.size() - 1);
  }
  // A triangle facing `facing`: its corners are put in the order that is clockwise from there.
  void Tri(uint32_t a, uint32_t b, uint32_t c, uint32_t na, uint32_t nb, uint32_t nc, V3 facing) {
    auto P = [&](uint32_t i) { const auto& p = m_.positions[i]; return V3{p.x, p.y, p.z}; };
    V3 n = Cross3(Sub(P(b), P(a)), Sub(P(c), P(a)));
    if (Dot(n, n) < 1e-30) return;  // degenerate: nothing to see
    if (Dot(n, facing) < 0) std::swap(b, c), std::swap(nb, nc), n = {-n.x, -n.y, -n.z};
    // Where a thin part folds the bevel over, a smoothed normal can end up behind its face:
    // that corner takes the face's own normal.
    for (uint32_t* k : {&na, &nb, &nc}) {
      const auto& v = m_.normals[*k];
      if (Dot({v.x, v.y, v.z}, n) <= 0) *k = Normal(n);
    }
    m_.faces.push_back({a, b, c});
    m_.normalFaces.push_back({na, nb, nc});
    m_.faceMaterials.push_back(mat_);
  }

 private:
  xfile::Mesh& m_;
  const ExtrudeOptions& o_;
  uint32_t mat_;
};

// Outward (away from the solid) unit normals of each edge i -> i+1 of a contour whose
// solid lies on its left.
std::vector<Point2> EdgeNormals(const Contour& c) {
  std::vector<Point2> n(c.size());
  for (size_t i = 0; i < c.size(); ++i) {
    Point2 a = c[i], b = c[(i + 1) % c.size()];
    double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    n[i] = {dy / l, -dx / l};
  }
  return n;
}

}  // namespace

Contour CircleContour(double cx, double cy, double r, int segments) {
  Contour c;
  for (int i = 0; i < segments; ++i) {
    double a = 2 * std::numbers::pi * i / segments;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

Contour RoundedRect(double x0, double y0, double x1, double y1, double r, int seg) {
  Contour c;
  const double cx[4] = {x1 - r, x0 + r, x0 + r, x1 - r}, cy[4] = {y0 + r, y0 + r, y1 - r, y1 - r};
  // Corners in counter-clockwise order: bottom right, top right, top left, bottom left.
  const int order[4] = {0, 3, 2, 1};
  for (int k : order) {
    double a0 = k == 0 ? -std::numbers::pi / 2 : k == 3 ? 0 : k == 2 ? std::numbers::pi / 2 : std::numbers::pi;
    for (int i = 0; i <= seg; ++i) {
      double a = a0 + (std::numbers::pi / 2) * i / seg;
      c.push_back({cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)});
    }
  }
  return c;
}

Box3 MeshBox(const xfile::Mesh& mesh) {
  Box3 b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (const auto& p : mesh.positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

bool ExtrudeShape(const std::vector<Contour>& input, const ExtrudeOptions& o, uint32_t material, xfile::Mesh& mesh) {
  // Nesting depth decides what is solid: even depth an outline (turned counter-clockwise),
  // odd depth a hole (clockwise), so that the solid always lies left of an edge.
  std::vector<Contour> cs = input;
  std::vector<int> depth(cs.size(), 0);
  for (size_t i = 0; i < cs.size(); ++i)
    for (size_t j = 0; j < cs.size(); ++j)
      if (i != j && PointInContour(cs[j], cs[i][0])) ++depth[i];
  for (size_t i = 0; i < cs.size(); ++i) {
    bool ccw = SignedArea(cs[i]) > 0;
    if (ccw != (depth[i] % 2 == 0)) std::reverse(cs[i].begin(), cs[i].end());
  }

  Builder b(mesh, o, material);
  const V3 front{0, 0, -1}, back{0, 0, 1};
  const double zBevel = o.zFront + o.bevel;
  const double smoothCos = std::cos(o.smoothDegrees * std::numbers::pi / 180);

  // Per contour: the front (inset) ring and the side rings.
  std::vector<Contour> inset(cs.size());
  for (size_t ci = 0; ci < cs.size(); ++ci) {
    const Contour& c = cs[ci];
    const size_t n = c.size();
    std::vector<Point2> en = EdgeNormals(c);
    inset[ci].resize(n);
    std::vector<Point2> vn(n);  // smoothed outward normal at each vertex
    std::vector<bool> sharp(n);
    for (size_t i = 0; i < n; ++i) {
      Point2 n0 = en[(i + n - 1) % n], n1 = en[i];
      double d = n0.x * n1.x + n0.y * n1.y;
      double mx = n0.x + n1.x, my = n0.y + n1.y, k = 1 + d;
      Point2 miter = k > 0.05 ? Point2{mx / k, my / k} : Point2{n1.x, n1.y};
      double ml = std::hypot(miter.x, miter.y);
      if (ml > 2.5) miter = {miter.x * 2.5 / ml, miter.y * 2.5 / ml};
      inset[ci][i] = {c[i].x - miter.x * o.bevel, c[i].y - miter.y * o.bevel};
      double l = std::hypot(mx, my);
      vn[i] = l > 1e-9 ? Point2{mx / l, my / l} : n1;
      sharp[i] = d < smoothCos;
    }
    // Side walls, one quad per edge; a smooth corner shares its averaged normal.
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      Point2 fa = sharp[i] ? en[i] : vn[i], fb = sharp[j] ? en[i] : vn[j];
      uint32_t a0 = b.Vertex(c[i].x, c[i].y, zBevel), b0 = b.Vertex(c[j].x, c[j].y, zBevel);
      uint32_t a1 = b.Vertex(c[i].x, c[i].y, o.zBack), b1 = b.Vertex(c[j].x, c[j].y, o.zBack);
      uint32_t na = b.Normal({fa.x, fa.y, 0}), nb = b.Normal({fb.x, fb.y, 0});
      V3 facing{en[i].x, en[i].y, 0};
      b.Tri(a0, b0, b1, na, nb, nb, facing);
      b.Tri(a0, b1, a1, na, nb, na, facing);
      if (o.bevel > 0) {
        // The bevel is a quarter round from the front face (theta 0) to the side (pi/2).
        const int steps = std::max(1, o.bevelSteps);
        auto ring = [&](size_t v, Point2 nrm, double t) {
          double k = 1 - std::sin(t);  // share of the full inset
          Point2 d{c[v].x - inset[ci][v].x, c[v].y - inset[ci][v].y};
          double tn = steps == 1 ? std::numbers::pi / 4 : t;  // a single flat bevel leans halfway
          return std::pair{b.Vertex(c[v].x - d.x * k, c[v].y - d.y * k, o.zFront + o.bevel * (1 - std::cos(t))),
                           b.Normal({nrm.x * std::sin(tn), nrm.y * std::sin(tn), -std::cos(tn)})};
        };
        for (int s = 0; s < steps; ++s) {
          double t0 = (std::numbers::pi / 2) * s / steps, t1 = (std::numbers::pi / 2) * (s + 1) / steps;
          auto [pa0, qa0] = ring(i, fa, t0);
          auto [pb0, qb0] = ring(j, fb, t0);
          auto [pa1, qa1] = ring(i, fa, t1);
          auto [pb1, qb1] = ring(j, fb, t1);
          double tm = (t0 + t1) / 2;
          V3 lean{en[i].x * std::sin(tm), en[i].y * std::sin(tm), -std::cos(tm)};
          b.Tri(pa0, pb0, pb1, qa0, qb0, qb1, lean);
          b.Tri(pa0, pb1, pa1, qa0, qb1, qa1, lean);
        }
      }
    }
  }

  // Front (and back) faces: each outline with the holes directly inside it.
  for (size_t ci = 0; ci < cs.size(); ++ci) {
    if (depth[ci] % 2 != 0) continue;
    std::vector<Contour> holes, holesInset;
    std::vector<size_t> members{ci};
    for (size_t hj = 0; hj < cs.size(); ++hj)
      if (depth[hj] == depth[ci] + 1 && PointInContour(cs[ci], cs[hj][0])) {
        holes.push_back(cs[hj]);
        holesInset.push_back(inset[hj]);
        members.push_back(hj);
      }
    std::vector<Triangle> tris;
    if (!Triangulate(cs[ci], holes, tris)) return false;
    auto emit = [&](double z, bool useInset, V3 facing) {
      std::vector<uint32_t> ids;
      for (size_t k = 0; k < members.size(); ++k) {
        const Contour& src = useInset ? inset[members[k]] : cs[members[k]];
        for (const Point2& p : src) ids.push_back(b.Vertex(p.x, p.y, z));
      }
      uint32_t nrm = b.Normal(facing);
      for (const Triangle& t : tris) b.Tri(ids[t[0]], ids[t[1]], ids[t[2]], nrm, nrm, nrm, facing);
    };
    emit(o.zFront, o.bevel > 0, front);
    if (o.backFace) emit(o.zBack, false, back);
  }
  return true;
}

}  // namespace assetgen
