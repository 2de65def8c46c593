// Help mode control: which help topic is open, opening one (the camera flies to the help
// view and its arrival starts the topic's script), the starter and the ender. The mode
// entries and exits, the key dispatch and the camera's arrival actions call these; the
// room update ticks the topic (help_topics.h) while g_helpActive is 1.
#pragma once

#include "platform/d3d/d3dtypes.h"
#include "sumroom/scripts/script_runner.h"

constexpr int HELP_SCRIPT_STEPS  = 54;
constexpr int HELP_TOPIC_COUNT   = 10;
constexpr int HELP_TOPIC_WELCOME = 10;

extern int g_helpActive;           // 1 while the topic's script is ticked
extern int g_keyGuideActive;       // 1 while the keyboard guide's script is ticked
extern int g_helpTopic;            // 0 none, 1..10
extern int g_helpClosed;           // 1 at start and after help was left
// 1 from opening a topic until the camera's arrival starts it: a topic opened while
// another runs must not be ticked on the old topic's step number during the flight.
extern int g_helpAwaitingArrival;
extern ScriptClock g_helpTopicClocks[HELP_TOPIC_COUNT];

// Taken for 0..10 only.
void SetHelpTopic(int n);
int  GetHelpTopic();
void MarkHelpClosed();
// Clears the board text; the first topic 1..9 after help was closed places the robot and
// saves the camera view; topic 1..10 becomes current and the camera flies to the help
// view, whose arrival runs StartHelpScript. Topics below 10 relight the panel. Result unused.
int  OpenHelpTopic(int n);
// The arrival's starter of every topic; n is not used (the topic is already current).
void StartHelpScript(int n);
// Stops the topic, both sound channels and the key wait; clears the board, its flags and
// glyphs; topic 0; MODE_OFF.
void EndHelp();
