#include "sumroom/robot/robot_animator.h"

CRobotAnimator g_robotAnimator;
float g_robotScale = 14.0f;
int g_robotIdleLook = 0;

void CRobotAnimator::SetTurnStep(float, float y, float) { turnStepY = y; }

void CRobotAnimator::SetScale(float s) { g_robotScale = s < 1.0f ? 1.0f : s; }

void EnableRobotIdleLook() { g_robotIdleLook = 1; }
