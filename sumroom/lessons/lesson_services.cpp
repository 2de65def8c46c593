#include "sumroom/lessons/lesson_services.h"

#include "sumroom/lessons/lesson_globals.h"

#include "sumroom/room/scales.h"
#include "sumroom/scripts/lesson_scripts.h"

int  GetLessonNumber() { return g_lessonNumber; }
void SetLessonNumber(int n) { g_lessonNumber = n; }

void StartLessonContents() { StartLessonTable(LESSON_CONTENTS); }
void StartLessonIntroduction() { StartLessonTable(LESSON_INTRODUCTION); }
void StartLessonEqualsSign() {
  InitScales();
  SetCounterCount(13);
  StartLessonTable(LESSON_EQUALS_SIGN);
}
void StartLessonAddingTo4() { StartLessonTable(LESSON_ADDING_TO_4); }
void StartLessonAddingTo20() { StartLessonTable(LESSON_ADDING_TO_20); }
void StartLessonUsingColumns() { StartLessonTable(LESSON_USING_COLUMNS); }
void StartLessonHelpfulTips() { StartLessonTable(LESSON_HELPFUL_TIPS); }
void StartTwoNumberWorkout() { StartLessonTable(LESSON_WORKOUT_1); }
void StartThreeNumberWorkout() { StartLessonTable(LESSON_WORKOUT_2); }

void RunLessonContents() { RunLessonTable(LESSON_CONTENTS); }
void RunLessonIntroduction() { RunLessonTable(LESSON_INTRODUCTION); }
void RunLessonEqualsSign(float) { RunLessonTable(LESSON_EQUALS_SIGN); }
void RunLessonAddingTo4(float) { RunLessonTable(LESSON_ADDING_TO_4); }
void RunLessonAddingTo20(float) { RunLessonTable(LESSON_ADDING_TO_20); }
void RunLessonUsingColumns(float) { RunLessonTable(LESSON_USING_COLUMNS); }
void RunLessonHelpfulTips(float) { RunLessonTable(LESSON_HELPFUL_TIPS); }
void RunTwoNumberWorkout() { RunLessonTable(LESSON_WORKOUT_1); }
void RunThreeNumberWorkout() { RunLessonTable(LESSON_WORKOUT_2); }
