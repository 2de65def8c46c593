// The glyph passes: which cells each pass draws in which state and mode, and the world
// matrix each draw gets (cell position, board depth, turns).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/testing/seam_kit.h"
#include "platform/xfile/x_writer.h"
#include "sumroom/board/glyph_passes.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/settings.h"
#include "tests/board/board_test_support.h"
#include "tests/support/recording_device.h"

using boardtest::BoardTest;

namespace {

// A unit square model: one batch, so each loaded copy draws from vertices of its own.
std::vector<uint8_t> SquareModel() {
  xfile::Scene s;
  auto f = std::make_unique<xfile::Frame>();
  // VerticesOf looks the frame up by this name, so the two must change together.
  f->name = "glyph";
  xfile::Mesh m;
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
  m.faces = {{0, 1, 2}, {1, 3, 2}};
  f->meshes.push_back(m);
  s.frames.push_back(std::move(f));
  return xfile::WriteBinary(s);
}

// The vertex address serves as the model's identity: all test models have the same shape, but each
// loaded copy has its own array. It relies on the square's single mesh, group and batch, and holds
// while the model stays loaded.
const void* VerticesOf(CModelFile* model) {
  return model->GetRoot()->FindFrame("glyph")->Meshes()[0].groups[0].batches[0].vertices.data();
}

class GlyphPasses : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The global device is kept aside and put back in TearDown, before the recording device is
    // destroyed with the fixture.
    saved_ = g_d3dDevice;
    g_d3dDevice = &device_;
    seam::kit::AddModelResource(9001, SquareModel());
    // These are addresses of slots, not models, so that loading replaces what the slot holds.
    // Models compared through VerticesOf must be in this list, since the lookup needs the square's
    // frame.
    std::vector<CModelFile**> drawn = {&g_letterModels[0], &g_letterModels[1], &g_smallDigitModels[1],
                                       &g_tickModel, &g_cursorModel};
    for (int i = 0; i < 12; ++i) drawn.push_back(&g_symbolModels[i]);
    for (CModelFile** slot : drawn) {
      // The model from the base set-up is freed before the loader fills the slot with a fresh copy
      // of the square.
      delete *slot;
      ASSERT_EQ(LoadModelStep(slot, 9001, MODEL_SCALE_NONE, "square"), 1);
    }
    // Starting without lift lets the tests expect plain cell depths; those about depth set their
    // own.
    SetBoardDepth(0);
    g_board->LayoutPalette();
    g_board->LayoutStatusLine();
    // The base set-up leaves the mode off, in which the test board is not drawn.
    g_interactionMode = MODE_TEST;
  }
  void TearDown() override {
    g_d3dDevice = saved_;
    // The depth outlives a single test, so it is set back to 2 for those that follow.
    SetBoardDepth(2);
    BoardTest::TearDown();
  }
  // The draws of one model, in order.
  std::vector<DeviceEvent> DrawsOf(CModelFile* model) const {
    std::vector<DeviceEvent> out;
    // Matching by vertex address keeps the recorded order and ignores draws of other models.
    for (const DeviceEvent& d : device_.draws)
      if (d.vertices == VerticesOf(model)) out.push_back(d);
    return out;
  }
  // A test board with "A" on line 0, "B" on unflagged line 1, a tick mark and a carry 1.
  void FillTestBoard() {
    std::memcpy(g_boardGrid.testText[0], "A              ", 16);
    std::memcpy(g_boardGrid.testText[1], "B              ", 16);
    g_board->lineFlags[0] = 1;
    g_board->lineFlags[1] = 1;
    g_board->MapTextToGlyphs();
    g_board->lineFlags[1] = 0;
    std::memset(g_board->statusText, ' ', 27);  // the headings would draw letters too
    g_board->statusText[17] = ':';
    g_board->MapStatusToGlyphs();
    // The glyph is placed directly, without going through the small-digit text.
    g_smallDigitGlyphs[0] = g_smallDigitModels[1];
    g_board->smallDigitLineFlags[0] = 1;
  }

  RecordingDevice   device_;
  IDirect3DDevice7* saved_ = nullptr;
};

