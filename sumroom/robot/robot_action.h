// The robot's action word and the pending tour event: what scripts, mode changes and the
// tour-event handler ask of the robot, and the waypoint event the camera tours raise.
#pragma once

constexpr unsigned int ACTION_IDLE                = 0;
constexpr unsigned int ACTION_PLAYING             = 1;
constexpr unsigned int ACTION_NOD_WAVE            = 4;
constexpr unsigned int ACTION_TURN_STEP_RESET     = 24;
constexpr unsigned int ACTION_REST_POSE           = 29;
constexpr unsigned int ACTION_POINTING_RIGHT_ARM  = 39;
constexpr unsigned int ACTION_POINTING_LEFT_ARM   = 41;
constexpr unsigned int ACTION_REST_RIGHT_ARM      = 42;
constexpr unsigned int ACTION_REST_LEFT_ARM       = 43;

extern unsigned int g_robotAction;
extern int g_pendingTourEvent;

// A request of 0 is always taken; a non-zero one only while the word is 0, or with force 1.
void RequestRobotAction(unsigned int action, int force);
unsigned int GetRobotAction();

void SetPendingTourEvent(int value);
int GetPendingTourEvent();
