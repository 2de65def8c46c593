// The in-memory form of a DirectX .x model: a frame tree with local matrices and meshes.
// The reader (x_reader.h) produces it, the writer (x_writer.h) and the content generator
// (tools/assetgen) consume or build it; the model kit (platform/kit) renders from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xfile {

struct Vec3 { float x = 0, y = 0, z = 0; };
struct Vec2 { float u = 0, v = 0; };
struct Rgba { float r = 0, g = 0, b = 0, a = 1; };
struct Rgb  { float r = 0, g = 0, b = 0; };

struct Material {
  std::string name;      // may be empty
  Rgba        faceColor;
  float       power = 0;
  Rgb         specular;
  Rgb         emissive;
  std::string textureFilename;  // empty: no texture
};

// Faces are polygons of 3 or more vertex indices; normals are per face corner when
// normalFaces is given (MeshNormals), and texture coordinates are per vertex.
struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<std::vector<uint32_t>> faces;
  std::vector<Vec3> normals;
  std::vector<std::vector<uint32_t>> normalFaces;  // same shape as faces, or empty
  std::vector<Vec2> texCoords;                     // empty or one per position
  std::vector<Material> materials;
  std::vector<uint32_t> faceMaterials;             // one per face, or empty: material 0
};

// Row-vector, row-major 4x4 (Direct3D's layout): identity by default.
using Matrix = std::array<float, 16>;
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Frame {
  std::string name;
  Matrix transform = kIdentity;
  std::vector<Mesh> meshes;
  std::vector<std::unique_ptr<Frame>> children;
};

// A whole file: its top-level frames, and any top-level meshes outside a frame.
struct Scene {
  std::vector<std::unique_ptr<Frame>> frames;
  std::vector<Mesh> meshes;
};

}  // namespace xfile
