// The keyboard guide: the screen comes down in front of the board with a keyboard picture,
// the text panel goes onto it, and the robot writes key labels row by row, pointing and
// looking at each while a help clip explains it. The camera's arrival action 20 starts it,
// the room update ticks it in MODE_KEY_GUIDE, LeaveHelpMode ends it.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "sumroom/scripts/script_runner.h"

constexpr int KEY_GUIDE_STEPS = 67;

extern ScriptClock g_keyGuideClock;
extern D3DVECTOR   g_keyGuideRobotPoint;  // where the robot stands beside the screen

// The screen box's texture to band 1 (the upper half of the keyboard picture) or 2.
void SetScreenPictureBand(int band);

// Result unused.
int  StartKeyGuide();
void RunKeyGuide();
void EndKeyGuide();
