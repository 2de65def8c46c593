// Mesh primitives for the generated .x models: boxes, cylinders, cones, spheres, tori,
// lathes and extruded 2D polygons, each a Shape of triangles wound clockwise as seen from
// in front (the side the normal points to), with unit vertex normals and (u, v) texture
// coordinates (v = 0 at the top of a picture). Shapes are moved with Transform and poured
// into an xfile::Mesh with Append. Used by room/, glyphs/ and the counters.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"
#include "tools/assetgen/geom/vec.h"

namespace assetgen::geom {

struct Vertex {
  V3 p, n;
  float u = 0, v = 0;
};

// Triangles index verts; each is clockwise seen from the side its normals point to.
struct Shape {
  std::vector<Vertex> verts;
  std::vector<std::array<uint32_t, 3>> tris;

  // Adds a triangle of three new vertices with the flat normal of its clockwise side.
  void AddFlatTriangle(V3 a, V3 b, V3 c, std::array<float, 6> uv = {});
  // Adds a quad a-b-c-d (clockwise from the front) as two flat triangles; uv 0..1 corners
  // a (0,0), b (1,0), c (1,1), d (0,1) unless given.
  void AddFlatQuad(V3 a, V3 b, V3 c, V3 d, std::array<float, 8> uv = {0, 0, 1, 0, 1, 1, 0, 1});
  void Add(const Shape& other);
  // Reverses the winding and the normals: an inside-facing shape (a bowl's inner wall).
  void Flip();
};

// Axis-aligned box between lo and hi; each face maps the whole picture (u along the face's
// width, v down its height; top and bottom faces u along +x, v along +z / −z).
Shape Box(V3 lo, V3 hi);
// Box with its edges bevelled by r (chamfer), still inside lo..hi.
Shape BeveledBox(V3 lo, V3 hi, float r);

// Along +y from y0 to y1 about the y axis. Caps face −y / +y; capBottom / capTop choose them.
// u runs once around (from +z towards +x), v from the top (y1) down to the bottom.
Shape Cylinder(float radius, float y0, float y1, int around = 24, bool capBottom = true, bool capTop = true);
// Frustum: radius r0 at y0 and r1 at y1 (either may be 0: a cone).
Shape Cone(float r0, float r1, float y0, float y1, int around = 24, bool capBottom = true, bool capTop = true);
// Sphere about the origin; u around from +z, v 0 at the north (+y) pole.
Shape Sphere(float radius, int around = 24, int rings = 12);
// Ellipsoid: a sphere scaled by (rx, ry, rz) with correct normals.
Shape Ellipsoid(V3 radii, int around = 24, int rings = 12);
// Torus in the x-z plane about the y axis: major radius R, tube radius r.
Shape Torus(float majorR, float minorR, int around = 32, int tube = 12);

// Body of revolution about the y axis: profile points (radius, y), in order from the
// bottom up on the outside (the surface faces away from the axis when the profile runs
// upwards at a growing or constant radius; a profile running downwards faces inwards, as a
// bowl's inner wall does). Points at radius 0 close the body. smooth: normals shared
// between profile segments (a curved outline); otherwise each segment is a flat band.
// arc: the angle swept (2π for a whole body); u runs around, v along the profile.
struct ProfilePoint { float r, y; };
Shape Lathe(std::span<const ProfilePoint> profile, int around = 24, bool smooth = false, float arc = 2 * kPi);

// A polygon in the x-y plane (any winding, simple, no repeated last point) with optional
// holes, extruded along z from z0 to z1 (z0 < z1): the cap at z0 faces −z, the cap at z1
// faces +z, the side walls face outwards (into the holes for holes). Caps map the polygon's
// bounding box to 0..1 (u along +x, v down from the top); walls u along the outline, v from
// z0 to z1. smoothSides: wall normals shared between outline edges (a curved outline).
struct P2 { float x, y; };
Shape Extrude(std::span<const P2> outline, std::span<const std::vector<P2>> holes, float z0, float z1,
              bool smoothSides = false);
// Triangles of a polygon with holes (ear clipping), as indices into outline followed by each
// hole's points in order; wound clockwise as seen from −z (looking along +z). Empty when the
// polygon is degenerate.
std::vector<std::array<uint32_t, 3>> Triangulate(std::span<const P2> outline, std::span<const std::vector<P2>> holes);

// Moves the shape by m (positions by m, normals by its inverse transpose); a mirroring m
// keeps the faces clockwise from the front by reversing them.
Shape Transform(Shape s, const Mat& m);
// Texture coordinates: u, v := u·su + ou, v·sv + ov (tiling a picture over a large face).
void ScaleUv(Shape& s, float su, float sv, float ou = 0, float ov = 0);

struct Bounds {
  V3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  bool Empty() const { return lo.x > hi.x; }
  void Add(V3 p);
};
Bounds BoundsOf(const Shape& s);

// Material following the models' rules: white face colour when textured, power 0, no
// highlight or emission unless given.
xfile::Material MakeMaterial(const std::string& texture, xfile::Rgba colour = {1, 1, 1, 1}, xfile::Rgb emissive = {});
// Appends the shape to mesh with material index material (which must exist in
// mesh.materials): positions, one normal per vertex (normalFaces = faces), texture
// coordinates, faceMaterials.
void Append(xfile::Mesh& mesh, const Shape& s, uint32_t material);
// Appends mat to mesh.materials unless one with the same texture and colours is there;
// returns its index.
uint32_t AddMaterial(xfile::Mesh& mesh, const xfile::Material& mat);

// Checks a mesh as the models require: triangles only, indices in range, unit normals on
// the clockwise side of each face, normalFaces shaped as faces, texture coordinates per
// vertex when a material names a texture, a material per face. Appends one line per fault.
void CheckMesh(const xfile::Mesh& mesh, std::vector<std::string>& problems);

}  // namespace assetgen::geom
