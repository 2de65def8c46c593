// Arm pointing on the real model: the IK tables for the board from the board placement, the
// panel targets, and the pointing and resting of the arm through the action word.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/res/content_ids.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/robot/robot_pointing.h"
#include "tests/robot/robot_test_support.h"

using namespace robottest;

namespace {

// The board's cells as the board lays them out: x 900 + 42 c, y 745 - 45 l, z 2390.
void LayOutBoardCells() {
  for (int l = 0; l < 10; ++l)
    for (int c = 0; c < 15; ++c) g_boardGrid.cellPos[l * 15 + c] = {900.0f + 42 * c, 745.0f - 45 * l, 2390.0f};
}

void FillBoardTables() {
  CRobotAnimator& a = g_robotAnimator;
  for (int l = 0; l < 10; ++l)
    for (int c = 0; c < 15; ++c) {
      const int k = l * 15 + c;
      AimArmAtBoardCell(l, c, &a.armShoulder[k], &a.armElbow[k], &a.armWrist[k], &a.armPointer[k]);
    }
}

struct Entry {
  int k;
  D3DVECTOR shoulder, elbow, wrist, pointer;
};

void ExpectVec(const D3DVECTOR& v, const D3DVECTOR& e, const char* what, int k) {
  EXPECT_NEAR(v.x, e.x, 1e-5f) << what << " " << k;
  EXPECT_NEAR(v.y, e.y, 1e-5f) << what << " " << k;
  EXPECT_NEAR(v.z, e.z, 1e-5f) << what << " " << k;
}

TEST_F(RobotModelTest, BoardTablesFromTheBoardPlacement) {
  LayOutBoardCells();
  g_robotAnimator.GoToBoardPlacement();
  FillBoardTables();
  const Entry entries[] = {
      {0, {-1.8974539f, 0.17453292f, 0}, {0, 0, 0}, {0, 0, kPi}, {0, 0, kPi}},
      {14, {-2.4336719f, 0.0363476f, 0}, {-1.2519416f, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {142, {-1.0531004f, 0.17453292f, 0}, {0, 0, 0}, {0, 0, kPi}, {0, 0, 0}},
  };
  const CRobotAnimator& a = g_robotAnimator;
  for (const Entry& e : entries) {
    ExpectVec(a.armShoulder[e.k], e.shoulder, "shoulder", e.k);
    ExpectVec(a.armElbow[e.k], e.elbow, "elbow", e.k);
    ExpectVec(a.armWrist[e.k], e.wrist, "wrist", e.k);
    ExpectVec(a.armPointer[e.k], e.pointer, "pointer", e.k);
  }
}

TEST_F(RobotModelTest, LevelAndLeftHandCellsAndTheYawCap) {
  g_robotPosition = {0, 5, 0};
  struct Case { const char* name; D3DVECTOR cell; D3DVECTOR shoulder; };
  const Case cases[] = {
      // Level with the shoulder (y - 18 = 513), far: straight out at 1.57.
      {"level far", {-10 + 500, 531, 100}, {-1.57f, 10 * 0.0174532924f, 0}},
      // Level and near (d <= 62), dz large: yaw under the cap.
      {"level near", {-10 + 40, 531, 1000}, {-1.57f, std::atan2(40.0f, 1000.0f), 0}},
      // On the left: 50 more reach, so 10 + 50 = 60 is still in the near band.
      {"left near", {-20, 531, 1000}, {-1.57f, std::atan2(60.0f, 1000.0f), 0}},
      // In line on z: no yaw at all.
      {"in line", {-10 + 500, 531, 0}, {-1.57f, 0, 0}},
  };
  for (const Case& c : cases) {
    g_boardGrid.cellPos[0] = c.cell;
    D3DVECTOR s, e, w, p;
    AimArmAtBoardCell(0, 0, &s, &e, &w, &p);
    ExpectVec(s, c.shoulder, c.name, 0);
  }
}

bool Finite(const D3DVECTOR& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reaches exactly at the bands' edges, where the law of cosines hits ±1.
TEST_F(RobotModelTest, NoEntryOfEitherTableIsEverNotANumber) {
  g_robotPosition = {0, 5, 0};
  const float boardEdges[] = {426, 340, 264, 62, 124 + 216, 124 + 140, 124 - 140 + 248, 16, 92, 0.5f};
  const float panelEdges[] = {408, 326, 252, 59, 118 + 134, 16, 0.5f};
  int k = 0;
  for (float d : boardEdges) {
    for (float up : {0.0f, 1.0f}) {
      // Straight out (dy 0) or straight up (dx 0), on the right of the shoulder.
      g_boardGrid.cellPos[k] = up ? D3DVECTOR{-10.0f, 513 + 18 + d, 300} : D3DVECTOR{-10.0f + d, 531, 300};
      ++k;
    }
  }
  for (int i = 0; i < k; ++i) {
    D3DVECTOR s, e, w, p;
    AimArmAtBoardCell(0, i, &s, &e, &w, &p);
    EXPECT_TRUE(Finite(s) && Finite(e) && Finite(w) && Finite(p)) << "board reach index " << i;
  }
  int t = 0;
  for (float d : panelEdges)
    for (float up : {0.0f, 1.0f}) g_pointTargets[t++] = up ? D3DVECTOR{0, 513 + d, 300} : D3DVECTOR{d, 513, 300};
  for (int i = 0; i < t; ++i) {
    D3DVECTOR s, e, w, p;
    AimArmAtTarget(i, &s, &e, &w, &p);
    EXPECT_TRUE(Finite(s) && Finite(e) && Finite(w) && Finite(p)) << "panel reach index " << i;
  }
  // And every entry of both tables as the scripts fill them.
  LayOutBoardCells();
  g_robotAnimator.GoToBoardPlacement();
  FillBoardTables();
  for (int i = 0; i < PANEL_CELL_COUNT; ++i) g_panelCellPos[i] = {1000.0f + 13 * (i % 21), 300.0f + 20 * (i / 21), 2300.0f};
  BuildPanelTargets();
  CRobotAnimator& a = g_robotAnimator;
  for (int i = 0; i < 133; ++i) AimArmAtTarget(i, &a.armShoulder[i], &a.armElbow[i], &a.armWrist[i], &a.armPointer[i]);
  for (int i = 0; i < ARM_POSE_COUNT; ++i)
    EXPECT_TRUE(Finite(a.armShoulder[i]) && Finite(a.armElbow[i]) && Finite(a.armWrist[i]) && Finite(a.armPointer[i])) << i;
}

TEST_F(RobotModelTest, PanelAndBoardArmsDifferAtTheSameReach) {
  // 300 out in the x-y plane: the board's arm bends (264..340), the panel's stays straight.
  g_robotPosition = {0, 5, 0};
  g_boardGrid.cellPos[0] = {-10.0f + 300, 531, 200};
  g_pointTargets[0] = {300, 513, 200};
  D3DVECTOR s, e, w, p;
  AimArmAtBoardCell(0, 0, &s, &e, &w, &p);
  EXPECT_LT(e.x, -0.1f);
  EXPECT_NEAR(w.z, kPi, 1e-6f);
  AimArmAtTarget(0, &s, &e, &w, &p);
  EXPECT_EQ(e.x, 0.0f);
  EXPECT_EQ(w.z, 0.0f);
  // A panel target on the left gets no extra reach.
  g_pointTargets[1] = {-300, 513, 200};
  D3DVECTOR s2;
  AimArmAtTarget(1, &s2, &e, &w, &p);
  EXPECT_EQ(s2.y, s.y);
}

TEST_F(RobotModelTest, BuildPanelTargetsSkipsTheLastTwoColumns) {
  for (int i = 0; i < PANEL_CELL_COUNT; ++i) g_panelCellPos[i] = {float(i), 1.0f, 2.0f};
  for (auto& t : g_pointTargets) t = {9, 9, 9};
  BuildPanelTargets();
  EXPECT_EQ(g_pointTargets[0].x, 0.0f);
  EXPECT_EQ(g_pointTargets[18].x, 18.0f);
  EXPECT_EQ(g_pointTargets[19].x, 21.0f);
  EXPECT_EQ(g_pointTargets[132].x, float(6 * 21 + 18));
  for (int i = 133; i < 150; ++i) EXPECT_EQ(g_pointTargets[i].x + g_pointTargets[i].y + g_pointTargets[i].z, 0.0f) << i;
}

TEST_F(RobotModelTest, PointingShowsTheChosenEntryAndRestsOnRequest) {
  LayOutBoardCells();
  g_robotAnimator.GoToBoardPlacement();
  FillBoardTables();
  CRobotAnimator& a = g_robotAnimator;
  a.SetPointTargetEnd(149);
  RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
  Tick(0.03f);
  ASSERT_EQ(GetRobotAction(), ACTION_POINTING_LEFT_ARM);
  a.SetPointTarget(142);
  a.SetPointTarget(150);  // ignored
  EXPECT_EQ(a.pointTarget, 142);
  a.ApplyPointPose();
  Tick(0.03f);
  EXPECT_EQ(g_robotPose[SLOT_L_SHOULDER].x, a.armShoulder[142].x);
  EXPECT_EQ(g_robotAppliedAngles[SLOT_L_WRIST].z, a.armWrist[142].z);
  EXPECT_EQ(g_robotPose[SLOT_R_SHOULDER].x, 0.0f);  // the other arm is not touched
  RequestRobotAction(ACTION_REST_LEFT_ARM, 1);
  for (int i = 0; i < 3; ++i) Tick(0.03f);
  EXPECT_EQ(GetRobotAction(), ACTION_REST_LEFT_ARM);
  EXPECT_EQ(g_robotPose[SLOT_L_SHOULDER].x, 0.0f);
  EXPECT_NEAR(Frame(ROBOT_FRAME_SHOULDER_LEFT)->_22, 1.0f, 1e-5f);  // the shoulder hangs at rest again
}

}  // namespace
