// The control-button atlases: two columns (unlit, lit) by four rows of 128-pixel cells, each
// row one label. Unlit is a dim grey label on a dark face; lit the same label backlit, dark
// on a light face with a yellow glow.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/bitmap_table.h"

namespace assetgen {

namespace {

struct Label {
  std::string main;   // large, centred
  std::string small;  // above the main text, or empty
};

Label LabelOf(int index, int row) {
  if (index <= 8) {
    const std::string n = std::to_string(index + 1);
    static const char* kPrefix[4] = {"", "T", "L", "H"};
    return row == 0 ? Label{n, "TOPIC"} : Label{kPrefix[row] + n, ""};
  }
  return {data::kControlLabels[index - 9][row], ""};
}

// Label sizes are shared, so that a row of buttons reads as one set: each row of the topic
// atlases takes the size at which its widest label fits, and the single-sign labels of the
// other atlases share one size. The "TOPIC" caption is one size everywhere.
constexpr int kCaptionPx = 30;
constexpr int kTopicAtlases = 9, kAtlases = kTopicAtlases + 3;

int FitMain(Font& font, const Label& label, int size) {
  return font.FitSize(label.main, label.small.empty() ? 76 : 58, size - 40, label.small.empty() ? 66 : 50);
}

int RowSize(int index, int row, int size, Font& font) {
  int best = 1 << 20;
  if (index < kTopicAtlases) {
    for (int i = 0; i < kTopicAtlases; ++i) best = std::min(best, FitMain(font, LabelOf(i, row), size));
  } else {
    for (int i = kTopicAtlases; i < kAtlases; ++i)
      for (int r = 0; r < 4; ++r)
        if (!LabelOf(i, r).main.empty()) best = std::min(best, FitMain(font, LabelOf(i, r), size));
  }
  return best;
}

void Cell(Image& img, int x0, int y0, int size, bool lit, const Label& label, int mainPx, Fonts& fonts) {
  const float c = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - c, y - c) / c;
      Rgb8 face = lit ? Mix({255, 250, 200}, {240, 200, 70}, std::min(1.f, d * d)) : Mix({62, 64, 72}, {44, 46, 52}, d * 0.8f);
      int edge = std::min({x, y, size - 1 - x, size - 1 - y});
      if (edge < 7) {  // a bevelled rim, light along the top and left
        bool upper = x + y < size;
        face = Mix(face, upper ? Rgb8{255, 255, 255} : Rgb8{0, 0, 0}, (1 - edge / 7.f) * (lit ? 0.35f : 0.45f));
      }
      img.At(x0 + x, y0 + y) = face;
    }
  if (label.main.empty()) return;
  Font& font = *fonts.bold;
  const Rgb8 ink = lit ? Rgb8{90, 50, 0} : Rgb8{150, 152, 158};
  const float cy = label.small.empty() ? c : c + 16;
  const int size_ = mainPx;
  if (lit) {  // the backlight's halo round the label
    for (int k = 0; k < 8; ++k) {
      float a = k * 0.785398f;
      font.DrawCentered(img, label.main, size_, x0 + c + 3 * std::cos(a), y0 + cy + 3 * std::sin(a), {255, 236, 90}, 0.5f);
    }
  }
  font.DrawCentered(img, label.main, size_, x0 + c, y0 + cy, ink);
  if (!label.small.empty()) {
    font.DrawCentered(img, label.small, kCaptionPx, x0 + c, y0 + 28.f, ink);
  }
}

}  // namespace

Image PaintControls(int index, int w, int h, Fonts& fonts) {
  Image img(w, h);
  const int cell = w / 2;
  for (int row = 0; row < 4; ++row) {
    Label label = LabelOf(index, row);
    const int mainPx = label.main.empty() ? 0 : RowSize(index, row, cell, *fonts.bold);
    Cell(img, 0, row * cell, cell, false, label, mainPx, fonts);
    Cell(img, cell, row * cell, cell, true, label, mainPx, fonts);
  }
  return img;
}

}  // namespace assetgen
