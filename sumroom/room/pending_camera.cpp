// Stand-ins (pending_camera.h); each goes when its owner's work lands.
#include "sumroom/room/pending_camera.h"

#include "platform/win32/clock.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/help_guide.h"

int g_mouseMode;                 // modes work

// Help-guide work. Sleep returns once GetTickCount has moved on by ms, also under the
// virtual clock, where a spin on GetTickCount would never end.
void BusyWaitMs(unsigned int ms) { Sleep(ms); }
int  StartKeyGuide() { g_keyGuideActive = 1; return 1; }
void StartHelpScript(int) { g_helpActive = 1; }

void ResetPendingCameraGlobals() {
  g_mouseMode = MOUSE_MODE_CURSOR;
}
