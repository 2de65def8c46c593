#include "sumroom/shell/panel_lights.h"

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/state_chain.h"

namespace {

void setLit(int index, bool lit) {
  if (g_panelButtons[index]) g_panelButtons[index]->SetLit(lit);
}

// The one place the mouse mode changes, so the anchor light always shows it.
void setMouseMode(int mode) {
  g_mouseMode = mode;
  setLit(PANEL_BUTTON_ANCHOR_VIEW, mode != MOUSE_MODE_LOOK);
}

bool savesMouseMode(int mode) {
  return mode == MODE_TEST || mode == MODE_HELP || mode == MODE_KEY_GUIDE || mode == MODE_LEARN;
}

// A gate restarts on every call and passes when its interval had run out.
bool passGate(unsigned int& previous, unsigned int interval) {
  unsigned int now = timeGetTime();
  unsigned int elapsed = now - previous;
  previous = now;
  return elapsed >= interval;
}

bool passLightGate(unsigned int& previous) { return passGate(previous, LIGHT_GATE_MS); }

// Which mode button is lit in each mode; -1 lights none of the four.
int modeButtonOf(int mode) {
  switch (mode) {
    case MODE_OFF: return PANEL_BUTTON_MODES_OFF;
    case MODE_TEST: return PANEL_BUTTON_TEST;
    case MODE_HELP:
    case MODE_KEY_GUIDE: return PANEL_BUTTON_HELP;
    case MODE_LEARN: return PANEL_BUTTON_LEARN;
    default: return -1;
  }
}

bool strictlyBetween(int v, int a, int b) { return v > a && v < b; }

// The button under the cursor, or -1: the left column by button 0's x bounds, the right
// one by button 16's, then the row whose y bounds hold the cursor; edges and gaps miss.
int buttonAtCursor() {
  int first;
  if (strictlyBetween(g_cursorX, g_panelHitRects[0].xMin, g_panelHitRects[0].xMax)) {
    first = PANEL_BUTTON_TOPIC_1;
  } else if (strictlyBetween(g_cursorX, g_panelHitRects[PANEL_BUTTON_INSERT].xMin,
                             g_panelHitRects[PANEL_BUTTON_INSERT].xMax)) {
    first = PANEL_BUTTON_ANCHOR_VIEW;
  } else {
    return -1;
  }
  for (int i = first; i < first + 9; ++i) {
    if (strictlyBetween(g_cursorY, g_panelHitRects[i].yMin, g_panelHitRects[i].yMax)) return i;
  }
  return -1;
}

bool testLoaded() { return g_board && g_board->testState != TEST_IDLE; }

void clickInOff(int button) {
  if (button < PANEL_BUTTON_ANCHOR_VIEW) {
    ChangeAppState(TOPIC_ADDITION, MODE_KEEP);
    return;
  }
  switch (button) {
    case PANEL_BUTTON_ANCHOR_VIEW: FlyToAnchorView(); break;
    // Sets the mode it is already in; unlike the O key it leaves the topic lights alone.
    case PANEL_BUTTON_MODES_OFF: SetInteractionMode(MODE_OFF); break;
    case PANEL_BUTTON_HELP: EnterHelpMode(1); break;
    case PANEL_BUTTON_LEARN:
      SetInteractionMode(MODE_LEARN);
      EnterLearnMode(1);
      break;
    // Unlike the T key, the button leaves the status line as it is.
    case PANEL_BUTTON_TEST:
      g_testNumber = 1;
      SetInteractionMode(MODE_TEST);
      UpdatePanelLights();
      FlyToModeView();
      break;
    default: break;
  }
}

void clickInTest(int button) {
  if (button < PANEL_BUTTON_ANCHOR_VIEW) {
    if (testLoaded()) return;
    g_testNumber = button + 1;
    UpdatePanelLights();
    return;
  }
  switch (button) {
    case PANEL_BUTTON_MODES_OFF: LeaveTestMode(); break;
    case PANEL_BUTTON_RETURN: DoReturnAction(); break;
    case PANEL_BUTTON_SPACE: DoSpaceAction(); break;
    default: break;
  }
}

void clickInHelp(int button) {
  if (button == PANEL_BUTTON_MODES_OFF) LeaveHelpMode();
  else if (button == PANEL_BUTTON_HELP) EnterHelpMode(1);
}

void clickInLearn(int button) {
  if (button == PANEL_BUTTON_MODES_OFF) LeaveLessonMode();
}

}  // namespace

