// The robot's tick on the real model: blinking and the spinning parts, the neck's gaze, and
// the placements and their presets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/res/content_ids.h"
#include "sumroom/robot/robot_placement.h"
#include "sumroom/room/camera.h"
#include "tests/robot/robot_test_support.h"

using namespace robottest;

namespace {

// Turn of a frame about one axis, read from its matrix.
float TurnAboutY(const D3DMATRIX& m) { return std::atan2(m._31, m._33); }
// Reads the sine and cosine from the first row, which is the turn only while the frame is turned
// about z alone. The result lies between -pi and pi, so expected angles must be in that range too.
float TurnAboutZ(const D3DMATRIX& m) { return std::atan2(m._12, m._11); }

TEST_F(RobotModelTest, EyesShutAfterThreeAndAHalfSecondsAndOpenAfterAFifth) {
  const D3DMATRIX lidAtRest = *Frame(ROBOT_FRAME_EYELID_LEFT);
  std::vector<int> shut, opened;
  for (int update = 1; update <= 40; ++update) {
    // The flag is read before the update so that a change can be pinned to the update that made
    // it.
    const int wasShut = g_robotBlinking;
    UpdateRobot(0.25f);
    if (!wasShut && g_robotBlinking) shut.push_back(update);
    if (wasShut && !g_robotBlinking) opened.push_back(update);
    if (update == 15) {
      // Shut: the lid is turned by -0.174 about x.
      const D3DMATRIX& m = *Frame(ROBOT_FRAME_EYELID_LEFT);
      EXPECT_NEAR(std::atan2(m._23, m._22), -ROBOT_BLINK_ANGLE, 1e-5f);
    }
  }
  // These must stop the test, since the lines below index into both lists.
  ASSERT_GE(shut.size(), 2u);
  ASSERT_GE(opened.size(), 1u);
  EXPECT_EQ(shut[0], 15);  // 14 updates make 3.5 s exactly, which is not yet past
  // A single update of 0.25 s is already longer than the fifth of a second the lid stays shut.
  EXPECT_EQ(opened[0], 16);
  // The wait starts again when the eyes open at update 16: updates 17 to 30 make 3.5 s exactly,
  // and the 31st goes past it.
  EXPECT_EQ(shut[1], 31);
  const D3DMATRIX& m = *Frame(ROBOT_FRAME_EYELID_LEFT);
  EXPECT_NEAR(m._22, lidAtRest._22, 1e-5f);
  EXPECT_NEAR(m._23, lidAtRest._23, 1e-5f);
}

TEST_F(RobotModelTest, RadarEarringAndDiscTurnAtOneRadianASecond) {
  // Eight quarter seconds make 2 s and so 2 radians, which is below pi and can be read back
  // without wrapping. The radar turns the opposite way to the other two.
  for (int i = 0; i < 8; ++i) UpdateRobot(0.25f);
  EXPECT_NEAR(TurnAboutY(*Frame(ROBOT_FRAME_RADAR)), -2.0f, 1e-5f);
  EXPECT_NEAR(TurnAboutY(*Frame(ROBOT_FRAME_EARRING)), 2.0f, 1e-5f);
  EXPECT_NEAR(TurnAboutZ(*Frame(ROBOT_FRAME_DISC)), 2.0f, 1e-5f);
}

TEST_F(RobotModelTest, AnUpdateOfNoTimeChangesNoPart) {
  for (int i = 0; i < 3; ++i) UpdateRobot(0.3f);
  const char* parts[] = {ROBOT_FRAME_RADAR, ROBOT_FRAME_EARRING, ROBOT_FRAME_DISC, ROBOT_FRAME_EYELID_LEFT,
                         ROBOT_FRAME_EYELID_RIGHT};
  D3DMATRIX before[5];
  // Frame returns a pointer to the live matrix, so the values are copied before the next update.
  // The check is bit for bit, which even a rewrite with different rounding would fail.
  for (int i = 0; i < 5; ++i) before[i] = *Frame(parts[i]);
  const float clock = g_robotBlinkClock;
  UpdateRobot(0.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(Frame(parts[i]), &before[i], sizeof(D3DMATRIX)), 0) << parts[i];
  EXPECT_EQ(g_robotBlinkClock, clock);
}

TEST(RobotGaze, YawFacesTheTargetPerQuadrant) {
  struct Case { float tx, tz; float yaw; };
  // Yaw 0 faces along -z and the angle grows towards -x, kept within 0 to 2 pi. For the target (1,
  // -3) the turn is atan(1/3) short of a full circle, hence 2 pi - atan(1/3).
  const Case cases[] = {
      {-1, -1, kPi / 4}, {1, 1, 5 * kPi / 4}, {1, -3, 2 * kPi - std::atan(1.0f / 3)},
      {-1, 3, kPi - std::atan(1.0f / 3)}, {-3, 1, kPi / 2 + std::atan(1.0f / 3)}, {3, 1, 3 * kPi / 2 - std::atan(1.0f / 3)},
  };
  for (const Case& c : cases) {
    int defined = 0;
    EXPECT_NEAR(RobotYawTowards(0, 0, c.tx, c.tz, &defined), c.yaw, 1e-5f) << c.tx << "," << c.tz;
    EXPECT_EQ(defined, 1);
  }
  // Starts at 1, as the loop's flag starts at 0, so that the expected value can only come from the
  // call. A target with the robot's own x has no defined yaw.
  int defined = 1;
  RobotYawTowards(0, 0, 0, 5, &defined);
  EXPECT_EQ(defined, 0);
}

TEST_F(RobotModelTest, LookingNeckPitchesDownAtLowTargetsAndSkipsTargetsInLine) {
  g_robotPosition = {0, 5, 0};
  g_robotPose[SLOT_BODY].y = kPi / 2;
  SetRobotLookTarget(-100, 644, -100);
  RequestRobotAction(ACTION_LOOK_AT_TARGET, 0);
  Tick(0.03f);
  Tick(0.03f);
  EXPECT_NEAR(g_robotAppliedAngles[SLOT_NECK].x, 0.0f, 1e-6f);
  // The neck's turn is relative to the body: the target lies at yaw pi/4 and the body is posed at
  // pi/2, which leaves -pi/4.
  EXPECT_NEAR(g_robotAppliedAngles[SLOT_NECK].y, kPi / 4 - kPi / 2, 1e-5f);
  // Only the target moves, without a new request: the looking state reads it again on the next
  // tick. Lowering it by 200 from the level that gave no pitch must give a positive one.
  SetRobotLookTarget(-100, 444, -100);
  Tick(0.03f);
  EXPECT_GT(g_robotAppliedAngles[SLOT_NECK].x, 0.0f);
  const D3DMATRIX neck = *Frame(ROBOT_FRAME_NECK);
  const D3DVECTOR applied = g_robotAppliedAngles[SLOT_NECK];
  SetRobotLookTarget(0, 100, -300);  // straight ahead on z: no direction
  Tick(0.03f);
  EXPECT_EQ(std::memcmp(Frame(ROBOT_FRAME_NECK), &neck, sizeof neck), 0);
  EXPECT_EQ(g_robotAppliedAngles[SLOT_NECK].x, applied.x);
}

TEST_F(RobotModelTest, IdleNeckFollowsTheViewerOnlyWhenTheIdleLookIsOn) {
  CCamera camera({kHomeX - 400, 500, kHomeZ - 400}, {0, 0, 0}, 1);
  CCamera* saved = g_camera;
  g_camera = &camera;
  Tick(0.03f);
  EXPECT_EQ(g_robotAppliedAngles[SLOT_NECK].y, 0.0f);
  EnableRobotIdleLook();
  Tick(0.03f);
  EXPECT_NEAR(g_robotAppliedAngles[SLOT_NECK].y, kPi / 4, 1e-5f);
  EXPECT_NEAR(TurnAboutY(*Frame(ROBOT_FRAME_NECK)), kPi / 4, 1e-5f);
  camera.position = {kHomeX + 400, 500, kHomeZ - 400};  // the viewer walks across
  Tick(0.03f);
  // The viewer is now at yaw 7 pi/4, but atan2 reports the same direction as -pi/4, so a full turn
  // is taken off.
  EXPECT_NEAR(TurnAboutY(*Frame(ROBOT_FRAME_NECK)), 7 * kPi / 4 - 2 * kPi, 1e-5f);
  g_camera = saved;
}

// --- placements ---

TEST_F(RobotModelTest, PresetsLoadTheirSlotsAndSomeNothing) {
  struct Case { int n; RobotPlacement expect; };
  const RobotPlacement elsewhere = {{1.0f, 2.0f, 3.0f}, {0.1f, 0.2f, 0.3f}};
  const RobotPlacement home = g_robotHomePlacement;
  // The preset number is not the index into g_robotPresetPlacements: number 5 loads the entry set
  // up at index 3. The other entries all equal home, so the cases that expect home show that an
  // entry was loaded but not which one.
  const Case cases[] = {
      {0, elsewhere}, {1, elsewhere}, {4, elsewhere}, {14, elsewhere}, {-1, elsewhere},
      {3, home}, {2, home}, {5, {{574.0f, 16.0f, 1120.0f}, {0.0f, kPi / 4, 0.0f}}}, {13, home},
  };
  for (const Case& c : cases) {
    // Each case starts from a placement that equals no preset, so a number that loads nothing can
    // be told from one that loads home.
    SetLivePlacement(elsewhere);
    g_robotScale = 6.0f;
    g_robotAnimator.SetPlacementPreset(c.n);
    const RobotPlacement p = GetLivePlacement();
    EXPECT_EQ(std::memcmp(&p, &c.expect, sizeof p), 0) << c.n;
    EXPECT_EQ(g_robotScale, 6.0f) << c.n;  // unlike GoHome, a preset keeps the scale
  }
  g_robotAnimator.GoHome();
  EXPECT_EQ(g_robotScale, 14.0f);
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 1);
  // IsAtHome allows no tolerance. Near pi a float moves in steps of about 2.4e-7, so this addition
  // really changes the value, by some four steps.
  g_robotOrientation.y += 1e-6f;
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 0);
  g_robotAnimator.GoToBoardPlacement();
  EXPECT_EQ(g_robotPosition.x, kBoardX);
  EXPECT_EQ(g_robotOrientation.y, 0.0f);
}

}  // namespace
