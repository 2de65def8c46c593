// Model checks: the file set and headers, parsing, mesh validity, frame names and matrices,
// glyph and furniture boxes, texture names.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "platform/res/content_ids.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_tokens.h"
#include "tools/assetgen/check/check_models.h"
#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/data/bitmap_table.h"

namespace assetgen::check {

namespace fs = std::filesystem;

// The range from IDX_FIRST to IDX_LAST may have gaps, so IsModelId filters each number.
std::vector<int> AllModelIds() {
  std::vector<int> ids;
  for (int i = IDX_FIRST; i <= IDX_LAST; ++i)
    if (IsModelId(i)) ids.push_back(i);
  return ids;
}

// These three models are stored in the text format and may carry frame matrices; CheckModels
// expects the others to be binary with identity matrices.
bool IsTextModel(int id) { return id == IDX_ROBOT || id == IDX_CLOCK || id == IDX_SCALES; }

// Calls fn for each mesh with the matrix that takes its vertices to model space. A frame's own
// meshes come before those of its children, and meshes outside any frame come last, with the
// identity.
void ForEachMesh(const xfile::Scene& s, const std::function<void(const xfile::Mesh&, const xfile::Matrix&)>& fn) {
  // Held in a std::function because a lambda stored with auto cannot call itself by name.
  std::function<void(const xfile::Frame&, const xfile::Matrix&)> walk = [&](const xfile::Frame& f, const xfile::Matrix& parent) {
    // The frame's own matrix is the left factor, as points are row vectors: a vertex goes through
    // its frame first, then the parent. Swapping the factors would misplace nested frames.
    xfile::Matrix m = Multiply(f.transform, parent);
    for (const xfile::Mesh& mesh : f.meshes) fn(mesh, m);
    for (const auto& c : f.children) walk(*c, m);
  };
  for (const auto& f : s.frames) walk(*f, xfile::kIdentity);
  for (const xfile::Mesh& mesh : s.meshes) fn(mesh, xfile::kIdentity);
}

// Visits a parent before its children and passes the direct parent, which is null for a top-level
// frame.
void ForEachFrame(const xfile::Scene& s, const std::function<void(const xfile::Frame&, const xfile::Frame*)>& fn) {
  std::function<void(const xfile::Frame&, const xfile::Frame*)> walk = [&](const xfile::Frame& f, const xfile::Frame* parent) {
    fn(f, parent);
    for (const auto& c : f.children) walk(*c, &f);
  };
  for (const auto& f : s.frames) walk(*f, nullptr);
}

// Row-major product a times b; applied to a point with Apply, the result acts as a first and b
// second.
xfile::Matrix Multiply(const xfile::Matrix& a, const xfile::Matrix& b) {
  xfile::Matrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = v;
    }
  return r;
}

