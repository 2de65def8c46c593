/*
 * Draws model scenes into an RGB picture on the CPU, with a depth buffer, textures and one light,
 * and reads and writes the image files this needs. Draw walks the frame tree, multiplying
 * transforms down to each mesh, and DrawMesh clips, projects, culls and fills the triangles. Every
 * Draw uses the view, light and projection held at that moment, so LookAt and Perspective have to
 * come before it. Pictures and depths build up over several Draw calls until Clear resets both.
 */
#include "tests/room_models/soft_render.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace roomtest {

using namespace assetgen::geom;

std::array<uint8_t, 3> LikeColour(const std::string& name) {
  static const std::map<std::string, std::array<uint8_t, 3>> kLike = {
      {"robotbody.bmp", {235, 235, 235}}, {"robotextra.bmp", {70, 72, 78}},  {"robotextra2.bmp", {110, 125, 145}},
      {"gold.bmp", {215, 175, 60}},       {"yellow.bmp", {250, 225, 40}},     {"feet.bmp", {30, 30, 30}},
      {"red.bmp", {210, 30, 30}},         {"whitegray.bmp", {215, 215, 215}}, {"Sstation.bmp", {225, 225, 230}},
      {"door.bmp", {200, 160, 110}},      {"table.bmp", {200, 160, 100}},     {"scrnshot1.bmp", {30, 80, 50}},
      {"green.bmp", {40, 200, 60}}};
  auto it = kLike.find(name);
  return it != kLike.end() ? it->second : std::array<uint8_t, 3>{255, 0, 255};
}

// Accepts only 24-bit BMPs with positive sizes up to 4096. Anything else, a file that cannot be
// opened included, returns the picture unfilled, which Texture takes as the sign to use
// LikeColour.
Picture ReadBmp(const std::filesystem::path& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads little-endian and does not check bounds, so it may be called only after the 54-byte size
  // test below.
  auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  int w = int(u32(18)), h = int(u32(22));
  uint32_t off = u32(10), bpp = b[28] | b[29] << 8;
  if (bpp != 24 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return p;
  // Rows in the file are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and
  // takes 16.
  size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  if (b.size() < off + row * h) return p;
  p.w = w, p.h = h;
  p.rgb.resize(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // BMP rows run bottom to top and pixels are stored blue, green, red, so both orders are
      // reversed here.
      const uint8_t* s = &b[off + row * (h - 1 - y) + size_t(x) * 3];
      uint8_t* d = &p.rgb[(size_t(y) * w + x) * 3];
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
    }
  return p;
}

bool WritePng(const std::filesystem::path& path, const Picture& p) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so the one cleanup branch serves failed
  // creation and failed writing alike.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, p.w, p.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < p.h; ++y) png_write_row(png, const_cast<png_bytep>(&p.rgb[size_t(y) * p.w * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed write.
  return std::fclose(f) == 0;
}

SoftRenderer::SoftRenderer(int w, int h, std::filesystem::path textureDir) : textureDir_(std::move(textureDir)) {
  image_.w = w, image_.h = h;
  image_.rgb.assign(size_t(w) * h * 3, 0);
  // Depth runs from 0 at the near plane to 1 at the far plane, so 1 means nothing drawn yet.
  depth_.assign(size_t(w) * h, 1.0f);
}

void SoftRenderer::Clear(uint8_t r, uint8_t g, uint8_t b) {
  for (size_t i = 0; i < depth_.size(); ++i) image_.rgb[i * 3] = r, image_.rgb[i * 3 + 1] = g, image_.rgb[i * 3 + 2] = b;
  std::fill(depth_.begin(), depth_.end(), 1.0f);
}

