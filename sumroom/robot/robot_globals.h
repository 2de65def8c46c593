// The robot's run globals: every one is defined in robot_globals.cpp and declared `extern`
// in the header of the module that owns it (robot_action.h, robot_animator.h, ...).
// Start-up gives them their first values through ResetRobotGlobals; tests call it too.
#pragma once

// Sets every robot global to its first value (the value it has before WinMain).
void ResetRobotGlobals();