// Treats p as a row vector with w 1, so the translation sits in elements 12 to 14. The fourth
// column is ignored, which is right only for affine matrices.
xfile::Vec3 Apply(const xfile::Matrix& m, const xfile::Vec3& p) {
  return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
          p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

// The tolerance applies to each element alone, translation and rotation alike.
bool NearMatrix(const xfile::Matrix& a, const xfile::Matrix& b, double tol) {
  for (int i = 0; i < 16; ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

// Folds each vertex of the scene, in model space, into one box. any stays false when the scene has
// no vertices, in which case min and max keep their starting values.
ModelBox BoxOf(const xfile::Scene& s) {
  ModelBox b;
  ForEachMesh(s, [&](const xfile::Mesh& mesh, const xfile::Matrix& m) {
    for (const auto& p0 : mesh.positions) {
      xfile::Vec3 p = Apply(m, p0);
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
      b.any = true;
    }
  });
  return b;
}

// Counts faces, which equals triangles only because CheckMesh demands three corners for each face.
size_t TriangleCount(const xfile::Scene& s) {
  size_t n = 0;
  ForEachMesh(s, [&](const xfile::Mesh& mesh, const xfile::Matrix&) { n += mesh.faces.size(); });
  return n;
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

namespace {

std::string IdName(int id) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d.x", id);
  return b;
}

// Walks the binary tokens: true when the stream is well formed; templates counts
// template declarations.
bool ScanBinary(const std::vector<uint8_t>& b, int& templates, std::string& error) {
  // The file header, such as "xof 0303bin 0032", takes 16 bytes; tokens start right after it.
  size_t at = 16;
  auto u16 = [&](size_t p) { return uint16_t(b[p] | b[p + 1] << 8); };
  auto u32 = [&](size_t p) { return uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24; };
  templates = 0;
  while (at < b.size()) {
    if (at + 2 > b.size()) return error = "cut token", false;
    uint16_t t = u16(at);
    at += 2;
    // Asks whether n more bytes exist from the current position, so it must be called before the
    // bytes are read or skipped.
    auto need = [&](size_t n) { return at + n <= b.size(); };
    switch (t) {
      case xfile::kTokName:
      case xfile::kTokString: {
        // A name is a 4-byte count and then that many characters: a four-letter name takes 10
        // bytes with its token.
        if (!need(4)) return error = "cut count", false;
        uint32_t n = u32(at);
        at += 4;
        if (!need(n)) return error = "cut name or string", false;
        at += n;
        // A string has the layout of a name, followed by a 4-byte terminator that the count does
        // not include.
        if (t == xfile::kTokString) {
          if (!need(4)) return error = "string without its terminator", false;
          at += 4;
        }
        break;
      }
      // Fixed-size payloads are skipped unread; if that runs past the end, the test after the
      // switch reports it.
      case xfile::kTokInteger: at += 4; break;
      case xfile::kTokGuid: at += 16; break;
      case xfile::kTokIntegerList:
      case xfile::kTokFloatList: {
        if (!need(4)) return error = "cut list", false;
        // Held in 64 bits so that n * 4 cannot wrap: a count of 0x40000000 would give 0 in 32 bits
        // and pass the length test.
        uint64_t n = u32(at);
        at += 4;
        if (!need(n * 4)) return error = "cut list data", false;
        at += size_t(n) * 4;
        break;
      }
      // A template is only counted here. The stream is still well formed, and CheckModels makes
      // the count a separate failure.
      case xfile::kTokTemplate: ++templates; break;
      default:
        // The other tokens from 10 to 52 are accepted as having no payload; a different number
        // usually means that the walk has lost its place.
        if (t < 10 || t > 52) return error = "unknown token " + std::to_string(t), false;
    }
    if (at > b.size()) return error = "cut token data", false;
  }
  return true;
}

// Looks for the whole word "template" after the 16-byte header, leaving out quoted strings. The
// neighbouring characters are tested, so "templates" does not match.
bool TextDeclaresTemplate(const std::vector<uint8_t>& b) {
  std::string s(b.begin(), b.end());
  bool inString = false;
  for (size_t i = 16; i < s.size(); ++i) {
    if (s[i] == '"') inString = !inString;
    if (inString) continue;
    if (s.compare(i, 8, "template") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]))) &&
        (i + 8 >= s.size() || !std::isalnum(static_cast<unsigned char>(s[i + 8]))))
      return true;
  }
  return false;
}

