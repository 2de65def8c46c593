// What the shell and the room use of the lessons: the lesson number, the active flag, the
// nine starters and the nine per-frame script ticks. Each runs its lesson's step table
// (sumroom/scripts/lesson_scripts.h); until the lessons are built the tables are empty, a
// starter only marks its lesson active and a tick does nothing.
#pragma once

constexpr int LESSON_CONTENTS      = 1;
constexpr int LESSON_INTRODUCTION  = 2;
constexpr int LESSON_EQUALS_SIGN   = 3;  // the balance lesson with the scales
constexpr int LESSON_ADDING_TO_4   = 4;
constexpr int LESSON_ADDING_TO_20  = 5;
constexpr int LESSON_USING_COLUMNS = 6;
constexpr int LESSON_HELPFUL_TIPS  = 7;
constexpr int LESSON_WORKOUT_1     = 8;
constexpr int LESSON_WORKOUT_2     = 9;

extern int g_lessonActive;  // 1 while a lesson or workout is active
extern int g_lessonNumber;  // 0 none, else LESSON_*

int  GetLessonNumber();
// Stores n without a range check.
void SetLessonNumber(int n);

void StartLessonContents();
void StartLessonIntroduction();
// Also InitScales and SetCounterCount(13).
void StartLessonEqualsSign();
void StartLessonAddingTo4();
void StartLessonAddingTo20();
void StartLessonUsingColumns();
void StartLessonHelpfulTips();
void StartTwoNumberWorkout();
void StartThreeNumberWorkout();

void RunLessonContents();
void RunLessonIntroduction();
void RunLessonEqualsSign(float dt);
void RunLessonAddingTo4(float dt);
void RunLessonAddingTo20(float dt);
void RunLessonUsingColumns(float dt);
void RunLessonHelpfulTips(float dt);
void RunTwoNumberWorkout();
void RunThreeNumberWorkout();
