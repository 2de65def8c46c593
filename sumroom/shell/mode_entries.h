// Entering and leaving the interaction modes: the camera flights to each mode's view and
// back, the robot's and the lights' return, the lesson choice, and the two test-mode
// actions of Return and Space. Called by the panel clicks, the key dispatch, the timers,
// the state chain and the help and lesson scripts.
#pragma once

#include "platform/d3d/d3dtypes.h"

// The camera's preset slots the modes fly to.
constexpr int VIEW_SLOT_BOARD     = 0;   // tests, lessons, the anchor view
constexpr int VIEW_SLOT_KEY_GUIDE = 1;
constexpr int VIEW_SLOT_HELP      = 2;
constexpr int VIEW_SLOT_CHART     = 12;  // the V key
constexpr int VIEW_SLOT_KEY_C     = 13;  // the C key

// JumpToPreset arguments: 4 keeps the current view as the one to return to; 16 makes the
// board view that view.
constexpr int VIEW_SAVE_CURRENT = 4;
constexpr int VIEW_SAVE_BOARD   = 16;

// The caller has set MODE_LEARN.
void EnterLearnMode(int lesson);
void EnterHelpMode(int topic);
void EnterKeyGuideMode();
// Each ends in MODE_OFF with the camera flying back to the saved view. Leaving a mode also
// lets go of anything the mouse carries, as a release off the board would.
void LeaveTestMode();
void LeaveLessonMode();
// Ends help, or the keyboard guide while it is active.
void LeaveHelpMode();

// The flight of the current mode, whose arrival starts the mode's script.
void FlyToModeView();
// The A key and the anchor button; only in MODE_OFF.
void FlyToAnchorView();

// Lesson 1..9 of the topic, only in learn mode; while a script runs the choice waits for
// the script's reset (QueueLessonSelect).
void SelectLesson(int topic, int lesson);
void QueueLessonSelect(int topic, int lesson);
// Robot to its rest pose and TIMER_LESSON_SELECT armed for 50 ms.
void RestRobotAndArmLessonTimer();

// Return: registers the answer of a running test. Space: moves the test on by its state.
void DoReturnAction();
void DoSpaceAction();

// Lets go of a carried character or carry digit and frees the mouse for the keys.
void EndMouseDrag();

// Camera flights from the camera's own pose: to a preset slot, to a pose, back to the
// saved view. 1 when a flight started, 0 when the camera stood there (the action has run).
int  FlyCameraToPreset(int slot, int arrivalAction);
int  FlyCameraTo(const D3DVECTOR& position, const D3DVECTOR& angles, int arrivalAction);
int  FlyCameraBack();
