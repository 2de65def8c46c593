#include "sumroom/robot/robot_animator.h"

void CRobotAnimator::SetTurnStep(float, float y, float) { turnStepY = y; }

void CRobotAnimator::SetScale(float s) { g_robotScale = s < 1.0f ? 1.0f : s; }

void EnableRobotIdleLook() { g_robotIdleLook = 1; }
