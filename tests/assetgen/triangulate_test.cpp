// Triangulation and extrusion of flat shapes: every face covered once, the front facing -z,
// normals on the side the vertices run clockwise from.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/glyphs/extrude.h"
#include "tools/assetgen/glyphs/triangulate.h"

namespace assetgen {
namespace {

// Checks flat triangulation by area and extruded solids by the direction of their faces. Area adds
// up the triangles and expects each cross product to be positive: corners (0,0), (1,0), (1,1) give
// 1, so half a unit is added. A gap would lower the total and an overlap raise it. The extrusion
// test works in three dimensions, comparing each face's winding with its stored normals.
double Area(const std::vector<Point2>& pts, const std::vector<Triangle>& tris) {
  double a = 0;
  for (const Triangle& t : tris) {
    Point2 p = pts[t[0]], q = pts[t[1]], r = pts[t[2]];
    double s = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    EXPECT_GT(s, 0) << "triangle not counter-clockwise";
    a += s / 2;
  }
  return a;
}

// The outline runs counter-clockwise and the holes clockwise. The area is that of the outline less
// its holes.
struct ShapeCase {
  const char*          name;
  Contour              outer;
  std::vector<Contour> holes;
  double               area;
};

TEST(Triangulate, CoversShapesWithConcaveCornersAndHoles) {
  // The U is 3 x 3 less a 1 x 2 notch, which gives 7. The last shape is 16 + 2 less a triangle of
  // area 1, which gives 17.
  const std::vector<ShapeCase> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, 1},
      {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, {}, 7},
      {"square with a hole", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, 12},
      {"two holes side by side", {{0, 0}, {6, 0}, {6, 3}, {0, 3}}, {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {{4, 1}, {4, 2}, {5, 2}, {5, 1}}}, 16},
      // A hole whose rightmost point lines up with an outline vertex.
      {"aligned hole", {{0, 0}, {4, 0}, {4, 2}, {5, 2}, {5, 4}, {0, 4}}, {{{1, 1}, {1, 3}, {2, 2}}}, 17},
  };
  for (const ShapeCase& c : cases) {
    std::vector<Triangle> tris;
    ASSERT_TRUE(Triangulate(c.outer, c.holes, tris)) << c.name;
    // Triangle indices count through the outline first and then the holes in order, so the points
    // must be joined in that same order.
    std::vector<Point2> pts = c.outer;
    for (const Contour& h : c.holes) pts.insert(pts.end(), h.begin(), h.end());
    EXPECT_NEAR(Area(pts, tris), c.area, 1e-9) << c.name;
  }
}

TEST(Extrude, FrontFacesMinusZAndNormalsSitOnTheClockwiseSide) {
  for (double bevel : {0.0, 0.02}) {
    xfile::Mesh mesh;
    mesh.materials.push_back({});
    ExtrudeOptions o;
    o.bevel = bevel, o.bevelSteps = 2, o.smoothDegrees = 40;
    // A ring: outline and hole given in the "wrong" orientations on purpose.
    Contour outer = CircleContour(0, 0, 0.2, 24), hole = CircleContour(0, 0, 0.08, 12);
    std::reverse(outer.begin(), outer.end());
    ASSERT_TRUE(ExtrudeShape({outer, hole}, o, 0, mesh));
    // The limits are the same for both bevels: the bevel must not widen the outline or deepen the
    // solid.
    Box3 b = MeshBox(mesh);
    EXPECT_NEAR(b.min.z, -0.10, 1e-6);
    EXPECT_NEAR(b.max.z, 0.0, 1e-6);
    EXPECT_NEAR(b.max.x, 0.2, 1e-6);
    bool anyFront = false;
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
      const auto& p = mesh.positions;
      const auto& fc = mesh.faces[f];
      // The cross product of two edges from the first corner. Corners (0,0), (0,1), (1,0),
      // clockwise to a viewer looking along +z, give z = -1, which points at the viewer.
      double ux = p[fc[1]].x - p[fc[0]].x, uy = p[fc[1]].y - p[fc[0]].y, uz = p[fc[1]].z - p[fc[0]].z;
      double vx = p[fc[2]].x - p[fc[0]].x, vy = p[fc[2]].y - p[fc[0]].y, vz = p[fc[2]].z - p[fc[0]].z;
      double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      for (uint32_t k : mesh.normalFaces[f]) {
        const auto& n = mesh.normals[k];
        EXPECT_GT(nx * n.x + ny * n.y + nz * n.z, 0) << "face " << f << " bevel " << bevel;
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1, 1e-5);
      }
      // No face inside the hole: the centre is open.
      if (nz < 0 && std::abs(p[fc[0]].z + 0.10) < 1e-6) {
        anyFront = true;
        // The hole's radius is 0.08; the limit leaves 0.001 for rounding.
        for (uint32_t i : fc) EXPECT_GT(std::hypot(p[i].x, p[i].y), 0.079);
      }
    }
    // Without this the test of the hole could pass because no front face was ever found.
    EXPECT_TRUE(anyFront);
    EXPECT_EQ(mesh.texCoords.size(), mesh.positions.size());
  }
}

}  // namespace
}  // namespace assetgen
