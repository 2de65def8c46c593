// The robot subsystem's globals: the animator, the pose the update puts on the model, root
// motion, the placements, the gaze and blink state and the pointing targets, all defined in
// robot_globals.cpp. Start-up gives them their first values through ResetRobotGlobals;
// tests call it too. The scene, the scripts and the lessons call the robot's operations.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"
#include "sumroom/robot/robot_animator.h"

constexpr int ROBOT_PRESET_COUNT = 12;
constexpr int POINT_TARGET_COUNT = 150;

// Position, then orientation (radians).
struct RobotPlacement {
  D3DVECTOR position;
  D3DVECTOR orientation;
};
static_assert(sizeof(RobotPlacement) == 24);

// Animator and pose.
extern CRobotAnimator g_robotAnimator;
extern D3DVECTOR g_robotPose[ROBOT_JOINT_COUNT];            // slot 0 y is the heading
extern D3DVECTOR g_robotAppliedAngles[ROBOT_JOINT_COUNT];   // the angles last put on each frame
extern D3DVECTOR g_robotMotionOrigin;    // where root motion has brought the robot this action
extern D3DVECTOR g_robotRootDelta;       // the current frame's root displacement
extern D3DVECTOR g_robotMotionStart;     // origin to return to when a root-motion clip restarts
extern int32_t   g_robotActionVariant;
extern float     g_robotScale;           // 14 normally, 6 in the balance lesson
extern D3DVECTOR g_robotRestKeys[ROBOT_JOINT_COUNT][REST_KEY_COUNT];
extern D3DVECTOR g_robotSavedPose[2 * SAVED_POSE_HALF];   // pose, then applied angles
extern D3DVECTOR g_robotDefaultTrack[DEFAULT_TRACK_KEYS];

// Gaze and the small moving parts.
extern D3DVECTOR g_robotLookTarget;
extern int32_t   g_robotIdleLook;
extern float     g_robotBlinkAngle;
extern float     g_robotBlinkPrevAngle;
extern float     g_robotBlinkClock;
extern int32_t   g_robotBlinking;

// Placements.
extern D3DVECTOR      g_robotPosition;
extern D3DVECTOR      g_robotOrientation;   // stored and compared only; the pose turns the model
extern RobotPlacement g_robotHomePlacement;
extern RobotPlacement g_robotBoardPlacement;
extern RobotPlacement g_robotPresetPlacements[ROBOT_PRESET_COUNT];
extern RobotPlacement g_robotSavedPlacement;     // put back when learn mode ends
extern float          g_robotCollisionHalfSize;  // the camera keeps this far off; 100 once the room is set up

// Pointing targets of the panel (BuildPanelTargets).
extern D3DVECTOR g_pointTargets[POINT_TARGET_COUNT];

// Sets every robot global to its first value (the value it has before WinMain).
void ResetRobotGlobals();
