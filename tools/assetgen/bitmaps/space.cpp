// The sky: Earth and Moon in the cylindrical equal-area projection the tutor's spheres use
// (row v at latitude asin(1 - 2v), column u at longitude 2pi(1 - u)), the star field, and the
// station's hull plates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/bitmaps/bitmap_parts.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Latitude(int y, int h) { return std::asin(std::clamp(1 - 2 * (y + 0.5f) / h, -1.f, 1.f)); }

// Noise on the sphere's surface, wrapping in longitude: sampled on a cylinder (cos, sin of
// the longitude) so that nothing seams at u = 0.
float SphereNoise(float lon, float lat, float scale, uint32_t seed) {
  float x = (lon / (2 * kPi)) * 8 * scale, y = (lat / kPi + 0.5f) * 4 * scale;
  // Sheared and warped, so that coasts do not follow the lattice's columns; a shift along x
  // keeps the period round the sphere.
  float warp = 2.5f * (TileFbm(x + 3.7f, y + 1.3f, int(8 * scale), 3, seed + 5) - 0.5f);
  return TileFbm(x + 0.8f * y + warp, y + warp * 0.5f, int(8 * scale), 5, seed);
}

Image Earth(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    float lat = Latitude(y, h);
    for (int x = 0; x < w; ++x) {
      float lon = 2 * kPi * (1 - (x + 0.5f) / w);
      float land = SphereNoise(lon, lat, 1, 41);
      float dry = SphereNoise(lon, lat, 2, 42);
      float cloud = SphereNoise(lon + 1.3f, lat, 2, 43);
      Rgb8 c;
      if (land > 0.55f) c = Mix({58, 132, 52}, {150, 120, 70}, std::clamp((dry - 0.4f) * 2.5f, 0.f, 1.f));
      else c = Mix({16, 52, 128}, {34, 96, 170}, std::clamp((land - 0.3f) * 3, 0.f, 1.f));
      float polar = std::abs(lat) / (kPi / 2);
      if (polar > 0.82f) c = Mix(c, {244, 248, 252}, std::clamp((polar - 0.82f) * 12, 0.f, 1.f));
      c = Mix(c, {250, 250, 252}, std::clamp((cloud - 0.58f) * 4, 0.f, 0.85f));
      img.At(x, y) = c;
    }
  }
  return img;
}

Image Moon(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    float lat = Latitude(y, h);
    for (int x = 0; x < w; ++x) {
      float lon = 2 * kPi * (1 - (x + 0.5f) / w);
      float maria = SphereNoise(lon, lat, 1, 51);
      float grit = TileNoise(float(x) * 64 / w, float(y) * 32 / h, 64, 52);
      img.At(x, y) = Mix(Mix({176, 176, 172}, {104, 104, 102}, std::clamp((maria - 0.5f) * 3, 0.f, 1.f)), {140, 140, 138},
                         grit * 0.25f);
    }
  }
  // Craters: a dark floor and a light rim, repeated across the u edge.
  for (int i = 0; i < 70; ++i) {
    float cx = Hash01(uint32_t(i), 1, 53) * w, cy = (0.12f + 0.76f * Hash01(uint32_t(i), 2, 53)) * h;
    float r = 2 + 9 * std::pow(Hash01(uint32_t(i), 3, 53), 2.f);
    for (float ox : {-float(w), 0.f, float(w)}) {
      img.FillCircle(cx + ox - 0.6f, cy - 0.6f, r + 1, {200, 200, 196}, 0.6f);
      img.FillCircle(cx + ox, cy, r, {96, 96, 94}, 0.7f);
    }
  }
  return img;
}

Image Stars(int w, int h) {
  Image img(w, h, {0, 0, 0});
  for (int i = 0; i < 140; ++i) {
    float x = Hash01(uint32_t(i), 1, 61) * w, y = Hash01(uint32_t(i), 2, 61) * h;
    float size = Hash01(uint32_t(i), 3, 61);
    Rgb8 c = Hash01(uint32_t(i), 4, 61) < 0.3f ? Rgb8{180, 200, 255} : Rgb8{255, 255, 255};
    int px = int(x), py = int(y);
    img.Wrap(px, py) = c;
    if (size > 0.7f) {  // a 2-pixel star
      img.Wrap(px + 1, py) = Scale(c, 0.7f), img.Wrap(px, py + 1) = Scale(c, 0.7f), img.Wrap(px + 1, py + 1) = Scale(c, 0.5f);
    }
  }
  return img;
}

Image Station(int w, int h) {
  Image img(w, h);
  FillNoise(img, {226, 228, 232}, 5, 32, 71);
  const int plate = w / 8;
  for (int i = 0; i < 8; ++i) WrapLineX(img, i * plate, 2, {150, 154, 162}, 0.9f);
  for (int j = 0; j < 8; ++j) WrapLineY(img, j * plate, 2, {150, 154, 162}, 0.9f);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      int x0 = i * plate, y0 = j * plate;
      float pick = Hash01(uint32_t(i), uint32_t(j), 72);
      if (pick < 0.3f) {  // a row of lit windows
        for (int k = 0; k < 4; ++k) {
          int wx = x0 + 8 + k * 13;
          img.FillRect(wx, y0 + 24, wx + 9, y0 + 38, {24, 34, 60});
          img.FillRect(wx + 1, y0 + 25, wx + 8, y0 + 31, {250, 230, 150});
        }
      } else if (pick < 0.42f) {  // orange and red marking stripes
        img.FillRect(x0 + 6, y0 + 10, x0 + plate - 6, y0 + 16, {232, 110, 30});
        img.FillRect(x0 + 6, y0 + 18, x0 + plate - 6, y0 + 22, {190, 30, 30});
      } else if (pick < 0.55f) {  // a hatch
        img.FrameRect(x0 + 16, y0 + 16, x0 + plate - 16, y0 + plate - 16, 2, {120, 124, 134});
        img.FillCircle(x0 + plate / 2.f, y0 + plate / 2.f, 3, {120, 124, 134});
      }
    }
  return img;
}

}  // namespace

Image PaintSpace(const std::string& name, int w, int h) {
  if (name == "earth.bmp") return Earth(w, h);
  if (name == "moon.bmp") return Moon(w, h);
  if (name == "stars.bmp") return Stars(w, h);
  return Station(w, h);
}

}  // namespace assetgen
