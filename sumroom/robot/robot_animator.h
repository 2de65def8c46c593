// The robot's keyframe animator as the shell and the loading chain call it. This edition
// keeps only the turn step, the scale and the idle-look flag; the animation itself, the
// placements and the per-frame pose come with the robot's own subsystem.
#pragma once

class CRobotAnimator {
 public:
  // Angle step (radians) of the one-step turn actions; only y is used.
  void SetTurnStep(float x, float y, float z);
  // g_robotScale := s, but 1.0 below 1.0.
  void SetScale(float s);

  float turnStepY = 0.0f;
};

extern CRobotAnimator g_robotAnimator;
extern float g_robotScale;
extern int g_robotIdleLook;

// While the robot is idle its head follows the viewer.
void EnableRobotIdleLook();
