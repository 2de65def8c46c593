// A small software rasteriser for looking at the generated models in tests: Direct3D's
// conventions (row-vector matrices, left-handed view, clockwise front faces culled as the
// device does), one directional light, textures read from the generated bitmaps.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"
#include "tools/assetgen/geom/vec.h"

namespace roomtest {

using assetgen::geom::Mat;
using assetgen::geom::V3;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // row 0 at the top
};

// A colour like the generated bitmap of that name, for renders without the bitmaps.
std::array<uint8_t, 3> LikeColour(const std::string& name);
// Reads a 24-bit uncompressed BMP; empty on any other or a short file.
Picture ReadBmp(const std::filesystem::path& path);
bool WritePng(const std::filesystem::path& path, const Picture& p);

class SoftRenderer {
 public:
  SoftRenderer(int w, int h, std::filesystem::path textureDir);
  void Clear(uint8_t r, uint8_t g, uint8_t b);
  void LookAt(V3 eye, V3 at, V3 up = {0, 1, 0});
  void Perspective(float fovY, float nearZ, float farZ);
  // Draws every frame of the scene with frame matrices applied before world.
  void Draw(const xfile::Scene& scene, const Mat& world);
  const Picture& Image() const { return image_; }
  int DrawnTriangles() const { return drawn_; }

 private:
  void DrawFrame(const xfile::Frame& f, const Mat& parentToWorld);
  void DrawMesh(const xfile::Mesh& m, const Mat& toWorld);
  const Picture* Texture(const std::string& name);

  Picture image_;
  std::vector<float> depth_;
  Mat view_ = xfile::kIdentity, proj_ = xfile::kIdentity;
  V3 lightDir_{0, 0, 1};  // towards the light, world space
  std::filesystem::path textureDir_;
  std::map<std::string, Picture> textures_;
  int drawn_ = 0;
};

}  // namespace roomtest
