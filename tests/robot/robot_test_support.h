// The robot's tests run against the real robot model, loaded into its slot through the
// tutor's model-load step on a null-renderer display, with every robot global reset.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/d3d/d3d.h"
#include "platform/kit/kit_model.h"
#include "platform/testing/seam.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/display.h"
#include "tests/d3d/d3d_test_support.h"

namespace robottest {

constexpr float kPi = 3.14159265358979f;

// The room set-up's values for the real room: board box at (1200, y, 2390), board 700 wide.
constexpr float kHomeX = 1770.0f, kHomeY = 5.0f, kHomeZ = 2224.0f;
constexpr float kBoardX = 1490.0f, kBoardZ = 2170.0f;

inline void SetUpPlacements() {
  g_robotHomePlacement = {{kHomeX, kHomeY, kHomeZ}, {0.0f, kPi, 0.0f}};
  g_robotBoardPlacement = {{kBoardX, kHomeY, kBoardZ}, {0.0f, 0.0f, 0.0f}};
  for (int i = 0; i < ROBOT_PRESET_COUNT; ++i) g_robotPresetPlacements[i] = g_robotHomePlacement;
  g_robotPresetPlacements[3] = {{574.0f, 16.0f, 1120.0f}, {0.0f, kPi / 4, 0.0f}};
  g_robotPosition = {kHomeX, kHomeY, kHomeZ};
  g_robotOrientation = {0.0f, kPi, 0.0f};
  g_robotScale = 14.0f;
}

inline D3DMATRIX* Frame(const char* name) {
  ModelFrame* f = g_robotModel ? g_robotModel->FindFrame(name) : nullptr;
  return f ? f->GetMatrix() : nullptr;
}

// Largest deviation of a matrix's 3 x 3 part from an orthonormal basis.
inline float OrthonormalError(const D3DMATRIX& m) {
  const float r[3][3] = {{m._11, m._12, m._13}, {m._21, m._22, m._23}, {m._31, m._32, m._33}};
  float worst = 0.0f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const float d = r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2];
      worst = std::fmax(worst, std::fabs(d - (i == j ? 1.0f : 0.0f)));
    }
  return worst;
}

// One scene tick of the robot, as the room's frame update runs it.
inline void Tick(float dt) {
  UpdateRobot(dt);
  ApplyRobotPose();
}

// As a script does it before pointing: to the board placement, the arm's tables worked out
// for all 150 board cells, the last cell the last target.
inline void AimArmAtEveryBoardCell(CRobotAnimator& a) {
  a.GoToBoardPlacement();
  for (int l = 0; l < 10; ++l)
    for (int c = 0; c < 15; ++c) {
      const int k = l * 15 + c;
      AimArmAtBoardCell(l, c, &a.armShoulder[k], &a.armElbow[k], &a.armWrist[k], &a.armPointer[k]);
    }
  a.SetPointTargetEnd(149);
}

class RobotModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(display_.Open(), D3D_OK);
    savedDevice_ = g_d3dDevice;
    g_d3dDevice = display_.device;
    StartAfresh();
  }
  // Every robot global and the robot model as they are after the room's set-up.
  void StartAfresh() {
    FreeModelSlots();
    ResetBoardGlobals();
    ResetRobotGlobals();
    SetUpPlacements();
    ASSERT_EQ(LoadModelSlot(SLOT_ROBOT), 1);
    ASSERT_NE(g_robotModel, nullptr);
    ASSERT_NE(g_robotModel->GetRoot(), nullptr);
  }
  void TearDown() override {
    FreeModelSlots();
    g_d3dDevice = savedDevice_;
    ResetRobotGlobals();
  }

  d3dtest::Display  display_;
  IDirect3DDevice7* savedDevice_ = nullptr;
};

}  // namespace robottest
