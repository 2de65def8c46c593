#include "tools/assetgen/glyphs/glyph_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/common/font.h"
#include "tools/assetgen/data/glyph_table.h"
#include "tools/assetgen/glyphs/extrude.h"

namespace assetgen {

namespace {

using data::GlyphFit;

constexpr int kHighTriangleLimit = 590;  // high-detail glyphs stay under 600 triangles

// High detail: finely flattened curves, a rounded bevel and smooth side normals; low detail:
// coarse curves, square edges, flat sides.
struct Detail {
  int    curveSteps;
  double bevel;
  int    bevelSteps;
  double smoothDegrees;
};
constexpr Detail kLow{1, 0.0, 1, 0.0};

xfile::Material MaterialFor(const char* texture) {
  xfile::Material m;
  m.faceColor = {1, 1, 1, 1};
  m.textureFilename = texture;
  return m;
}

xfile::Mesh NewMesh(const std::string& name, std::initializer_list<const char*> textures) {
  xfile::Mesh mesh;
  mesh.name = name;
  for (const char* t : textures) mesh.materials.push_back(MaterialFor(t));
  return mesh;
}

GeneratedModel Wrap(int id, xfile::Mesh mesh) {
  GeneratedModel model;
  model.id = id;
  auto frame = std::make_unique<xfile::Frame>();
  frame->name = "glyph";
  frame->meshes.push_back(std::move(mesh));
  model.scene.frames.push_back(std::move(frame));
  return model;
}

struct Bounds { double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30; };
Bounds BoundsOf(const std::vector<Contour>& cs) {
  Bounds b;
  for (const Contour& c : cs)
    for (const Point2& p : c) b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x), b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
  return b;
}

void MapContours(std::vector<Contour>& cs, double sx, double sy, double ox, double oy) {
  for (Contour& c : cs)
    for (Point2& p : c) p = {p.x * sx + ox, p.y * sy + oy};
}

class GlyphMaker {
 public:
  explicit GlyphMaker(Font& font) : font_(font) {
    // The signs are drawn at the letters' horizontal stroke: the hyphen's thickness at the
    // scale that makes a capital stand the full cell height.
    Bounds h = BoundsOf(font_.Outline(U'H', 8)), dash = BoundsOf(font_.Outline(U'-', 8));
    stroke_ = (dash.y1 - dash.y0) * 2 * data::kCellHalfHeight / (h.y1 - h.y0);
  }
  double Stroke() const { return stroke_; }

  // The character's outline placed in model units as its table row says.
  bool Place(char32_t ch, GlyphFit fit, double bx0, double by0, double bx1, double by1, int steps,
             std::vector<Contour>& out, std::string& error) {
    // The box always comes from the finest outline, so that both details share it exactly.
    Bounds b = BoundsOf(font_.Outline(ch, 8));
    out = font_.Outline(ch, steps);
    if (out.empty()) return error = "the font has no outline for character " + std::to_string(uint32_t(ch)), false;
    double w = b.x1 - b.x0, h = b.y1 - b.y0;
    double sx, sy;
    if (fit == GlyphFit::Cell) {
      // Full height at the font's own proportions; only a letter wider than the cell (M, W,
      // and a little the round capitals) is narrowed to fit it.
      sy = 2 * data::kCellHalfHeight / h;
      sx = std::min(sy, 2 * data::kCellHalfWidth / w);
      bx0 = -w * sx / 2, by0 = -data::kCellHalfHeight;
    } else if (fit == GlyphFit::Box) {
      sx = (bx1 - bx0) / w, sy = (by1 - by0) / h;
    } else {
      sx = sy = std::min((bx1 - bx0) / w, (by1 - by0) / h);
      bx0 = (bx0 + bx1) / 2 - w * sx / 2, by0 = (by0 + by1) / 2 - h * sy / 2;
    }
    MapContours(out, sx, sy, bx0 - b.x0 * sx, by0 - b.y0 * sy);
    return true;
  }

