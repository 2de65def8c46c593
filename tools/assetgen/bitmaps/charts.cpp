// Pictures with writing: the number charts, the times-table quadrants, the maker's logo,
// the poster and the picture of the board. All text comes from the fonts.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/bitmaps/bitmap_parts.h"
#include "tools/assetgen/data/chart_colours.h"

namespace assetgen {

namespace {

// An n x n grid of the numbers 1..n*n, rows left to right, top to bottom; the border lines
// straddle the picture's edges so that a tiled chart continues its grid.
Image NumberGrid(int w, int h, int n, Fonts& fonts) {
  Image img(w, h, {250, 248, 236});
  const float cw = float(w) / n, ch = float(h) / n;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      Rgb8 tint = (r + c) % 2 ? Rgb8{236, 242, 252} : Rgb8{252, 246, 226};
      img.FillRect(int(std::lround(c * cw)), int(std::lround(r * ch)), int(std::lround((c + 1) * cw)),
                   int(std::lround((r + 1) * ch)), tint);
    }
  for (int k = 0; k < n; ++k) {
    WrapLineX(img, int(std::lround(k * cw)), 2, {40, 40, 48});
    WrapLineY(img, int(std::lround(k * ch)), 2, {40, 40, 48});
  }
  const int size = fonts.bold->FitSize("100", int(ch * 0.6f), int(cw * 0.8f), int(ch * 0.6f));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      fonts.bold->DrawCentered(img, std::to_string(r * n + c + 1), size, (c + 0.5f) * cw, (r + 0.5f) * ch, {16, 16, 20});
  return img;
}

// Quadrant q of chart file k shows the (4k + q + 1) times table.
Image TimesTables(int file, int w, int h, Fonts& fonts) {
  Image img(w, h);
  const int qw = w / 2, qh = h / 2;
  for (int q = 0; q < 4; ++q) {
    const int s = file * 4 + q, n = s + 1;
    const data::ColourPair& cp = data::kTimesTableColours[s];
    const int x0 = (q % 2) * qw, y0 = (q / 2) * qh;
    img.FillRect(x0, y0, x0 + qw, y0 + qh, cp.paper);
    img.FrameRect(x0 + 4, y0 + 4, x0 + qw - 4, y0 + qh - 4, 3, cp.ink);
    const std::string title = "THE " + std::to_string(n) + " TIMES TABLE";
    int ts = fonts.bold->FitSize(title, 22, qw - 24, 24);
    fonts.bold->DrawCentered(img, title, ts, x0 + qw / 2.f, y0 + 22.f, cp.ink);
    // The lines set in columns: the multiplier right-aligned, then "×", the table's number,
    // "=" and the product left-aligned, so that the signs stand one under another.
    const float lineH = (qh - 52.f) / 10;
    const std::string times = "\u00D7", nText = std::to_string(n);
    const std::string widest = "10 " + times + " " + nText + " = " + std::to_string(10 * n);
    Font& f = *fonts.sans;
    const int ls = f.FitSize(widest, 19, qw - 60, int(lineH));
    auto width = [&](const std::string& t) { Font::Box b = f.Measure(t, ls); return b.advance; };
    const int gap = width(" "), wA = width("10"), wSign = std::max(width(times), width("=")), wN = width(nText);
    const int total = wA + gap + wSign + gap + wN + gap + wSign + gap + width(std::to_string(10 * n));
    const int left = x0 + qw / 2 - total / 2;
    const int signX = left + wA + gap, nX = signX + wSign + gap, eqX = nX + wN + gap, productX = eqX + wSign + gap;
    for (int i = 1; i <= 10; ++i) {
      const int baseline = int(y0 + 34 + lineH * i - 4);
      const std::string a = std::to_string(i);
      f.Draw(img, a, ls, left + wA - width(a), baseline, cp.ink);
      f.Draw(img, times, ls, signX + (wSign - width(times)) / 2, baseline, cp.ink);
      f.Draw(img, nText, ls, nX, baseline, cp.ink);
      f.Draw(img, "=", ls, eqX + (wSign - width("=")) / 2, baseline, cp.ink);
      f.Draw(img, std::to_string(i * n), ls, productX, baseline, cp.ink);
    }
  }
  return img;
}

// A chalk mark: the text drawn a few times slightly offset, so its edges look rough.
void Chalk(Image& img, Font& font, const std::string& text, int size, float cx, float cy) {
  const Rgb8 chalk{240, 240, 228};
  for (int k = 0; k < 4; ++k) {
    float dx = (Hash01(uint32_t(k), 1, 81) - 0.5f) * 2, dy = (Hash01(uint32_t(k), 2, 81) - 0.5f) * 2;
    font.DrawCentered(img, text, size, cx + dx, cy + dy, chalk, 0.45f);
  }
}

}  // namespace

