/*
 * Keeps the first action asked for until it is cleared or forced out; a tour event simply
 * overwrites the last.
 */
#include "sumroom/robot/robot_action.h"

void RequestRobotAction(unsigned int action, int force) {
  if (action == 0 || g_robotAction == 0 || force == 1) g_robotAction = action;
}

unsigned int GetRobotAction() { return g_robotAction; }

void SetPendingTourEvent(int value) { g_pendingTourEvent = value; }
int GetPendingTourEvent() { return g_pendingTourEvent; }