// The first character must be a letter or underscore; digits and hyphens are allowed after it.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Reports the first structural fault of a mesh and stops, because each later step indexes through
// what the earlier ones checked: corner indices, then the normal face count, then normal indices.
void CheckMesh(const std::string& item, const xfile::Mesh& m, Report& r) {
  const std::string where = item + " mesh \"" + m.name + "\"";
  for (size_t f = 0; f < m.faces.size(); ++f) {
    const auto& face = m.faces[f];
    if (!r.Expect(face.size() == 3, "C4", where + ": face " + std::to_string(f) + " is not a triangle")) return;
    for (uint32_t i : face)
      if (!r.Expect(i < m.positions.size(), "C4", where + ": index out of range")) return;
  }
  // Normal faces run parallel to the position faces, so the loop below can use one f for both.
  if (!r.Expect(m.normalFaces.size() == m.faces.size(), "C4", where + ": MeshNormals face count differs")) return;
  for (const auto& n : m.normals) {
    double l = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    // Allows for float rounding: lengths from 0.999 to 1.001 pass.
    if (!r.Expect(std::abs(l - 1) < 1e-3, "C4", where + ": a normal is not unit length")) return;
  }
  int wrongSide = 0;
  for (size_t f = 0; f < m.faces.size(); ++f) {
    const auto& nf = m.normalFaces[f];
    if (!r.Expect(nf.size() == 3, "C4", where + ": normal face of another shape")) return;
    const auto& a = m.positions[m.faces[f][0]];
    const auto& b = m.positions[m.faces[f][1]];
    const auto& c = m.positions[m.faces[f][2]];
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // Cross product of a to b with a to c, whose sign follows the winding. For a (0,0,0), b
    // (0,1,0), c (1,0,0) it is (0,0,-1), so normals with a negative z agree with it.
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;  // clockwise side
    for (uint32_t k : nf) {
      if (!r.Expect(k < m.normals.size(), "C4", where + ": normal index out of range")) return;
      const auto& n = m.normals[k];
      // Normals at right angles to the face count as wrong, and so do all three corners of a
      // triangle without area, whose cross product is zero.
      if (nx * n.x + ny * n.y + nz * n.z <= 0) ++wrongSide;
    }
  }
  r.Expect(wrongSide == 0, "C4", where + ": " + std::to_string(wrongSide) + " vertex normals on the counter-clockwise side");
  // Texture coordinates are required as soon as one material names a texture, even if other faces
  // use plain materials.
  bool textured = std::any_of(m.materials.begin(), m.materials.end(), [](const xfile::Material& x) { return !x.textureFilename.empty(); });
  if (textured) r.Expect(m.texCoords.size() == m.positions.size(), "C4", where + ": textured but no texture coordinate per vertex");
  // A mesh with no materials fails, as does an index past the material list; there is one index
  // per face.
  r.Expect(!m.materials.empty() && m.faceMaterials.size() == m.faces.size() &&
               std::all_of(m.faceMaterials.begin(), m.faceMaterials.end(), [&](uint32_t i) { return i < m.materials.size(); }),
           "C4", where + ": a face without a material");
}

// Built on the first call and kept, so the returned reference stays valid between calls.
const std::set<std::string>& RestoreList() {
  static const std::set<std::string> names = {"whitegray.bmp", "robotextra.bmp", "robotextra2.bmp", "yellow.bmp", "door.bmp",
                                              "robotbody.bmp", "gold.bmp", "wallside1.bmp", "red.bmp", "cake.bmp",
                                              "ceiling.bmp", "charcolour.bmp", "table.bmp", "feet.bmp"};
  return names;
}

// Names keep their letter case, so the comparisons in CheckTextures are case-sensitive. A texture
// used by several meshes appears once.
std::set<std::string> TexturesOf(const xfile::Scene& s) {
  std::set<std::string> t;
  ForEachMesh(s, [&](const xfile::Mesh& m, const xfile::Matrix&) {
    for (const auto& mat : m.materials)
      if (!mat.textureFilename.empty()) t.insert(mat.textureFilename);
  });
  return t;
}

// Rules are written as brace lists, so the field order matters: the id, then low and high for x, y
// and z.
struct BoxRule {
  int    id;
  double x0, x1, y0, y1, z0, z1;
};

// tol widens the box on each side; the glyph and counter checks pass 0 and so use the limits as
// written.
bool Within(const ModelBox& b, const BoxRule& k, double tol) {
  return b.min.x >= k.x0 - tol && b.max.x <= k.x1 + tol && b.min.y >= k.y0 - tol && b.max.y <= k.y1 + tol &&
         b.min.z >= k.z0 - tol && b.max.z <= k.z1 + tol;
}

std::string BoxText(const ModelBox& b) {
  char s[160];
  std::snprintf(s, sizeof s, "x %.4f..%.4f y %.4f..%.4f z %.4f..%.4f", b.min.x, b.max.x, b.min.y, b.max.y, b.min.z, b.max.z);
  return s;
}

