#include "sumroom/lessons/lesson_services.h"

#include "sumroom/lessons/lesson_globals.h"

#include "sumroom/room/scales.h"

int  GetLessonNumber() { return g_lessonNumber; }
void SetLessonNumber(int n) { g_lessonNumber = n; }

void StartLessonContents() { g_lessonActive = 1; }
void StartLessonIntroduction() { g_lessonActive = 1; }
void StartLessonEqualsSign() {
  InitScales();
  SetCounterCount(13);
  g_lessonActive = 1;
}
void StartLessonAddingTo4() { g_lessonActive = 1; }
void StartLessonAddingTo20() { g_lessonActive = 1; }
void StartLessonUsingColumns() { g_lessonActive = 1; }
void StartLessonHelpfulTips() { g_lessonActive = 1; }
void StartTwoNumberWorkout() { g_lessonActive = 1; }
void StartThreeNumberWorkout() { g_lessonActive = 1; }

void RunLessonContents() {}
void RunLessonIntroduction() {}
void RunLessonEqualsSign(float) {}
void RunLessonAddingTo4(float) {}
void RunLessonAddingTo20(float) {}
void RunLessonUsingColumns(float) {}
void RunLessonHelpfulTips(float) {}
void RunTwoNumberWorkout() {}
void RunThreeNumberWorkout() {}