Image PaintChart(const std::string& name, int w, int h, Fonts& fonts) {
  if (name == "num1to25.bmp") return NumberGrid(w, h, 5, fonts);
  if (name == "num1to100.bmp") return NumberGrid(w, h, 10, fonts);
  if (name.rfind("timestable", 0) == 0) return TimesTables(name[10] - '1', w, h, fonts);
  Image img(w, h);
  if (name == "company.bmp") {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.At(x, y) = Mix({8, 20, 70}, {24, 48, 120}, float(y) / h);
    // A crescent over the name: the gold disc with a smaller offset disc cut out of it, so the
    // sky shows through the cut.
    const float cx = w / 2.f, cy = h * 0.36f, cutX = cx + 14, cutY = cy - 10;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float inDisc = std::clamp(40.5f - std::hypot(x - cx, y - cy), 0.f, 1.f);
        const float outOfCut = std::clamp(std::hypot(x - cutX, y - cutY) - 33.5f, 0.f, 1.f);
        if (inDisc * outOfCut > 0) img.At(x, y) = Mix(img.At(x, y), {220, 180, 60}, inDisc * outOfCut);
      }
    int size = fonts.bold->FitSize("KESTRAVON", 48, w - 24, 60);
    fonts.bold->DrawCentered(img, "KESTRAVON", size, w / 2.f, h * 0.70f, {250, 250, 255});
    img.FillRect(24, int(h * 0.80f), w - 24, int(h * 0.80f) + 3, {220, 180, 60});
  } else if (name == "scrnshot1.bmp") {
    FillNoise(img, {30, 70, 45}, 6, 8, 82);
    img.FrameRect(0, 0, w, h, 10, {176, 132, 84});
    Chalk(img, *fonts.bold, "3 + 4 = 7", fonts.bold->FitSize("3 + 4 = 7", 60, w - 60, 70), w / 2.f, h * 0.40f);
    Chalk(img, *fonts.bold, "\u2714", 70, w / 2.f, h * 0.72f);
  } else if (name == "mat1.bmp") {
    img = Image(w, h, {252, 250, 240});
    img.FrameRect(0, 0, w, h, 8, {40, 90, 200});
    const char* parts[] = {"1", "+", "1", "=", "2"};
    const Rgb8 colours[] = {{220, 40, 40}, {40, 150, 60}, {240, 150, 20}, {120, 50, 180}, {30, 100, 220}};
    int size = fonts.bold->FitSize("1+1=2", 120, w - 40, 140);
    Font::Box all = fonts.bold->Measure("1+1=2", size);
    int pen = w / 2 - (all.x1 - all.x0) / 2 - all.x0;
    for (int i = 0; i < 5; ++i) {
      fonts.bold->Draw(img, parts[i], size, pen, h / 2 - (all.y0 + all.y1) / 2, colours[i]);
      pen += fonts.bold->Measure(parts[i], size).advance;
    }
  }
  return img;
}

}  // namespace assetgen