// Glyph slots: high id, low id (equal for the shared blank).
const std::vector<std::pair<int, int>>& GlyphPairs() {
  // The list is built once by a lambda that is called on the spot. One running index covers both
  // letter ranges, A to M and then N to Z.
  static const std::vector<std::pair<int, int>> pairs = [] {
    std::vector<std::pair<int, int>> p;
    for (int i = 0; i < LETTER_A_M_COUNT + LETTER_N_Z_COUNT; ++i) p.push_back({LetterModelId(i, 0), LetterModelId(i, 1)});
    for (int d = 0; d < DIGIT_MODEL_COUNT; ++d) p.push_back({DigitModelId(d, 0), DigitModelId(d, 1)});
    for (ModelIdPair q : {IDX_PLUS, IDX_TIMES, IDX_DIVIDE, IDX_EQUALS, IDX_MINUS, IDX_QUESTION_MARK, IDX_TICK, IDX_CROSS,
                          IDX_COMMA, IDX_GREATER, IDX_LESS, IDX_APOSTROPHE, IDX_BOARD_PENNY})
      p.push_back({q.high, q.low});
    return p;
  }();
  return pairs;
}

// Checks each high and low pair for size, likeness and triangle budget, then the counters and the
// blank.
void CheckGlyphs(const std::map<int, xfile::Scene>& scenes, Report& r) {
  auto box = [&](int id) { return BoxOf(scenes.at(id)); };
  for (auto [high, low] : GlyphPairs()) {
    // A pair is checked only when both twins loaded; a model that did not has been reported or was
    // left out by the caller.
    if (!scenes.count(high) || !scenes.count(low)) continue;
    for (int id : {high, low}) {
      ModelBox b = box(id);
      r.Expect(Within(b, {id, -0.23, 0.23, -0.31, 0.31, -0.105, 0.0005}, 0), "C11", IdName(id) + " outside the glyph box: " + BoxText(b));
    }
    ModelBox h = box(high), l = box(low);
    // The allowance is 2 % of the high model's extent on that axis, plus a little for rounding: an
    // extent of 0.4 lets the edges differ by 0.008.
    auto near = [](double a, double b, double span) { return std::abs(a - b) <= 0.02 * span + 1e-6; };
    double sx = h.max.x - h.min.x, sy = h.max.y - h.min.y, sz = h.max.z - h.min.z;
    r.Expect(near(h.min.x, l.min.x, sx) && near(h.max.x, l.max.x, sx) && near(h.min.y, l.min.y, sy) && near(h.max.y, l.max.y, sy) &&
                 near(h.min.z, l.min.z, sz) && near(h.max.z, l.max.z, sz),
             "C11", IdName(low) + " box differs from " + IdName(high) + " by more than 2 %: " + BoxText(l) + " / " + BoxText(h));
    size_t th = TriangleCount(scenes.at(high)), tl = TriangleCount(scenes.at(low));
    // Integer form of 60 %: a high model of 500 triangles allows its low twin up to 300.
    r.Expect(tl * 10 <= th * 6, "C11", IdName(low) + " has " + std::to_string(tl) + " triangles, over 60 % of " + std::to_string(th));
    r.Expect(th < 600, "C11", IdName(high) + " has " + std::to_string(th) + " triangles (600 or more)");
  }
  // Counters have a larger box than glyphs and are held to the same 60 % rule, but not to the 2 %
  // match or the limit of 600.
  for (auto [high, low] : {IDX_COUNTER, IDX_COUNTER2}) {
    if (!scenes.count(high) || !scenes.count(low)) continue;
    for (int id : {high, low}) {
      ModelBox b = box(id);
      r.Expect(Within(b, {id, -1.21, 1.21, -1.21, 1.21, -1.01, 0.0005}, 0), "C11", IdName(id) + " outside the counter box: " + BoxText(b));
    }
    r.Expect(TriangleCount(scenes.at(low)) * 10 <= TriangleCount(scenes.at(high)) * 6, "C11", IdName(low) + " over 60 % of its twin");
  }
  if (scenes.count(IDX_BLANK)) {
    ModelBox b = box(IDX_BLANK);
    r.Expect(Within(b, {IDX_BLANK, -0.003, 0.003, -0.003, 0.003, -0.003, 0.003}, 0), "C11", IdName(IDX_BLANK) + " outside +-0.003: " + BoxText(b));
    // The disc: its front face is 16-sided.
    std::set<std::pair<long, long>> rim;
    // Coordinates are rounded to 1e-7 and z is dropped, so front and back vertices at the same
    // place merge. A vertex at the centre would make 17 points and fail.
    ForEachMesh(scenes.at(IDX_BLANK), [&](const xfile::Mesh& m, const xfile::Matrix&) {
      for (const auto& p : m.positions) rim.insert({std::lround(p.x * 1e7), std::lround(p.y * 1e7)});
    });
    r.Expect(rim.size() == 16, "C11", IdName(IDX_BLANK) + " disc has " + std::to_string(rim.size()) + " rim points, not 16");
  }
}

