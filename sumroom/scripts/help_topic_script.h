// The help topics' steps on the script runner: turns each topic's table (help_topic_steps.h)
// into the runner's step table, with one first-tick action per step kind. The help ticks
// (help_topics.h) run the tables these give.
#pragma once

#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/help_topic_steps.h"

// 1 while step 0 of the running topic found the robot at home (step 1 then does not turn).
extern int g_helpWasAtHome;

// The runner's steps 0..53 of topic 1..10 (HELP_SCRIPT_STEPS entries; numbers without code
// are STEP_NONE); null for any other topic.
const ScriptStep* GetHelpTopicSteps(int topic);

// Line k of the board := text blank-padded to 15 characters (text longer than 15 is cut).
void WriteHelpLine(int line, const char* text);
