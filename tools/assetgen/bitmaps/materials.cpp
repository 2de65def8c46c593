// Surfaces of the room and the models: flat colours, plastics, woods, metals, tiles and
// panels. Pictures that tile repeat their features with the picture's period, and lines
// that fall on an edge straddle it, so that the opposite edges meet.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tools/assetgen/bitmaps/bitmap_parts.h"

namespace assetgen {

namespace {

// Wood: grain along y (vertical) with ring lines from stretched noise.
void PaintWood(Image& img, Rgb8 light, Rgb8 dark, int rings, uint32_t seed) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float warp = TileFbmXY(float(x) * 4 / img.w, float(y) * 2 / img.h, 4, 2, 3, seed) * 3;
      float t = float(x) * rings / img.w + warp;
      float ring = 0.5f + 0.5f * std::sin(t * 2 * std::numbers::pi_v<float>);
      float fine = TileNoiseXY(float(x) * 64 / img.w, float(y) * 4 / img.h, 64, 4, seed + 7);
      img.At(x, y) = Mix(light, dark, 0.55f * ring * ring + 0.25f * fine);
    }
}

void Bevel(Image& img, int width, float strength) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      int d = std::min({x, y, img.w - 1 - x, img.h - 1 - y});
      if (d >= width) continue;
      bool lit = x + y < img.w;  // top-left edges catch the light
      float k = (1 - float(d) / width) * strength;
      img.At(x, y) = lit ? Mix(img.At(x, y), {255, 255, 255}, k) : Mix(img.At(x, y), {0, 0, 0}, k);
    }
}

// Seams between plates; opaque, so that the seam on an edge is the same on both sides.
void Plates(Image& img, int across, int down, Rgb8 seam) {
  for (int i = 0; i < across; ++i) WrapLineX(img, i * img.w / across, 2, seam);
  for (int j = 0; j < down; ++j) WrapLineY(img, j * img.h / down, 2, seam);
}

// The docking bay's sliding door, which also frames the board: the posts show its left 40 %
// and the rails its top fifth, so those are a plain painted frame (blue, so that the chalk
// status line reads on the top rail) and the rest is the door's own: a brushed steel panel
// with riveted seams, a window, a hazard stripe over a kick plate, and a seal on the
// leading edge.
Image PaintDoor(int w, int h) {
  Image img(w, h);
  const int frameLeft = w * 41 / 100, frameRight = w * 86 / 100, frameTop = h * 21 / 100;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float streak = TileNoiseXY(float(x) * 96 / w, float(y) * 3 / h, 96, 3, 40);
      float sheen = 0.5f + 0.5f * std::cos((float(y) / h - 0.3f) * std::numbers::pi_v<float>);
      bool paint = x < frameLeft || x >= frameRight || y < frameTop;
      img.At(x, y) = paint ? Mix({46, 90, 172}, {58, 104, 186}, streak * 0.25f)
                           : Mix(Mix({150, 158, 170}, {200, 206, 214}, sheen), {222, 226, 232}, streak * 0.45f);
    }
  const int hazardTop = h * 80 / 100, hazardBottom = h * 88 / 100;
  // The kick plate: darker, with a raised tread.
  for (int y = hazardBottom; y < h; ++y)
    for (int x = frameLeft; x < frameRight; ++x) {
      Rgb8 c = Scale(img.At(x, y), 0.72f);
      const int row = (y - hazardBottom) / 12;
      const int dx = ((x + row % 2 * 8) % 16) - 8, dy = ((y - hazardBottom) % 12) - 6;
      if (std::abs(dx) + std::abs(dy) * 2 < 7) c = Mix(c, {214, 218, 224}, 0.45f);
      img.At(x, y) = c;
    }
  // Hazard stripe: yellow and black at 45 degrees.
  for (int y = hazardTop; y < hazardBottom; ++y)
    for (int x = frameLeft; x < frameRight; ++x)
      img.At(x, y) = ((x + y) / 18) % 2 ? Rgb8{28, 28, 30} : Rgb8{244, 196, 24};
  // Seams: a dark groove with a lit lip, rivets either side on the steel.
  const Rgb8 groove{60, 66, 78}, lip{232, 236, 240};
  auto rivet = [&](float x, float y) {
    img.FillCircle(x + 0.9f, y + 0.9f, 3.2f, {96, 102, 112});
    img.FillCircle(x, y, 3.0f, {214, 220, 228});
    img.FillCircle(x - 0.9f, y - 0.9f, 1.2f, {248, 250, 252});
  };
  auto seam = [&](int y, bool rivetsAbove, bool rivetsBelow) {
    img.FillRect(frameLeft, y - 2, frameRight, y + 1, groove);
    img.FillRect(frameLeft, y + 1, frameRight, y + 2, lip);
    for (int x = frameLeft + 12; x < frameRight - 6; x += 22) {
      if (rivetsAbove) rivet(float(x), float(y - 9));
      if (rivetsBelow) rivet(float(x), float(y + 9));
    }
  };
  seam(frameTop, false, true);
  seam(h * 58 / 100, true, true);
  seam(hazardTop, true, false);
  img.FillRect(frameLeft, hazardBottom, frameRight, hazardBottom + 2, groove);
  // The steel panel's sides against the painted frame.
  img.FillRect(frameLeft, frameTop, frameLeft + 3, h, groove);
  img.FillRect(frameRight - 3, frameTop, frameRight, h, groove);
  img.FillRect(frameRight, frameTop, frameRight + 1, h, lip);
  // The window: dark blue glass in a rubber frame, a lighter streak of reflection across it.
  const int wx0 = w * 49 / 100, wx1 = w * 79 / 100, wy0 = h * 30 / 100, wy1 = h * 48 / 100;
  img.FillRect(wx0 - 6, wy0 - 6, wx1 + 6, wy1 + 6, {48, 52, 60});
  for (int y = wy0; y < wy1; ++y)
    for (int x = wx0; x < wx1; ++x) {
      float t = float(y - wy0) / (wy1 - wy0);
      Rgb8 glass = Mix({40, 70, 120}, {16, 28, 56}, t);
      int d = (x - wx0) + (y - wy0);
      if (d > 30 && d < 46) glass = Mix(glass, {170, 200, 240}, 0.45f);
      if (d > 54 && d < 60) glass = Mix(glass, {170, 200, 240}, 0.3f);
      img.At(x, y) = glass;
    }
  img.FillRect(wx0 - 6, wy1 + 6, wx1 + 6, wy1 + 8, lip);
  // The seal along the leading edge, below the header the rails show.
  img.FillRect(w - 6, frameTop, w, h, {30, 32, 36});
  return img;
}

}  // namespace

