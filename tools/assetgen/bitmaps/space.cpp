// The sky: Earth and Moon in the cylindrical equal-area projection the tutor's spheres use
// (row v at latitude asin(1 - 2v), column u at longitude 2pi(1 - u)), the star field, and the
// station's hull plates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/continents.h"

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

// Whether a point (degrees) lies on one of the continents' outlines (even-odd rule).
bool OnLand(float lon, float lat) {
  for (std::span<const data::LonLat> outline : data::kLandOutlines) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const data::LonLat a = outline[i], b = outline[j];
      if ((a.lat > lat) != (b.lat > lat) && lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon) in = !in;
    }
    if (in) return true;
  }
  return false;
}

Image Earth(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    float lat = Latitude(y, h);
    for (int x = 0; x < w; ++x) {
      float lon = 2 * kPi * (1 - (x + 0.5f) / w);
      float lonDeg = lon * 180 / kPi, latDeg = lat * 180 / kPi;
      if (lonDeg > 180) lonDeg -= 360;
      // Coasts roughened a little by noise, so the coarse outlines do not look cut out.
      const float wobble = (SphereNoise(lon, lat, 4, 44) - 0.5f) * 3;
      const bool land = OnLand(lonDeg + wobble, latDeg + wobble * 0.6f);
      float dry = SphereNoise(lon, lat, 2, 42);
      float cloud = SphereNoise(lon + 1.3f, lat, 2, 43);
      float sea = SphereNoise(lon, lat, 1, 41);
      Rgb8 c;
      if (land) {
        // Green where it is wet, sandy in the dry belts either side of the tropics.
        const float desert = std::clamp(1 - std::abs(std::abs(latDeg) - 24) / 14, 0.f, 1.f) * std::clamp(dry * 1.6f, 0.f, 1.f);
        c = Mix({58, 132, 52}, {196, 164, 100}, desert);
      } else {
        c = Mix({16, 52, 128}, {34, 96, 170}, std::clamp((sea - 0.3f) * 3, 0.f, 1.f));
      }
      const float iceSouth = std::clamp((data::kAntarcticIceLat - latDeg - wobble) / 3, 0.f, 1.f);
      const float iceNorth = std::clamp((latDeg + wobble - data::kArcticIceLat) / 3, 0.f, 1.f);
      const bool greenlandIce = land && latDeg > 64;
      c = Mix(c, {244, 248, 252}, std::max({iceSouth, iceNorth, greenlandIce ? 1.f : 0.f}));
      c = Mix(c, {250, 250, 252}, std::clamp((cloud - 0.62f) * 3, 0.f, 0.6f));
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
  // Craters lit from the upper left: the floor a little dark, the inner slope facing the
  // light in shadow and the one facing away lit, a bright rim on the lit side fading out.
  // Many small ones and a few large; repeated across the u edge.
  const float lightX = -0.7071f, lightY = -0.7071f;
  for (int i = 0; i < 260; ++i) {
    const float cx = Hash01(uint32_t(i), 1, 53) * w, cy = (0.1f + 0.8f * Hash01(uint32_t(i), 2, 53)) * h;
    const float r = 1.5f + 10 * std::pow(Hash01(uint32_t(i), 3, 53), 3.f);
    const float reach = r * 1.35f;
    for (int py = int(cy - reach) - 1; py <= int(cy + reach) + 1; ++py) {
      if (py < 0 || py >= h) continue;
      for (int px = int(cx - reach) - 1; px <= int(cx + reach) + 1; ++px) {
        const float dx = px + 0.5f - cx, dy = py + 0.5f - cy, d = std::hypot(dx, dy) / r;
        if (d >= 1.35f) continue;
        const float facing = d > 0 ? (dx * lightX + dy * lightY) / (d * r) : 0;  // +1 on the lit side
        float delta;
        if (d < 1) {
          const float slope = std::clamp((d - 0.45f) / 0.55f, 0.f, 1.f);
          delta = -10 - 45 * slope * facing;
        } else {
          delta = 40 * (1 - (d - 1) / 0.35f) * (0.35f + 0.65f * std::max(0.f, facing));
        }
        Rgb8& q = img.Wrap(px, py);
        auto add = [&](uint8_t v) { return uint8_t(std::clamp(int(std::lround(v + delta)), 0, 255)); };
        q = {add(q.r), add(q.g), add(q.b)};
      }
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
