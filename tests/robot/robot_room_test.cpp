// The robot in the tutor's own room, after the real loading and the first room entry: where
// the opening leaves it, and pictures through the gl renderer of it at home and pointing at
// the board, written into the build tree to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/winmain.h"
#include "tests/robot/robot_test_support.h"
#include "tests/support/tutor_room.h"

namespace {

// The tutor's room after the real loading and the first room entry.
using RobotInRoom = roomtest::TutorInRoom;
// The opening as a real run runs it, until the welcome board opens.
using RobotOpening = roomtest::OpeningRun;

TEST_F(RobotOpening, LeavesItAtHomeTurnedIntoTheRoomWhenTheWelcomeBoardOpens) {
  bool turned = false, nodded = false;
  for (int i = 0; i < 200000 && GetAppState() != TOPIC_ADDITION; ++i) {
    IdlePass();
    turned = turned || GetRobotAction() == ACTION_TURN_STEP_RESET;
  }
  ASSERT_EQ(GetAppState(), TOPIC_ADDITION);
  for (int i = 0; i < 4000 && GetInteractionMode() != MODE_HELP; ++i) {
    IdlePass();
    turned = turned || GetRobotAction() == ACTION_TURN_STEP_RESET;
    nodded = nodded || GetRobotAction() == ACTION_NOD_WAVE;
  }
  ASSERT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_TRUE(turned);
  EXPECT_TRUE(nodded);  // the greeting on the tour
  ASSERT_NE(g_robotModel, nullptr);
  EXPECT_EQ(g_robotPosition.x, 1770.0f);
  EXPECT_EQ(g_robotPosition.y, 5.0f);
  EXPECT_EQ(g_robotPosition.z, 2224.0f);
  EXPECT_EQ(g_robotPose[0].y, 0.0f);
  EXPECT_EQ(g_robotAppliedAngles[0].y, 0.0f);
  // Local +z, the robot's front, points along world -z, into the room: the half turn.
  const D3DMATRIX& m = *g_robotModel->FindFrame(ROBOT_FRAME_BODY)->GetMatrix();
  EXPECT_NEAR(m._31, 0.0f, 1e-5f);
  EXPECT_NEAR(m._33, -1.0f, 1e-5f);
  EXPECT_NEAR(m._11, -1.0f, 1e-5f);
  // The top frame carries the scale, set every tick.
  EXPECT_FLOAT_EQ(g_robotModel->FindFrame(FRAME_SCENE_ROOT)->GetMatrix()->_11, g_robotScale);
  EXPECT_EQ(g_robotIdleLook, 1);
}

TEST_F(RobotInRoom, PicturesAtHomeAndPointingAtTheBoard) {
  seam::d3d::UseGlRenderer();
  LoadIntoRoom();
  for (int i = 0; i < 60; ++i) UpdateRoomScene(1.0f / 30);
  g_camera->StartTour(0, 0, 0, 0, 0);
  SetInteractionMode(MODE_OFF);
  g_panelVisible = 0;
  auto shoot = [](const std::string& name, D3DVECTOR eye, D3DVECTOR angles) {
    g_camera->position = eye;
    g_camera->angles = angles;
    UpdateRoomScene(0.016f);
    RenderRoomScene(0.016f);
    EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/robot_shots/room_" + name + ".png"));
  };
  std::filesystem::create_directories(std::string(SUMROOM_BINARY_DIR) + "/robot_shots");
  shoot("home", {1600, 420, 1200}, {0.0f, 0.0f, 0.0f});

  // As a script does it: to the board, the arm tables worked out there, then point.
  CRobotAnimator& a = g_robotAnimator;
  g_robotAnimator.SetFrameRange(0, 30, 30, 30);
  RequestRobotAction(ACTION_TURN_AND_WALK, 1);
  for (int i = 0; i < 90 && (i == 0 || GetRobotAction() != ACTION_IDLE); ++i) UpdateRoomScene(1.0f / 15);
  robottest::AimArmAtEveryBoardCell(a);
  RequestRobotAction(ACTION_POINT_LEFT_ARM, 1);
  UpdateRoomScene(0.016f);
  ASSERT_EQ(GetRobotAction(), ACTION_POINTING_LEFT_ARM);
  for (int k : {0, 14, 142}) {
    const D3DVECTOR& cell = g_boardGrid.cellPos[k];
    SetRobotLookTarget(cell.x, cell.y, cell.z);
    a.SetPointTarget(k);
    a.ApplyPointPose();
    shoot("point_" + std::to_string(k), {1200, 470, 1050}, {0.0f, 0.0f, 0.0f});
  }
  EXPECT_EQ(g_errorText, nullptr);
}

}  // namespace
