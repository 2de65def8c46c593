/*
 * Takes the program from start-up through loading and the intro tour into the room, and from one
 * room state to the next. The new state is stored first; EnterAppState then does the work that
 * belongs to it, using the state just left to choose what to load or clean up. Timers advance the
 * loading part, while a finished camera tour reports to OnTourEnd, which can end the intro through
 * FinishIntro. Tour events are polled, so the same event may be seen on several frames.
 */
#include "sumroom/shell/state_chain.h"

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/timers.h"

namespace {

constexpr float kPi = 3.1415927f;

void setButtonLit(int index, bool lit) {
  if (g_panelButtons[index]) g_panelButtons[index]->SetLit(lit);
}

// The settings' answer option and insert mode become the run's at the first room entry.
void applyRunSettings() {
  if (!g_board) return;
  if (g_userSettings.manualAnswer == 1) {
    g_board->SetAnswerOption(ANSWER_MANUAL);
    setButtonLit(PANEL_BUTTON_MANUAL_ANSWER, true);
  } else {
    g_board->SetAnswerOption(ANSWER_AUTO);
    setButtonLit(PANEL_BUTTON_MANUAL_ANSWER, false);
  }
  // Any insert mode other than 0 or 1 leaves both g_insertMode and the button as they are.
  if (g_userSettings.insertMode == 0) {
    g_insertMode = 0;
    setButtonLit(PANEL_BUTTON_INSERT, false);
  } else if (g_userSettings.insertMode == 1) {
    g_insertMode = 1;
    setButtonLit(PANEL_BUTTON_INSERT, true);
  }
  MarkRunSettingsApplied();
}

}  // namespace

// The first two cases move the state on themselves: a call made in APP_STATE_STARTUP returns with
// APP_STATE_LOADING set and the first load timer armed, and a call in APP_STATE_LOADING returns in
// the intro. They ignore previous.
int EnterAppState(int previous) {
  switch (g_appState) {
    case APP_STATE_STARTUP:
      if (BuildLoadingScene() != 1) return 0;
      SetAppState(APP_STATE_LOADING);
      SetTimer(g_mainWindow, TIMER_LOAD_1, 1000, nullptr);
      return 1;
    case APP_STATE_LOADING:
      if (EndLoadingScreen() != 1) return 0;
      SetAppState(APP_STATE_INTRO);
      SetInteractionMode(MODE_INTRO);
      return 1;
    default:
      break;
  }
  // Coming from the intro, the last load stage still has to run, and there is no room state to
  // clean up. Between room states it is the other way round.
  if (previous == APP_STATE_INTRO) {
    if (LoadSceneStage5() != 1) return 0;
    applyRunSettings();
  } else {
    LeaveAppState(previous, 0);
  }
  return SetUpScalesAndPenny();
}

int ChangeAppState(int state, int mode) {
  int previous = SetAppState(state);
  if (mode != MODE_KEEP) SetInteractionMode(mode);
  // A failure does not cut the call short: WM_CLOSE is only posted, so the panel lights are still
  // updated before the window closes.
  if (EnterAppState(previous) != 1) PostMessage(g_mainWindow, WM_CLOSE, 0, 0);
  return UpdatePanelLights();
}

void LeaveAppState(int state, int keepTextures) {
  if (state == TOPIC_ADDITION) DeleteStationModel();
  if (state == APP_STATE_INTRO) return;
  if (keepTextures != 1) ReloadRobotRoomTextures(state);
}

// With stopTour 1 it also breaks off a camera tour and flight; the calls made after a finished
// tour pass 0. Both sound channels are stopped and rewound, which ends the loading loop.
int FinishIntro(int stopTour, int state) {
  StopSoundChannel(1, 1);
  StopSoundChannel(1, 0);
  if (stopTour == 1 && g_camera) {
    g_camera->StartTour(0, 0, 0, 0, 0);
    g_camera->StopFlight();
  }
  g_creditPage = 5;
  ShowCreditPage(5);
  g_stationFinalTurn = 0;
  if (g_camera) {
    g_camera->baseMoveSpeed = 1100.0f;
    g_camera->baseTurnSpeed = kPi / 2;
  }
  ResetLights();
  int result = ChangeAppState(state, MODE_ROOM_TOUR);
  g_creditPage = 0;
  return result;
}

void OnTourEnd(int route) {
  // Cleared before the route is acted on, so a tour started by that action keeps its own flag.
  g_tourActive = 0;
  switch (route) {
    case TOUR_ROUTE_INTRO: SetTimer(g_mainWindow, TIMER_INTRO_ARRIVAL, 200, nullptr); break;
    case TOUR_ROUTE_ENTRY: OpenWelcomeBoard(); break;
    case TOUR_ROUTE_THIRD: FinishIntro(0, TOPIC_ADDITION); break;
    default: break;
  }
}

void StartCameraTour(int on, int a, int b, int, int route, int passes) {
  int started = 1;  // without a camera only the flag moves
  if (g_camera) {
    // A tour already running is stopped first, so the new one starts from a stopped camera.
    if (on == 1 && g_camera->tourActive) g_camera->StartTour(0, a, b, route, passes);
    started = g_camera->StartTour(on, a, b, route, passes);
  }
  // A route the camera refused leaves no tour running, so the arrow keys stay free.
  g_tourActive = on == 1 && started == 1 ? 1 : 0;
}

int IsTourActive() { return g_tourActive; }

void OpenWelcomeBoard() { EnterHelpMode(10); }

namespace {

// Pages 1 to 4 show once each, guarded by the alternating toggle.
void creditPage(int page, int expectToggle) {
  // An event seen again finds the toggle flipped and does not show its page twice. Starting from
  // 1, page 1 shows and leaves 0, page 2 needs that 0 and leaves 1, and so on.
  g_creditPage = page;
  if (g_creditToggle == expectToggle) {
    g_creditToggle = 1 - expectToggle;
    ShowCreditPage(page);
  }
}

}  // namespace

void RunTourEvent() {
  switch (GetPendingTourEvent()) {
    case 1: creditPage(1, 1); break;
    case 2: creditPage(2, 0); break;
    case 3:
      g_stationFinalTurn = 1;
      creditPage(3, 1);
      break;
    case 4: creditPage(4, 0); break;
    case 6:
      g_creditPage = 5;
      ShowCreditPage(5);
      break;
    case 7:
      if (g_roomBoxes[ROOM_BOX_DOOR]) g_roomBoxes[ROOM_BOX_DOOR]->StartSlide();
      break;
    case 8:
      if (g_roomBoxes[ROOM_BOX_DOOR]) g_roomBoxes[ROOM_BOX_DOOR]->StopSlide();
      break;
    case 9:
      RequestRobotAction(ACTION_NOD_WAVE, 0);
      // Cleared here so that the next frame does not request the same robot action again.
      SetPendingTourEvent(0);
      break;
    default: break;
  }
}
