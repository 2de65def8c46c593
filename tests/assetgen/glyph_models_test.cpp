// The glyph-family models: the full set of ids, one frame holding the mesh, the sizes the
// board's cells need, and the same bytes on every build.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/res/content_ids.h"
#include "platform/xfile/x_writer.h"
#include "tools/assetgen/bitmaps/bitmaps.h"
#include "tools/assetgen/glyphs/extrude.h"
#include "tools/assetgen/glyphs/glyph_models.h"

namespace assetgen {
namespace {

std::map<int, const GeneratedModel*> ById(const std::vector<GeneratedModel>& models) {
  std::map<int, const GeneratedModel*> m;
  for (const auto& g : models) m[g.id] = &g;
  return m;
}

TEST(GlyphModels, EveryGlyphFamilyIdOnceAndNoRoomModel) {
  std::vector<GeneratedModel> models;
  std::string error;
  ASSERT_TRUE(BuildGlyphModels(models, error)) << error;
  std::set<int> ids;
  for (const auto& m : models) EXPECT_TRUE(ids.insert(m.id).second) << m.id;
  std::set<int> want;
  for (int i = IDX_FIRST; i <= IDX_LAST; ++i)
    if (IsModelId(i)) want.insert(i);
  for (int i : {IDX_STATION, IDX_ROBOT, IDX_COMPUTER, IDX_TABLE, IDX_CLOCK, IDX_PENNY, IDX_SCALES}) want.erase(i);
  EXPECT_EQ(ids, want);
  for (const auto& m : models) {
    EXPECT_FALSE(m.textFormat) << m.id;
    ASSERT_EQ(m.scene.frames.size(), 1u) << m.id;
    EXPECT_EQ(m.scene.frames[0]->transform, xfile::kIdentity);
  }
}

TEST(GlyphModels, SignsKeepTheirPlacesInTheCell) {
  std::vector<GeneratedModel> models;
  std::string error;
  ASSERT_TRUE(BuildGlyphModels(models, error));
  auto by = ById(models);
  auto box = [&](int id) { return MeshBox(by.at(id)->scene.frames[0]->meshes[0]); };
  struct Case { int id; float x0, y0, x1, y1; };
  const Case cases[] = {
      {141, -0.225f, -0.30f, 0.225f, 0.30f},   // A: full height
      {136, -0.18f, -0.18f, 0.18f, 0.18f},     // plus
      {140, -0.18f, -0.07f, 0.18f, 0.07f},     // minus: one bar at y 0
      {139, -0.18f, -0.15f, 0.18f, 0.15f},     // equals: bars at +-0.08
      {180, -0.10f, -0.30f, 0.10f, -0.08f},    // comma, low in the cell
      {183, -0.10f, 0.10f, 0.10f, 0.30f},      // apostrophe, high
      {178, -0.225f, -0.30f, 0.225f, 0.30f},   // tick fills the box
  };
  for (const Case& c : cases) {
    Box3 b = box(c.id);
    EXPECT_GE(b.min.x, c.x0 - 1e-4) << c.id;
    EXPECT_LE(b.max.x, c.x1 + 1e-4) << c.id;
    EXPECT_GE(b.min.y, c.y0 - 1e-4) << c.id;
    EXPECT_LE(b.max.y, c.y1 + 1e-4) << c.id;
    EXPECT_NEAR(b.min.z, -0.10, 1e-5) << c.id;
  }
  // Capitals and digits stand the full height at the font's own proportions, wide ones
  // narrowed to the cell: I keeps its bold stem, H and M fill the cell's width.
  Box3 i = box(LetterModelId('I' - 'A', 0));
  EXPECT_NEAR(i.max.y - i.min.y, 0.6, 1e-4);
  EXPECT_NEAR(i.max.x - i.min.x, 0.6 * 385 / 1493, 0.005);
  for (char c : {'H', 'M'}) {
    Box3 h = box(LetterModelId(c - 'A', 0));
    EXPECT_NEAR(h.max.y - h.min.y, 0.6, 1e-4) << c;
    EXPECT_NEAR(h.max.x - h.min.x, 0.45, 1e-4) << c;
  }
  Box3 one = box(DigitModelId(1, 0));
  EXPECT_NEAR((one.max.x - one.min.x) / (one.max.y - one.min.y), 1053.0 / 1493, 0.01);
  // The signs are as heavy as the letters' horizontal strokes, and the two bars of "="
  // still stand apart.
  Box3 minus = box(IDX_MINUS.high);
  EXPECT_GT(minus.max.y - minus.min.y, 0.7 * (i.max.x - i.min.x));
  Box3 equals = box(IDX_EQUALS.high);
  const double bar = minus.max.y - minus.min.y;
  EXPECT_GT((equals.max.y - equals.min.y) - 2 * bar, 0.03);
  // The pointer's fingertip is where picks are tested.
  Box3 p = MeshBox(by.at(IDX_POINTER_CURSOR)->scene.frames[0]->meshes[0]);
  EXPECT_NEAR(p.max.y, 0.588, 1e-4);
  // The point: tiny, centred 0.00233 below the cell centre.
  Box3 d = box(IDX_BLANK);
  EXPECT_NEAR((d.min.y + d.max.y) / 2, -0.00233, 1e-5);
  EXPECT_NEAR(d.max.x, 0.00058, 1e-6);
}

TEST(GlyphModels, HighDetailIsSmootherThanLow) {
  std::vector<GeneratedModel> models;
  std::string error;
  ASSERT_TRUE(BuildGlyphModels(models, error));
  auto by = ById(models);
  for (auto [high, low] : {std::pair{125, 193}, {157, 217}, {177, 229}}) {
    const auto& h = by.at(high)->scene.frames[0]->meshes[0];
    const auto& l = by.at(low)->scene.frames[0]->meshes[0];
    EXPECT_GT(h.faces.size(), 2 * l.faces.size()) << high;
    EXPECT_LT(h.faces.size(), 600u);
  }
}

TEST(Generator, SameBytesOnEveryRun) {
  std::vector<GeneratedModel> a, b;
  std::string error;
  ASSERT_TRUE(BuildGlyphModels(a, error));
  ASSERT_TRUE(BuildGlyphModels(b, error));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(xfile::WriteBinary(a[i].scene), xfile::WriteBinary(b[i].scene)) << a[i].id;
  std::vector<NamedBitmap> p, q;
  ASSERT_TRUE(GenerateBitmaps(p, error));
  ASSERT_TRUE(GenerateBitmaps(q, error));
  ASSERT_EQ(p.size(), 55u);
  for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(EncodeBmp(p[i].image), EncodeBmp(q[i].image)) << p[i].name;
}

}  // namespace
}  // namespace assetgen