void SoftRenderer::LookAt(V3 eye, V3 at, V3 up) {
  // The axes are left-handed, with z pointing from the eye to the target. The up vector must not
  // be parallel to z, or the cross product has no direction to give.
  V3 z = Normalize(at - eye), x = Normalize(Cross(up, z)), y = Cross(z, x);
  view_ = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1};
  // The light comes from over the viewer's left shoulder.
  lightDir_ = Normalize(x * -0.5f + y * 0.8f - z * 0.9f);
}

void SoftRenderer::Perspective(float fovY, float nearZ, float farZ) {
  // Clip z becomes q * (z - nearZ) and w becomes the view depth z, so z / w is 0 at nearZ and 1 at
  // farZ. The width factor shrinks by h / w to keep proportions: 0.75 of ys for 640 by 480.
  float ys = 1 / std::tan(fovY / 2), xs = ys * image_.h / image_.w, q = farZ / (farZ - nearZ);
  proj_ = {xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, 1, 0, 0, -q * nearZ, 0};
}

void SoftRenderer::Draw(const xfile::Scene& scene, const Mat& world) {
  for (const auto& f : scene.frames) DrawFrame(*f, world);
  for (const auto& m : scene.meshes) DrawMesh(m, world);
}

void SoftRenderer::DrawFrame(const xfile::Frame& f, const Mat& parentToWorld) {
  Mat m = Mul(f.transform, parentToWorld);
  for (const auto& mesh : f.meshes) DrawMesh(mesh, m);
  for (const auto& c : f.children) DrawFrame(*c, m);
}

const Picture* SoftRenderer::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Picture p = ReadBmp(textureDir_ / name);
    if (!p.w) {
      auto c = LikeColour(name);
      p.w = p.h = 1;
      p.rgb = {c[0], c[1], c[2]};
    }
    it = textures_.emplace(name, std::move(p)).first;
  }
  return it->second.w ? &it->second : nullptr;
}

namespace {
struct ClipVert { float x, y, z, w, u, v; V3 n; };
}  // namespace

