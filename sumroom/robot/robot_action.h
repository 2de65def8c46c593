// The robot's action word and the pending tour event: what scripts, mode changes and the
// tour-event handler ask of the robot, and the waypoint event the camera tours raise. The
// robot's update (robot_update.h) reads the word once a tick and moves it on.
#pragma once

// Action ids. 0 and 1 are the idle and playing states; the update never offers the holding
// and playing states (3, 17, 30, 34, 39, 41, 42, 43) to StartRobotAction. 48 and up mean nothing.
constexpr unsigned int ACTION_IDLE                          = 0;
constexpr unsigned int ACTION_PLAYING                       = 1;
constexpr unsigned int ACTION_LOOK_AT_TARGET                = 2;
constexpr unsigned int ACTION_LOOKING_AT_TARGET             = 3;
constexpr unsigned int ACTION_NOD_WAVE                      = 4;
constexpr unsigned int ACTION_WALK                          = 5;
constexpr unsigned int ACTION_REACH_STEP                    = 6;
constexpr unsigned int ACTION_TALK_GESTURE_A                = 7;
constexpr unsigned int ACTION_TALK_GESTURE_B                = 8;
constexpr unsigned int ACTION_TALK_GESTURE_C                = 9;
constexpr unsigned int ACTION_TALK_GESTURE_D                = 10;
constexpr unsigned int ACTION_TALK_GESTURE_A_HEAD_TURNED    = 11;
constexpr unsigned int ACTION_TALK_GESTURE_B_HEAD_TURNED    = 12;
constexpr unsigned int ACTION_TALK_GESTURE_C_HEAD_TURNED    = 13;
constexpr unsigned int ACTION_TALK_GESTURE_D_HEAD_TURNED    = 14;
constexpr unsigned int ACTION_TURN_CLIP                     = 15;
constexpr unsigned int ACTION_TURN_CLIP_MIRRORED            = 16;
constexpr unsigned int ACTION_TURN_CLIP_MIRRORED_PLAYING    = 17;
constexpr unsigned int ACTION_WALK_CIRCLE                   = 18;
constexpr unsigned int ACTION_WALK_CIRCLE_PART_1            = 19;
constexpr unsigned int ACTION_WALK_CIRCLE_PART_3            = 20;
constexpr unsigned int ACTION_WALK_CIRCLE_PART_2            = 21;
constexpr unsigned int ACTION_WALK_CIRCLE_PART_4            = 22;
constexpr unsigned int ACTION_STEP_DOWN                     = 23;
constexpr unsigned int ACTION_TURN_STEP_RESET               = 24;
constexpr unsigned int ACTION_TURN_BACK_STEP_RESET          = 25;
constexpr unsigned int ACTION_TURN_STEP                     = 26;
constexpr unsigned int ACTION_TURN_BACK_STEP                = 27;
constexpr unsigned int ACTION_STEP_UP                       = 28;
constexpr unsigned int ACTION_REST_POSE                     = 29;
constexpr unsigned int ACTION_REST_POSE_PLAYING             = 30;
constexpr unsigned int ACTION_REST_POSE_KEEP_HEADING        = 31;
constexpr unsigned int ACTION_REST_NECK                     = 32;
constexpr unsigned int ACTION_RESTORE_SAVED_POSE            = 33;
constexpr unsigned int ACTION_RESTORE_SAVED_POSE_PLAYING    = 34;
constexpr unsigned int ACTION_RAISE_RIGHT_ARM               = 35;
constexpr unsigned int ACTION_RAISE_LEFT_ARM                = 36;
constexpr unsigned int ACTION_LEFT_FOREARM_SWING            = 37;
constexpr unsigned int ACTION_POINT_RIGHT_ARM               = 38;
constexpr unsigned int ACTION_POINTING_RIGHT_ARM            = 39;
constexpr unsigned int ACTION_POINT_LEFT_ARM                = 40;
constexpr unsigned int ACTION_POINTING_LEFT_ARM             = 41;
constexpr unsigned int ACTION_REST_RIGHT_ARM                = 42;
constexpr unsigned int ACTION_REST_LEFT_ARM                 = 43;
constexpr unsigned int ACTION_BOW                           = 44;
constexpr unsigned int ACTION_FLIP                          = 45;
constexpr unsigned int ACTION_SPIN                          = 46;
constexpr unsigned int ACTION_TURN_AND_WALK                 = 47;
constexpr unsigned int ACTION_ID_COUNT                      = 48;

extern unsigned int g_robotAction;
extern int g_pendingTourEvent;

// A request of 0 is always taken; a non-zero one only while the word is 0, or with force 1.
// No range check: ids of 48 and up are stored and then left alone by the update.
void RequestRobotAction(unsigned int action, int force);
unsigned int GetRobotAction();

void SetPendingTourEvent(int value);
int GetPendingTourEvent();
