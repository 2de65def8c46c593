// The script runtime's run globals (script_globals.h). A global added here gets its first
// value in ResetScriptGlobals and nowhere else, so that no run or test can start from a
// stale one.
#include "sumroom/scripts/script_globals.h"

#include <cstring>

#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/help_topics.h"
#include "sumroom/scripts/help_topic_script.h"
#include "sumroom/scripts/key_guide.h"
#include "sumroom/scripts/script_runner.h"

// The runner.
uint32_t g_scriptStepDuration[SCRIPT_MAX_STEPS];
uint32_t g_scriptStepStarted[SCRIPT_MAX_STEPS];
int32_t  g_scriptJumpTarget[SCRIPT_JUMP_SLOTS];
uint32_t g_scriptJumpPending[SCRIPT_JUMP_SLOTS];
int32_t  g_scriptBackJumpTarget[SCRIPT_JUMP_SLOTS];
uint32_t g_scriptBackJumpPending[SCRIPT_JUMP_SLOTS];
int32_t  g_scriptStep;
int32_t  g_scriptStepCount;
int32_t  g_scriptRepeatCount;
uint32_t g_scriptRepeatEnabled;
uint32_t g_scriptRunning;
uint32_t g_scriptCuePendingA;
uint32_t g_scriptCuePendingB;
uint32_t g_scriptKeyAwaited;
int32_t  g_scriptKey;
int32_t  g_lastHelpClip;
int32_t  g_lastClip;

// Help and the keyboard guide.
int         g_helpActive;
int         g_keyGuideActive;
int         g_helpTopic;
int         g_helpClosed;
int         g_helpAwaitingArrival;
ScriptClock g_helpTopicClocks[HELP_TOPIC_COUNT];
HelpTopicTable g_helpTopicTables[HELP_TOPIC_COUNT];
ScriptClock g_keyGuideClock;
D3DVECTOR   g_keyGuideRobotPoint;

// Help topics' own steps.
int g_helpWasAtHome;

void ResetScriptGlobals() {
  std::memset(g_scriptStepDuration, 0, sizeof g_scriptStepDuration);
  std::memset(g_scriptStepStarted, 0, sizeof g_scriptStepStarted);
  std::memset(g_scriptJumpTarget, 0, sizeof g_scriptJumpTarget);
  std::memset(g_scriptJumpPending, 0, sizeof g_scriptJumpPending);
  std::memset(g_scriptBackJumpTarget, 0, sizeof g_scriptBackJumpTarget);
  std::memset(g_scriptBackJumpPending, 0, sizeof g_scriptBackJumpPending);
  g_scriptStep = 0;
  g_scriptStepCount = 0;
  g_scriptRepeatCount = 0;
  g_scriptRepeatEnabled = 0;
  g_scriptRunning = 0;
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
  g_scriptKeyAwaited = 0;
  g_scriptKey = SCRIPT_KEY_NONE;
  g_lastHelpClip = -1;
  g_lastClip = -1;

  g_helpActive = 0;
  g_keyGuideActive = 0;
  g_helpTopic = 0;
  g_helpClosed = 1;
  g_helpAwaitingArrival = 0;
  std::memset(g_helpTopicClocks, 0, sizeof g_helpTopicClocks);
  for (int t = 0; t < HELP_TOPIC_COUNT; ++t) g_helpTopicTables[t] = g_helpTopicBuiltIn[t];
  g_keyGuideClock = {};
  g_keyGuideRobotPoint = {0.0f, 0.0f, 0.0f};

  g_helpWasAtHome = 0;
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetScriptGlobals(), 0);
