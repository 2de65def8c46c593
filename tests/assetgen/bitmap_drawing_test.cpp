// What the painted bitmaps must show for a pupil to read them: the Earth's continents where
// they are, buttons whose labels share one size, keys with clear gaps, and a logo whose
// crescent is cut out of its disc rather than covered over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <vector>

#include "tools/assetgen/bitmaps/bitmaps.h"
#include "tools/assetgen/data/keyboard_keys.h"

namespace assetgen {
namespace {

class BitmapDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<NamedBitmap> all;
    std::string error;
    ASSERT_TRUE(GenerateBitmaps(all, error)) << error;
    for (auto& b : all) bitmaps_[b.name] = std::move(b.image);
  }
  static const Image& Get(const std::string& name) { return bitmaps_.at(name); }
  static inline std::map<std::string, Image> bitmaps_;
};

TEST_F(BitmapDrawing, TheEarthShowsTheRealContinentsAndIceCaps) {
  const Image& earth = Get("earth.bmp");
  // The spheres' projection: column u at longitude 2pi(1 - u), row v at latitude asin(1 - 2v).
  auto at = [&](float lonDeg, float latDeg) {
    const float lon = (lonDeg < 0 ? lonDeg + 360 : lonDeg) * std::numbers::pi_v<float> / 180;
    const float u = 1 - lon / (2 * std::numbers::pi_v<float>), v = (1 - std::sin(latDeg * std::numbers::pi_v<float> / 180)) / 2;
    return earth.At(std::clamp(int(u * earth.w), 0, earth.w - 1), std::clamp(int(v * earth.h), 0, earth.h - 1));
  };
  enum Kind { kSea, kLand, kIce };
  struct Case { const char* where; float lon, lat; Kind kind; };
  const Case cases[] = {
      {"Congo", 22, 0, kLand},          {"Sahara", 10, 24, kLand},        {"Brazil", -52, -10, kLand},
      {"United States", -100, 40, kLand}, {"Siberia", 100, 62, kLand},    {"India", 78, 20, kLand},
      {"Australia", 134, -25, kLand},   {"mid Atlantic", -30, 0, kSea},   {"mid Pacific", -150, 5, kSea},
      {"Indian Ocean", 75, -20, kSea},  {"Gulf of Guinea", 3, 1, kSea},   {"Antarctica", 40, -80, kIce},
      {"Arctic", 0, 86, kIce},
  };
  for (const Case& c : cases) {
    const Rgb8 p = at(c.lon, c.lat);
    const bool white = p.r > 200 && p.g > 200 && p.b > 200;
    const bool blue = p.b > p.r + 40 && p.b > p.g;
    const bool right = c.kind == kIce ? white : c.kind == kSea ? blue : !blue && !white;
    EXPECT_TRUE(right) << c.where << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
  }
}

// The ink rows of one label cell (lit face: dark brown ink on yellow).
int InkHeight(const Image& img, int x0, int y0, int size) {
  int top = size, bottom = -1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Rgb8 p = img.At(x0 + x, y0 + y);
      if (p.r < 140 && p.g < 100) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  return bottom - top + 1;
}

TEST_F(BitmapDrawing, ButtonLabelsOfOneKindShareOneSize) {
  // Letters of the mode and help buttons: "I" as tall as "M", "A" or "O".
  std::vector<int> heights;
  for (auto [atlas, row] : {std::pair{9, 0}, {9, 1}, {9, 2}, {9, 3}, {10, 0}, {10, 3}, {11, 0}}) {
    const Image& img = Get("cntl" + std::to_string(atlas) + ".bmp");
    heights.push_back(InkHeight(img, img.w / 2, row * img.w / 2, img.w / 2));
  }
  for (size_t i = 1; i < heights.size(); ++i) EXPECT_NEAR(heights[i], heights[0], 2) << i;
  // A row of the topic buttons: "T1" as tall as "T4" and "L1" as "L7".
  for (int row = 1; row < 4; ++row) {
    const int first = InkHeight(Get("cntl0.bmp"), 128, row * 128, 128);
    for (int topic = 1; topic < 9; ++topic)
      EXPECT_NEAR(InkHeight(Get("cntl" + std::to_string(topic) + ".bmp"), 128, row * 128, 128), first, 2) << row << " " << topic;
  }
}

TEST_F(BitmapDrawing, NeighbouringKeysStandApartEvenly) {
  const Image& kb = Get("keyboard.bmp");
  const Rgb8 kCase{56, 58, 62};
  // Along the middle of the digit row, from the first key to Backspace: the caps and the gaps
  // of case between them. Every gap is a few pixels, and all are alike, although the key
  // centres are not evenly pitched (3 and 4 stand close, so do = and Backspace).
  const int y = 151;
  std::vector<std::pair<int, int>> caps;  // [x0, x1) of each cap
  for (int x = 54; x < 656; ++x) {
    const bool cap = kb.At(x, y) != kCase;
    if (cap && (caps.empty() || caps.back().second != x)) caps.push_back({x, x + 1});
    else if (cap) caps.back().second = x + 1;
  }
  ASSERT_EQ(caps.size(), 14u);  // `, 1..9, 0, -, = and Backspace
  int narrowest = 1 << 20, widest = 0;
  for (size_t i = 1; i < caps.size(); ++i) {
    narrowest = std::min(narrowest, caps[i].first - caps[i - 1].second);
    widest = std::max(widest, caps[i].first - caps[i - 1].second);
  }
  EXPECT_GE(narrowest, 6);
  EXPECT_LE(widest - narrowest, 2);
  // Each cap still stands about the centre its label lands on.
  for (const data::KeyRow& k : data::kKeyboardKeys) {
    EXPECT_NE(kb.At(k.x, k.y), kCase) << k.x << "," << k.y;
    if (k.y != y) continue;
    for (const auto& [x0, x1] : caps) {
      if (x0 <= k.x && k.x < x1) {
        EXPECT_LE(std::abs((x0 + x1) / 2 - k.x), 3) << k.x;
      }
    }
  }
}

TEST_F(BitmapDrawing, TheLogosCrescentShowsTheSkyThroughItsCut) {
  const Image& logo = Get("company.bmp");
  // Inside the cut, the sky's gradient goes on as it does beside the disc.
  const int cx = logo.w / 2 + 14, cy = int(logo.h * 0.36f) - 10;
  const Rgb8 sky = logo.At(8, cy), inCut = logo.At(cx, cy);
  EXPECT_NEAR(inCut.r, sky.r, 2);
  EXPECT_NEAR(inCut.g, sky.g, 2);
  EXPECT_NEAR(inCut.b, sky.b, 2);
  // and the crescent itself is gold.
  const Rgb8 gold = logo.At(logo.w / 2 - 30, int(logo.h * 0.36f));
  EXPECT_GT(gold.r, 180);
  EXPECT_LT(gold.b, 100);
}

}  // namespace
}  // namespace assetgen
