// Pixel pictures for the generated bitmaps: an RGB image (row 0 at the top), drawing
// helpers, tileable value noise and the 24-bit BMP encoder. Used by bitmaps/ and check/.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb8> px;

  Image() = default;
  Image(int width, int height, Rgb8 fill = {}) : w(width), h(height), px(size_t(width) * height, fill) {}
  Rgb8&       At(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgb8& At(int x, int y) const { return px[size_t(y) * w + x]; }
  // Coordinates wrap, for pictures that tile.
  Rgb8& Wrap(int x, int y) { return At(((x % w) + w) % w, ((y % h) + h) % h); }
  void  Blend(int x, int y, Rgb8 c, float alpha);  // clipped; alpha 0..1
  void  FillRect(int x0, int y0, int x1, int y1, Rgb8 c);  // [x0, x1) x [y0, y1), clipped
  void  FrameRect(int x0, int y0, int x1, int y1, int thickness, Rgb8 c);
  void  FillCircle(float cx, float cy, float r, Rgb8 c, float alpha = 1);  // anti-aliased edge
  void  FillPolygon(std::span<const float> xy, Rgb8 c);  // even-odd, 4x4 supersampled coverage
  // Copy of the rectangle x0..x0+w, y0..y0+h.
  Image Crop(int x0, int y0, int width, int height) const;
};

Rgb8 Mix(Rgb8 a, Rgb8 b, float t);
Rgb8 Scale(Rgb8 c, float k);

// Hash of integer coordinates into [0, 1): the only source of randomness, so output is fixed.
float Hash01(uint32_t x, uint32_t y, uint32_t seed);
// Smooth value noise over a lattice that repeats every `period` cells (so a picture sampled
// at period cells across tiles seamlessly); result in [0, 1).
float TileNoise(float x, float y, int period, uint32_t seed);
// The same with separate periods across and down, for features stretched along one axis.
float TileNoiseXY(float x, float y, int periodX, int periodY, uint32_t seed);
float TileFbmXY(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
// Sum of octaves of TileNoise, each doubling the period; result about [0, 1).
float TileFbm(float x, float y, int period, int octaves, uint32_t seed);

// A BMP file image: "BM", 40-byte info header, 24 bits, bottom-up rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const Image& image);
// Decodes what EncodeBmp writes (24-bit, uncompressed, positive height); false otherwise.
bool DecodeBmp(std::span<const uint8_t> bytes, Image& out, std::string& error);

}  // namespace assetgen