void SetInteractionMode(int mode) {
  g_previousMode = g_interactionMode;
  g_interactionMode = mode;
  LightModeButtons();
  SetMouseModeForInteraction();
}

int GetInteractionMode() { return g_interactionMode; }

void HandlePanelClick() {
  int mode = g_interactionMode;
  // Help and learn keep the mouse from moving the cursor, not from pressing: a press there
  // acts at the cursor's last place.
  if (mode != MODE_OFF && mode != MODE_TEST && mode != MODE_HELP && mode != MODE_LEARN) return;
  int button = buttonAtCursor();
  if (button < 0) return;
  // The two option buttons act alike in all four modes.
  if (button == PANEL_BUTTON_INSERT) {
    ToggleInsertMode();
    return;
  }
  if (button == PANEL_BUTTON_MANUAL_ANSWER) {
    if (g_board) g_board->ToggleAnswerOption();
    return;
  }
  switch (mode) {
    case MODE_OFF: clickInOff(button); break;
    case MODE_TEST: clickInTest(button); break;
    case MODE_HELP: clickInHelp(button); break;
    case MODE_LEARN: clickInLearn(button); break;
    default: break;
  }
}

void LightTopicButton(int n) {
  for (int i = 0; i < 9; ++i) setLit(PANEL_BUTTON_TOPIC_1 + i, i == n - 1);
}

int UpdatePanelLights() {
  switch (g_interactionMode) {
    case MODE_TEST:
      if (g_testNumber < 1 || g_testNumber > 9) g_testNumber = 1;
      LightTopicButton(g_testNumber);
      break;
    case MODE_HELP:
      LightTopicButton(GetHelpTopic());  // topic 10, the welcome board, lights none
      break;
    case MODE_LEARN:
      if (GetAppState() == TOPIC_ADDITION) LightTopicButton(GetLessonNumber());
      break;
    default: {
      int state = GetAppState();
      if (state == APP_STATE_INTRO || state == APP_STATE_LOADING) return 1;
      LightTopicButton(IsTopicState(state) ? state + 1 : 0);
      break;
    }
  }
  setLit(PANEL_BUTTON_INSERT, g_insertMode == 1);
  return 1;
}

void LightModeButtons() {
  int lit = modeButtonOf(g_interactionMode);
  for (int b = PANEL_BUTTON_MODES_OFF; b <= PANEL_BUTTON_TEST; ++b) setLit(b, b == lit);
}

static void setKeyButton(int n, bool lit) {
  if (n == 14) setLit(PANEL_BUTTON_RETURN, lit);
  else if (n == 15) setLit(PANEL_BUTTON_SPACE, lit);
}

void LightKeyButton(int n) { setKeyButton(n, true); }
void UnlightKeyButton(int n) { setKeyButton(n, false); }

void ToggleInsertMode() {
  if (!passLightGate(g_insertTogglePreviousTime)) return;
  g_insertMode = g_insertMode == 1 ? 0 : 1;
  setLit(PANEL_BUTTON_INSERT, g_insertMode == 1);
}

void UpdateAnchorLight() {
  if (!passLightGate(g_anchorLightPreviousTime)) return;
  setLit(PANEL_BUTTON_ANCHOR_VIEW, g_mouseMode != MOUSE_MODE_LOOK);
}

void SetCursorMouseMode() { setMouseMode(MOUSE_MODE_CURSOR); }

