// The ten help topics as step tables on the script runner, and their per-frame ticks (the
// room update calls the tick of GetHelpTopic in help mode). Each topic runs its own table
// (help_topic_script.h) unless its entry of g_helpTopicTables names other steps.
#pragma once

#include "sumroom/scripts/help_guide.h"

struct HelpTopicTable {
  const char*       name;
  const ScriptStep* steps;  // indexed by step number, HELP_SCRIPT_STEPS at most
  int               count;
};
// Topics 1..10 at indices 0..9: the tables the topics run (script_globals.cpp), the
// built-in ones from the start; a test may plug in a stand-in.
extern HelpTopicTable       g_helpTopicTables[HELP_TOPIC_COUNT];
extern const HelpTopicTable g_helpTopicBuiltIn[HELP_TOPIC_COUNT];

// One tick of topic 1..10: nothing while its camera flight is on its way.
void RunHelpTopic(int topic);
// What a help topic's cue window does: look (the viewer or a board cell) and point.
void ActHelpCue(const ScriptCue& cue);

void RunHelpTopicContents();
void RunHelpTopicGettingStarted();
void RunHelpTopicHelpMode();
void RunHelpTopicLearnMode();
void RunHelpTopicKeyboardTest();
void RunHelpTopicMouseTest();
void RunHelpTopicGrid();
void RunHelpTopicExitAndOff();
void RunHelpTopicMovingAround();
void RunHelpTopicWelcome();