void ExpectTranslation(const D3DMATRIX& m, float x, float y, float z) {
  EXPECT_FLOAT_EQ(m._41, x);
  EXPECT_FLOAT_EQ(m._42, y);
  EXPECT_FLOAT_EQ(m._43, z);
}

// What the pass should show in one test state, besides the palette. State 7 stands for a value
// outside the named ones: text, digits and status all disappear.
struct StateCase {
  const char* name;
  int         state;
  bool        text;    // test text and carry digits
  bool        status;
};

class TestBoardPass : public GlyphPasses, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TestBoardPass, DrawsWhatTheTestStateShowsAndAlwaysThePalette) {
  FillTestBoard();
  g_board->testState = GetParam().state;
  RenderTestBoardGlyphs();
  EXPECT_EQ(DrawsOf(g_letterModels[0]).size(), GetParam().text ? 1u : 0u);
  EXPECT_EQ(DrawsOf(g_letterModels[1]).size(), 0u);  // its line is not flagged
  EXPECT_EQ(DrawsOf(g_smallDigitModels[1]).size(), GetParam().text ? 1u : 0u);
  EXPECT_EQ(DrawsOf(g_tickModel).size(), GetParam().status ? 1u : 0u);
  // The loop covers the twelve tiles whose models were loaded as squares; tile 3, for example,
  // must stand at x = 970 + 126 = 1096.
  for (int t = 0; t < 12; ++t) {
    const auto d = DrawsOf(g_symbolModels[t]);
    ASSERT_EQ(d.size(), 1u) << t;
    ExpectTranslation(d[0].world, 970 + 42 * t, 280, 2382);
  }
}

