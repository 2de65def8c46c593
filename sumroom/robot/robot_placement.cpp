#include "sumroom/robot/robot_placement.h"

void SetLivePlacement(const RobotPlacement& p) {
  g_robotPosition = {p.x, p.y, p.z};
  g_robotOrientation = {p.rx, p.ry, p.rz};
}

RobotPlacement GetLivePlacement() {
  return {g_robotPosition.x,    g_robotPosition.y,    g_robotPosition.z,
          g_robotOrientation.x, g_robotOrientation.y, g_robotOrientation.z};
}

void CRobotAnimator::SetPlacement(float x, float y, float z, float rx, float ry, float rz) {
  SetLivePlacement({x, y, z, rx, ry, rz});
}

void CRobotAnimator::GoHome() {
  SetLivePlacement(g_robotHomePlacement);
  g_robotScale = 14.0f;
}

int CRobotAnimator::IsAtHome() {
  const RobotPlacement live = GetLivePlacement();
  const RobotPlacement& h = g_robotHomePlacement;
  return live.x == h.x && live.y == h.y && live.z == h.z && live.rx == h.rx && live.ry == h.ry && live.rz == h.rz;
}

void CRobotAnimator::GoToBoardPlacement() { SetLivePlacement(g_robotBoardPlacement); }

void CRobotAnimator::SetPlacementPreset(int n) {
  // 1 and 4 load nothing, 3 loads slot 1, 2 slot 2 and 5..13 slots 3..11; slot 0 is never loaded.
  if (n < 2 || n > 13 || n == 4) return;
  SetLivePlacement(g_robotPresetPlacements[n == 3 ? 1 : n == 2 ? 2 : n - 2]);
}
