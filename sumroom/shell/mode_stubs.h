// Mode entries and the test-mode key actions, as the state chain and the timers call them.
// This edition enters help mode and rests the robot before a lesson choice; the camera
// flights, lessons and the test run come with the mode-entry work.
#pragma once

void EnterHelpMode(int topic);
// Lesson 1..9 of the topic; only in learn mode.
void SelectLesson(int topic, int lesson);
// Robot to its rest pose and TIMER_LESSON_SELECT armed for 50 ms.
void RestRobotAndArmLessonTimer();
void DoReturnAction();
void DoSpaceAction();
