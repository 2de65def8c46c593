// The lessons' run globals (lesson_globals.h). A global added here gets its first value in
// ResetLessonGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/lessons/lesson_globals.h"

#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"

#include <cstring>

// The balance scene's counters.
D3DVECTOR g_counterPos[COUNTER_OBJECT_COUNT];
D3DVECTOR g_counterAngles[COUNTER_OBJECT_COUNT];
D3DVECTOR (&g_weightPos)[COUNTER_OBJECT_COUNT] = g_counterPos;
D3DVECTOR (&g_weightAngles)[COUNTER_OBJECT_COUNT] = g_counterAngles;

// The balance scene's homes, landing points and pan floor.
D3DVECTOR g_counterHome[COUNTER_OBJECT_COUNT];
D3DVECTOR (&g_weightHome)[COUNTER_OBJECT_COUNT] = g_counterHome;
D3DVECTOR g_leftPanDropPoint;
D3DVECTOR g_rightPanDropPoint;
float     g_panBaseHeight;
float&    g_panBaseY = g_panBaseHeight;

// Lesson number and state.
int g_lessonActive;
int g_lessonNumber;

// The lesson frame.
LessonClock g_lessonStepClocks[LESSON_COUNT + 1];
uint32_t    g_lessonRobotWasHome;
int32_t     g_lessonFlightPhase;

// Phased steps.
uint32_t    g_lessonLastPhasePending;

// The balance lesson.
char         g_balanceLabelText[BALANCE_LABEL_SLOT];
WeightMotion g_weightMotion;

void ResetLessonGlobals() {
  std::memset(g_lessonStepClocks, 0, sizeof g_lessonStepClocks);
  g_lessonRobotWasHome = 0;
  g_lessonFlightPhase = 0;
  g_lessonLastPhasePending = 0;
  std::memset(g_balanceLabelText, ' ', BALANCE_LABEL_SLOT - 1);
  g_balanceLabelText[BALANCE_LABEL_SLOT - 1] = '\0';
  g_weightMotion = {};
  g_lessonActive = 0;
  g_lessonNumber = 0;
  std::memset(g_counterPos, 0, sizeof g_counterPos);
  std::memset(g_counterAngles, 0, sizeof g_counterAngles);
  std::memset(g_counterHome, 0, sizeof g_counterHome);
  g_leftPanDropPoint = {0.0f, 0.0f, 0.0f};
  g_rightPanDropPoint = {0.0f, 0.0f, 0.0f};
  g_panBaseHeight = 0.0f;
  g_sumQuestion = {};
  g_sumRandomState = 1;
  g_workoutPassCount = 0;
}

// The workouts' sums.
SumQuestion g_sumQuestion;
uint32_t    g_sumRandomState;

// The workouts.
int32_t     g_workoutPassCount;

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetLessonGlobals(), 0);