void SoftRenderer::DrawMesh(const xfile::Mesh& mesh, const Mat& toWorld) {
  const Mat toClip = Mul(Mul(toWorld, view_), proj_);
  const int W = image_.w, H = image_.h;
  for (size_t fi = 0; fi < mesh.faces.size(); ++fi) {
    const auto& face = mesh.faces[fi];
    if (face.size() != 3) continue;
    // A face with no material entry uses material 0; an index past the list leaves it white and
    // untextured.
    uint32_t mi = fi < mesh.faceMaterials.size() ? mesh.faceMaterials[fi] : 0;
    const xfile::Material* mat = mi < mesh.materials.size() ? &mesh.materials[mi] : nullptr;
    const Picture* tex = mat && !mat->textureFilename.empty() ? Texture(mat->textureFilename) : nullptr;
    std::vector<ClipVert> poly;
    for (int k = 0; k < 3; ++k) {
      uint32_t i = face[k];
      V3 p = mesh.positions[i];
      const float* m = toClip.data();
      ClipVert c{p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                 p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14], p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15], 0, 0, {}};
      if (i < mesh.texCoords.size()) c.u = mesh.texCoords[i].u, c.v = mesh.texCoords[i].v;
      // Normals may have their own index list; without one the position index is used, and with no
      // normal at all the vertex points straight up.
      uint32_t ni = fi < mesh.normalFaces.size() && k < int(mesh.normalFaces[fi].size()) ? mesh.normalFaces[fi][k] : i;
      c.n = ni < mesh.normals.size() ? TransformNormal(toWorld, mesh.normals[ni]) : V3{0, 1, 0};
      poly.push_back(c);
    }
    // Clip against the near plane (z >= 0 in Direct3D's clip space).
    std::vector<ClipVert> clipped;
    for (size_t k = 0; k < poly.size(); ++k) {
      const ClipVert &a = poly[k], &b = poly[(k + 1) % poly.size()];
      bool ina = a.z >= 0, inb = b.z >= 0;
      if (ina) clipped.push_back(a);
      if (ina != inb) {
        // The fraction of the edge where z reaches 0: from a.z = 2 to b.z = -6 it is 2 / 8 = 0.25.
        // A triangle comes out with no corners, three or four.
        float t = a.z / (a.z - b.z);
        auto lerp = [t](float x, float y) { return x + (y - x) * t; };
        clipped.push_back({lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.z, b.z), lerp(a.w, b.w), lerp(a.u, b.u), lerp(a.v, b.v),
                           a.n + (b.n - a.n) * t});
      }
    }
    if (clipped.size() < 3) continue;
    struct S { float x, y, z, iw, u, v; V3 n; };
    std::vector<S> sv;
    for (const auto& c : clipped) {
      // After the division, 1/w, u/w, v/w and n/w vary linearly across the screen, which u and v
      // themselves do not. Screen y is flipped because row 0 is at the top.
      float iw = 1 / std::max(c.w, 1e-6f);
      sv.push_back({(c.x * iw + 1) * 0.5f * W, (1 - c.y * iw) * 0.5f * H, c.z * iw, iw, c.u * iw, c.v * iw, c.n * iw});
    }
    // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3.
    for (size_t k = 1; k + 1 < sv.size(); ++k) {
      const S &a = sv[0], &b = sv[k], &c = sv[k + 1];
      float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (area <= 0) continue;  // counter-clockwise on screen: culled, as the device does
      // Counts front-facing triangles left after clipping, even if they turn out hidden or outside
      // the picture.
      ++drawn_;
      int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))), x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
      int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))), y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          float px = x + 0.5f, py = y + 0.5f;
          // Each weight is the share of the area opposite its corner, taken at the pixel centre. A
          // negative weight means the centre lies outside.
          float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
          float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          float z = a.z * w0 + b.z * w1 + c.z * w2;
          size_t idx = size_t(y) * W + x;
          // Beyond the far plane pixels are dropped here, since only the near plane is clipped. At
          // equal depth the pixel drawn first stays.
          if (z < 0 || z > 1 || z >= depth_[idx]) continue;
          depth_[idx] = z;
          float iw = a.iw * w0 + b.iw * w1 + c.iw * w2;
          float u = (a.u * w0 + b.u * w1 + c.u * w2) / iw, v = (a.v * w0 + b.v * w1 + c.v * w2) / iw;
          V3 n = Normalize((a.n * w0 + b.n * w1 + c.n * w2) * (1 / iw));
          float col[3] = {1, 1, 1};
          if (mat) col[0] = mat->faceColor.r, col[1] = mat->faceColor.g, col[2] = mat->faceColor.b;
          if (tex) {
            // Coordinates wrap, so u = -0.25 reads at 0.75. The remainder catches a fraction that
            // rounds up to exactly 1, which would index one past the edge.
            int tx = int(std::floor((u - std::floor(u)) * tex->w)) % tex->w, ty = int(std::floor((v - std::floor(v)) * tex->h)) % tex->h;
            const uint8_t* t = &tex->rgb[(size_t(ty) * tex->w + tx) * 3];
            for (int ch = 0; ch < 3; ++ch) col[ch] *= t[ch] / 255.0f;
          }
          float light = 0.35f + 0.75f * std::max(0.0f, Dot(n, lightDir_));
          float e[3] = {0, 0, 0};
          if (mat) e[0] = mat->emissive.r, e[1] = mat->emissive.g, e[2] = mat->emissive.b;
          // Emission lifts the light level instead of adding a colour of its own, and the sum
          // stops at 1. A white surface facing away from the light gets 0.35 * 255, stored as 89.
          for (int ch = 0; ch < 3; ++ch)
            image_.rgb[idx * 3 + ch] = uint8_t(std::clamp(col[ch] * std::min(1.0f, light + e[ch]) * 255.0f, 0.0f, 255.0f));
        }
    }
  }
}

}  // namespace roomtest