 private:
  Font&  font_;
  double stroke_ = 0.1;
};

// Builds one glyph at high detail (the finest curves that stay under the triangle limit)
// and at low detail.
template <typename ShapeAt>
bool BuildPair(int highId, int lowId, const std::string& name, const char* texture, ShapeAt shapeAt,
               const ExtrudeOptions& base, double bevel, std::vector<GeneratedModel>& out, std::string& error) {
  for (int steps = 8; steps >= 1; --steps) {
    std::vector<Contour> cs;
    if (!shapeAt(steps, cs, error)) return false;
    ExtrudeOptions o = base;
    o.bevel = bevel, o.bevelSteps = 2, o.smoothDegrees = 40;
    xfile::Mesh mesh = NewMesh(name, {texture});
    if (!ExtrudeShape(cs, o, 0, mesh)) return error = "cannot triangulate " + name, false;
    if (mesh.faces.size() > kHighTriangleLimit && steps > 1) continue;
    out.push_back(Wrap(highId, std::move(mesh)));
    break;
  }
  std::vector<Contour> cs;
  if (!shapeAt(kLow.curveSteps, cs, error)) return false;
  ExtrudeOptions o = base;
  o.bevel = 0, o.smoothDegrees = 0;
  xfile::Mesh mesh = NewMesh(name, {texture});
  if (!ExtrudeShape(cs, o, 0, mesh)) return error = "cannot triangulate " + name + " (low)", false;
  out.push_back(Wrap(lowId, std::move(mesh)));
  return true;
}

Contour Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

void Arc(Contour& c, double cx, double cy, double r, double a0Deg, double a1Deg, int segments) {
  for (int i = 0; i <= segments; ++i) {
    double a = (a0Deg + (a1Deg - a0Deg) * i / segments) * std::numbers::pi / 180;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// A pointing hand seen from its back: index finger up with its tip at (-0.027, 0.588),
// the thumb out to the left, the other fingers folded; a cuff below the wrist.
xfile::Mesh PointerHand() {
  Contour hand;
  hand.push_back({0.150, -0.050});
  hand.push_back({0.168, 0.100});
  Arc(hand, 0.142, 0.185, 0.026, 0, 180, 5);   // little finger knuckle
  Arc(hand, 0.094, 0.200, 0.024, 0, 180, 5);   // ring finger
  Arc(hand, 0.047, 0.212, 0.024, 0, 180, 5);   // middle finger
  Arc(hand, -0.027, 0.538, 0.050, 0, 180, 10); // index finger
  hand.push_back({-0.077, 0.240});
  hand.push_back({-0.110, 0.180});
  hand.push_back({-0.190, 0.250});
  Arc(hand, -0.222, 0.222, 0.028, 45, 225, 6);  // thumb tip
  hand.push_back({-0.200, 0.140});
  hand.push_back({-0.180, 0.060});
  hand.push_back({-0.160, -0.050});
  // Remove points that came out doubled where arcs meet.
  Contour clean;
  for (const Point2& p : hand)
    if (clean.empty() || std::hypot(p.x - clean.back().x, p.y - clean.back().y) > 1e-6) clean.push_back(p);

  xfile::Mesh mesh = NewMesh("pointer", {"yellow.bmp", "whitegray.bmp"});
  ExtrudeOptions o;
  o.zFront = -0.12, o.zBack = 0.05, o.bevel = 0.025, o.bevelSteps = 2, o.smoothDegrees = 40, o.backFace = true;
  o.u0 = -0.25, o.uScale = 1 / 0.45, o.v0 = 0.60, o.vScale = 1 / 0.75;
  ExtrudeShape({clean}, o, 0, mesh);
  ExtrudeOptions cuff = o;
  cuff.zFront = -0.11, cuff.zBack = 0.04, cuff.bevel = 0.015;
  ExtrudeShape({Rect(-0.175, -0.150, 0.165, -0.040)}, cuff, 1, mesh);
  return mesh;
}

}  // namespace

bool BuildGlyphModels(std::vector<GeneratedModel>& out, std::string& error) {
  std::unique_ptr<Font> font = Font::Open(FontFace::SansBold, error);
  if (!font) return false;
  GlyphMaker maker(*font);
  const ExtrudeOptions glyph;  // z -0.10 .. 0, front projection of a cell
  constexpr double kGlyphBevel = 0.014;

  auto fromFont = [&](char32_t ch, GlyphFit fit, double x0, double y0, double x1, double y1) {
    return [&maker, ch, fit, x0, y0, x1, y1](int steps, std::vector<Contour>& cs, std::string& err) {
      return maker.Place(ch, fit, x0, y0, x1, y1, steps, cs, err);
    };
  };
  for (int i = 0; i < 26; ++i) {
    int high = LetterModelId(i, 0);
    int low = LetterModelId(i, 1);
    std::string name = std::string("letter_") + char('A' + i);
    if (!BuildPair(high, low, name, "charcolour.bmp", fromFont(char32_t('A' + i), GlyphFit::Cell, 0, 0, 0, 0), glyph,
                   kGlyphBevel, out, error))
      return false;
  }
  for (int d = 0; d < 10; ++d) {
    std::string name = std::string("digit_") + char('0' + d);
    if (!BuildPair(DigitModelId(d, 0), DigitModelId(d, 1), name, "charcolour.bmp", fromFont(char32_t('0' + d), GlyphFit::Cell, 0, 0, 0, 0),
                   glyph, kGlyphBevel, out, error))
      return false;
  }
  for (const data::GlyphRow& row : data::kSignGlyphs) {
    std::string name = "sign_" + std::to_string(row.high);
    if (!BuildPair(row.high, row.low, name, row.texture, fromFont(row.ch, row.fit, row.x0, row.y0, row.x1, row.y1),
                   glyph, kGlyphBevel, out, error))
      return false;
  }
  const double stroke = maker.Stroke();
  auto bars = [stroke](std::vector<double> centres) {
    return [centres, stroke](int, std::vector<Contour>& cs, std::string&) {
      for (double y : centres)
        cs.push_back(Rect(-data::kBarHalfLength, y - stroke / 2, data::kBarHalfLength, y + stroke / 2));
      return true;
    };
  };
  auto cross = [stroke](double turn) {
    return [turn, stroke](int, std::vector<Contour>& cs, std::string&) {
      // Arms long enough that the turned cross still fills the sign box.
      const double h = stroke / 2, a = turn == 0 ? data::kBarHalfLength : data::kBarHalfLength * std::sqrt(2.0) - h;
      Contour c = {{h, -a}, {h, -h}, {a, -h}, {a, h}, {h, h}, {h, a}, {-h, a}, {-h, h}, {-a, h}, {-a, -h}, {-h, -h}, {-h, -a}};
      for (Point2& p : c) p = {p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)};
      cs.push_back(std::move(c));
      return true;
    };
  };
  auto divide = [stroke](int steps, std::vector<Contour>& cs, std::string&) {
    // Dots as heavy as the bar, a dot's radius clear of it.
    const double h = stroke / 2, l = data::kBarHalfLength, r = stroke * data::kDivideDotRatio, y = h + 2 * r;
    cs.push_back(Rect(-l, -h, l, h));
    const int seg = steps >= 4 ? 20 : 8;
    cs.push_back(CircleContour(0, y, r, seg));
    cs.push_back(CircleContour(0, -y, r, seg));
    return true;
  };
  if (!BuildPair(data::kPlusIds[0], data::kPlusIds[1], "sign_plus", "charcolour.bmp", cross(0), glyph, kGlyphBevel, out, error) ||
      !BuildPair(data::kTimesIds[0], data::kTimesIds[1], "sign_times", "charcolour.bmp", cross(std::numbers::pi / 4), glyph,
                 kGlyphBevel, out, error) ||
      !BuildPair(data::kDivideIds[0], data::kDivideIds[1], "sign_divide", "charcolour.bmp", divide, glyph, kGlyphBevel, out,
                 error))
    return false;
  if (!BuildPair(data::kMinusIds[0], data::kMinusIds[1], "sign_minus", "charcolour.bmp", bars({0.0}), glyph, kGlyphBevel,
                 out, error) ||
      !BuildPair(data::kEqualsIds[0], data::kEqualsIds[1], "sign_equals", "charcolour.bmp",
                 bars({-data::kEqualsBarY, data::kEqualsBarY}), glyph, kGlyphBevel, out, error))
    return false;

  {  // The blank and decimal point: 16-sided, square-edged, one id for both details.
    xfile::Mesh mesh = NewMesh("point", {"charcolour.bmp"});
    ExtrudeOptions o;
    o.zFront = -data::kBlankDepth;
    ExtrudeShape({CircleContour(0, data::kBlankCentreY, data::kBlankRadius, 16)}, o, 0, mesh);
    out.push_back(Wrap(data::kBlankId, std::move(mesh)));
  }
  auto disc = [](double r, double hole) {
    return [r, hole](int steps, std::vector<Contour>& cs, std::string&) {
      int seg = steps >= 4 ? 48 : 24;  // a multiple of 4 keeps the box exact at both details
      cs.push_back(CircleContour(0, 0, r, seg));
      if (hole > 0) cs.push_back(CircleContour(0, 0, hole, seg / 2));
      return true;
    };
  };
  {  // The board penny: a raised rim round a slightly sunken face, as a coin has.
    ExtrudeOptions rim;
    rim.zFront = -data::kBoardPennyDepth;
    rim.u0 = -data::kBoardPennyRadius, rim.uScale = 1 / (2 * data::kBoardPennyRadius);
    rim.v0 = data::kBoardPennyRadius, rim.vScale = 1 / (2 * data::kBoardPennyRadius);
    ExtrudeOptions face = rim;
    face.zFront = -data::kBoardPennyFaceDepth;
    for (bool high : {true, false}) {
      const int seg = high ? 32 : 16;  // multiples of 4 keep the box exact at both details
      ExtrudeOptions r = rim, f = face;
      if (high) r.bevel = 0.012, r.bevelSteps = 2, r.smoothDegrees = 40, f.smoothDegrees = 40;
      xfile::Mesh mesh = NewMesh("board_penny", {"gold.bmp"});
      if (!ExtrudeShape({CircleContour(0, 0, data::kBoardPennyRadius, seg), CircleContour(0, 0, data::kBoardPennyFaceRadius, seg)}, r, 0, mesh) ||
          !ExtrudeShape({CircleContour(0, 0, data::kBoardPennyFaceRadius, seg)}, f, 0, mesh))
        return error = "cannot build the board penny", false;
      out.push_back(Wrap(data::kBoardPennyIds[high ? 0 : 1], std::move(mesh)));
    }
  }
  {
    ExtrudeOptions o;
    o.zFront = -data::kCounterDepth;
    o.u0 = -data::kCounterHalf, o.uScale = 1 / (2 * data::kCounterHalf);
    o.v0 = data::kCounterHalf, o.vScale = 1 / (2 * data::kCounterHalf);
    const double h = data::kCounterHalf;
    auto block = [h](int steps, std::vector<Contour>& cs, std::string&) {
      cs.push_back(RoundedRect(-h, -h, h, h, 0.35, steps >= 4 ? 5 : 1));
      return true;
    };
    if (!BuildPair(data::kCounterIds[0], data::kCounterIds[1], "counter_block", "red.bmp", block, o, 0.18, out, error) ||
        !BuildPair(data::kCounter2Ids[0], data::kCounter2Ids[1], "counter_bead", "blue.bmp", disc(h, 0.35), o, 0.35,
                   out, error))
      return false;
  }
  out.push_back(Wrap(data::kPointerCursorId, PointerHand()));
  {  // Keyboard cursor: a left-pointing arrowhead standing on its origin.
    xfile::Mesh mesh = NewMesh("key_cursor", {"red.bmp"});
    ExtrudeOptions o;
    o.zFront = -0.15, o.zBack = 0.17, o.bevel = 0.04, o.bevelSteps = 2, o.backFace = true;
    o.u0 = -0.30, o.uScale = 1 / 0.6, o.v0 = 0.90, o.vScale = 1 / 0.9;
    ExtrudeShape({{{-0.30, 0.45}, {0.30, 0.0}, {0.30, 0.90}}}, o, 0, mesh);
    out.push_back(Wrap(data::kKeyboardCursorId, std::move(mesh)));
  }
  return true;
}

}  // namespace assetgen
