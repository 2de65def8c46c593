// Where the robot stands: the live placement (g_robotPosition, g_robotOrientation) and the
// stored home, board and preset placements that the room's set-up writes. Scripts and mode
// changes copy between them through CRobotAnimator's placement operations.
#pragma once

#include "sumroom/robot/robot_globals.h"

// The live placement := p.
void SetLivePlacement(const RobotPlacement& p);
RobotPlacement GetLivePlacement();
