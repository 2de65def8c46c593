// The mesh primitives: every shape closed the right way out, with unit normals on the
// clockwise side, in the box it was asked for; the triangulation covers the polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/assetgen/geom/shape.h"

using namespace assetgen::geom;

namespace {

// Signed volume by the divergence theorem: positive when every face points outwards.
double Volume(const Shape& s) {
  double v = 0;
  for (auto t : s.tris) {
    V3 a = s.verts[t[0]].p, b = s.verts[t[1]].p, c = s.verts[t[2]].p;
    // Clockwise-from-front faces have Cross(b - a, c - a) outwards.
    v += Dot(a, Cross(b, c)) / 6.0;
  }
  return v;
}

std::vector<std::string> Problems(const Shape& s) {
  xfile::Mesh m;
  m.name = "t";
  AddMaterial(m, MakeMaterial("gold.bmp"));
  Append(m, s, 0);
  std::vector<std::string> p;
  CheckMesh(m, p);
  return p;
}

struct Case {
  const char* name;
  std::function<Shape()> make;
  double volume;  // expected enclosed volume, 0 to skip
  V3 lo, hi;
};

}  // namespace

TEST(RoomGeom, ClosedShapesFaceOutwardsAndFillTheirBox) {
  const double pi = kPi;
  const std::vector<P2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<std::vector<P2>> hole{{{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 0.5f}}};
  const std::vector<P2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  const ProfilePoint vase[] = {{0, 0}, {1, 0}, {1.2f, 0.5f}, {0.6f, 1.5f}, {0, 1.5f}};
  std::vector<Case> cases = {
      {"box", [] { return Box({-1, 0, -2}, {1, 3, 2}); }, 2 * 3 * 4, {-1, 0, -2}, {1, 3, 2}},
      {"bevelled box", [] { return BeveledBox({0, 0, 0}, {2, 2, 2}, 0.2f); }, 0, {0, 0, 0}, {2, 2, 2}},
      {"cylinder", [] { return Cylinder(1, -1, 1, 64); }, pi * 2 * 0.9984, {-1, -1, -1}, {1, 1, 1}},
      {"cone", [] { return Cone(1, 0, 0, 3, 64); }, pi * 1 * 0.9984, {-1, 0, -1}, {1, 3, 1}},
      {"sphere", [] { return Sphere(2, 64, 32); }, 4.0 / 3 * pi * 8 * 0.99, {-2, -2, -2}, {2, 2, 2}},
      {"ellipsoid", [] { return Ellipsoid({1, 2, 3}, 64, 32); }, 4.0 / 3 * pi * 6 * 0.99, {-1, -2, -3}, {1, 2, 3}},
      {"torus", [] { return Torus(2, 0.5f, 64, 32); }, 2 * pi * pi * 2 * 0.25 * 0.99, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}},
      {"lathe", [&] { return Lathe(vase, 32); }, 0, {-1.2f, 0, -1.2f}, {1.2f, 1.5f, 1.2f}},
      {"smooth lathe", [&] { return Lathe(vase, 32, true); }, 0, {-1.2f, 0, -1.2f}, {1.2f, 1.5f, 1.2f}},
      {"extruded square with hole", [&] { return Extrude(square, hole, -0.5f, 0); }, 3 * 0.5, {0, 0, -0.5f}, {2, 2, 0}},
      {"extruded L", [&] { return Extrude(ell, {}, 0, 1, true); }, 5, {0, 0, 0}, {3, 3, 1}},
      {"mirrored box", [] { return Transform(Box({0, 0, 0}, {1, 1, 1}), Scale(-1, 1, 1)); }, 1, {-1, 0, 0}, {0, 1, 1}},
      {"turned cylinder", [] { return Transform(Cylinder(0.5f, 0, 2, 64), Mul(RotX(kPi / 2), Translate(0, 1, 0))); },
       pi * 0.25 * 2 * 0.9984, {-0.5f, 0.5f, 0}, {0.5f, 1.5f, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shape s = c.make();
    ASSERT_FALSE(s.tris.empty());
    EXPECT_EQ(Problems(s), std::vector<std::string>{});
    double v = Volume(s);
    EXPECT_GT(v, 0) << "faces point inwards";
    if (c.volume > 0) {
      EXPECT_NEAR(v, c.volume, c.volume * 0.01);
    }
    Bounds b = BoundsOf(s);
    EXPECT_NEAR(b.lo.x, c.lo.x, 1e-3); EXPECT_NEAR(b.lo.y, c.lo.y, 1e-3); EXPECT_NEAR(b.lo.z, c.lo.z, 1e-3);
    EXPECT_NEAR(b.hi.x, c.hi.x, 1e-3); EXPECT_NEAR(b.hi.y, c.hi.y, 1e-3); EXPECT_NEAR(b.hi.z, c.hi.z, 1e-3);
  }
}

TEST(RoomGeom, BoxFrontFaceIsClockwiseFromTheViewerAndTexturedUpright) {
  // The -z face is what a viewer looking along +z sees: x to the right, y up.
  Shape s = Box({0, 0, 0}, {1, 1, 1});
  for (auto t : s.tris) {
    const Vertex &a = s.verts[t[0]], &b = s.verts[t[1]], &c = s.verts[t[2]];
    if (a.n.z > -0.5f) continue;
    EXPECT_LT(Cross(b.p - a.p, c.p - a.p).z, 0);
    for (const Vertex* v : {&a, &b, &c}) {
      EXPECT_FLOAT_EQ(v->u, v->p.x);      // left column at the left
      EXPECT_FLOAT_EQ(v->v, 1 - v->p.y);  // top row at the top
    }
  }
}

TEST(RoomGeom, TriangulationCoversPolygonWithHoles) {
  const std::vector<P2> outer{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<std::vector<P2>> holes{{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {{2.5f, 2.5f}, {3.5f, 2.5f}, {3, 3.5f}}};
  std::vector<P2> pts = outer;
  for (auto& h : holes) pts.insert(pts.end(), h.begin(), h.end());
  auto tris = Triangulate(outer, holes);
  double area = 0;
  for (auto t : tris) {
    P2 a = pts[t[0]], b = pts[t[1]], c = pts[t[2]];
    double cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(cr, 0) << "not clockwise seen from -z";
    area += -cr / 2;
  }
  EXPECT_NEAR(area, 16 - 1 - 0.5, 1e-4);
}

TEST(RoomGeom, TransformKeepsNormalsPerpendicularUnderUnevenScale) {
  Shape s = Transform(Sphere(1, 16, 8), Scale(4, 1, 1));
  EXPECT_EQ(Problems(s), std::vector<std::string>{});
  // On a flattened ellipsoid the normal at (±4, 0, 0) still points along x.
  for (const auto& v : s.verts)
    if (std::fabs(v.p.x) > 3.99f) {
      EXPECT_GT(std::fabs(v.n.x), 0.999f);
    }
}
