// The wall clock (174): dial in the y-z plane facing +x, twelve at +y and three at +z, the
// three hands as frames at the dial centre pointing at twelve, so that a turn about x
// moves them round the face. Numerals come from the generator's typeface.
#include <cmath>
#include <string>

#include "platform/res/content_ids.h"
#include "tools/assetgen/common/font.h"
#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {
namespace {

const xfile::Material kDial = Tex("whitegray.bmp");
const xfile::Material kDark = Tex("robotextra.bmp");
const xfile::Material kRed = Tex("red.bmp");
// The minute hand in a plain blue of its own, so that it never reads as the hour hand or
// merges into a numeral it passes over.
const xfile::Material kMinuteBlue = MakeMaterial("", {0.12f, 0.3f, 0.75f, 1});

constexpr float kDialRadius = 0.55f, kDialX = 0.005f;

// Maps shapes drawn in an x-y "paper" plane and extruded along z onto the dial: paper x
// goes to +z (a viewer facing the dial has +z on the right), paper y to +y, depth to +x.
const Mat kOntoDial = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};

// A flat hand pointing at twelve: a blade from tail to tip, width w, narrowing to `tipWidth`
// of it before a pointed tip, at depth x.
Shape Hand(float tail, float tip, float w, float x, float t, float tipWidth = 0.7f) {
  const float shoulder = tip - 1.2f * w;
  const std::vector<P2> blade{{-w * 0.5f, tail}, {w * 0.5f, tail}, {w * 0.5f * tipWidth, shoulder}, {0, tip},
                              {-w * 0.5f * tipWidth, shoulder}};
  return Transform(Extrude(blade, {}, x - t * 0.5f, x + t * 0.5f), kOntoDial);
}

// The outline of a number in paper units, centred on (cx, cy), height h; empty without a font.
Shape Numeral(Font* font, const std::string& text, float cx, float cy, float h, float z0, float z1) {
  Shape out;
  if (!font) return out;
  struct Glyph { std::vector<Contour> contours; double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9; };
  std::vector<Glyph> glyphs;
  double width = 0, gap = 0, top = -1e9, bottom = 1e9;
  for (char ch : text) {
    Glyph g;
    g.contours = font->Outline(char32_t(ch), 4);
    for (const auto& c : g.contours)
      for (const auto& p : c) g.x0 = std::min(g.x0, p.x), g.x1 = std::max(g.x1, p.x), g.y0 = std::min(g.y0, p.y), g.y1 = std::max(g.y1, p.y);
    if (g.contours.empty()) return out;
    top = std::max(top, g.y1), bottom = std::min(bottom, g.y0);
    gap = 0.08 * font->UnitsPerEm();
    width += (g.x1 - g.x0) + (glyphs.empty() ? 0 : gap);
    glyphs.push_back(std::move(g));
  }
  double k = h / (top - bottom), pen = -width / 2;
  for (const auto& g : glyphs) {
    // Outer contours wind one way and holes the other; a hole belongs to the outer
    // contour holding its first point.
    auto area = [](const Contour& c) {
      double a = 0;
      for (size_t i = 0; i < c.size(); ++i) a += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
      return a / 2;
    };
    auto toPaper = [&](const Contour& c) {
      std::vector<P2> p;
      for (const auto& q : c) p.push_back({float(cx + (pen + q.x - g.x0) * k), float(cy + (q.y - (top + bottom) / 2) * k)});
      return p;
    };
    auto insideOf = [](const std::vector<P2>& poly, P2 pt) {
      bool in = false;
      for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > pt.y) != (poly[j].y > pt.y) &&
            pt.x < (poly[j].x - poly[i].x) * (pt.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
          in = !in;
      return in;
    };
    double biggest = 0;
    for (const auto& c : g.contours)
      if (std::fabs(area(c)) > std::fabs(biggest)) biggest = area(c);
    std::vector<std::vector<P2>> outers, holes;
    for (const auto& c : g.contours) (area(c) * biggest > 0 ? outers : holes).push_back(toPaper(c));
    for (const auto& o : outers) {
      std::vector<std::vector<P2>> mine;
      for (const auto& hl : holes)
        if (!hl.empty() && insideOf(o, hl[0])) mine.push_back(hl);
      out.Add(Extrude(o, mine, z0, z1));
    }
    pen += (g.x1 - g.x0) + gap;
  }
  return out;
}

}  // namespace

xfile::Scene BuildClock() {
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, FRAME_SCENE_ROOT);

  // Case and rim, a body of revolution about x, its back flat against the wall.
  const ProfilePoint rim[] = {{0, -0.082f}, {0.57f, -0.082f}, {0.6f, -0.06f}, {0.6f, 0.018f},
                              {0.585f, 0.035f}, {0.56f, 0.035f}, {0.55f, 0.0f}};
  AddPart(root, Transform(Lathe(rim, 64), RotZ(-kPi / 2)), kDark);
  Shape dial = Transform(Cylinder(kDialRadius + 0.002f, -0.01f, kDialX, 64, false, true), RotZ(-kPi / 2));
  AddPart(root, dial, kDial);

  // Minute marks, longer at the hours and longest at 12, 3, 6 and 9.
  for (int m = 0; m < 60; ++m) {
    float len = m % 15 == 0 ? 0.065f : m % 5 == 0 ? 0.045f : 0.02f;
    float w = m % 5 == 0 ? 0.018f : 0.006f;
    Shape mark = Box({-w / 2, 0.535f - len, 0}, {w / 2, 0.535f, 0.003f});
    AddPart(root, Transform(Transform(mark, Translate(0, 0, kDialX)), Mul(kOntoDial, RotX(2 * kPi * m / 60))), kDark);
  }
  std::string error;
  std::unique_ptr<Font> font = Font::Open(FontFace::SansBold, error);
  for (int h = 1; h <= 12; ++h) {
    float a = 2 * kPi * h / 12, r = 0.39f;
    // Paper x is the dial's z (sin), paper y its y (cos).
    Shape n = Numeral(font.get(), std::to_string(h), r * std::sin(a), r * std::cos(a), 0.08f, kDialX, kDialX + 0.003f);
    if (!n.tris.empty()) AddPart(root, Transform(n, kOntoDial), kDark);
  }

  // Hands, all at twelve, layered in front of the dial, as on a teaching clock: a short broad
  // dark hour hand, a long thin blue minute hand, a hairline red second hand.
  xfile::Frame& hour = AddFrame(root, CLOCK_FRAME_HOUR);
  AddPart(hour, Hand(-0.045f, 0.30f, 0.085f, 0.010f, 0.004f, 0.9f), kDark);
  AddPart(hour, Transform(Cylinder(0.048f, 0.008f, 0.012f, 24), RotZ(-kPi / 2)), kDark);
  xfile::Frame& minute = AddFrame(root, CLOCK_FRAME_MINUTE);
  AddPart(minute, Hand(-0.045f, 0.45f, 0.03f, 0.016f, 0.004f), kMinuteBlue);
  AddPart(minute, Transform(Cylinder(0.04f, 0.014f, 0.018f, 24), RotZ(-kPi / 2)), kMinuteBlue);
  xfile::Frame& second = AddFrame(root, CLOCK_FRAME_SECOND);
  AddPart(second, Hand(-0.045f, 0.50f, 0.009f, 0.022f, 0.003f, 1.0f), kRed);
  AddPart(second, Transform(Cylinder(0.028f, 0.0085f, 0.03f, 24), RotZ(-kPi / 2)), kRed);
  return scene;
}

}  // namespace assetgen::room
