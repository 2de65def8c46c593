// The lessons' chain: each lesson's end path stops it and selects the next one, whose
// camera flight starts it; the last leaves learn mode. ResetLessonScene is the full reset
// that a lesson choice or leaving learn mode makes while a lesson runs.
#pragma once

// Lesson n's end path: StopLesson, then SelectLesson(TOPIC_ADDITION, n + 1); lesson 3 first
// levels the scales and clears the lesson glyphs; lesson 9 leaves learn mode instead.
void FinishLesson1();
void FinishLesson2();
void FinishLesson3();
void FinishLesson4();
void FinishLesson5();
void FinishLesson6();
void FinishLesson7();
void FinishLesson8();
void FinishLesson9();
// The common stop between two lessons; leaves glyphs, line flags, scales and lights.
void StopLesson();
// Stops the script, sound and key wait and clears everything a lesson leaves behind:
// scales, counters, lift target, grid lines, line flags, text, glyphs and cues.
void ResetLessonScene();
