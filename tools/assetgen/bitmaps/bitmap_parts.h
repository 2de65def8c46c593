// Painters of the bitmap groups, shared by bitmaps/*.cpp; bitmaps.cpp maps each name to one.
#pragma once

#include <string>

#include "tools/assetgen/common/font.h"
#include "tools/assetgen/common/image.h"

namespace assetgen {

// Fonts every painter may use, opened once.
struct Fonts {
  std::unique_ptr<Font> sans, bold, condensed, serif;
};

// Plain materials and surfaces (materials.cpp).
Image PaintMaterial(const std::string& name, int w, int h);
// Earth, Moon, stars and the station hull (space.cpp).
Image PaintSpace(const std::string& name, int w, int h);
// Pictures with text: number charts, times tables, logo, poster, board picture (charts.cpp).
Image PaintChart(const std::string& name, int w, int h, Fonts& fonts);
// Control-button atlases cntl0..cntl11 (controls.cpp).
Image PaintControls(int index, int w, int h, Fonts& fonts);
// The two keyboard bands (keyboard.cpp).
Image PaintKeyboard(int w, int h);

// Noise-textured fill: base colour varied by +-amplitude with features `cells` across the
// picture; tiles when the picture does.
void FillNoise(Image& img, Rgb8 base, float amplitude, int cells, uint32_t seed, int octaves = 3);
// A line of the given thickness centred on x (or y) that continues across the picture's edge.
void WrapLineX(Image& img, int x, int thickness, Rgb8 c, float alpha = 1);
void WrapLineY(Image& img, int y, int thickness, Rgb8 c, float alpha = 1);

}  // namespace assetgen
