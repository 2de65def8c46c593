/*
 * Grows a model's tree of frames and fills one mesh per frame, to which each further shape is
 * appended with its material.
 */
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {

// The tree holds a pointer to the heap-made frame, so the returned reference stays good while
// siblings are added.
xfile::Frame& AddFrame(xfile::Frame& parent, const std::string& name, const Mat& m) {
  auto f = std::make_unique<xfile::Frame>();
  f->name = name;
  f->transform = m;
  parent.children.push_back(std::move(f));
  return *parent.children.back();
}

xfile::Frame& AddFrame(xfile::Scene& scene, const std::string& name, const Mat& m) {
  auto f = std::make_unique<xfile::Frame>();
  f->name = name;
  f->transform = m;
  scene.frames.push_back(std::move(f));
  return *scene.frames.back();
}

void AddPart(xfile::Frame& frame, const Shape& s, const xfile::Material& material) {
  if (frame.meshes.empty()) {
    frame.meshes.emplace_back();
    frame.meshes.back().name = frame.name + "_mesh";
  }
  xfile::Mesh& mesh = frame.meshes.back();
  Append(mesh, s, AddMaterial(mesh, material));
}

Shape Hexahedron(const V3 (&c)[8]) {
  Shape s;
  V3 centre{};
  for (const V3& p : c) centre = centre + p * 0.125f;
  // Each face as four corner indices going round it; winding is then fixed from the centre.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}};
  for (const auto& f : faces) {
    V3 a = c[f[0]], b = c[f[1]], cc = c[f[2]], d = c[f[3]];
    // Summing the normals of both triangles still gives a direction when one of them has collapsed
    // to no area.
    V3 n = Cross(b - a, cc - a) + Cross(cc - a, d - a);
    V3 mid = (a + b + cc + d) * 0.25f;
    // Swapping b and d reverses the loop but keeps the diagonal from a to cc.
    if (Dot(n, mid - centre) < 0) std::swap(b, d);
    s.AddFlatQuad(a, b, cc, d);
  }
  return s;
}

}  // namespace assetgen::room