// First checks that each texture name is known, then that the models listed in expected use
// exactly their set of textures.
void CheckTextures(const std::map<int, xfile::Scene>& scenes, Report& r) {
  std::set<std::string> known;
  for (const auto& row : data::kBitmaps) known.insert(row.name);
  for (const auto& [id, s] : scenes) {
    for (const std::string& t : TexturesOf(s)) {
      r.Expect(known.count(t) > 0, "C13", IdName(id) + " names \"" + t + "\", not one of the 55 bitmaps");
      if (id == IDX_STATION) r.Expect(t == "Sstation.bmp" || RestoreList().count(t), "C13", IdName(IDX_STATION) + " names \"" + t + "\" (not restored)");
      if (id == IDX_ROBOT) r.Expect(RestoreList().count(t) > 0, "C13", IdName(IDX_ROBOT) + " names \"" + t + "\" (not restored)");
    }
  }
  std::map<int, std::set<std::string>> expected;
  // Each glyph starts with the character colour; the calls below then overwrite the tick, cross
  // and board penny, so this loop must come first.
  for (auto [h, l] : GlyphPairs()) expected[h] = expected[l] = {"charcolour.bmp"};
  auto both = [&](ModelIdPair ids, std::set<std::string> names) { expected[ids.high] = expected[ids.low] = names; };
  both(IDX_TICK, {"green.bmp"});
  both(IDX_CROSS, {"red.bmp"});
  both(IDX_BOARD_PENNY, {"gold.bmp"});
  both(IDX_COUNTER, {"red.bmp"});
  both(IDX_COUNTER2, {"blue.bmp"});
  expected[IDX_BLANK] = {"charcolour.bmp"};
  expected[IDX_POINTER_CURSOR] = {"whitegray.bmp", "yellow.bmp"};
  expected[IDX_KEYBOARD_CURSOR] = {"red.bmp"};
  // Compares whole sets: an extra texture fails just as a missing one does.
  for (const auto& [id, names] : expected)
    if (scenes.count(id)) r.Expect(TexturesOf(scenes.at(id)) == names, "C13", IdName(id) + " does not name exactly its textures");
}

