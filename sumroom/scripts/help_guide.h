// The help topics as the mode entries call them: which topic is open. The topics' timed
// scripts, the welcome board and the keyboard guide come with the script runtime's work.
#pragma once

extern int g_helpActive;
extern int g_keyGuideActive;
extern int g_helpTopic;  // 0 (none) or 1..10

// Topic 1..10 becomes the current one; other n change nothing. The result is not used.
int OpenHelpTopic(int n);
int GetHelpTopic();
// 1 while a help, guide or lesson script runs.
int IsScriptRunning();
