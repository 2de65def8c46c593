// The lessons' run globals (lesson_globals.h). A global added here gets its first value in
// ResetLessonGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/lessons/lesson_globals.h"

#include <cstring>

// The balance scene's counters.
D3DVECTOR g_counterPos[COUNTER_OBJECT_COUNT];
D3DVECTOR g_counterAngles[COUNTER_OBJECT_COUNT];
D3DVECTOR (&g_weightPos)[COUNTER_OBJECT_COUNT] = g_counterPos;
D3DVECTOR (&g_weightAngles)[COUNTER_OBJECT_COUNT] = g_counterAngles;

void ResetLessonGlobals() {
  std::memset(g_counterPos, 0, sizeof g_counterPos);
  std::memset(g_counterAngles, 0, sizeof g_counterAngles);
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetLessonGlobals(), 0);
