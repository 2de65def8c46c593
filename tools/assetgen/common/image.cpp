/*
 * Paints shapes into an RGB image, computes repeatable tiling noise, and converts images to and
 * from 24-bit BMP. Circles and polygons work out how much of each pixel they cover and pass that
 * to Blend, which clips and mixes; rectangles clip themselves and overwrite. The noise is built in
 * layers: Hash01 gives lattice values, TileNoiseXY interpolates them, and TileFbmXY sums octaves
 * of that. DecodeBmp accepts just the header layout that EncodeBmp writes, so the two must change
 * together.
 */
#include "tools/assetgen/common/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

static uint8_t ClampByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

Rgb8 Mix(Rgb8 a, Rgb8 b, float t) {
  return {ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t), ClampByte(a.b + (b.b - a.b) * t)};
}

Rgb8 Scale(Rgb8 c, float k) { return {ClampByte(c.r * k), ClampByte(c.g * k), ClampByte(c.b * k)}; }

void Image::Blend(int x, int y, Rgb8 c, float alpha) {
  if (x < 0 || y < 0 || x >= w || y >= h || alpha <= 0) return;
  Rgb8& p = At(x, y);
  p = Mix(p, c, std::min(alpha, 1.0f));
}

void Image::FillRect(int x0, int y0, int x1, int y1, Rgb8 c) {
  // The right and bottom edges are exclusive. A rectangle wholly outside ends up with its start at
  // or past its end, and the loops do nothing.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) At(x, y) = c;
}

void Image::FrameRect(int x0, int y0, int x1, int y1, int t, Rgb8 c) {
  FillRect(x0, y0, x1, y0 + t, c);
  FillRect(x0, y1 - t, x1, y1, c);
  FillRect(x0, y0, x0 + t, y1, c);
  FillRect(x1 - t, y0, x1, y1, c);
}

void Image::FillCircle(float cx, float cy, float r, Rgb8 c, float alpha) {
  int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
  int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage falls from 1 to 0 across one pixel at the rim: with r = 5, a pixel centre at
      // distance 4.5 gives 1, at 5 gives 0.5 and at 5.5 gives 0.
      float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      Blend(x, y, c, cover * alpha);
    }
}

void Image::FillPolygon(std::span<const float> xy, Rgb8 c) {
  size_t n = xy.size() / 2;
  if (n < 3) return;
  float minY = xy[1], maxY = xy[1], minX = xy[0], maxX = xy[0];
  for (size_t i = 0; i < n; ++i) {
    minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
  }
  auto inside = [&](float px, float py) {
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      // Even-odd rule: each edge crossed to the right of the point flips the answer. Comparing
      // with > on both ends counts a shared corner once and skips level edges, so yj - yi is never
      // zero in the division.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y)
    for (int x = int(std::floor(minX)); x <= int(std::ceil(maxX)); ++x) {
      // Tests a 4 x 4 grid of points within the pixel; 8 hits blend at half strength.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      Blend(x, y, c, hits / 16.0f);
    }
}

// Does no clipping of its own, so the caller keeps the rectangle inside the image.
Image Image::Crop(int x0, int y0, int width, int height) const {
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.At(x, y) = At(x0 + x, y0 + y);
  return out;
}

float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15, h *= 0x2c1b3c6du, h ^= h >> 12, h *= 0x297a2d39u, h ^= h >> 15;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return float(h >> 8) / float(1u << 24);
}

float TileNoiseXY(float x, float y, int periodX, int periodY, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  float tx = x - fx, ty = y - fy;
  // The % operator keeps the sign of v, so the period is added and reduced again: -1 with period 4
  // becomes 3. Periods must be positive.
  auto wrap = [](float v, int period) { return uint32_t(((int64_t(v) % period) + period) % period); };
  uint32_t x0 = wrap(fx, periodX), y0 = wrap(fy, periodY), x1 = wrap(fx + 1, periodX), y1 = wrap(fy + 1, periodY);
  // Smoothstep weights have zero slope at both ends, which hides creases along the lattice lines.
  float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed), c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float TileNoise(float x, float y, int period, uint32_t seed) { return TileNoiseXY(x, y, period, period, seed); }

float TileFbmXY(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * TileNoiseXY(x, y, periodX, periodY, seed + uint32_t(o) * 101u);
    norm += amp;
    // Doubling the periods along with the coordinates keeps every octave tiling over the same
    // area. Dividing by norm undoes the sum of the weights, 0.875 for three octaves, so at least
    // one octave is needed.
    x *= 2, y *= 2, periodX *= 2, periodY *= 2, amp *= 0.5f;
  }
  return sum / norm;
}

float TileFbm(float x, float y, int period, int octaves, uint32_t seed) { return TileFbmXY(x, y, period, period, octaves, seed); }

static void Put16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
static void Put32(std::vector<uint8_t>& b, uint32_t v) { Put16(b, uint16_t(v)), Put16(b, uint16_t(v >> 16)); }
// Little-endian, with no length check; DecodeBmp first makes sure the 54 header bytes are there.
static uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
  const uint32_t row = (uint32_t(image.w) * 3 + 3) & ~3u;
  const uint32_t data = row * uint32_t(image.h);
  std::vector<uint8_t> b;
  b.reserve(54 + data);
  b.push_back('B'), b.push_back('M');
  Put32(b, 54 + data), Put32(b, 0), Put32(b, 54);
  Put32(b, 40), Put32(b, uint32_t(image.w)), Put32(b, uint32_t(image.h));
  Put16(b, 1), Put16(b, 24), Put32(b, 0), Put32(b, data);
  Put32(b, 2835), Put32(b, 2835), Put32(b, 0), Put32(b, 0);
  // A positive height in the header means the bottom row comes first.
  for (int y = image.h - 1; y >= 0; --y) {
    for (int x = 0; x < image.w; ++x) {
      const Rgb8& p = image.At(x, y);
      b.push_back(p.b), b.push_back(p.g), b.push_back(p.r);
    }
    for (uint32_t pad = uint32_t(image.w) * 3; pad < row; ++pad) b.push_back(0);
  }
  return b;
}

bool DecodeBmp(std::span<const uint8_t> b, Image& out, std::string& error) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return error = "not a BMP file", false;
  const uint32_t offset = Get32(b, 10), infoSize = Get32(b, 14);
  const int32_t w = int32_t(Get32(b, 18)), h = int32_t(Get32(b, 22));
  const uint16_t bits = uint16_t(b[28] | b[29] << 8);
  const uint32_t compression = Get32(b, 30);
  if (infoSize != 40 || offset != 54) return error = "header is not 54 bytes", false;
  if (bits != 24 || compression != 0) return error = "not 24-bit uncompressed", false;
  // Refuses negative heights, which mark top-down files. The upper limit also keeps the size sum
  // below within 32 bits: 24576 * 8192 + 54 is about 201 million.
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return error = "bad size", false;
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  // The exact match guarantees that the row pointers below stay inside b.
  if (Get32(b, 2) != 54 + row * h || b.size() != 54 + row * h) return error = "file size does not match", false;
  out = Image(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* r = b.data() + 54 + row * size_t(h - 1 - y);
    for (int x = 0; x < w; ++x) out.At(x, y) = {r[3 * x + 2], r[3 * x + 1], r[3 * x]};
  }
  return true;
}

}  // namespace assetgen
