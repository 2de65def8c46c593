/*
 * Copies whole placements between the live globals and the stored home, board and preset ones,
 * always through SetLivePlacement, so position and orientation change together.
 */
#include "sumroom/robot/robot_placement.h"

void SetLivePlacement(const RobotPlacement& p) {
  g_robotPosition = p.position;
  g_robotOrientation = p.orientation;
}

RobotPlacement GetLivePlacement() { return {g_robotPosition, g_robotOrientation}; }

void CRobotAnimator::SetPlacement(float x, float y, float z, float rx, float ry, float rz) {
  SetLivePlacement({{x, y, z}, {rx, ry, rz}});
}

// The scale goes back to 14 too, at which ApplyRobotPose uses root displacements at factor 1.
void CRobotAnimator::GoHome() {
  SetLivePlacement(g_robotHomePlacement);
  g_robotScale = 14.0f;
}

// Exact comparison works because GoHome copies these same values; the scale is not compared.
int CRobotAnimator::IsAtHome() {
  auto same = [](const D3DVECTOR& a, const D3DVECTOR& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return same(g_robotPosition, g_robotHomePlacement.position) &&
         same(g_robotOrientation, g_robotHomePlacement.orientation);
}

void CRobotAnimator::GoToBoardPlacement() { SetLivePlacement(g_robotBoardPlacement); }

void CRobotAnimator::SetPlacementPreset(int n) {
  // 1 and 4 load nothing, 3 loads slot 1, 2 slot 2 and 5..13 slots 3..11; slot 0 is never loaded.
  if (n < 2 || n > 13 || n == 4) return;
  SetLivePlacement(g_robotPresetPlacements[n == 3 ? 1 : n == 2 ? 2 : n - 2]);
}
