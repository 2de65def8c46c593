/*
 * Turns the key state that ProcessInput has read into actions, chosen by the current interaction
 * mode. Most groups of keys are tables of code, argument and action: runChain finds the first key
 * that is down, asks a gate whether the press counts, and calls the action. An action returns 1 to
 * end the keyboard part of the pass, as typing an answer character does, or 0 to let the later
 * groups have their turn. The board grid is shared with the mouse step, so many actions first
 * check that the mouse holds nothing.
 */
#include "sumroom/shell/key_dispatch.h"

#include <span>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/disc_finder.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/timers.h"

namespace {

constexpr UINT AUTO_ENTER_DELAY_MS = 80;

// A key of a chain: its code, the argument its action gets, the action. An action returns
// 1 when the rest of the keyboard part is to be skipped.
struct KeyEntry {
  BYTE dik;
  int  arg;
  int  (*act)(int arg);
};

bool isDown(BYTE dik) { return (g_keyState[dik] & 0x80) != 0; }

// The first key of the chain that is down goes through the chain's gate and acts; the keys
// after it are not looked at.
int runChain(std::span<const KeyEntry> chain, int (*gate)(int dik)) {
  for (const KeyEntry& key : chain) {
    if (!isDown(key.dik)) continue;
    // A refused key ends the search too: with A and O both held and the gate refusing A, O gets no
    // turn in that pass.
    if (gate(key.dik) != 1) return 0;
    return key.act(key.arg);
  }
  return 0;
}

int functionRowGate(int) { return IsFunctionKeyAccepted(); }

// Asked anew at each use, because an action can change the mode in mid-pass: once T has switched
// to test mode, the later groups are judged by the new mode.
int  mode() { return GetInteractionMode(); }
bool mouseFree() { return g_boardGrid.IsMouseHeld() == 0; }
// True only with a board, so code that has passed this test may use g_board unchecked, as keyF
// does.
bool testIdle() { return g_board && g_board->testState == TEST_IDLE; }
bool testRunning() { return g_board && g_board->testState == TEST_RUNNING; }
bool scriptWaits() { return IsScriptKeyAwaited() == 1; }

// The board line of the selected answer slot, or -1 without a board or with a slot out of range.
// Callers must rule out -1 before they index by it.
int answerLine() {
  int slot = GetAnswerSlot();
  if (!g_board || slot < 0 || slot >= ANSWER_SLOT_COUNT) return -1;
  return g_board->answerLines[slot];
}

void autoEnterCheck() {
  // SetTimer with the same window and id restarts a timer that is still running, so each further
  // edit that leaves the answer right begins the 80 ms again.
  if (g_board && g_board->IsAnswerRight() == 1) SetTimer(g_mainWindow, TIMER_AUTO_ENTER, AUTO_ENTER_DELAY_MS, nullptr);
}

void chooseTestNumber(int n) {
  g_testNumber = n;
  UpdatePanelLights();
}

// --- The F-row.

int functionKey(int) {
  if (!mouseFree()) return 0;
  if (mode() == MODE_OFF) {
    ChangeAppState(TOPIC_ADDITION, MODE_KEEP);
  } else if (mode() == MODE_INTRO) {
    // A Win32 timer repeats until it is killed, so it is stopped before the intro ends.
    KillTimer(g_mainWindow, TIMER_INTRO_ARRIVAL);
    SetPendingTourEvent(0);
    FinishIntro(1, TOPIC_ADDITION);
  }
  return 0;
}

constexpr KeyEntry kFunctionKeys[] = {
    {DIK_F1, 1, functionKey}, {DIK_F2, 2, functionKey}, {DIK_F3, 3, functionKey},
    {DIK_F4, 4, functionKey}, {DIK_F5, 5, functionKey}, {DIK_F6, 6, functionKey},
    {DIK_F7, 7, functionKey}, {DIK_F8, 8, functionKey}, {DIK_F9, 9, functionKey},
};

// --- Left Alt with a main-row digit, and the keypad digits: choices, not typing.

int altDigit(int n) {
  // Zero counts in help mode only, where it opens the welcome topic; tests and lessons are
  // numbered from 1. A test number can be chosen only while the test is idle.
  if (mode() == MODE_HELP) {
    OpenHelpTopic(n == 0 ? HELP_TOPIC_WELCOME : n);
  } else if (n != 0) {
    if (mode() == MODE_TEST && testIdle()) chooseTestNumber(n);
    else if (mode() == MODE_LEARN && IsTopicState(GetAppState())) SelectLesson(GetAppState(), n);
  }
  return 0;
}

// Differs from altDigit in lessons: the keypad picks a lesson of Addition whatever the state,
// while Alt with a digit picks from the open topic.
int keypadDigit(int n) {
  if (mode() == MODE_HELP) {
    OpenHelpTopic(n == 0 ? HELP_TOPIC_WELCOME : n);
  } else if (n != 0) {
    if (mode() == MODE_TEST && testIdle()) chooseTestNumber(n);
    else if (mode() == MODE_LEARN) SelectLesson(TOPIC_ADDITION, n);
  }
  return 0;
}

constexpr KeyEntry kAltDigits[] = {
    {DIK_1, 1, altDigit}, {DIK_2, 2, altDigit}, {DIK_3, 3, altDigit}, {DIK_4, 4, altDigit},
    {DIK_5, 5, altDigit}, {DIK_6, 6, altDigit}, {DIK_7, 7, altDigit}, {DIK_8, 8, altDigit},
    {DIK_9, 9, altDigit}, {DIK_0, 0, altDigit},
};

constexpr KeyEntry kKeypadDigits[] = {
    {DIK_NUMPAD1, 1, keypadDigit}, {DIK_NUMPAD2, 2, keypadDigit}, {DIK_NUMPAD3, 3, keypadDigit},
    {DIK_NUMPAD4, 4, keypadDigit}, {DIK_NUMPAD5, 5, keypadDigit}, {DIK_NUMPAD6, 6, keypadDigit},
    {DIK_NUMPAD7, 7, keypadDigit}, {DIK_NUMPAD8, 8, keypadDigit}, {DIK_NUMPAD9, 9, keypadDigit},
    {DIK_NUMPAD0, 0, keypadDigit},
};

// --- Main-row digits, full stop and minus: answer entry in a test, script keys in lessons.

int typedDigit(int n) {
  // A digit is also the index of its symbol model: 7 needs g_symbolModels[7] and is typed as '0' +
  // 7, the character '7'. If the model is absent or the mouse holds something, nothing is typed
  // and the other keys are still examined.
  if (mode() == MODE_TEST && g_symbolModels[n] && mouseFree()) {
    g_boardGrid.TypeCharacter(n, static_cast<char>('0' + n), GetAnswerSlot());
    autoEnterCheck();
    return 1;
  }
  if (mode() == MODE_LEARN && scriptWaits()) PostScriptKey(n);
  return 0;
}

// A field takes one point and one minus sign, and none past its end.
struct SignKey {
  char character;
  int  (CBoardGrid::*getFlag)(int) const;
  // Takes the value first and the line second; swapped ints would still compile.
  void (CBoardGrid::*setFlag)(int, int);
};
constexpr SignKey kPointKey = {'.', &CBoardGrid::GetPointFlag, &CBoardGrid::SetPointFlag};
constexpr SignKey kMinusKey = {'-', &CBoardGrid::GetMinusFlag, &CBoardGrid::SetMinusFlag};

// Point and minus share this action. It returns 1 for a refused sign too: a second point in a
// running test types nothing, yet still ends the keyboard part.
int typedSign(int item) {
  const SignKey& sign = item == ITEM_POINT ? kPointKey : kMinusKey;
  if (mode() == MODE_TEST && testRunning() && mouseFree()) {
    int line = answerLine();
    // The cursor may stand on the field's end but not beyond it: with the end at column 9, a sign
    // is typed at 9 and refused at 10.
    if (line != -1 && (g_boardGrid.*sign.getFlag)(line) == 0 && g_symbolModels[item] &&
        g_boardGrid.GetCursorColumn(line) <= g_boardGrid.GetFieldEnd(line)) {
      g_boardGrid.TypeCharacter(item, sign.character, GetAnswerSlot());
      (g_boardGrid.*sign.setFlag)(1, line);
    }
    autoEnterCheck();
    return 1;
  }
  if (item == ITEM_MINUS && mode() == MODE_LEARN && scriptWaits()) PostScriptKey(SCRIPT_KEY_MINUS);
  return 0;
}

constexpr KeyEntry kDigits[] = {
    {DIK_1, 1, typedDigit}, {DIK_2, 2, typedDigit}, {DIK_3, 3, typedDigit}, {DIK_4, 4, typedDigit},
    {DIK_5, 5, typedDigit}, {DIK_6, 6, typedDigit}, {DIK_7, 7, typedDigit}, {DIK_8, 8, typedDigit},
    {DIK_9, 9, typedDigit}, {DIK_0, 0, typedDigit}, {DIK_PERIOD, ITEM_POINT, typedSign},
    {DIK_MINUS, ITEM_MINUS, typedSign},
};

// --- Letters.

int keyA(int) {
  if (mode() == MODE_OFF || mode() == MODE_TEST) FlyToAnchorView();
  return 0;
}

int keyC(int) {
  if (mode() == MODE_OFF) FlyCameraToPreset(VIEW_SLOT_KEY_C, CAMERA_ARRIVE_NONE);
  return 0;
}

int keyD(int) {
  if (mode() != MODE_INTRO) CycleBoardDepth();
  return 0;
}

int keyF(int) {
  if (mode() != MODE_TEST || !testIdle()) return 0;
  // Steps to the next folder and wraps: with four folders, 3 goes back to 0.
  SetTestFolder(GetTestFolder() >= TEST_FOLDER_COUNT - 1 ? 0 : GetTestFolder() + 1);
  g_board->SetStatusText(2, GetTestFolder());
  g_board->MapStatusToGlyphs();
  return 0;
}

int keyG(int) {
  if (mouseFree() && mode() != MODE_INTRO) CycleGridStyle();
  return 0;
}

int keyH(int) {
  if (mouseFree() && mode() == MODE_OFF) EnterHelpMode(1);
  return 0;
}

int keyK(int) {
  if (mouseFree() && mode() == MODE_OFF) {
    SetInteractionMode(MODE_KEY_GUIDE);
    EnterKeyGuideMode();
  }
  return 0;
}

int keyL(int) {
  // In the key guide L and T stand in for N and Y as answers to a waiting script. From the free
  // room, learn mode is set even outside a topic, but EnterLearnMode runs only inside one.
  if (mode() == MODE_KEY_GUIDE) {
    if (scriptWaits()) PostScriptKeyN();
  } else if (mouseFree() && mode() == MODE_OFF) {
    SetInteractionMode(MODE_LEARN);
    if (IsTopicState(GetAppState())) EnterLearnMode(1);
  }
  return 0;
}

int keyM(int) {
  if (g_board) g_board->ToggleAnswerOption();
  return 0;
}

int keyN(int) {
  if (mode() == MODE_LEARN && scriptWaits()) PostScriptKeyN();
  return 0;
}

int keyO(int) {
  switch (mode()) {
    case MODE_TEST:
      LeaveTestMode();
      // Ends a drag still in progress, since outside test mode the button release no longer
      // reaches the board's drop.
      g_boardGrid.dragState = DRAG_IDLE;
      break;
    case MODE_LEARN: LeaveLessonMode(); break;
    case MODE_HELP:
    case MODE_KEY_GUIDE: LeaveHelpMode(); break;
    case MODE_OFF:
      SetInteractionMode(MODE_OFF);
      UpdatePanelLights();
      break;
    default: break;
  }
  return 0;
}

int keyR(int) {
  if (mode() == MODE_OFF && RescanSoundDisc() == 0) PlaySoundClip(1, SND_CLIP_DEFAULT, SND_CAT_GENERAL);
  return 0;
}

int keyS(int) {
  if (mode() != MODE_OFF) return 0;
  if (g_mouseMode == MOUSE_MODE_LOOK) SetCursorMouseMode();
  else SetLookMouseMode();
  return 0;
}

int keyT(int) {
  if (!mouseFree()) return 0;
  if (mode() == MODE_OFF) {
    if (g_board) {
      g_board->SetStatusText(2, GetTestFolder());
      g_board->MapStatusToGlyphs();
    }
    SetInteractionMode(MODE_TEST);
    g_testNumber = 1;
    UpdatePanelLights();
    FlyToModeView();
  } else if (mode() == MODE_KEY_GUIDE && scriptWaits()) {
    PostScriptKeyY();
  }
  return 0;
}

int keyV(int) {
  if (mode() == MODE_OFF) CycleColourScheme();
  return 0;
}

int keyY(int) {
  if (mode() == MODE_LEARN && scriptWaits()) PostScriptKeyY();
  return 0;
}

constexpr KeyEntry kLetters[] = {
    {DIK_A, 0, keyA}, {DIK_C, 0, keyC}, {DIK_D, 0, keyD}, {DIK_F, 0, keyF},
    {DIK_G, 0, keyG}, {DIK_H, 0, keyH}, {DIK_K, 0, keyK}, {DIK_L, 0, keyL},
    {DIK_M, 0, keyM}, {DIK_N, 0, keyN}, {DIK_O, 0, keyO}, {DIK_R, 0, keyR},
    {DIK_S, 0, keyS}, {DIK_T, 0, keyT}, {DIK_V, 0, keyV}, {DIK_Y, 0, keyY},
};

// --- Arrows: walking in look mode, each examined on its own and acting on every pass.

struct ArrowKey {
  BYTE  dik;
  float turn;   // added to the turn rate, or 0
  float pitch;  // the pitch rate, or 0
};
// With Left and Right both held, 1 and -1 cancel out. With Up and Down both held, the pitch rate
// is set twice and Down, the later row, has the last word.
constexpr ArrowKey kArrows[] = {
    {DIK_LEFT, 1.0f, 0.0f}, {DIK_RIGHT, -1.0f, 0.0f}, {DIK_UP, 0.0f, -2.0f}, {DIK_DOWN, 0.0f, 2.0f},
};

void arrowKeys() {
  if (g_mouseMode != MOUSE_MODE_LOOK || g_tourActive != 0 || !g_camera) return;
  for (const ArrowKey& a : kArrows) {
    if (!isDown(a.dik)) continue;
    if (a.turn != 0.0f) g_camera->AddTurnRate(a.turn);
    else g_camera->SetPitchRate(a.pitch);
  }
}

// --- The edit keys of test mode.

int keyReturn(int) {
  if (mouseFree()) DoReturnAction();
  return 0;
}

int keyBackspace(int) {
  int line = answerLine();
  if (!mouseFree() || !testRunning() || line == -1) return 0;
  if (g_lineDirection[line] == 0) g_boardGrid.BackspaceRightToLeft(line);
  else g_boardGrid.BackspaceLeftToRight(line);
  // Erasing a wrong character can leave the right answer standing, so it needs the same check as
  // typing.
  autoEnterCheck();
  return 0;
}

int keyTab(int) {
  if (g_testActive == 1) SelectAnswerSlot(-1);
  return 0;
}

constexpr KeyEntry kEditKeys[] = {
    {DIK_RETURN, 0, keyReturn}, {DIK_BACK, 0, keyBackspace}, {DIK_DELETE, 0, keyBackspace}, {DIK_TAB, 0, keyTab},
};

}  // namespace

