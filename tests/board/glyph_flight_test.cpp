// A lesson character's flight between two cells: the curve's steps, where the glyph is
// drawn on the way, and what the text holds before and after it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sumroom/board/glyph_flight.h"
#include "tests/board/board_test_support.h"

using boardtest::BoardTest;

namespace {

D3DVECTOR Hermite(const D3DVECTOR& p, const D3DVECTOR& q, float d, float s) {
  const float h1 = 2 * s * s * s - 3 * s * s + 1, h2 = s * s * s - 2 * s * s + s;
  const float h3 = -2 * s * s * s + 3 * s * s, h4 = s * s * s - s * s;
  return {h1 * p.x + h3 * q.x, h1 * p.y + h3 * q.y, h1 * p.z + h2 * -d + h3 * q.z + h4 * d};
}

class GlyphFlight : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ClearLessonText();
    LayoutLessonCells();
    g_glyphFlightBusy = 0;
    g_glyphFlightSpeed = 140;
  }
};

TEST_F(GlyphFlight, AtSpeedEightyAndFramesOfAFifthOfATenthItLandsOnTheNinthStep) {
  g_glyphFlightSpeed = 80;
  g_lessonText[1][2] = '7';
  const D3DVECTOR p = g_lessonCellPos[1 * 15 + 2];
  const D3DVECTOR q = g_lessonCellPos[4 * 15 + 10];
  const float d = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
  SetGlyphFlightBusy();
  StartGlyphFlight(1, 2, 4, 10);
  for (int step = 1; step <= 8; ++step) {
    StepGlyphFlight(0.05f);
    ASSERT_EQ(IsGlyphFlightBusy(), 1) << step;
    // The glyph is drawn at the curve point of the progress before this step.
    const D3DVECTOR want = Hermite(p, q, d, (step - 1) * 4.0f / 30.0f);
    const D3DVECTOR& at = g_lessonCellPos[1 * 15 + 2];
    EXPECT_NEAR(at.x, want.x, 1e-3) << step;
    EXPECT_NEAR(at.y, want.y, 1e-3) << step;
    EXPECT_NEAR(at.z, want.z, 1e-3) << step;
    if (step > 1) {
      EXPECT_LT(at.z, p.z) << "bulges towards the viewer, step " << step;
    }
    EXPECT_NEAR(g_glyphFlightProgress, std::min(1.0f, step * 4.0f / 30.0f), 1e-5) << step;
    // The character stays in its start cell of the text while it flies.
    EXPECT_EQ(g_lessonText[1][2], '7');
    EXPECT_EQ(g_lessonText[4][10], ' ');
  }
  StepGlyphFlight(0.05f);
  EXPECT_EQ(IsGlyphFlightBusy(), 0);
  EXPECT_EQ(g_lessonText[4][10], '7');
  EXPECT_EQ(g_lessonText[1][2], ' ');
  EXPECT_FLOAT_EQ(g_lessonCellPos[1 * 15 + 2].x, p.x);
  EXPECT_FLOAT_EQ(g_lessonCellPos[1 * 15 + 2].z, p.z);
  for (int c : g_glyphFlightCells) EXPECT_EQ(c, 0);
}

TEST_F(GlyphFlight, AlongALineItBulgesByTheCellDistance) {
  g_lessonText[0][0] = '5';
  StartGlyphFlight(0, 0, 0, 4);
  EXPECT_FLOAT_EQ(g_glyphFlightTangentLength, 168);
  EXPECT_FLOAT_EQ(g_flightStartTangent.z, -168);
  EXPECT_FLOAT_EQ(g_flightEndTangent.z, 168);
  int steps = 0;
  SetGlyphFlightBusy();
  while (IsGlyphFlightBusy() && steps < 100) {
    StepGlyphFlight(0.05f);
    ++steps;
  }
  EXPECT_EQ(steps, 6);  // 30 / (140 * 0.05) = 4.3: progress 1 on the fifth step, landing on the sixth
  EXPECT_EQ(g_lessonText[0][4], '5');
}

TEST_F(GlyphFlight, AFlightToItsOwnCellStaysPutAndLeavesTheCellBlank) {
  g_lessonText[2][3] = '9';
  const D3DVECTOR p = g_lessonCellPos[2 * 15 + 3];
  SetGlyphFlightBusy();
  StartGlyphFlight(2, 3, 2, 3);
  while (IsGlyphFlightBusy()) {
    StepGlyphFlight(0.1f);
    EXPECT_FLOAT_EQ(g_lessonCellPos[2 * 15 + 3].z, p.z);
  }
  EXPECT_EQ(g_lessonText[2][3], ' ');
}

}  // namespace