// Covers the models outside the glyph rules: fixed boxes first, then the table's top surface and
// the station's size and free channel.
void CheckOtherBoxes(const std::map<int, xfile::Scene>& scenes, Report& r) {
  const BoxRule rules[] = {
      {IDX_POINTER_CURSOR, -0.25, 0.20, -0.15, 0.60, -0.12, 0.05},
      {IDX_KEYBOARD_CURSOR, -0.30, 0.30, 0.00, 0.90, -0.15, 0.17},
      {IDX_COMPUTER, -0.5, 0.5, 0, 1.4, -0.5, 0.5},
      {IDX_TABLE, -0.86, 0.46, 0, 0.56, 0.06, 0.72},
      {IDX_PENNY, -0.18, 0.18, 0, 0.05, -0.18, 0.18},
  };
  for (const BoxRule& k : rules) {
    if (!scenes.count(k.id)) continue;
    ModelBox b = BoxOf(scenes.at(k.id));
    r.Expect(Within(b, k, 0.0005), "C12", IdName(k.id) + " outside its box: " + BoxText(b));
  }
  if (scenes.count(IDX_TABLE)) {
    const xfile::Scene& t = scenes.at(IDX_TABLE);
    ModelBox b = BoxOf(t);
    // The box rule alone would accept a lower table, since it only sets an upper limit of 0.56.
    r.Expect(std::abs(b.max.y - 0.552) <= 0.0005, "C12", IdName(IDX_TABLE) + " top at y " + std::to_string(b.max.y) + ", not 0.552");
    // The top: upward faces at the top height whose union covers the rectangle; sampled.
    std::vector<std::array<xfile::Vec3, 3>> top;
    ForEachMesh(t, [&](const xfile::Mesh& m, const xfile::Matrix& mx) {
      for (const auto& f : m.faces) {
        std::array<xfile::Vec3, 3> p{Apply(mx, m.positions[f[0]]), Apply(mx, m.positions[f[1]]), Apply(mx, m.positions[f[2]])};
        // A triangle belongs to the top when all three corners lie within 1e-4 of the highest
        // vertex. Its facing is not tested here.
        if (std::all_of(p.begin(), p.end(), [&](const xfile::Vec3& v) { return std::abs(v.y - b.max.y) < 1e-4; })) top.push_back(p);
      }
    });
    int missed = 0;
    // Steps of 0.062 and 0.029 give 21 by 21 points, 441 in all. The 1e-9 keeps the last row and
    // column in when the added steps round slightly high.
    for (double x = -0.82; x <= 0.42 + 1e-9; x += 0.062)
      for (double z = 0.10; z <= 0.68 + 1e-9; z += 0.029) {
        bool covered = std::any_of(top.begin(), top.end(), [&](const auto& p) {
          // Tells by its sign on which side of the edge a to c the sample lies. A point is covered
          // when the three signs agree, whatever the winding, and the small tolerance counts
          // points on a shared edge.
          auto side = [&](const xfile::Vec3& a, const xfile::Vec3& c) { return (c.x - a.x) * (z - a.z) - (c.z - a.z) * (x - a.x); };
          double s0 = side(p[0], p[1]), s1 = side(p[1], p[2]), s2 = side(p[2], p[0]);
          return (s0 >= -1e-9 && s1 >= -1e-9 && s2 >= -1e-9) || (s0 <= 1e-9 && s1 <= 1e-9 && s2 <= 1e-9);
        });
        if (!covered) ++missed;
      }
    r.Expect(missed == 0, "C12", IdName(IDX_TABLE) + " top does not cover x -0.82..0.42, z 0.10..0.68 (" + std::to_string(missed) + " points)");
  }
  if (scenes.count(IDX_STATION)) {
    const xfile::Scene& s = scenes.at(IDX_STATION);
    double far = 0;
    int inChannel = 0;
    ForEachMesh(s, [&](const xfile::Mesh& m, const xfile::Matrix& mx) {
      for (const auto& p0 : m.positions) {
        xfile::Vec3 p = Apply(mx, p0);
        // The largest distance of any vertex from the model's origin, later held to 5.0.
        far = std::max(far, std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z));
      }
      for (const auto& f : m.faces) {
        xfile::Vec3 a = Apply(mx, m.positions[f[0]]), b = Apply(mx, m.positions[f[1]]), c = Apply(mx, m.positions[f[2]]);
        // Points spread over the triangle stand in for its distance from the axis.
        for (int i = 0; i <= 8; ++i)
          for (int j = 0; i + j <= 8; ++j) {
            // Barycentric weights in eighths: i 8 gives corner b, j 8 gives c, and both 0 give a.
            // With i + j at most 8, each triangle has 45 points, corners and edges included.
            double u = i / 8.0, v = j / 8.0, w = 1 - u - v;
            double x = a.x * w + b.x * u + c.x * v, y = a.y * w + b.y * u + c.y * v, z = a.z * w + b.z * u + c.z * v;
            // The channel is a cylinder of radius 0.5 round the y axis, above y -0.49. The 1e-4
            // lets walls built exactly at 0.5 pass despite rounding.
            if (y > -0.49 && std::hypot(x, z) < 0.5 - 1e-4) {
              ++inChannel;
              return;
            }
          }
      }
    });
    r.Expect(far <= 5.0, "C12", IdName(IDX_STATION) + " reaches " + std::to_string(far) + " from its origin (over 5.0)");
    r.Expect(inChannel == 0, "C12", IdName(IDX_STATION) + ": " + std::to_string(inChannel) + " triangles in the docking channel");
  }
}

}  // namespace

