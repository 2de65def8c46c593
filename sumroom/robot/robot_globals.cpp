// The robot's run globals (robot_globals.h). A global added here gets its first value in
// ResetRobotGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/robot/robot_globals.h"

#include <cstring>

#include "sumroom/robot/degree_table.h"
#include "sumroom/robot/robot_action.h"

// Action word.
unsigned int g_robotAction = ACTION_IDLE;
int g_pendingTourEvent = 0;

// Animator and pose.
CRobotAnimator g_robotAnimator;
D3DVECTOR g_robotPose[ROBOT_JOINT_COUNT] = {};
D3DVECTOR g_robotAppliedAngles[ROBOT_JOINT_COUNT] = {};
D3DVECTOR g_robotMotionOrigin = {};
D3DVECTOR g_robotRootDelta = {};
D3DVECTOR g_robotMotionStart = {};
int32_t   g_robotActionVariant = 0;
float     g_robotScale = 14.0f;
D3DVECTOR g_robotRestKeys[ROBOT_JOINT_COUNT][REST_KEY_COUNT] = {};
D3DVECTOR g_robotSavedPose[2 * SAVED_POSE_HALF] = {};
D3DVECTOR g_robotDefaultTrack[DEFAULT_TRACK_KEYS] = {};

// Gaze and the small moving parts.
D3DVECTOR g_robotLookTarget = {};
int32_t   g_robotIdleLook = 0;
float     g_robotBlinkAngle = 0.0f;
float     g_robotBlinkPrevAngle = 0.0f;
float     g_robotBlinkClock = 0.0f;
int32_t   g_robotBlinking = 0;

// Placements.
D3DVECTOR      g_robotPosition = {};
D3DVECTOR      g_robotOrientation = {};
RobotPlacement g_robotHomePlacement = {};
RobotPlacement g_robotBoardPlacement = {};
RobotPlacement g_robotPresetPlacements[ROBOT_PRESET_COUNT] = {};
RobotPlacement g_robotSavedPlacement = {};
float          g_robotCollisionHalfSize = 0.0f;

// Pointing targets.
D3DVECTOR g_pointTargets[POINT_TARGET_COUNT] = {};

// Degree table.
float g_degToRad[DEGREE_TABLE_SIZE];

void ResetRobotGlobals() {
  g_robotAction = ACTION_IDLE;
  g_pendingTourEvent = 0;
  g_robotAnimator.Reset();
  std::memset(g_robotPose, 0, sizeof g_robotPose);
  std::memset(g_robotAppliedAngles, 0, sizeof g_robotAppliedAngles);
  g_robotMotionOrigin = g_robotRootDelta = g_robotMotionStart = {};
  g_robotActionVariant = 0;
  g_robotScale = 14.0f;
  std::memset(g_robotRestKeys, 0, sizeof g_robotRestKeys);
  std::memset(g_robotSavedPose, 0, sizeof g_robotSavedPose);
  std::memset(g_robotDefaultTrack, 0, sizeof g_robotDefaultTrack);
  g_robotLookTarget = {};
  g_robotIdleLook = 0;
  g_robotBlinkAngle = g_robotBlinkPrevAngle = g_robotBlinkClock = 0.0f;
  g_robotBlinking = 0;
  g_robotPosition = g_robotOrientation = {};
  g_robotHomePlacement = g_robotBoardPlacement = g_robotSavedPlacement = {};
  std::memset(g_robotPresetPlacements, 0, sizeof g_robotPresetPlacements);
  g_robotCollisionHalfSize = 0.0f;
  std::memset(g_pointTargets, 0, sizeof g_pointTargets);

  std::memset(g_degToRad, 0, sizeof g_degToRad);
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetRobotGlobals(), 0);
