/*
 * Plays lessons 1 to 9 as step tables on the shared script runner. StartLessonTable marks a lesson
 * active and resets the runner; RunLessonTable then ticks it with that lesson's own clock and
 * finisher. Both take the 1-based lesson number and read the parallel arrays at n - 1.
 */
#include "sumroom/scripts/lesson_scripts.h"

#include "sumroom/board/board_text.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/scripts/lesson_stop.h"

const LessonTable g_lessonBuiltIn[LESSON_COUNT] = {
    {"lesson1", nullptr, 0}, {"lesson2", nullptr, 0}, {"lesson3", nullptr, 0},
    {"lesson4", nullptr, 0}, {"lesson5", nullptr, 0}, {"lesson6", nullptr, 0},
    {"lesson7", nullptr, 0}, {"lesson8", nullptr, 0}, {"lesson9", nullptr, 0},
};

namespace {
void (*const kFinishers[LESSON_COUNT])() = {FinishLesson1, FinishLesson2, FinishLesson3,
                                            FinishLesson4, FinishLesson5, FinishLesson6,
                                            FinishLesson7, FinishLesson8, FinishLesson9};
}  // namespace

void StartLessonTable(int n) {
  if (n < 1 || n > LESSON_COUNT) return;
  g_lessonActive = 1;
  const LessonTable& t = g_lessonTables[n - 1];
  if (t.count <= 0) return;
  ResetScriptRunner(t.count);
  // Id -1 plays nothing: it forgets the last clip, so the lesson may open with the clip that was
  // started last.
  PlayClipIfChanged(3, -1, 0);
  SetScriptRunning();
}

void RunLessonTable(int n) {
  if (n < 1 || n > LESSON_COUNT) return;
  const LessonTable& t = g_lessonTables[n - 1];
  if (t.count <= 0) return;
  const ScriptProgram program{t.name, t.steps, t.count, &g_lessonClocks[n - 1], kFinishers[n - 1],
                              0,      MapLessonTextToGlyphs, nullptr};
  RunScriptProgram(program);
}
