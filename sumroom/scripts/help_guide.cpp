/*
 * Opens, starts and ends the help topics. OpenHelpTopic only records the topic and sends the
 * camera off; StartHelpScript runs on arrival, resets board, lights, sound and robot, and sets
 * g_helpActive so that the topic is ticked. EndHelp takes the same state down again. All of it is
 * shared through globals, and g_helpAwaitingArrival marks the time between opening and arrival.
 */
#include "sumroom/scripts/help_guide.h"

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_engine.h"

constexpr int HELP_ROBOT_PRESET = 3;
constexpr int CAMERA_SAVE_VIEW  = 4;  // JumpToPreset: keep the current view to return to
constexpr int HELP_LIGHT_PRESET = 1;

void SetHelpTopic(int n) {
  if (n >= 0 && n <= HELP_TOPIC_COUNT) g_helpTopic = n;
}
int  GetHelpTopic() { return g_helpTopic; }
void MarkHelpClosed() { g_helpClosed = 1; }

int OpenHelpTopic(int n) {
  ClearLessonText();
  // The flag drops with the first topic, so going from topic 3 to topic 4 does not save the help
  // view over the view to return to; MarkHelpClosed arms it again.
  if (g_helpClosed == 1 && n != HELP_TOPIC_WELCOME) {
    g_robotAnimator.SetPlacementPreset(HELP_ROBOT_PRESET);
    if (g_camera) g_camera->JumpToPreset(CAMERA_SAVE_VIEW);
    g_helpClosed = 0;
  }
  if (n >= 1 && n <= HELP_TOPIC_COUNT) {
    SetHelpTopic(n);
    g_helpAwaitingArrival = 1;  // a flight that is already there starts the topic inside the call
    FlyToModeView();
  }
  if (n < HELP_TOPIC_WELCOME) UpdatePanelLights();
  return 1;
}

void StartHelpScript(int) {
  RequestRobotAction(ACTION_REST_POSE, 1);
  ClearLessonText();
  for (int line = 0; line < LESSON_LINES; ++line) {
    g_smallDigitCorner[line] = 0;
    if (g_board) {
      g_board->smallDigitLineFlags[line] = 0;
      g_board->lineFlags[line] = 1;
    }
  }
  LayoutLessonCells();
  g_robotScale = 14.0f;
  ResetScriptRunner(HELP_SCRIPT_STEPS);
  // A clip of -1 forgets the last one on each channel, so the topic's first clip counts as changed
  // even when it was the last played.
  PlayHelpClipIfChanged(-1);
  PlayClipIfChanged(1, -1, 0);
  if (g_lightPreset0 != HELP_LIGHT_PRESET) SetDirectionalLightPreset(HELP_LIGHT_PRESET, 1);
  if (g_lightPreset2 != HELP_LIGHT_PRESET) SetPointLightPreset(HELP_LIGHT_PRESET, 1);
  SetGlyphLayoutMode(GLYPHS_GRID);
  g_helpAwaitingArrival = 0;
  g_helpActive = 1;
  SetScriptRunning();
}

void EndHelp() {
  StopScript();
  StopSoundChannel(1, 1);
  StopSoundChannel(1, 0);
  StopAwaitingScriptKey();
  g_helpActive = 0;
  g_helpAwaitingArrival = 0;
  if (g_board) {
    g_board->ClearBoard();
    g_board->ClearLineFlags();
  }
  ClearLessonText();
  ClearLessonGlyphs();
  EnableRobotIdleLook();
  ClearScriptStepTables();
  // Topic 0 must come after StopScript: the start step looks its topic up and needs 1 to 10.
  SetHelpTopic(0);
  SetInteractionMode(MODE_OFF);
}
