// The fixed places derived from the board box once the room stands: the camera's fourteen
// preset views and saved view, the robot's home and placements, the two tables and the
// computer, the board cursor's start and limits; and the Earth's start angle from the
// time zone. Load stages 1 and 2 run them; camera, robot, input and room update read them.
#pragma once

#include <ctime>

// Board cursor start (board centre), 3D cursor at the lower right corner, cursor limits.
// Needs the board box, the board rectangle and panel buttons 0 and 13.
void  SetUpBoardView();
// Camera presets, robot placements, tables, computer, answer markers and test number.
void  SetUpRoomViewpoints();
// g_earthAngle from the local time's offset to UTC, now.
void  ComputeEarthAngle();
// The Earth's start angle at calendar time t in the current time zone.
float EarthAngleAt(std::time_t t);
