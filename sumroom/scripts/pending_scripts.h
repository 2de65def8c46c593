// Mode entries and exits that the scripts call before the modes work lands; each body
// follows the mode exit it stands for closely enough for the scripts' own runs and tests.
// The modes work (sumroom/shell/mode_entries) replaces every one; this file then goes.
#pragma once

#include "sumroom/shell/mode_stubs.h"  // SelectLesson: the modes work's stand-in

void FlyToModeView();    // modes work: flies to the current mode's view with its arrival action
void LeaveHelpMode();    // modes work: ends help or the keyboard guide, back to MODE_OFF
void LeaveLessonMode();  // modes work: ends learn mode, back to MODE_OFF
