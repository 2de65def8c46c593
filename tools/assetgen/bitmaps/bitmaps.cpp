/*
 * Turns the bitmap table into finished pictures: each row's name selects a painter, which gets the
 * row's size, and the results are collected in table order. Names that match no other test fall
 * through to PaintMaterial, which fills unknown ones with magenta. The fill and line helpers here
 * are shared by the painters.
 */
#include "tools/assetgen/bitmaps/bitmaps.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/bitmap_table.h"

namespace assetgen {

void FillNoise(Image& img, Rgb8 base, float amplitude, int cells, uint32_t seed, int octaves) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Both axes span `cells` noise units, the same number passed as the period, so opposite
      // edges meet; features stretch when the picture isn't square.
      float n = TileFbm(float(x) * cells / img.w, float(y) * cells / img.h, cells, octaves, seed);
      // One offset serves all three channels: n = 0.75 with amplitude 4 adds 2 to each.
      float d = (n - 0.5f) * 2 * amplitude;
      img.At(x, y) = {uint8_t(std::clamp(base.r + d, 0.f, 255.f)), uint8_t(std::clamp(base.g + d, 0.f, 255.f)),
                      uint8_t(std::clamp(base.b + d, 0.f, 255.f))};
    }
}

void WrapLineX(Image& img, int x, int t, Rgb8 c, float alpha) {
  for (int k = 0; k < t; ++k)
    for (int y = 0; y < img.h; ++y) {
      // With x = 0 and t = 2 this touches columns -1 and 0, and Wrap brings -1 round to the right
      // edge.
      Rgb8& p = img.Wrap(x - t / 2 + k, y);
      p = Mix(p, c, alpha);
    }
}

void WrapLineY(Image& img, int y, int t, Rgb8 c, float alpha) {
  for (int k = 0; k < t; ++k)
    for (int x = 0; x < img.w; ++x) {
      Rgb8& p = img.Wrap(x, y - t / 2 + k);
      p = Mix(p, c, alpha);
    }
}

bool GenerateBitmaps(std::vector<NamedBitmap>& out, std::string& error) {
  Fonts fonts;
  // Stops at the first font that fails to open, leaving `out` untouched.
  if (!(fonts.sans = Font::Open(FontFace::Sans, error)) || !(fonts.bold = Font::Open(FontFace::SansBold, error)) ||
      !(fonts.condensed = Font::Open(FontFace::SansCondensedBold, error)) ||
      !(fonts.serif = Font::Open(FontFace::SerifBold, error)))
    return false;
  for (const data::BitmapRow& row : data::kBitmaps) {
    const std::string name = row.name;
    Image img;
    // "cntl10.bmp" gives 10, as stoi stops at the dot; "cntlback.bmp" has no digits there and
    // would make it throw.
    if (name.rfind("cntl", 0) == 0 && name != "cntlback.bmp")
      img = PaintControls(std::stoi(name.substr(4)), row.w, row.h, fonts);
    else if (name == "keyboard.bmp")
      img = PaintKeyboard(row.w, row.h);
    else if (name == "earth.bmp" || name == "moon.bmp" || name == "stars.bmp" || name == "Sstation.bmp")
      img = PaintSpace(name, row.w, row.h);
    else if (name.rfind("num1to", 0) == 0 || name.rfind("timestable", 0) == 0 || name == "company.bmp" ||
             name == "scrnshot1.bmp" || name == "mat1.bmp")
      img = PaintChart(name, row.w, row.h, fonts);
    else
      img = PaintMaterial(name, row.w, row.h);
    // The comma sets the message, then returns false; pictures already added stay in `out`.
    if (img.w != row.w || img.h != row.h) return error = "bitmap " + name + " came out the wrong size", false;
    out.push_back({name, std::move(img)});
  }
  return true;
}

}  // namespace assetgen
