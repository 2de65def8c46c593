// Stand-ins (pending_camera.h); each goes when its owner's work lands.
#include "sumroom/room/pending_camera.h"

#include "platform/win32/clock.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/help_guide.h"

int g_mouseMode;                 // modes work

D3DVECTOR g_robotPosition;       // robot work
float     g_robotCollisionHalfSize;

// Help-guide work. Sleep returns once GetTickCount has moved on by ms, also under the
// virtual clock, where a spin on GetTickCount would never end.
void BusyWaitMs(unsigned int ms) { Sleep(ms); }
int  StartKeyGuide() { g_keyGuideActive = 1; return 1; }
void StartHelpScript(int) { g_helpActive = 1; }

int g_lessonActive;              // lessons work
void StartLessonContents() { g_lessonActive = 1; }
void StartLessonIntroduction() { g_lessonActive = 1; }
void StartLessonEqualsSign() {
  g_lessonActive = 1;
  InitScales();
  SetCounterCount(13);
}
void StartLessonAddingTo4() { g_lessonActive = 1; }
void StartLessonAddingTo20() { g_lessonActive = 1; }
void StartLessonUsingColumns() { g_lessonActive = 1; }
void StartLessonHelpfulTips() { g_lessonActive = 1; }
void StartTwoNumberWorkout() { g_lessonActive = 1; }
void StartThreeNumberWorkout() { g_lessonActive = 1; }

void ResetPendingCameraGlobals() {
  g_mouseMode = MOUSE_MODE_CURSOR;
  g_robotPosition = {0.0f, 0.0f, 0.0f};
  g_robotCollisionHalfSize = 0.0f;
  g_lessonActive = 0;
}
