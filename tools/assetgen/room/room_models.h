// The room's models, one builder each: robot, wall clock, scales, space station, table,
// computer and penny (ids and frame names in platform/res/content_ids.h). BuildRoomModels
// (room_models.cpp) collects them for the generator's driver; the checker and the tests
// call them directly.
#pragma once

#include "platform/res/content_ids.h"
#include "platform/xfile/x_scene.h"

namespace assetgen::room {

// Key sizes in model units that the tutor's code relies on (checked by room_check).
inline constexpr float ROBOT_WAIST_Y = 1.25f, ROBOT_HIP_X = 0.18f;
inline constexpr float ROBOT_SHOULDER_X = 0.32f, ROBOT_SHOULDER_Y = 2.592f, ROBOT_SHOULDER_Z = 0.051f;
inline constexpr float ROBOT_UPPER_ARM = 0.633f, ROBOT_FOREARM = 0.714f, ROBOT_HAND = 0.388f, ROBOT_POINTER = 0.439f;
inline constexpr float ROBOT_EYE_Y = 3.26f, ROBOT_EYE_Z = 0.30f, ROBOT_EYELID_X = 0.095f;
inline constexpr float ROBOT_SOLE_Y = 0.0255f, ROBOT_MAX_HEIGHT = 3.60f, ROBOT_FOOTPRINT = 0.51f;
inline constexpr float SCALES_PIVOT_Y = 1.375f, SCALES_PAN_Z = 1.1875f, SCALES_PAN_RADIUS = 0.55f;
inline constexpr float TABLE_TOP_Y = 0.552f;

xfile::Scene BuildRobot();
xfile::Scene BuildClock();
xfile::Scene BuildScales();
xfile::Scene BuildStation();
xfile::Scene BuildTable();
xfile::Scene BuildComputer();
xfile::Scene BuildPenny();

}  // namespace assetgen::room
