/*
 * Loads a typeface with FreeType and offers it in two forms: anti-aliased pixels blended into an
 * Image, and polygons in font units. Open has to succeed first, because the Font methods work on
 * the face it loaded. DrawCentered and FitSize rely on Measure, which steps through the text just
 * as Draw does, so a change to the pen movement in one must be made in the other. The pixel size
 * is state held by the face, which Measure and Draw set on entry; Outline loads unscaled glyphs
 * and does not depend on it.
 */
#include "tools/assetgen/common/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace assetgen {

// Owns the FreeType handles. The face belongs to the library, so it is released first; the null
// tests cover an Open that stopped halfway.
struct Font::Impl {
  FT_Library lib = nullptr;
  FT_Face    face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

static const char* FileOf(FontFace f) {
  switch (f) {
    case FontFace::Sans: return "DejaVuSans.ttf";
    case FontFace::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFace::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case FontFace::SerifBold: return "DejaVuSerif-Bold.ttf";
    case FontFace::Mono: return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}

std::unique_ptr<Font> Font::Open(FontFace face, std::string& error) {
  std::unique_ptr<Font> font(new Font);
  font->impl_ = std::make_unique<Impl>();
  const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + FileOf(face);
  if (FT_Init_FreeType(&font->impl_->lib) != 0) return error = "FreeType does not start", nullptr;
  if (FT_New_Face(font->impl_->lib, path.c_str(), 0, &font->impl_->face) != 0) {
    error = "cannot open the font " + path + " (Debian packages fonts-dejavu-core and fonts-dejavu-extra)";
    return nullptr;
  }
  return font;
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Font::~Font() = default;

int Font::UnitsPerEm() const { return impl_->face->units_per_EM; }

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// For C3 A9, n is 2, cp starts as 3, and 3 << 6 | 0x29 gives U+00E9. The input is expected to be
// well-formed; a sequence cut short at the end yields the bits read so far.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

Font::Box Font::Measure(std::string_view utf8, int sizePx) {
  FT_Face f = impl_->face;
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(sizePx));
  // The box starts inside out, so the first glyph with ink replaces all four edges. Glyphs without
  // ink, such as a space, only move the pen.
  Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20), 0};
  int pen = 0;
  bool any = false;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (FT_Load_Char(f, ch, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    if (g->bitmap.width > 0 && g->bitmap.rows > 0) {
      box.x0 = std::min(box.x0, pen + g->bitmap_left);
      box.x1 = std::max(box.x1, pen + g->bitmap_left + int(g->bitmap.width));
      // FreeType's bitmap_top counts upwards from the baseline, hence the sign change: a top of 10
      // with 12 rows covers y from -10 to 2.
      box.y0 = std::min(box.y0, -g->bitmap_top);
      box.y1 = std::max(box.y1, -g->bitmap_top + int(g->bitmap.rows));
      any = true;
    }
    // The advance is in 1/64 pixel, so the shift leaves whole pixels.
    pen += int(g->advance.x >> 6);
  }
  if (!any) box = {0, 0, 0, 0, 0};
  box.advance = pen;
  return box;
}

void Font::Draw(Image& image, std::string_view utf8, int sizePx, int x, int baselineY, Rgb8 color, float alpha) {
  FT_Face f = impl_->face;
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(sizePx));
  int pen = x;
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (FT_Load_Char(f, ch, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        // Rows lie pitch bytes apart, which can be more than the width. Each byte is coverage from
        // 0 to 255 and scales alpha.
        uint8_t a = g->bitmap.buffer[r * g->bitmap.pitch + c];
        if (a) image.Blend(pen + g->bitmap_left + int(c), baselineY - g->bitmap_top + int(r), color, alpha * a / 255.0f);
      }
    pen += int(g->advance.x >> 6);
  }
}

void Font::DrawCentered(Image& image, std::string_view utf8, int sizePx, float cx, float cy, Rgb8 color, float alpha) {
  Box b = Measure(utf8, sizePx);
  // The box was measured with the pen at 0, so subtracting its middle gives the pen position: ink
  // from 2 to 12 centred on 50 puts the pen at 43.
  int x = int(std::lround(cx - (b.x0 + b.x1) / 2.0));
  int y = int(std::lround(cy - (b.y0 + b.y1) / 2.0));
  Draw(image, utf8, sizePx, x, y, color, alpha);
}

// Tries each size from maxPx downwards and stops at the first that fits. 4 is the floor and is
// returned without being measured.
int Font::FitSize(std::string_view utf8, int maxPx, int w, int h) {
  for (int s = maxPx; s > 4; --s) {
    Box b = Measure(utf8, s);
    if (b.x1 - b.x0 <= w && b.y1 - b.y0 <= h) return s;
  }
  return 4;
}

namespace {

// Callbacks for FT_Outline_Decompose, with the Flattener itself passed as user. Move opens a
// contour, so the others can append to the newest one. Curves arrive without their start point,
// which is why each callback must leave last at its end point. Returning 0 lets the walk continue.
struct Flattener {
  std::vector<Contour>* out;
  int steps;
  Point2 last;
  static Point2 P(const FT_Vector* v) { return {double(v->x), double(v->y)}; }
  static int Move(const FT_Vector* to, void* user) {
    auto* s = static_cast<Flattener*>(user);
    s->out->emplace_back();
    s->last = P(to);
    s->out->back().push_back(s->last);
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto* s = static_cast<Flattener*>(user);
    s->last = P(to);
    s->out->back().push_back(s->last);
    return 0;
  }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* s = static_cast<Flattener*>(user);
    Point2 p0 = s->last, p1 = P(c), p2 = P(to);
    // Starts at 1 because p0 is already in the contour; the final step has t = 1 and lands on p2.
    // With 2 steps, the middle point weighs p0, p1 and p2 by 0.25, 0.5 and 0.25.
    for (int i = 1; i <= s->steps; ++i) {
      double t = double(i) / s->steps, u = 1 - t;
      s->out->back().push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    s->last = p2;
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<Flattener*>(user);
    Point2 p0 = s->last, p1 = P(c1), p2 = P(c2), p3 = P(to);
    for (int i = 1; i <= s->steps; ++i) {
      double t = double(i) / s->steps, u = 1 - t;
      double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      s->out->back().push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    s->last = p3;
    return 0;
  }
};

}  // namespace

std::vector<Contour> Font::Outline(char32_t ch, int steps) {
  std::vector<Contour> contours;
  FT_Face f = impl_->face;
  FT_UInt index = FT_Get_Char_Index(f, ch);
  // Index 0 is the font's missing-character glyph, so it counts as not found.
  if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return contours;
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Flattener::Move;
  funcs.line_to = &Flattener::Line;
  funcs.conic_to = &Flattener::Conic;
  funcs.cubic_to = &Flattener::Cubic;
  // At least one step, or curves would add no points, not even their end.
  Flattener state{&contours, std::max(1, steps), {}};
  FT_Outline_Decompose(&f->glyph->outline, &funcs, &state);
  for (Contour& c : contours) {
    // Drop the closing point and repeats, so that every edge has a length.
    Contour clean;
    for (const Point2& p : c)
      if (clean.empty() || std::hypot(p.x - clean.back().x, p.y - clean.back().y) > 1e-6) clean.push_back(p);
    while (clean.size() > 1 && std::hypot(clean.front().x - clean.back().x, clean.front().y - clean.back().y) <= 1e-6)
      clean.pop_back();
    c = std::move(clean);
  }
  // Fewer than three points enclose no area.
  std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
  return contours;
}

}  // namespace assetgen
