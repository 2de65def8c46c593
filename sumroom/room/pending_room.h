// Operations and globals of other subsystems that the room calls before their own work has
// landed: each has the least body that lets the room load, update and draw. The work named
// on each line replaces it (remove it here when the real one links).
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "sumroom/robot/robot_globals.h"  // the robot's placements and pose
#include "sumroom/robot/robot_update.h"   // UpdateRobot, ApplyRobotPose

// The stand-ins' globals to their first values; part of ResetRoomGlobals.
void ResetPendingRoomGlobals();

// The wall clock is in clock.h, the scales and counters in scales.h.
#include "sumroom/room/clock.h"
#include "sumroom/room/scales.h"

// The chart's colour scheme group and the answer slot are the shell's, panel_lights.h.
#include "sumroom/shell/panel_lights.h"

// The help topics' and the keyboard guide's ticks: sumroom/scripts.
#include "sumroom/scripts/help_topics.h"
#include "sumroom/scripts/key_guide.h"
