// The script runtime's run globals (script_globals.h). A global added here gets its first
// value in ResetScriptGlobals and nowhere else, so that no run or test can start from a
// stale one.
#include "sumroom/scripts/script_globals.h"

#include "sumroom/scripts/help_guide.h"

// Help and the keyboard guide.
int g_helpActive;
int g_keyGuideActive;
int g_helpTopic;

void ResetScriptGlobals() {
  g_helpActive = 0;
  g_keyGuideActive = 0;
  g_helpTopic = 0;
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetScriptGlobals(), 0);