// The F row has a gate of its own: held in the free room an F key would otherwise re-enter
// the topic, and reload the room's textures, on every pass; the shared gate stays with the
// keys that have always used it.
void DispatchFunctionKeys() { runChain(kFunctionKeys, functionRowGate); }

// Digits come first because a typed one ends the pass. Otherwise a letter, a keypad digit and the
// arrows can all act in one pass, as each group is searched separately.
int DispatchTopicKeys() {
  // Left Alt is a modifier only: with it down only the digit choices are looked at.
  if (isDown(DIK_LMENU)) {
    runChain(kAltDigits, IsKeyPressAccepted);
    return 1;
  }
  if (runChain(kDigits, IsKeyPressAccepted) == 1) return 1;
  runChain(kLetters, IsKeyPressAccepted);
  runChain(kKeypadDigits, IsKeyPressAccepted);
  arrowKeys();
  if (isDown(DIK_SPACE) && IsKeyPressAccepted(DIK_SPACE) == 1 && mode() == MODE_TEST) DoSpaceAction();
  if (isDown(DIK_INSERT)) ToggleInsertMode();
  // The mode is tested here for the whole group, because the edit actions do not test it
  // themselves.
  if (mode() == MODE_TEST) runChain(kEditKeys, IsKeyPressAccepted);
  return 0;
}
