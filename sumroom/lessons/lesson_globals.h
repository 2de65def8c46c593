// The lessons' run globals, defined in lesson_globals.cpp and reset by ResetLessonGlobals
// (start-up and the tests). The balance scene's counter objects (the lessons call them
// weights): positions and angles that the balance lesson lays out, the scales restack and
// the room render draws. Both names of each array name the same storage.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"
#include "sumroom/lessons/lesson_services.h"

constexpr int COUNTER_OBJECT_COUNT = 31;

extern D3DVECTOR g_counterPos[COUNTER_OBJECT_COUNT];
extern D3DVECTOR g_counterAngles[COUNTER_OBJECT_COUNT];  // only y, the turn about Y, is used
extern D3DVECTOR (&g_weightPos)[COUNTER_OBJECT_COUNT];
extern D3DVECTOR (&g_weightAngles)[COUNTER_OBJECT_COUNT];

// Where each counter returns when taken off a pan, and the pans' landing points and floor
// height, as the balance lesson lays them out; the scales read them.
extern D3DVECTOR g_counterHome[COUNTER_OBJECT_COUNT];
extern D3DVECTOR (&g_weightHome)[COUNTER_OBJECT_COUNT];
extern D3DVECTOR g_leftPanDropPoint;
extern D3DVECTOR g_rightPanDropPoint;
extern float     g_panBaseHeight;  // the floor of a level pan
extern float&    g_panBaseY;

// The lesson frame: each lesson's done flag and deadline (index = lesson number), whether the
// robot stood at home when the preamble began, and the phase of a flight step.
struct LessonClock {
  uint32_t done;
  uint32_t deadline;
};
extern LessonClock g_lessonStepClocks[LESSON_COUNT + 1];
extern uint32_t    g_lessonRobotWasHome;
extern int32_t     g_lessonFlightPhase;  // index of the flight of the step now flying

// Phased steps: 1 while the last phase, after A and B, is still to run.
extern uint32_t    g_lessonLastPhasePending;

// The balance lesson: its label (36 blanks at start) and the weight in flight.
constexpr int BALANCE_LABEL_SLOT = 37;
extern char g_balanceLabelText[BALANCE_LABEL_SLOT];
struct WeightMotion {
  int32_t   weight;
  D3DVECTOR start, startTangent, end, endTangent;
  float     pathLength, travelled, progress;
};
extern WeightMotion g_weightMotion;

// Sets every lessons global to its first value (the value it has before WinMain).
void ResetLessonGlobals();

// The workouts' sums: the current question and the state of the draws' random source.
#include "sumroom/lessons/sum_question.h"
extern SumQuestion g_sumQuestion;
extern uint32_t    g_sumRandomState;

// The workouts: menu passes that ended without a key.
extern int32_t     g_workoutPassCount;