INSTANTIATE_TEST_SUITE_P(States, TestBoardPass,
                         ::testing::Values(StateCase{"Idle", TEST_IDLE, false, true},
                                           StateCase{"Running", TEST_RUNNING, true, true},
                                           StateCase{"Finished", TEST_FINISHED, true, true},
                                           StateCase{"ResultShown", TEST_RESULT_SHOWN, true, true},
                                           StateCase{"Unknown", 7, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphPasses, TheBoardDepthLiftsTextAndCarryDigitsButNotStatusOrPalette) {
  FillTestBoard();
  g_board->testState = TEST_RUNNING;
  // No question is laid out in this test, so the digit's position is set by hand.
  g_boardGrid.smallDigitPos[0] = {884, 760, 2388};
  SetBoardDepth(6);
  RenderTestBoardGlyphs();
  // Depth is subtracted from z: 2390 - 6 = 2384, nearer the viewer.
  ExpectTranslation(DrawsOf(g_letterModels[0])[0].world, 900, 745, 2390 - 6);
  ExpectTranslation(DrawsOf(g_smallDigitModels[1])[0].world, 884, 760, 2388 - 6);
  ExpectTranslation(DrawsOf(g_tickModel)[0].world, 1516, 745, 2380);
  ExpectTranslation(DrawsOf(g_symbolModels[0])[0].world, 970, 280, 2382);
}

TEST_F(GlyphPasses, ATestCellIsTurnedByItsCellOffsets) {
  FillTestBoard();
  g_board->testState = TEST_RUNNING;
  g_board->cellOffsets[0] = {0.5f, 0, 0};
  RenderTestBoardGlyphs();
  const D3DMATRIX m = DrawsOf(g_letterModels[0])[0].world;
  // A turn of 0.5 radians about the x axis puts its cosine in _22 and its sine in _23; the
  // translation must stay at the cell, so the glyph turns in place.
  EXPECT_NEAR(m._22, std::cos(0.5f), 1e-6);
  EXPECT_NEAR(m._23, std::sin(0.5f), 1e-6);
  ExpectTranslation(m, 900, 745, 2390);
  EXPECT_EQ(device_.world._41, 0);  // the world is the identity again after each draw
}

TEST_F(GlyphPasses, TheTestBoardIsDrawnOnlyInTestMode) {
  FillTestBoard();
  g_board->testState = TEST_RUNNING;
  g_interactionMode = MODE_LEARN;
  // State and glyphs are those of a drawable board, so the mode alone must stop the pass.
  RenderTestBoardGlyphs();
  EXPECT_TRUE(device_.draws.empty());
}

class LessonPass : public GlyphPasses {
 protected:
  void SetUp() override {
    GlyphPasses::SetUp();
    LayoutLessonCells();
    std::memcpy(g_lessonText[0], "AB             ", 16);
    std::memcpy(g_lessonText[2], "A              ", 16);
    g_board->lineFlags[0] = g_board->lineFlags[2] = 1;
    MapLessonTextToGlyphs();
    g_board->lineFlags[2] = 0;
    g_smallDigitGlyphs[0] = g_smallDigitModels[1];
    g_board->smallDigitLineFlags[0] = 1;
    // This has to follow the parent's set-up, which selects test mode.
    g_interactionMode = MODE_LEARN;
  }
};

TEST_F(LessonPass, NothingBeforeAScriptSetsALayoutNorOutsideLearnAndHelp) {
  // The mode is right and glyphs are mapped, but no layout has been chosen yet.
  RenderLessonGlyphs();
  EXPECT_TRUE(device_.draws.empty());
  SetGlyphLayoutMode(GLYPHS_GRID);
  for (int mode : {MODE_OFF, MODE_TEST, MODE_KEY_GUIDE}) {
    g_interactionMode = mode;
    RenderLessonGlyphs();
    EXPECT_TRUE(device_.draws.empty()) << mode;
  }
  // Drawing in help mode shows that the silence above came from the modes and not from an empty
  // board.
  g_interactionMode = MODE_HELP;
  RenderLessonGlyphs();
  EXPECT_FALSE(device_.draws.empty());
}

TEST_F(LessonPass, TheGridDrawsFlaggedLinesLiftedByTheDepthThenTheCarryDigits) {
  SetGlyphLayoutMode(GLYPHS_GRID);
  SetBoardDepth(4);
  RenderLessonGlyphs();
  const auto a = DrawsOf(g_letterModels[0]);
  ASSERT_EQ(a.size(), 1u);  // line 2's A is not flagged
  ExpectTranslation(a[0].world, 900, 745, 2388 - 4);
  ExpectTranslation(DrawsOf(g_letterModels[1])[0].world, 942, 745, 2384);
  ASSERT_EQ(DrawsOf(g_smallDigitModels[1]).size(), 1u);
  // Text comes first, so the last draw must be the carry digit.
  EXPECT_EQ(device_.draws.back().vertices, VerticesOf(g_smallDigitModels[1]));
}

TEST_F(LessonPass, TheLinearLayoutDrawsTheFirstCountCellsTurnedAndWithoutDepth) {
  SetGlyphLayoutMode(GLYPHS_LINEAR);
  // This replaces the grid text mapped in the set-up. With a count of 2 the third glyph, a second
  // A, is left out.
  MapStringToGlyphs("ABA");
  SetLinearGlyphCount(2);
  SetBoardDepth(4);
  g_lessonCellAngles[1] = {0.25f, 0, 0};
  RenderLessonGlyphs();
  ASSERT_EQ(device_.draws.size(), 2u);  // no carry digits in this layout
  // z stays 2388 although the depth is 4, unlike in the grid layout, which would give 2384.
  ExpectTranslation(device_.draws[0].world, 900, 745, 2388);
  const D3DMATRIX& b = device_.draws[1].world;
  EXPECT_EQ(device_.draws[1].vertices, VerticesOf(g_letterModels[1]));
  EXPECT_NEAR(b._33, std::cos(0.25f), 1e-6);
  ExpectTranslation(b, 942, 745, 2388);
}

TEST_F(GlyphPasses, TheCursorShowsThePointerTiltedOrOnlyWhatItCarries) {
  // Slot 0 is the bare pointer, slot 1 a carried character and slot 2 a carried small digit.
  g_cursorModels[0] = g_cursorModel;
  g_cursorModels[1] = g_symbolModels[7];
  g_cursorModels[2] = g_smallDigitModels[1];
  g_boardGrid.cursorPos = {1000, 500, 2300};
  g_interactionMode = MODE_OFF;
  Render3DCursor();
  ASSERT_EQ(device_.draws.size(), 1u);
  EXPECT_EQ(device_.draws[0].vertices, VerticesOf(g_cursorModel));
  // The pointer is turned by 0.3925 radians about the z axis; carried glyphs stand upright, which
  // the zero _12 below checks.
  EXPECT_NEAR(device_.draws[0].world._11, std::cos(0.3925f), 1e-6);
  EXPECT_NEAR(device_.draws[0].world._12, std::sin(0.3925f), 1e-6);
  ExpectTranslation(device_.draws[0].world, 1000, 500, 2300);

  const struct {
    int         state;
    CModelFile* model;
    float       x, y;
  } carried[] = {{DRAG_CHARACTER, g_symbolModels[7], 980, 530}, {DRAG_SMALL_DIGIT, g_smallDigitModels[1], 985, 532}};
  // A carried glyph replaces the pointer and is shifted from the cursor position: by (-20, +30)
  // for a character and (-15, +32) for a small digit.
  for (const auto& c : carried) {
    device_.Clear();
    g_boardGrid.dragState = c.state;
    Render3DCursor();
    ASSERT_EQ(device_.draws.size(), 1u) << c.state;
    EXPECT_EQ(device_.draws[0].vertices, VerticesOf(c.model));
    ExpectTranslation(device_.draws[0].world, c.x, c.y, 2300);
    EXPECT_FLOAT_EQ(device_.draws[0].world._12, 0);
  }
  device_.Clear();
  // The drag state is still that of the small digit from the last round, so the pass meets a null
  // model. State 5 then tries a value without a case.
  g_cursorModels[2] = nullptr;
  Render3DCursor();
  g_boardGrid.dragState = 5;
  Render3DCursor();
  EXPECT_TRUE(device_.draws.empty());
}

TEST_F(GlyphPasses, ThePanelDrawsItsFlaggedLinesTurnedByItsRotationWhileVisible) {
  PlaceTextPanel(PANEL_INTRO);
  WritePanelLine(0, "AB");
  WritePanelLine(1, "B");
  g_panelLineFlags[0] = g_panelLineFlags[1] = 1;
  MapPanelTextToGlyphs();
  g_panelLineFlags[1] = 0;
  RenderPanelGlyphsAt({100, 0, 25});
  ASSERT_EQ(device_.draws.size(), 2u);
  const D3DMATRIX& a = device_.draws[0].world;
  // The panel turns about the y axis, so cosine and negative sine stand in _11 and _13. The offset
  // (100, 0, 25) is added to the cell position without being turned.
  EXPECT_NEAR(a._11, std::cos(g_panelRotation), 1e-6);
  EXPECT_NEAR(a._13, -std::sin(g_panelRotation), 1e-6);
  ExpectTranslation(a, g_panelCellPos[0].x + 100, g_panelCellPos[0].y, g_panelCellPos[0].z + 25);
  ExpectTranslation(device_.draws[1].world, g_panelCellPos[1].x + 100, g_panelCellPos[1].y, g_panelCellPos[1].z + 25);
  device_.Clear();
  // The first line is still flagged and mapped; hiding the panel must be enough to stop its
  // glyphs.
  g_panelVisible = 0;
  RenderPanelGlyphs();
  EXPECT_TRUE(device_.draws.empty());
}

}  // namespace