Image PaintMaterial(const std::string& name, int w, int h) {
  Image img(w, h);
  if (name == "red.bmp") return Image(w, h, {200, 32, 24});
  if (name == "blue.bmp") return Image(w, h, {40, 72, 200});
  if (name == "green.bmp") return Image(w, h, {40, 168, 56});
  if (name == "yellow.bmp") return Image(w, h, {248, 220, 40});
  if (name == "whitegray.bmp") FillNoise(img, {228, 228, 230}, 4, 32, 11);
  else if (name == "charcolour.bmp") FillNoise(img, {250, 245, 215}, 4, 16, 12);
  else if (name == "robotbody.bmp") {
    FillNoise(img, {236, 238, 240}, 4, 16, 13);
    // Panel lines: a frame and a few sections, as on a moulded shell.
    img.FrameRect(8, 8, w - 8, h - 8, 2, {150, 154, 160});
    img.FillRect(8, h / 2 - 1, w - 8, h / 2 + 1, {150, 154, 160});
    img.FillRect(w / 2 - 1, 8, w / 2 + 1, h / 2, {150, 154, 160});
    for (int i = 0; i < 4; ++i) img.FillCircle(24.f + i * (w - 48) / 3.f, h - 24.f, 4, {170, 174, 180});
  } else if (name == "robotextra.bmp") {
    FillNoise(img, {78, 80, 86}, 10, 16, 14);
  } else if (name == "robotextra2.bmp") {
    FillNoise(img, {112, 128, 150}, 8, 16, 15);
    Plates(img, 2, 2, {70, 82, 100});
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int cx : {12, w / 2 - 12})
          for (int cy : {12, h / 2 - 12}) {
            float x = float(i * w / 2 + cx), y = float(j * h / 2 + cy);
            img.FillCircle(x, y, 3.5f, {160, 172, 190});
            img.FillCircle(x + 0.8f, y + 0.8f, 1.5f, {80, 90, 108});
          }
  } else if (name == "gold.bmp") {
    // Brushed: fine streaks along x.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float streak = TileNoiseXY(float(x) * 2 / w, float(y) * 64 / h, 2, 64, 16);
        float glow = 0.5f + 0.5f * std::cos((float(y) / h - 0.35f) * std::numbers::pi_v<float>);
        img.At(x, y) = Mix(Mix({150, 108, 30}, {246, 204, 96}, glow), {255, 236, 160}, streak * 0.35f);
      }
  } else if (name == "door.bmp") {
    img = PaintDoor(w, h);
  } else if (name == "table.bmp") {
    PaintWood(img, {214, 176, 120}, {170, 126, 76}, 8, 18);
  } else if (name == "mat4.bmp") {
    PaintWood(img, {110, 70, 42}, {62, 36, 20}, 6, 19);
  } else if (name == "board.bmp") {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float smudge = TileFbm(float(x) * 6 / w, float(y) * 6 / h, 6, 4, 20);
        img.At(x, y) = Mix({30, 70, 45}, {62, 96, 74}, std::max(0.f, smudge - 0.58f) * 0.7f);
      }
  } else if (name == "ceiling.bmp") {
    FillNoise(img, {236, 234, 226}, 4, 16, 21);
    Plates(img, 1, 1, {180, 178, 170});
    // The light: a bright square lens with a soft glow.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float d = std::max(std::abs(x - w / 2.f), std::abs(y - h / 2.f)) / (w / 2.f);
        if (d < 0.28f) img.At(x, y) = {255, 255, 250};
        else if (d < 0.5f) img.At(x, y) = Mix(img.At(x, y), {255, 255, 240}, (0.5f - d) / 0.22f * 0.6f);
      }
    img.FrameRect(w / 2 - 36, h / 2 - 36, w / 2 + 36, h / 2 + 36, 2, {200, 200, 196});
  } else if (name == "curtains.bmp") {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float fold = 0.5f + 0.5f * std::cos(float(x) * 8 * 2 * std::numbers::pi_v<float> / w);
        float weave = TileNoise(float(x) * 64 / w, float(y) * 64 / h, 64, 22);
        img.At(x, y) = Mix(Mix({96, 10, 16}, {196, 34, 40}, fold), {220, 60, 64}, weave * 0.15f);
      }
  } else if (name == "mat0.bmp") FillNoise(img, {128, 130, 134}, 6, 16, 23);
  else if (name == "mat2.bmp") FillNoise(img, {218, 200, 166}, 6, 16, 24);
  else if (name == "mat5.bmp") FillNoise(img, {44, 84, 170}, 8, 8, 25);
  else if (name == "mat6.bmp") FillNoise(img, {48, 138, 66}, 8, 8, 26);
  else if (name == "mat8.bmp") FillNoise(img, {30, 30, 32}, 6, 32, 27);
  else if (name == "mat9.bmp") FillNoise(img, {244, 244, 240}, 3, 8, 28);
  else if (name == "mat7.bmp") FillNoise(img, {128, 126, 120}, 40, 8, 29, 4);
  else if (name == "mat10.bmp") {
    FillNoise(img, {168, 52, 40}, 20, 8, 30, 4);
    for (int i = 0; i < 90; ++i) {
      float x = Hash01(uint32_t(i), 1, 31) * w, y = Hash01(uint32_t(i), 2, 31) * h;
      float r = 1.2f + 1.6f * Hash01(uint32_t(i), 3, 31);
      Rgb8 c = Hash01(uint32_t(i), 4, 31) < 0.5f ? Rgb8{236, 196, 170} : Rgb8{90, 20, 16};
      for (int ox = -1; ox <= 1; ++ox)
        for (int oy = -1; oy <= 1; ++oy) img.FillCircle(x + ox * w, y + oy * h, r, c);
    }
  } else if (name == "mat3.bmp") {
    // Bricks: 4 courses of 64 px, joints staggered by half a brick.
    FillNoise(img, {230, 216, 184}, 6, 16, 32);
    const int course = h / 4, brick = w / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int row = y / course, shift = (row % 2) * brick / 2;
        int bx = ((x + shift) % w) / brick;
        int yin = y % course, xin = (x + shift) % brick;
        bool mortar = yin < 3 || yin >= course - 3 || xin < 3 || xin >= brick - 3;
        if (mortar) continue;
        float tone = Hash01(uint32_t(bx), uint32_t(row), 33);
        float grain = TileNoise(float(x) * 32 / w, float(y) * 32 / h, 32, 34);
        img.At(x, y) = Mix(Mix({214, 106, 40}, {240, 146, 70}, tone), {180, 84, 30}, grain * 0.3f);
      }
  } else if (name == "cake.bmp") {
    // Horizontal layers: sponge, jam, cream, sponge, icing; the same at every column.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float t = float(y) / h;
        Rgb8 c = t < 0.12f ? Rgb8{252, 244, 236} : t < 0.42f ? Rgb8{236, 196, 120} : t < 0.50f ? Rgb8{196, 30, 60}
                 : t < 0.60f ? Rgb8{252, 246, 228} : Rgb8{232, 188, 110};
        float crumb = TileNoise(float(x) * 32 / w, float(y) * 32 / h, 32, 35);
        img.At(x, y) = Mix(c, Scale(c, 0.85f), crumb * 0.5f);
      }
  } else if (name == "feet.bmp") {
    FillNoise(img, {34, 34, 36}, 6, 32, 36);
    for (int y = 8; y < h; y += 16) img.FillRect(0, y, w, y + 6, {18, 18, 20});
  } else if (name == "floor1.bmp") {
    // Two by two tiles, grey and white, with grout on the tile edges.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool white = ((x / (w / 2)) + (y / (h / 2))) % 2 == 0;
        float n = TileNoise(float(x) * 16 / w, float(y) * 16 / h, 16, 37);
        img.At(x, y) = Mix(white ? Rgb8{236, 236, 232} : Rgb8{150, 152, 156}, {128, 128, 128}, n * 0.08f);
      }
    Plates(img, 2, 2, {96, 96, 100});
  } else if (name == "wallside1.bmp") {
    FillNoise(img, {240, 230, 200}, 4, 16, 38);
    Plates(img, 1, 1, {200, 188, 156});
  } else if (name == "cntlback.bmp") {
    FillNoise(img, {64, 66, 72}, 5, 8, 39);
    Bevel(img, 6, 0.35f);
  } else {
    img = Image(w, h, {255, 0, 255});  // a name with no painter shows plainly in the checker
  }
  return img;
}

}  // namespace assetgen
