// The robot's tick: UpdateRobot reads the action word, starts or plays the action, turns the
// head and keeps the small parts moving; ApplyRobotPose then puts g_robotPose on the model's
// frames and moves the robot by its root motion. The room's frame update calls both, in that
// order, while the robot model is loaded; scripts set the look target and the idle look.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"

struct D3DMATRIX;

constexpr float ROBOT_EYE_HEIGHT   = 644.0f;  // room units, whatever the robot's scale
constexpr float ROBOT_BLINK_ANGLE  = 0.174f;
constexpr float ROBOT_BLINK_OPEN_S = 3.5f;    // eyes open this long, strictly, between blinks
constexpr float ROBOT_BLINK_SHUT_S = 0.2f;

void UpdateRobot(float dt);
void ApplyRobotPose();

void    EnableRobotIdleLook();
void    DisableRobotIdleLook();
int32_t IsRobotIdleLookOn();
void    SetRobotLookTarget(float x, float y, float z);
D3DVECTOR GetRobotLookTarget();

// Used by UpdateRobot only.
void TurnNeckToLookTarget(float dt);
void TurnNeckToViewer(float dt);
void AnimateRobotParts(float dt);

// The heading (radians in [0, 2 pi)) that faces the robot at (rx, rz) towards (tx, tz); 0 with
// *defined 0 when the target is in line with the robot on x or z.
float RobotYawTowards(float rx, float rz, float tx, float tz, int* defined);

// P(x, y, z) = RZ(z)·RX(x)·RY(y): a joint's angle triple as a row-vector matrix.
void MakeJointRotation(D3DMATRIX* out, const D3DVECTOR& angles);