// Checks the file set, then each model on its own, then the rules that compare models. A non-null
// only limits which models are opened, but the file set is still compared in full.
void CheckModels(const fs::path& dir, Report& r, const std::set<int>* only) {
  const fs::path folder = dir / "resources" / "xfile";
  std::set<std::string> want;
  for (int id : AllModelIds()) want.insert(IdName(id));
  std::set<std::string> have;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) have.insert(e.path().filename().string());
  for (const std::string& n : want) r.Expect(have.count(n) > 0, "C1", "missing " + n);
  for (const std::string& n : have) r.Expect(want.count(n) > 0, "C1", "unexpected file " + n);

  // Receives a model only after it has parsed and read, so the checks at the end look up ids here
  // and pass over those that are absent.
  std::map<int, xfile::Scene> scenes;
  for (int id : AllModelIds()) {
    if (only && !only->count(id)) continue;
    const std::string item = IdName(id);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(folder / item, bytes, error)) continue;
    const std::string header = IsTextModel(id) ? "xof 0302txt 0064" : "xof 0303bin 0032";
    // The size test must come first, as the comparison reads 16 bytes.
    if (!r.Expect(bytes.size() >= 16 && std::equal(header.begin(), header.end(), bytes.begin()), "C2", item + " does not start with \"" + header + "\""))
      continue;
    int templates = 0;
    if (IsTextModel(id)) r.Expect(!TextDeclaresTemplate(bytes), "C3", item + " declares templates");
    else if (r.Expect(ScanBinary(bytes, templates, error), "C3", item + ": bad binary tokens: " + error))
      r.Expect(templates == 0, "C3", item + " declares templates");
    xfile::Document doc;
    // The file is parsed twice: this generic form shows the type of each top-level object, while
    // Read below builds the frames and meshes for the geometry checks.
    xfile::Status st = xfile::ParseDocument(bytes, xfile::StandardTemplates(), doc);
    if (!r.Expect(st.ok(), "C3", item + " does not parse: " + st.message)) continue;
    for (const auto& o : doc.objects) {
      // An object without a template gets the name "?", which then fails the test below.
      std::string t = o->tmpl ? o->tmpl->name : "?";
      r.Expect(t == "Frame" || t == "Mesh", "C3", item + " has a top-level " + t);
    }
    xfile::Scene scene;
    st = xfile::Read(bytes, scene);
    if (!r.Expect(st.ok(), "C3", item + " does not read: " + st.message)) continue;

    ForEachMesh(scene, [&](const xfile::Mesh& m, const xfile::Matrix&) { CheckMesh(item, m, r); });
    r.Expect(TriangleCount(scene) > 0, "C4", item + " has no triangle");
    std::set<std::string> names;
    ForEachFrame(scene, [&](const xfile::Frame& f, const xfile::Frame*) {
      r.Expect(IsIdentifier(f.name), "C5", item + ": frame name \"" + f.name + "\" is not an identifier");
      // insert reports false for a name already present. Names are lowered first, so "Arm" and
      // "arm" count as a repeat within one model.
      r.Expect(names.insert(Lower(f.name)).second, "C5", item + ": frame name \"" + f.name + "\" repeats");
      r.Expect(Lower(f.name) != "d3dfile_root", "C5", item + ": a frame is named D3DFile_Root");
      // Binary models must have their geometry in place already, with no frame moving it.
      if (!IsTextModel(id)) r.Expect(NearMatrix(f.transform, xfile::kIdentity, 1e-6), "C6", item + ": frame \"" + f.name + "\" has a matrix");
    });
    if (IsTextModel(id)) {
      // The size test guards frames[0], which is read only when exactly one frame exists.
      r.Expect(scene.frames.size() == 1 && scene.meshes.empty() && scene.frames[0]->name == FRAME_SCENE_ROOT &&
                   NearMatrix(scene.frames[0]->transform, xfile::kIdentity, 1e-6),
               "C7", item + ": the one top-level object must be the frame Cinema4D_Scene with an identity matrix");
    }
    scenes.emplace(id, std::move(scene));
  }
  // These run after the loop because they need several models at once, such as both twins of a
  // glyph.
  CheckGlyphs(scenes, r);
  CheckOtherBoxes(scenes, r);
  CheckRoomRigs(scenes, r);
  CheckTextures(scenes, r);
}

}  // namespace assetgen::check
