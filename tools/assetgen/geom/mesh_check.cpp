/*
 * Checks a finished mesh for internal consistency and appends a readable message to the caller's
 * list for each kind of problem found. List sizes and material indices are compared first, then
 * the faces are walked and their faults counted, so a bad mesh gives totals instead of a line per
 * face. A mesh that passes leaves the list as it was.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/geom/shape.h"

namespace assetgen::geom {

void CheckMesh(const xfile::Mesh& mesh, std::vector<std::string>& problems) {
  const std::string who = "mesh \"" + mesh.name + "\": ";
  const size_t nv = mesh.positions.size();
  if (mesh.faces.empty()) problems.push_back(who + "no faces");
  bool textured = false;
  for (const auto& m : mesh.materials) textured |= !m.textureFilename.empty();
  if (textured && mesh.texCoords.size() != nv) problems.push_back(who + "textured but texture coordinates do not match the vertices");
  if (!mesh.texCoords.empty() && mesh.texCoords.size() != nv) problems.push_back(who + "texture coordinate count differs from vertex count");
  if (mesh.materials.empty()) problems.push_back(who + "no material");
  if (!mesh.faceMaterials.empty() && mesh.faceMaterials.size() != mesh.faces.size())
    problems.push_back(who + "material list does not cover every face");
  for (uint32_t m : mesh.faceMaterials)
    if (m >= mesh.materials.size()) { problems.push_back(who + "face material out of range"); break; }
  if (mesh.normalFaces.size() != mesh.faces.size()) problems.push_back(who + "normal faces differ from faces");
  for (const auto& n : mesh.normals)
    if (std::fabs(Length(n) - 1) > 1e-3f) { problems.push_back(who + "normal not of unit length"); break; }
  int wrongSide = 0, bad = 0;
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    const auto& face = mesh.faces[f];
    if (face.size() != 3) { ++bad; continue; }
    if (face[0] >= nv || face[1] >= nv || face[2] >= nv) { ++bad; continue; }
    V3 a = mesh.positions[face[0]], b = mesh.positions[face[1]], c = mesh.positions[face[2]];
    // The cross product points to the side from which a, b, c run clockwise: (0,0,0), (0,1,0),
    // (1,0,0) gives (0,0,-1), towards a viewer at -z.
    V3 fn = Cross(b - a, c - a);
    if (f >= mesh.normalFaces.size() || mesh.normalFaces[f].size() != 3) continue;
    // Each corner's normal must lie on the face's clockwise side, not just their sum.
    for (uint32_t k : mesh.normalFaces[f]) {
      if (k >= mesh.normals.size()) { ++bad; break; }
      // Zero counts as wrong too, so a face without area, whose fn is zero, adds all three of its
      // corners.
      if (Dot(fn, mesh.normals[k]) <= 0) ++wrongSide;
    }
  }
  if (bad) problems.push_back(who + std::to_string(bad) + " faces not triangles or with indices out of range");
  if (wrongSide) problems.push_back(who + std::to_string(wrongSide) + " corner normals not on their face's clockwise side");
}

}  // namespace assetgen::geom
