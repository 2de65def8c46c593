#include "sumroom/robot/robot_pointing.h"

#include <algorithm>
#include <cmath>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kElevationBase = 1.57f;           // not pi/2: the arm's zero points down at 1.57
constexpr float kYawCap = 10 * 0.0174532924f;     // ten degrees
constexpr int   PANEL_TARGET_COLUMNS = 19;
constexpr int   PANEL_TARGET_COUNT = PANEL_LINES * PANEL_TARGET_COLUMNS;  // 133

// Which segments a reach bends and unfolds: a band holds reaches above `above`, up to the next.
struct ArmBand {
  float above;
  bool  bend;       // shoulder lifted by a, elbow bent by pi - b
  float forearm;    // L2 of the triangle when bending
  bool  wristRoll;  // wrist turned by pi: the hand unfolds in line with the forearm
  bool  pointRoll;  // pointer turned by pi
};

struct ArmSetup {
  float   shoulderSide;  // shoulder x offset from the robot
  float   leftExtra;     // added to the reach of a target on the robot's left
  float   heightDrop;    // subtracted from the target's height
  float   upperArm;      // L1
  ArmBand bands[5];      // from the longest reach down; the last one catches everything
};

const ArmSetup kBoardArm = {-10.0f, 50.0f, 18.0f, 124.0f,
                            {{426.0f, false, 0.0f, true, true},
                             {340.0f, false, 0.0f, true, false},
                             {264.0f, true, 216.0f, true, false},
                             {62.0f, true, 140.0f, false, false},
                             {-1.0f, false, 0.0f, false, false}}};
const ArmSetup kPanelArm = {0.0f, 0.0f, 0.0f, 118.0f,
                            {{408.0f, false, 0.0f, true, true},
                             {326.0f, false, 0.0f, true, false},
                             {252.0f, false, 0.0f, false, false},
                             {59.0f, true, 134.0f, false, false},
                             {-1.0f, false, 0.0f, false, false}}};

// acos of a law-of-cosines ratio; at the band edges the ratio is ±1 and may round past it.
float SafeAcos(float c) { return std::acos(std::clamp(c, -1.0f, 1.0f)); }

void Aim(const ArmSetup& arm, const D3DVECTOR& target, D3DVECTOR* shoulder, D3DVECTOR* elbow, D3DVECTOR* wrist,
         D3DVECTOR* pointer) {
  const D3DVECTOR& r = g_robotPosition;
  const float sx = r.x + arm.shoulderSide;
  float dx = 0.0f;
  if (target.x > sx) dx = target.x - sx;
  else if (target.x < sx) dx = (sx - target.x) + arm.leftExtra;
  float dz = std::fabs(target.z - r.z);
  float yaw = std::atan2(dx, dz);
  if (target.z == r.z) dz = 0.0f, yaw = 0.0f;
  const float y = target.y - arm.heightDrop;
  float dy = 0.0f, elevation = kElevationBase;
  if (y > ROBOT_SHOULDER_HEIGHT) {
    dy = y - ROBOT_SHOULDER_HEIGHT;
    elevation = std::atan2(dy, dx) + kElevationBase;
  } else if (y < ROBOT_SHOULDER_HEIGHT) {
    dy = ROBOT_SHOULDER_HEIGHT - y;
    elevation = kElevationBase - std::atan2(dy, dx);
  }
  const float d = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(yaw) > kYawCap) yaw = kYawCap;

  const ArmBand* band = &arm.bands[4];
  for (const ArmBand& b : arm.bands)
    if (d > b.above) {
      band = &b;
      break;
    }
  *shoulder = {-elevation, yaw, 0.0f};
  *elbow = *wrist = *pointer = {0.0f, 0.0f, 0.0f};
  if (band->bend) {
    const float l1 = arm.upperArm, l2 = band->forearm;
    const float a = SafeAcos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d));
    const float b = SafeAcos((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2));
    shoulder->x = -(elevation - a);
    elbow->x = -(kPi - b);
  }
  if (band->wristRoll) wrist->z = kPi;
  if (band->pointRoll) pointer->z = kPi;
}

// The pointing arm's slots: shoulder, elbow, wrist, pointer.
constexpr int kLeftArm[4] = {SLOT_L_SHOULDER, SLOT_L_ELBOW, SLOT_L_WRIST, SLOT_L_POINTER};
constexpr int kRightArm[4] = {SLOT_R_SHOULDER, SLOT_R_ELBOW, SLOT_R_WRIST, SLOT_R_POINTER};

}  // namespace

void AimArmAtBoardCell(int line, int column, D3DVECTOR* shoulder, D3DVECTOR* elbow, D3DVECTOR* wrist,
                       D3DVECTOR* pointer) {
  Aim(kBoardArm, g_boardGrid.cellPos[line * BOARD_COLUMNS + column], shoulder, elbow, wrist, pointer);
}

void AimArmAtTarget(int index, D3DVECTOR* shoulder, D3DVECTOR* elbow, D3DVECTOR* wrist, D3DVECTOR* pointer) {
  Aim(kPanelArm, g_pointTargets[index], shoulder, elbow, wrist, pointer);
}

void BuildPanelTargets() {
  for (int r = 0; r < PANEL_LINES; ++r)
    for (int c = 0; c < PANEL_TARGET_COLUMNS; ++c)
      g_pointTargets[r * PANEL_TARGET_COLUMNS + c] = g_panelCellPos[r * PANEL_COLUMNS + c];
  for (int i = PANEL_TARGET_COUNT; i < POINT_TARGET_COUNT; ++i) g_pointTargets[i] = {0.0f, 0.0f, 0.0f};
}

void CRobotAnimator::SetPointTarget(int index) {
  if (index >= 0 && index < ARM_POSE_COUNT) pointTarget = index;
}

void CRobotAnimator::SetPointTargetEnd(int index) { pointTargetEnd = index; }

void CRobotAnimator::ApplyPointPose() {
  const int* slots = g_robotAction == ACTION_POINTING_LEFT_ARM ? kLeftArm
                     : g_robotAction == ACTION_POINTING_RIGHT_ARM ? kRightArm
                                                                  : nullptr;
  if (!slots || pointTarget < 0 || pointTarget >= ARM_POSE_COUNT) return;
  const D3DVECTOR* tables[4] = {armShoulder, armElbow, armWrist, armPointer};
  for (int i = 0; i < 4; ++i)
    if (trackEnabled[slots[i]] == 1) g_robotPose[slots[i]] = tables[i][pointTarget];
}

void CRobotAnimator::HoldArmPose() {
  const int* slots = g_robotAction == ACTION_REST_LEFT_ARM ? kLeftArm
                     : g_robotAction == ACTION_REST_RIGHT_ARM ? kRightArm
                                                              : nullptr;
  if (!slots) return;
  for (int i = 0; i < 4; ++i)
    if (trackEnabled[slots[i]] == 1) g_robotPose[slots[i]] = g_robotRestKeys[slots[i]][0];
}