void SetLookMouseMode() {
  setMouseMode(MOUSE_MODE_LOOK);
  UpdateAnchorLight();
}

void RestoreMouseMode() { setMouseMode(g_savedMouseMode == MOUSE_MODE_NONE ? MOUSE_MODE_CURSOR : g_savedMouseMode); }

void SetMouseModeForInteraction() {
  int mode = g_interactionMode;
  switch (mode) {
    case MODE_OFF: RestoreMouseMode(); return;
    case MODE_INTRO:
    case MODE_ROOM_TOUR: setMouseMode(g_mouseMode); return;
    default: break;
  }
  if (!savesMouseMode(mode)) {
    setMouseMode(MOUSE_MODE_NONE);
    return;
  }
  // Only the entry from the free room saves: a mode set again, or one mode entered from
  // another, would save its own mouse mode over the pupil's.
  if (!savesMouseMode(g_previousMode)) g_savedMouseMode = g_mouseMode;
  setMouseMode(mode == MODE_TEST ? MOUSE_MODE_CURSOR : MOUSE_MODE_NONE);
}

int IsKeyPressAccepted(int) {
  if (g_keyGateBusy) return 0;
  g_keyGateBusy = 1;
  bool passed = passGate(g_keyGatePreviousTime, g_keyGateInterval);
  g_keyGateBusy = 0;
  return passed ? 1 : 0;
}

int IsFunctionKeyAccepted() { return passGate(g_functionKeyPreviousTime, g_keyGateInterval) ? 1 : 0; }

void SetLastAnswerSlot(int n) {
  if (n < ANSWER_SLOT_COUNT) g_lastAnswerSlot = n;
}

int GetLastAnswerSlot() { return g_lastAnswerSlot; }

void SelectAnswerSlot(int n) {
  if (n < 0) g_answerSlot = g_answerSlot < g_lastAnswerSlot ? g_answerSlot + 1 : 0;
  else if (n <= g_lastAnswerSlot) g_answerSlot = n;
}

int GetAnswerSlot() { return g_answerSlot; }

void ApplyColourSchemeSetting() {
  if (g_userSettings.colourScheme < 0 || g_userSettings.colourScheme >= COLOUR_SCHEME_COUNT)
    g_userSettings.colourScheme = 0;
  g_colourScheme = g_userSettings.colourScheme;
  ApplyColourScheme();
}

namespace {

// The chart bitmap holds four schemes, one per quarter: corner u values, then v values.
struct ChartQuarter {
  float u[4];
  float v[4];
};
constexpr ChartQuarter kChartQuarters[4] = {
    {{0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0}},
    {{0.5f, 0.5f, 1, 1}, {0.5f, 0, 0.5f, 0}},
    {{0, 0, 0.5f, 0.5f}, {1, 0.5f, 1, 0.5f}},
    {{0.5f, 0.5f, 1, 1}, {1, 0.5f, 1, 0.5f}},
};

}  // namespace

void ApplyColourScheme() {
  if (g_colourScheme < 0 || g_colourScheme >= COLOUR_SCHEME_COUNT) return;
  g_colourSchemeGroup = g_colourScheme / 4;
  const ChartQuarter& q = kChartQuarters[g_colourScheme % 4];
  if (CRoomBox* chart = g_roomBoxes[ROOM_BOX_CHART])
    chart->SetFaceUVs(q.u[0], q.u[1], q.u[2], q.u[3], q.v[0], q.v[1], q.v[2], q.v[3]);
}

void CycleColourScheme() {
  if (FlyCameraToPreset(VIEW_SLOT_CHART, CAMERA_ARRIVE_NONE) == 0) {
    g_colourScheme += 1;
    if (g_colourScheme >= COLOUR_SCHEME_COUNT) g_colourScheme = 0;
  }
  ApplyColourScheme();
}

void PostCloseMessage() { PostMessage(g_mainWindow, WM_CLOSE, 0, 0); }
