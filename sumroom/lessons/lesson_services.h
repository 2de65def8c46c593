// The lessons of the topic Addition as the shell, the camera and the room call them: the
// lesson number and active flag, the nine starters (run by the camera's arrival actions
// 301..309) and the nine per-frame ticks (run by the room update while a lesson runs).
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
constexpr int LESSON_COUNT         = 9;

extern int g_lessonActive;  // 1 from a starter until the lesson is stopped or reset
extern int g_lessonNumber;  // 0 none, else LESSON_*

int  GetLessonNumber();
// Stores n without a range check.
void SetLessonNumber(int n);
// Steps of lesson n (1..9), else 0.
int  GetLessonStepCount(int n);

// Each resets the runner and the lesson scene for its lesson and starts its script at step 0.
void StartLessonContents();
void StartLessonIntroduction();
// Keeps the board text, line flags and cell layout; sets up the scales, 13 counters, a small
// robot and the linear label.
void StartLessonEqualsSign();
void StartLessonAddingTo4();
void StartLessonAddingTo20();
void StartLessonUsingColumns();
void StartLessonHelpfulTips();
void StartTwoNumberWorkout();
void StartThreeNumberWorkout();

// One tick of the current lesson.
void RunLessonContents();
void RunLessonIntroduction();
void RunLessonEqualsSign(float dt);
void RunLessonAddingTo4(float dt);
void RunLessonAddingTo20(float dt);
void RunLessonUsingColumns(float dt);
void RunLessonHelpfulTips(float dt);
void RunTwoNumberWorkout();
void RunThreeNumberWorkout();
