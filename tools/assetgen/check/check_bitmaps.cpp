// Bitmap checks: the 55 names, the file format and sizes, the button atlases, the times
// tables, edge matching of tiling pictures and the keys of keyboard.bmp.
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/common/image.h"
#include "tools/assetgen/data/bitmap_table.h"

namespace assetgen::check {

namespace fs = std::filesystem;

namespace {

// Averages the absolute channel differences over all pixels and the three channels, on a 0 to 255
// scale: two cells that differ by 30 in red alone score 10. b is indexed by a's pixel count, so
// both images must have the same size.
double MeanDiff(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i)
    sum += std::abs(a.px[i].r - b.px[i].r) + std::abs(a.px[i].g - b.px[i].g) + std::abs(a.px[i].b - b.px[i].b);
  return sum / (3.0 * double(a.px.size()));
}

// Pools the standard deviation of the three channels, each taken about its own mean, so a flat
// cell scores 0 whatever its colour. If half the pixels are 0 and half are 8 in every channel, the
// result is 4.
double Spread(const Image& a) {
  double mean[3] = {0, 0, 0};
  for (const Rgb8& p : a.px) mean[0] += p.r, mean[1] += p.g, mean[2] += p.b;
  for (double& m : mean) m /= double(a.px.size());
  double var = 0;
  for (const Rgb8& p : a.px)
    var += (p.r - mean[0]) * (p.r - mean[0]) + (p.g - mean[1]) * (p.g - mean[1]) + (p.b - mean[2]) * (p.b - mean[2]);
  return std::sqrt(var / (3.0 * double(a.px.size())));
}

// With vertical set, compares the left and right columns row by row; otherwise the top and bottom
// rows. These are the pixels that meet when copies of the picture lie side by side.
double EdgeDiff(const Image& img, bool vertical) {
  double sum = 0;
  int n = vertical ? img.h : img.w;
  for (int i = 0; i < n; ++i) {
    const Rgb8& a = vertical ? img.At(0, i) : img.At(i, 0);
    const Rgb8& b = vertical ? img.At(img.w - 1, i) : img.At(i, img.h - 1);
    sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  return sum / (3.0 * n);
}

// Key centres under the robot's labels (band, pixel column, pixel row in that band's picture).
struct KeyCentre { int band; int x, y; const char* key; };
// CheckBitmaps passes x and y straight to At on the whole keyboard.bmp, with no offset for band 2.
// Band 2 rows must therefore lie in 372 to 743, where that band's case colour is sampled.
constexpr KeyCentre kKeyCentres[] = {
    {1, 72, 86, "Esc"}, {1, 152, 66, "F1"}, {1, 197, 66, "F2"}, {1, 234, 66, "F3"}, {1, 270, 66, "F4"}, {1, 334, 66, "F5"},
    {1, 371, 66, "F6"}, {1, 414, 66, "F7"}, {1, 449, 66, "F8"}, {1, 510, 66, "F9"}, {1, 111, 151, "1"}, {1, 154, 151, "2"},
    {1, 195, 151, "3"}, {1, 229, 151, "4"}, {1, 272, 151, "5"}, {1, 311, 151, "6"}, {1, 350, 151, "7"}, {1, 393, 151, "8"},
    {1, 430, 151, "9"}, {1, 289, 193, "T"}, {1, 451, 193, "O"}, {1, 143, 233, "A"}, {1, 184, 233, "S"}, {1, 340, 233, "H"},
    {1, 461, 233, "L"}, {1, 281, 273, "C"}, {1, 319, 273, "V"}, {1, 184, 313, "Alt"}, {1, 729, 273, "Up"},
    {1, 686, 313, "Left"}, {1, 729, 313, "Down"}, {1, 770, 313, "Right"},
    {1, 829, 193, "KP7"}, {1, 862, 193, "KP8"}, {1, 901, 193, "KP9"}, {1, 827, 233, "KP4"}, {1, 862, 233, "KP5"},
    {1, 901, 233, "KP6"}, {1, 825, 273, "KP1"}, {1, 862, 273, "KP2"}, {1, 901, 273, "KP3"},
    {2, 829, 565, "KP7"}, {2, 862, 565, "KP8"}, {2, 901, 565, "KP9"}, {2, 827, 604, "KP4"}, {2, 862, 604, "KP5"},
    {2, 901, 604, "KP6"}, {2, 825, 645, "KP1"}, {2, 862, 645, "KP2"}, {2, 901, 645, "KP3"},
    {2, 289, 565, "T"}, {2, 264, 604, "F"}, {2, 227, 604, "D"}, {2, 301, 604, "G"}, {2, 604, 604, "Return"},
    {2, 440, 645, "M"}, {2, 67, 565, "Tab"}, {2, 328, 684, "Space"}, {2, 686, 523, "Insert"}, {2, 610, 523, "Backspace"},
    {2, 691, 565, "Delete"},
};

// Counts the colours in rows y0 up to but not including y1, packed as 0xRRGGBB for the map key.
// The map is walked in ascending order and only a larger count replaces the best, so on a tie the
// lowest packed value wins.
Rgb8 CommonColour(const Image& img, int y0, int y1) {
  std::map<uint32_t, int> count;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.w; ++x) {
      const Rgb8& p = img.At(x, y);
      ++count[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
    }
  uint32_t best = 0;
  int most = -1;
  for (auto [c, n] : count)
    if (n > most) most = n, best = c;
  return {uint8_t(best >> 16), uint8_t(best >> 8), uint8_t(best)};
}

}  // namespace

void CheckBitmaps(const fs::path& dir, Report& r) {
  const fs::path folder = dir / "resources" / "bitmap";
  std::set<std::string> want, have;
  for (const auto& row : data::kBitmaps) want.insert(row.name);
  std::error_code ec;
  // With an error code, a folder that cannot be opened gives an end iterator instead of an
  // exception; have then stays empty and each wanted name is reported missing.
  for (const auto& e : fs::directory_iterator(folder, ec)) have.insert(e.path().filename().string());
  for (const auto& n : want) r.Expect(have.count(n) > 0, "C14", "missing bitmap " + n);
  for (const auto& n : have) r.Expect(want.count(n) > 0, "C14", "unexpected bitmap " + n);

  std::map<std::string, Image> images;
  for (const auto& row : data::kBitmaps) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(folder / row.name, bytes, error)) continue;
    Image img;
    // Only pictures that decode and have the table's size reach the images map. The sections below
    // crop and index at fixed positions and rely on that.
    if (!r.Expect(DecodeBmp(bytes, img, error), "C14", std::string(row.name) + ": " + error)) continue;
    if (!r.Expect(img.w == row.w && img.h == row.h, "C14", std::string(row.name) + " is " + std::to_string(img.w) + " x " + std::to_string(img.h)))
      continue;
    if (row.tiles) {
      double lr = EdgeDiff(img, true), tb = EdgeDiff(img, false);
      r.Expect(lr < 8 && tb < 8, "C15", std::string(row.name) + " does not tile: edge differences " + std::to_string(lr) + ", " + std::to_string(tb));
    }
    images.emplace(row.name, std::move(img));
  }

  for (int i = 0; i <= 11; ++i) {
    const std::string name = "cntl" + std::to_string(i) + ".bmp";
    if (!images.count(name)) continue;
    const Image& a = images.at(name);
    // Cells are square with a side of half the atlas width: unlit cells in the left column, lit
    // ones in the right, over four rows.
    const int cell = a.w / 2;
    for (int row = 0; row < 4; ++row) {
      Image unlit = a.Crop(0, row * cell, cell, cell), lit = a.Crop(cell, row * cell, cell, cell);
      // Rows 1 to 3 of cntl11.bmp may be uniform, but their lit and unlit cells must still differ.
      if (!(i == 11 && row > 0)) {
        r.Expect(Spread(unlit) > 4 && Spread(lit) > 4, "C14", name + " row " + std::to_string(row) + ": a cell is uniform");
        // The label must stand out of its face, not only the face's shading.
        Image unlitOther = a.Crop(0, ((row + 1) % 4) * cell, cell, cell);
        // The modulo pairs row 3 with row 0, so each row is compared with one neighbour; rows 0
        // and 2, or 1 and 3, are not compared.
        if (!(i == 11)) r.Expect(MeanDiff(unlit, unlitOther) > 1, "C14", name + " rows " + std::to_string(row) + " and the next look alike");
      }
      r.Expect(MeanDiff(unlit, lit) > 20, "C14", name + " row " + std::to_string(row) + ": lit and unlit cells look alike");
    }
  }

  std::vector<std::pair<std::string, Image>> quadrants;
  for (int f = 1; f <= 3; ++f) {
    const std::string name = "timestable" + std::to_string(f) + ".bmp";
    if (!images.count(name)) continue;
    const Image& t = images.at(name);
    // q runs left to right, then down: q 3 gives column 1, row 1, the lower right quarter.
    for (int q = 0; q < 4; ++q)
      quadrants.emplace_back(name + " quadrant " + std::to_string(q), t.Crop((q % 2) * t.w / 2, (q / 2) * t.h / 2, t.w / 2, t.h / 2));
  }
  // Each pair is compared once, across files as well as within one; three files give 12 quadrants
  // and 66 pairs.
  for (size_t a = 0; a < quadrants.size(); ++a)
    for (size_t b = a + 1; b < quadrants.size(); ++b)
      r.Expect(MeanDiff(quadrants[a].second, quadrants[b].second) > 10, "C15", quadrants[a].first + " looks like " + quadrants[b].first);

  if (images.count("keyboard.bmp")) {
    const Image& k = images.at("keyboard.bmp");
    // The most frequent colour of each band is taken to be the keyboard's case, against which a
    // key has to stand out.
    const Rgb8 case1 = CommonColour(k, 0, 372), case2 = CommonColour(k, 372, 744);
    for (const KeyCentre& c : kKeyCentres) {
      const Rgb8& p = k.At(c.x, c.y);
      const Rgb8& base = c.band == 1 ? case1 : case2;
      // This is a sum over the channels, not a mean: a pixel 10 away in each channel gives 30,
      // which still fails.
      int d = std::abs(p.r - base.r) + std::abs(p.g - base.g) + std::abs(p.b - base.b);
      r.Expect(d > 30, "C15", std::string("keyboard.bmp band ") + std::to_string(c.band) + ": no key under " + c.key);
    }
  }
}

}  // namespace assetgen::check
