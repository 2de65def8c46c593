// keyboard.bmp: the same keyboard twice, band 1 with the general keys highlighted and
// band 2 with the test keys; keys carry no legends (the robot writes 3D labels onto them).
#include <algorithm>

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

}  // namespace

Image PaintKeyboard(int w, int h) {
  Image img(w, h, {20, 20, 22});
  const Rgb8 kCase{56, 58, 62};
  for (int band = 0; band < 2; ++band) {
    const int top = band * data::kKeyboardBand2Offset;
    img.FillRect(0, top, w, top + data::kKeyboardBand2Offset, kCase);
    img.FrameRect(2, top + 2, w - 2, top + data::kKeyboardBand2Offset - 2, 3, {40, 42, 46});
    for (const data::KeyRow& k : data::kKeyboardKeys)
      Key(img, k.x, k.y + top, k.w, k.h, (k.highlight >> band) & 1);
  }
  return img;
}

}  // namespace assetgen
