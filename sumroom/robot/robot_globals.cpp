// The robot's run globals (robot_globals.h). A global added here gets its first value in
// ResetRobotGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/robot/robot_globals.h"

#include <cstring>

#include "sumroom/robot/degree_table.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"

// Actions.
unsigned int g_robotAction;
int          g_pendingTourEvent;

// Animator.
CRobotAnimator g_robotAnimator;
float          g_robotScale;
int            g_robotIdleLook;

// Degrees to radians, filled by WinMain.
float g_degToRad[DEGREE_TABLE_SIZE];

void ResetRobotGlobals() {
  g_robotAction = ACTION_IDLE;
  g_pendingTourEvent = 0;

  g_robotAnimator = CRobotAnimator{};
  g_robotScale = 14.0f;
  g_robotIdleLook = 0;

  std::memset(g_degToRad, 0, sizeof g_degToRad);
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetRobotGlobals(), 0);
