// The generator's typefaces (DejaVu, from fonts-dejavu-core and fonts-dejavu-extra) through
// FreeType: text drawn into pictures, and glyph outlines as flattened contours for the 3D
// characters.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/common/image.h"

namespace assetgen {

struct Point2 { double x = 0, y = 0; };
using Contour = std::vector<Point2>;  // closed; the last point is not repeated

enum class FontFace { Sans, SansBold, SansCondensedBold, SerifBold, Mono };

class Font {
 public:
  // Opens the face's file from the font folder; false with a message when it is missing.
  static std::unique_ptr<Font> Open(FontFace face, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Ink box of a UTF-8 string at a pixel size, relative to the pen at the baseline (y down).
  struct Box { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; int advance = 0; };
  Box Measure(std::string_view utf8, int sizePx);
  // Draws anti-aliased text with the pen starting at (x, baselineY).
  void Draw(Image& image, std::string_view utf8, int sizePx, int x, int baselineY, Rgb8 color, float alpha = 1);
  // Draws text with its ink box centred on (cx, cy).
  void DrawCentered(Image& image, std::string_view utf8, int sizePx, float cx, float cy, Rgb8 color, float alpha = 1);
  // Largest size (up to maxPx) at which the text's ink fits w x h pixels.
  int FitSize(std::string_view utf8, int maxPx, int w, int h);

  // The outline of one character in font units (y up), curves flattened with `steps`
  // segments each; empty when the font has no such character.
  std::vector<Contour> Outline(char32_t ch, int steps);
  int UnitsPerEm() const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::u32string DecodeUtf8(std::string_view s);

}  // namespace assetgen
