#include "sumroom/shell/mode_stubs.h"

#include "platform/win32/windows.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/timers.h"

void EnterHelpMode(int topic) {
  SetInteractionMode(MODE_HELP);
  OpenHelpTopic(topic);
}

void SelectLesson(int, int) {
  if (GetInteractionMode() != MODE_LEARN) return;
  UpdatePanelLights();
}

void RestRobotAndArmLessonTimer() {
  RequestRobotAction(ACTION_REST_POSE, 1);
  SetTimer(g_mainWindow, TIMER_LESSON_SELECT, 50, nullptr);
}

// Acts only while a test runs, and no test runs before the test engine exists.
void DoReturnAction() {}

void DoSpaceAction() {
  LightKeyButton(15);
  SetTimer(g_mainWindow, TIMER_SPACE_LIGHT, 500, nullptr);
}
