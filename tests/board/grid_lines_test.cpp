// Grid lines: the vertices a preset builds, what each style draws, and the style rules.
#include <gtest/gtest.h>

#include "sumroom/board/grid_lines.h"
#include "sumroom/shell/display.h"
#include "tests/board/board_test_support.h"
#include "tests/support/recording_device.h"

using boardtest::BoardTest;

namespace {

// Board-local rule positions for the room's board (height 540).
float Edge(int k) { return 30.0f + 42.0f * k; }
// Level 0 is the top rule. Level n from 1 lies 24 under text line n - 1: level 2 is 540 - 24 - 25
// - 45 = 446, and level 10 is 86.
float Level(int n) { return n == 0 ? 535.0f : 540.0f - 24.0f - 25.0f - 45.0f * (n - 1); }

// The normal and the texture coordinate are checked even for unused vertices, so a slot without a
// rule must still be filled in properly rather than left all zero.
void ExpectVertex(const D3DVERTEX& v, float x, float y) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, 0);
  EXPECT_FLOAT_EQ(v.ny, 1);
  EXPECT_FLOAT_EQ(v.tu, 0);
}

class GridLines : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Style and install flag are globals, so they are reset here to keep one test's preset from
    // reaching the next.
    g_gridStyle = 0;
    g_gridLayoutInstalled = 0;
    saved_ = g_d3dDevice;
    g_d3dDevice = &device_;
    device_.texture = &someTexture_;  // so a draw shows whether the lines set no texture
  }
  void TearDown() override {
    g_d3dDevice = saved_;
    g_gridStyle = 0;
    BoardTest::TearDown();
  }
  // Declared before the device, which points to it, so it is destroyed after the device.
  FakeSurface       someTexture_;
  RecordingDevice   device_;
  IDirect3DDevice7* saved_ = nullptr;
};

TEST_F(GridLines, PresetTwoRulesUnderLinesOneAndEightAndThreeColumns) {
  SetGridLinePreset(2);
  EXPECT_EQ(GetGridStyle(), 1);
  const GridLineVertices& g = g_gridLineVertices;
  // There are eleven row slots of two vertices each. An unused slot has both ends at the origin, a
  // line of no length, so the vertex count stays fixed.
  for (int s = 0; s < 11; ++s) {
    if (s == 2 || s == 9) {
      // Rows end at the outermost columns in use, 0 and 12, which is x = 30 to 534.
      ExpectVertex(g.rows[2 * s], Edge(0), Level(s));
      ExpectVertex(g.rows[2 * s + 1], Edge(12), Level(s));
    } else {
      ExpectVertex(g.rows[2 * s], 0, 0);
      ExpectVertex(g.rows[2 * s + 1], 0, 0);
    }
  }
  for (int k = 0; k < 16; ++k) {
    if (k == 0 || k == 5 || k == 12) {
      // Columns likewise run between the first and last rule, from 446 down to 131, not over the
      // whole board.
      ExpectVertex(g.columns[2 * k], Edge(k), Level(2));
      ExpectVertex(g.columns[2 * k + 1], Edge(k), Level(9));
    } else {
      ExpectVertex(g.columns[2 * k], 0, 0);
      ExpectVertex(g.columns[2 * k + 1], 0, 0);
    }
  }
  EXPECT_FLOAT_EQ(Level(2), 446);  // under line 1: line 1 lies 70 below the top, the rule 24 under it
}

TEST_F(GridLines, AnUnknownPresetChangesNothing) {
  SetGridLinePreset(19);
  const GridLineVertices before = g_gridLineVertices;
  // Installing a preset selects style 1, so style 3 is set to show whether the unknown preset 11
  // touches it.
  SetGridStyle(3);
  SetGridLinePreset(11);
  EXPECT_EQ(GetGridStyle(), 3);
  EXPECT_EQ(std::memcmp(&before, &g_gridLineVertices, sizeof before), 0);
  // The layout table must also still hold preset 19's value.
  EXPECT_EQ(g_gridLayout[2 * 4 + 1], 14);
}

TEST_F(GridLines, TheFullGridSpansTheWholeBoard) {
  BuildFullGridLines();
  for (int s = 0; s < 11; ++s) {
    ExpectVertex(g_fullGridVertices.rows[2 * s], Edge(0), Level(s));
    // The full grid reaches edge 15, x = 30 + 42 * 15 = 660, and from level 0 at 535 down to level
    // 10 at 86.
    ExpectVertex(g_fullGridVertices.rows[2 * s + 1], Edge(15), Level(s));
  }
  for (int k = 0; k < 16; ++k) {
    ExpectVertex(g_fullGridVertices.columns[2 * k], Edge(k), Level(0));
    ExpectVertex(g_fullGridVertices.columns[2 * k + 1], Edge(k), Level(10));
  }
}

TEST_F(GridLines, BuildingWithNothingInstalledBuildsTheEmptyLayout) {
  // A real preset comes first, so its vertices are there to be overwritten; building must then
  // mark the empty layout as installed.
  SetGridLinePreset(1);
  ClearGridLayout();
  BuildGridLines();
  EXPECT_EQ(g_gridLayoutInstalled, 1);
  for (const D3DVERTEX& v : g_gridLineVertices.rows) ExpectVertex(v, 0, 0);
  for (const D3DVERTEX& v : g_gridLineVertices.columns) ExpectVertex(v, 0, 0);
}

TEST_F(GridLines, StylesCycleFromFourBackToNothing) {
  const int expected[] = {1, 2, 3, 4, 0, 1};
  for (int want : expected) {
    CycleGridStyle();
    EXPECT_EQ(GetGridStyle(), want);
  }
}

class GridStyles : public GridLines, public ::testing::WithParamInterface<int> {};

TEST_P(GridStyles, DrawWhatTheStyleNames) {
  SetGridLinePreset(5);
  BuildFullGridLines();
  // Set after the preset, which would otherwise leave style 1 in force.
  g_gridStyle = GetParam();
  RenderGridLines();
  // Pairs of vertex array and count: eleven rows give 22 vertices and sixteen columns 32. Style 0
  // has no case and so expects no draws.
  std::vector<std::pair<const void*, DWORD>> want;
  switch (GetParam()) {
    case 1: want = {{g_gridLineVertices.rows, 22}, {g_gridLineVertices.columns, 32}}; break;
    case 2: want = {{g_fullGridVertices.rows, 22}}; break;
    case 3: want = {{g_fullGridVertices.columns, 32}}; break;
    case 4: want = {{g_fullGridVertices.rows, 22}, {g_fullGridVertices.columns, 32}}; break;
  }
  // This has to stop the test on a mismatch, since the loop reads one recorded draw per expected
  // one.
  ASSERT_EQ(device_.draws.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const DeviceEvent& d = device_.draws[i];
    EXPECT_EQ(d.type, D3DPT_LINELIST);
    EXPECT_EQ(d.vertices, want[i].first) << i;
    EXPECT_EQ(d.vertexCount, want[i].second) << i;
    // The fixture put a texture on the device, so null shows that the pass removed it itself.
    EXPECT_EQ(d.texture, nullptr);
    // The board box, five units nearer the viewer.
    EXPECT_FLOAT_EQ(d.world._41, 850);
    EXPECT_FLOAT_EQ(d.world._42, 230);
    // 2390 - 5 = 2385; the vertices are local to the board, so this matrix carries the whole
    // placement.
    EXPECT_FLOAT_EQ(d.world._43, 2385);
    EXPECT_FLOAT_EQ(d.world._11, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, GridStyles, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Style" + std::to_string(info.param); });

}  // namespace
