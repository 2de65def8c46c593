// The room's frame update on its own: the sky's discrete steps, the one-shot star and
// wall-cylinder matrices, the robot's doubled scale and the keyboard cursor's gate.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/kit_model.h"
#include "platform/testing/seam.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "tests/shell/app_test_support.h"

namespace {

// Drives UpdateRoomScene alone on the run's globals, without loading the room. A test sets the
// globals it needs, runs some frames and reads the angles, matrices and flags that the update
// wrote. The frames pass a fixed 0.016 seconds, while the clock behind the ten-second rule is
// moved separately with AdvanceMs.
class RoomUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
    seam::AdvanceMs(1000);
  }
  void TearDown() override { FreeSphereMesh(g_starsMesh); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) UpdateRoomScene(0.016f);
  }
};

TEST_F(RoomUpdate, TheSkyStepsAfter150FramesAndThenNoMoreThanEveryTenSeconds) {
  const float angle = g_earthAngle = 1.0f;
  frames(150);
  EXPECT_FLOAT_EQ(g_earthAngle, angle);
  // The moon's orbit starts at pi, so x = cos(pi) * 1400 + 4800 = 3400.
  EXPECT_FLOAT_EQ(g_moonX, 3400.0f);
  frames(1);
  EXPECT_FLOAT_EQ(g_earthAngle, angle - g_earthStep);
  EXPECT_FLOAT_EQ(g_moonOrbitAngle, 3.1415927f + g_moonStep);
  EXPECT_NEAR(g_moonX, std::cos(g_moonOrbitAngle) * 1400 + 4800, 1e-3);
  frames(151);  // enough frames, but not ten seconds
  EXPECT_FLOAT_EQ(g_earthAngle, angle - g_earthStep);
  // The frame count is already past its limit, so once the time is up a single frame is enough for
  // the next step.
  seam::AdvanceMs(10001);
  frames(1);
  EXPECT_FLOAT_EQ(g_earthAngle, angle - 2 * g_earthStep);
}

TEST_F(RoomUpdate, TheSkyWrapsTheEarthToAFullTurnAndRestartsTheMoonsOrbit) {
  // One step leaves half a step, which already counts as the end of the turn: the angle becomes 2
  // pi and the remainder is dropped.
  g_earthAngle = 1.5f * g_earthStep;
  // One step goes half a step beyond 2 pi. The orbit restarts at one whole step, not at the half
  // step left over.
  g_moonOrbitAngle = 6.2831855f - g_moonStep / 2;
  frames(151);
  EXPECT_FLOAT_EQ(g_earthAngle, 6.2831855f);
  EXPECT_FLOAT_EQ(g_moonOrbitAngle, g_moonStep);
}

TEST_F(RoomUpdate, StarAndWallCylinderMatricesAreWrittenOnce) {
  frames(1);
  EXPECT_EQ(g_wallCylindersPending, 0);
  EXPECT_FLOAT_EQ(g_wallCylinderWorld[0]._11, 60.0f);
  EXPECT_FLOAT_EQ(g_wallCylinderWorld[0]._41, 2460.0f);
  // Lying cylinders: RX(pi/2) then S(50): local y runs along world z.
  EXPECT_NEAR(g_wallCylinderWorld[2]._23, 50.0f, 1e-4);
  EXPECT_FLOAT_EQ(g_wallCylinderWorld[2]._42, 980.0f);
  // The flag must stay set while the mesh is missing, or the matrix would not be written once the
  // mesh exists.
  EXPECT_EQ(g_starsMatrixPending, 1);  // no star mesh yet
  BuildSphereMesh(SPHERE_STARS);
  frames(1);
  EXPECT_EQ(g_starsMatrixPending, 0);
  EXPECT_FLOAT_EQ(g_starsWorld._41, 1200.0f);
  // Moves the sources after the matrices were written; the unchanged results show that later
  // frames do not read them again.
  g_starsPosition = {0, 0, 0};
  g_wallCylinderPos[0] = {0, 0, 0};
  frames(1);
  EXPECT_FLOAT_EQ(g_starsWorld._41, 1200.0f);
  EXPECT_FLOAT_EQ(g_wallCylinderWorld[0]._41, 2460.0f);
}

TEST_F(RoomUpdate, TheRobotIsScaledInItsTopFrameAndItsWorldMatrix) {
  ASSERT_EQ(LoadModelSlot(SLOT_ROBOT), 1);
  ModelFrame* top = g_robotModel->FindFrame("Cinema4D_Scene");
  ASSERT_NE(top, nullptr);
  g_robotScale = 6.0f;
  g_robotPosition = {362, 276, 2220};
  frames(1);
  // The scale must appear in full in both the model's top frame and the world matrix, not in just
  // one of them.
  EXPECT_FLOAT_EQ(top->GetMatrix()->_11, 6.0f);
  EXPECT_FLOAT_EQ(top->GetMatrix()->_33, 6.0f);
  EXPECT_FLOAT_EQ(g_robotWorld._11, 6.0f);
  EXPECT_FLOAT_EQ(g_robotWorld._42, 276.0f);
  FreeModelSlots();
}

TEST_F(RoomUpdate, TheKeyboardCursorFollowsTheAnswerSlotOnlyWhileATestShows) {
  // An empty model is enough, since only the cursor's world matrix is checked.
  g_keyboardCursorModel = new CModelFile;
  g_answerMarkerPos[0] = {1538, 727, 2382};
  frames(1);
  EXPECT_FLOAT_EQ(g_keyboardCursorWorld._41, 0.0f);
  g_testActive = 1;
  frames(1);
  EXPECT_FLOAT_EQ(g_keyboardCursorWorld._41, 1538.0f);
  EXPECT_FLOAT_EQ(g_keyboardCursorWorld._42, 727.0f);
  delete g_keyboardCursorModel;
  // The pointer is global, so it is cleared to keep later code from using the deleted model.
  g_keyboardCursorModel = nullptr;
}

}  // namespace
