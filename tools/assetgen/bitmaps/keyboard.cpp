// keyboard.bmp: the same keyboard twice, band 1 with the general keys highlighted and
// band 2 with the test keys; keys carry no legends (the robot writes 3D labels onto them).
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/keyboard_keys.h"

namespace assetgen {

namespace {

void Key(Image& img, int cx, int cy, int w, int h, bool highlight) {
  const Rgb8 cap = highlight ? Rgb8{250, 240, 160} : Rgb8{204, 206, 210};
  const Rgb8 edge = highlight ? Rgb8{190, 170, 80} : Rgb8{132, 134, 140};
  const int x0 = cx - w / 2, y0 = cy - h / 2;
  img.FillRect(x0, y0, x0 + w, y0 + h, edge);
  // The top of the cap, lighter towards its upper edge.
  for (int y = y0 + 3; y < y0 + h - 5; ++y) {
    float t = float(y - y0) / h;
    img.FillRect(x0 + 3, y, x0 + w - 3, y + 1, Mix(Scale(cap, 1.04f), cap, t));
  }
}

// The widths the caps are drawn at: a key's centre is fixed (the robot's labels land on it),
// so where two neighbours in a row stand closer than the rest, both caps give up width until
// the gap between them is the keyboard's usual one.
std::vector<int> DrawnWidths() {
  constexpr int kGap = 7;
  const auto& keys = data::kKeyboardKeys;
  std::vector<int> w;
  for (const data::KeyRow& k : keys) w.push_back(k.w);
  for (size_t i = 0; i < std::size(keys); ++i)
    for (size_t j = i + 1; j < std::size(keys); ++j) {
      const data::KeyRow &a = keys[i], &b = keys[j];
      if (std::abs(a.y - b.y) * 2 >= std::min(a.h, b.h)) continue;  // not side by side
      const int gap = std::abs(a.x - b.x) - (w[i] + w[j]) / 2;
      if (gap >= kGap || gap < -std::min(w[i], w[j])) continue;
      // Each cap narrowing by `give` widens the gap by `give`: half from each side.
      const int give = kGap - gap;
      w[i] -= give, w[j] -= give;
    }
  return w;
}

}  // namespace

Image PaintKeyboard(int w, int h) {
  Image img(w, h, {20, 20, 22});
  const std::vector<int> widths = DrawnWidths();
  const Rgb8 kCase{56, 58, 62};
  for (int band = 0; band < 2; ++band) {
    const int top = band * data::kKeyboardBand2Offset;
    img.FillRect(0, top, w, top + data::kKeyboardBand2Offset, kCase);
    img.FrameRect(2, top + 2, w - 2, top + data::kKeyboardBand2Offset - 2, 3, {40, 42, 46});
    for (size_t i = 0; i < std::size(data::kKeyboardKeys); ++i) {
      const data::KeyRow& k = data::kKeyboardKeys[i];
      Key(img, k.x, k.y + top, widths[i], k.h, (k.highlight >> band) & 1);
    }
  }
  return img;
}

}  // namespace assetgen
