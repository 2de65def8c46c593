/*
 * Looks up a window timer by id and runs its handler. Windows timers repeat until killed, so the
 * handlers here kill their own timer before the real work and arm the next one when a sequence
 * goes on. Loading is such a sequence: the first stage, a warning if video memory is low, three
 * steps driven by a table, a closing text and then the intro. The arrival and score timers instead
 * re-arm themselves until what they wait for has happened.
 */
#include "sumroom/shell/timers.h"

#include <cstring>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/test_results.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"

namespace {

void kill(UINT_PTR id) { KillTimer(g_mainWindow, id); }
void arm(UINT_PTR id, UINT ms) { SetTimer(g_mainWindow, id, ms, nullptr); }
void postClose() { PostMessage(g_mainWindow, WM_CLOSE, 0, 0); }

void setPanelLine(int line, const char* text) {
  WritePanelLine(line, text);
  g_panelLineFlags[line] = 1;
}

// The two-line progress text of a loading step, shown when the toggle holds what the step
// expects; the toggle then flips.
void showLoadingText(int expectToggle, const char* line0, const char* line1) {
  // A step that runs a second time finds the toggle already flipped and leaves the panel alone.
  if (g_loadingTextToggle != expectToggle) return;
  g_loadingTextToggle = 1 - expectToggle;
  setPanelLine(0, line0);
  setPanelLine(1, line1);
  MapPanelTextToGlyphs();
}

// A loading step: its stage, its text, the next timer. A failing stage has stored its text
// and the chain stops: no later timer is armed.
struct LoadStep {
  UINT_PTR    id;
  int         (*stage)();
  int         expectToggle;
  const char* line0;
  const char* line1;
  UINT_PTR    next;
  UINT        nextMs;
};

// The lambdas in kTimers pick these rows by index 0 to 2, so a row moved here has to be moved
// there too.
constexpr LoadStep kLoadSteps[] = {
    {TIMER_LOAD_2, LoadSceneStage2, 0, "  INITIALIZING   ", "  PLEASE WAIT    ", TIMER_LOAD_3, 2000},
    {TIMER_LOAD_3, LoadSceneStage3, 1, "    CREATING     ", "    OBJECTS      ", TIMER_LOAD_4, 2000},
    {TIMER_LOAD_4, LoadSceneStage4, 0, "    LOADING      ", "    COMPLETE     ", TIMER_LOAD_DONE, 2000},
};

void runLoadStep(const LoadStep& step) {
  if (step.id == TIMER_LOAD_2) g_panelLineFlags[2] = 0;  // the low-memory note's third line goes
  // Killed before the stage runs, since a stage may take longer than the timer's period and the
  // step would then come round again.
  kill(step.id);
  if (step.stage() != 1) {
    postClose();
    return;
  }
  showLoadingText(step.expectToggle, step.line0, step.line1);
  arm(step.next, step.nextMs);
}

void onLoad1() {
  kill(TIMER_LOAD_1);
  if (LoadSceneStage1() != 1) {
    postClose();
    return;
  }
  g_stationReady = 1;
  // Tested here as well as inside showLoadingText, because the loop sound has to start together
  // with the text and the call flips the toggle.
  if (g_loadingTextToggle == 1) {
    showLoadingText(1, "    LOADING      ", "    SOFTWARE     ");
    PlayLoopSound(1, 0);
  }
  // With low video memory the note is put in between: 2000 ms to the note and 3000 ms to read it,
  // so the second stage starts after 5 seconds instead of 2.
  if (g_lowVideoMemory == 1) {
    g_keyGateInterval = 80;
    arm(TIMER_LOW_MEMORY_NOTE, 2000);
  } else {
    g_keyGateInterval = 150;
    arm(TIMER_LOAD_2, 2000);
  }
}

// Leaves the loading toggle alone, so the step after it still finds the 0 it expects. The third
// line is taken away again by runLoadStep.
void onLowMemoryNote() {
  kill(TIMER_LOW_MEMORY_NOTE);
  setPanelLine(0, "   WARNING LOW   ");
  setPanelLine(1, "    VIDEO CARD   ");
  setPanelLine(2, "      MEMORY     ");
  MapPanelTextToGlyphs();
  arm(TIMER_LOAD_2, 3000);
}

void onLoadDone() {
  kill(TIMER_LOAD_DONE);
  showLoadingText(1, "   WARP AHEAD    ", "    F1 - F9      ");
  arm(TIMER_START_INTRO, 3000);
}

void onStartIntro() {
  kill(TIMER_START_INTRO);
  // The state is still APP_STATE_LOADING here, and that case of EnterAppState ends the loading
  // screen and starts the intro.
  if (EnterAppState(APP_STATE_LOADING) != 1) postClose();
}

void onIntroArrival() {
  kill(TIMER_INTRO_ARRIVAL);
  // The camera tour can end before the station stands, so this looks again every 200 ms and ends
  // the intro once it does.
  if (g_stationArrived == 0) arm(TIMER_INTRO_ARRIVAL, 200);
  else FinishIntro(0, TOPIC_ADDITION);
}

void onLessonSelect() {
  kill(TIMER_LESSON_SELECT);
  // The mode may have changed while the timer ran; a lesson picked earlier must not open in
  // another mode.
  if (GetInteractionMode() != MODE_LEARN) return;
  SelectLesson(g_pendingLessonTopic, g_pendingLesson);
  g_pendingLessonTopic = 0;
  g_pendingLesson = 0;
}

void onLessonSelectPre() {
  kill(TIMER_LESSON_SELECT_PRE);
  if (GetInteractionMode() == MODE_LEARN) RestRobotAndArmLessonTimer();
}

void onAutoNext() {
  kill(TIMER_AUTO_NEXT);
  DoSpaceAction();
}

void onAutoEnter() {
  kill(TIMER_AUTO_ENTER);
  DoReturnAction();
}

void onSpaceLight() {
  kill(TIMER_SPACE_LIGHT);
  UnlightKeyButton(15);
}

void onReturnLight() {
  kill(TIMER_RETURN_LIGHT);
  UnlightKeyButton(14);
}

// Each score step waits while the voice channel still speaks, then speaks the next part.
void scoreStep(UINT_PTR id, int nextStep) {
  // Polls every 200 ms while channel 0 is playing, so the parts of the score do not cut each other
  // off. The fourth timer passes 0: it waits for the last part to end and then speaks nothing.
  kill(id);
  if (IsSoundChannelPlaying(0) == 1) {
    arm(id, 200);
    return;
  }
  if (nextStep > 0 && g_board) g_board->SpeakScoreStep(nextStep);
}

void onTestError() {
  kill(TIMER_TEST_ERROR);
  if (g_board) g_board->ResetTest();
}

struct TimerEntry {
  UINT_PTR id;
  void     (*handler)();
};

// One row for each timer. The lambdas capture nothing, so they convert to plain function pointers
// and can supply the row or step number their shared function needs.
const TimerEntry kTimers[] = {
    {TIMER_LESSON_SELECT, onLessonSelect},
    {TIMER_LESSON_SELECT_PRE, onLessonSelectPre},
    {TIMER_AUTO_NEXT, onAutoNext},
    {TIMER_AUTO_ENTER, onAutoEnter},
    {TIMER_LOAD_1, onLoad1},
    {TIMER_LOW_MEMORY_NOTE, onLowMemoryNote},
    {TIMER_LOAD_2, [] { runLoadStep(kLoadSteps[0]); }},
    {TIMER_LOAD_3, [] { runLoadStep(kLoadSteps[1]); }},
    {TIMER_LOAD_4, [] { runLoadStep(kLoadSteps[2]); }},
    {TIMER_LOAD_DONE, onLoadDone},
    {TIMER_START_INTRO, onStartIntro},
    {TIMER_INTRO_ARRIVAL, onIntroArrival},
    {TIMER_SPACE_LIGHT, onSpaceLight},
    {TIMER_RETURN_LIGHT, onReturnLight},
    {TIMER_SCORE_STEP_1, [] { scoreStep(TIMER_SCORE_STEP_1, 1); }},
    {TIMER_SCORE_STEP_2, [] { scoreStep(TIMER_SCORE_STEP_2, 2); }},
    {TIMER_SCORE_STEP_3, [] { scoreStep(TIMER_SCORE_STEP_3, 3); }},
    {TIMER_SCORE_STEP_4, [] { scoreStep(TIMER_SCORE_STEP_4, 0); }},
    {TIMER_TEST_ERROR, onTestError},
    {TIMER_RESULT_RETRY, RetryWaitingResult},
};

}  // namespace

// The 1 says that a handler was found, not that its work succeeded; a failing loading step posts
// WM_CLOSE instead.
int RunTimerHandler(UINT_PTR id) {
  for (const TimerEntry& t : kTimers) {
    if (t.id == id) {
      t.handler();
      return 1;
    }
  }
  return 0;
}
