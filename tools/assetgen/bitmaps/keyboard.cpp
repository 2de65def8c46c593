// keyboard.bmp: the same keyboard twice, band 1 with the general keys highlighted and
// band 2 with the test keys; keys carry no legends (the robot writes 3D labels onto them).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/keyboard_keys.h"

namespace assetgen {

namespace {

// A cap from x0 to x1 (exclusive), centred on row cy. The robot's labels on the keys are
// chalk white, so the caps are dark enough for a child to read them: deep blue, and a deep
// green for the keys being shown.
void Key(Image& img, int x0, int x1, int cy, int h, bool highlight) {
  const Rgb8 cap = highlight ? Rgb8{24, 128, 52} : Rgb8{40, 62, 112};
  const Rgb8 edge = highlight ? Rgb8{110, 200, 120} : Rgb8{104, 124, 170};
  const int y0 = cy - h / 2;
  img.FillRect(x0, y0, x1, y0 + h, edge);
  // The top of the cap, lighter towards its upper edge.
  for (int y = y0 + 3; y < y0 + h - 5; ++y) {
    float t = float(y - y0) / h;
    img.FillRect(x0 + 3, y, x1 - 3, y + 1, Mix(Scale(cap, 1.04f), cap, t));
  }
}

struct Extent {
  int x0, x1;
};

// Where the caps are drawn. A key's centre is fixed (the robot's labels land on it), and the
// centres of one block of keys are not evenly pitched, so the caps share out each gap within
// a block: the two edges either side of it move by the same amount until every gap is the
// keyboard's usual one. Wider gaps separate blocks and stay as they are.
std::vector<Extent> DrawnExtents() {
  constexpr int kGap = 7, kBlockGap = 13;
  const auto& keys = data::kKeyboardKeys;
  std::vector<float> x0, x1;
  for (const data::KeyRow& k : keys) x0.push_back(k.x - k.w / 2.f), x1.push_back(k.x + k.w / 2.f);
  for (size_t i = 0; i < std::size(keys); ++i) {
    // The nearest key to the right of i in its row.
    size_t next = std::size(keys);
    for (size_t j = 0; j < std::size(keys); ++j) {
      const data::KeyRow &a = keys[i], &b = keys[j];
      if (j == i || b.x <= a.x || std::abs(a.y - b.y) * 2 >= std::min(a.h, b.h)) continue;
      if (next == std::size(keys) || b.x < keys[next].x) next = j;
    }
    if (next == std::size(keys)) continue;
    const data::KeyRow &a = keys[i], &b = keys[next];
    const float gap = (b.x - b.w / 2.f) - (a.x + a.w / 2.f);
    if (gap >= kBlockGap) continue;
    const float move = (gap - kGap) / 2;
    x1[i] += move, x0[next] -= move;
  }
  std::vector<Extent> e;
  for (size_t i = 0; i < std::size(keys); ++i) e.push_back({int(std::lround(x0[i])), int(std::lround(x1[i]))});
  return e;
}

}  // namespace

Image PaintKeyboard(int w, int h) {
  Image img(w, h, {20, 20, 22});
  const std::vector<Extent> caps = DrawnExtents();
  const Rgb8 kCase{56, 58, 62};
  for (int band = 0; band < 2; ++band) {
    const int top = band * data::kKeyboardBand2Offset;
    img.FillRect(0, top, w, top + data::kKeyboardBand2Offset, kCase);
    img.FrameRect(2, top + 2, w - 2, top + data::kKeyboardBand2Offset - 2, 3, {40, 42, 46});
    for (size_t i = 0; i < std::size(data::kKeyboardKeys); ++i) {
      const data::KeyRow& k = data::kKeyboardKeys[i];
      Key(img, caps[i].x0, caps[i].x1, k.y + top, k.h, (k.highlight >> band) & 1);
    }
  }
  return img;
}

}  // namespace assetgen
