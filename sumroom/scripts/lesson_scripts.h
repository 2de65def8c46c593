// The lessons as step tables on the script runner: a lesson plugs in by filling its entry
// of g_lessonTables; its end path is its FinishLesson. Until the lessons are built every
// table is empty, a starter only marks its lesson active and a tick does nothing.
#pragma once

#include "sumroom/lessons/lesson_services.h"  // LESSON_COUNT
#include "sumroom/scripts/script_runner.h"


struct LessonTable {
  const char*       name;
  const ScriptStep* steps;  // indexed by step number
  int               count;  // also the lesson's step count
};
// Lessons 1..9 at indices 0..8 (script_globals.cpp), the built-in ones from the start.
extern LessonTable       g_lessonTables[LESSON_COUNT];
extern const LessonTable g_lessonBuiltIn[LESSON_COUNT];
extern ScriptClock       g_lessonClocks[LESSON_COUNT];

// The common start of lesson n: active, and with steps the runner reset and running.
void StartLessonTable(int n);
// One tick of lesson n, when it has steps.
void RunLessonTable(int n);
