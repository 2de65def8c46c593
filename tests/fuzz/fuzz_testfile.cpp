// Fuzz entry for a test file as a pupil meets it: the bytes are test 1 of the topic
// Addition; Space loads it, each shown question is answered through the keyboard dispatch
// and with dragged digits, Return marks it, the automatic step moves on, the final Space
// stores the result and speaks the score, and one more Space ends the test. What the pupil
// does comes from the bytes each question record keeps for no field (offsets 908..935),
// so every corpus file is a test file as the tutor reads it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/input/dik_codes.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/key_dispatch.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/timers.h"
#include "tests/support/board_glyphs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScriptOffset = 908;  // the record's 28 unread bytes
constexpr int kScriptBytes  = 28;
constexpr int kMaxTestSteps = 3 * MAX_TEST_QUESTIONS;  // every loop below is bounded
constexpr int kAutoNextMs   = 3000;                     // Return to the next question

LRESULT timerProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_TIMER) {
    RunTimerHandler(w);
    return 0;
  }
  return DefWindowProc(window, message, w, l);
}

// A scratch folder, made once, that is the current folder during every run (the results
// file is opened by bare name); the fuzzer's own folders are named relative to the other.
const fs::path& scratch() {
  static const fs::path folder = [] {
    char name[] = "/tmp/fuzz_testfile_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    fs::create_directories(fs::path(name) / "tests1");
    return fs::path(name);
  }();
  return folder;
}
fs::path s_callerFolder;

// The tutor as the loading chain leaves it for a test: the board, its glyphs and palette,
// the test mode, and a window whose timers run the tutor's handlers.
void beginRun() {
  s_callerFolder = fs::current_path();
  fs::current_path(scratch());
  seam::Reset();
  ResetBoardGlobals();
  ResetShellGlobals();
  seam::UseVirtualClock();
  boardglyphs::GiveGlyphModels();
  g_boardGrid.SetRect({850, 230, 2392}, {1, 540, 700});
  g_board = new CBoard;
  g_board->LayoutPalette();
  WNDCLASS wc{};
  wc.lpfnWndProc = timerProc;
  wc.lpszClassName = "FuzzTestFile";
  RegisterClass(&wc);
  g_mainWindow = CreateWindowEx(0, "FuzzTestFile", "fuzz", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  std::snprintf(g_testFolderPaths[0], TEST_PATH_MAX, "%s", (scratch() / "tests1").c_str());
  g_userSettings.storeResults = 1;
  g_userSettings.userSlot = 3;
  g_testNumber = 1;
  g_interactionMode = MODE_TEST;
  g_appState = TOPIC_ADDITION;
}

void endRun() {
  DestroyWindow(g_mainWindow);
  g_mainWindow = nullptr;
  delete g_board;
  g_board = nullptr;
  boardglyphs::FreeGlyphModels();
  std::error_code ec;
  fs::remove(scratch() / "results.dat", ec);
  fs::current_path(s_callerFolder);
}

// One pass of the keyboard dispatch with the key down, then time for the gate and timers.
void press(unsigned char dik) {
  g_keyState[dik] = 0x80;
  DispatchTopicKeys();
  g_keyState[dik] = 0;
  seam::RunForMs(KEY_GATE_MS + 20, 10);
}

constexpr unsigned char kDigitKeys[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
constexpr unsigned char kEditKeys[] = {DIK_PERIOD, DIK_MINUS, DIK_BACK, DIK_DELETE, DIK_TAB, DIK_INSERT, DIK_RETURN};

// A digit, point or minus dragged from the palette to a cell (or a carry digit to a small
// cell), with the press's hot spot on each centre as the mouse dispatch gives it.
void drag(uint8_t what, uint8_t where) {
  const D3DVECTOR& tile = g_boardGrid.palettePos[what % PALETTE_TILE_COUNT];
  const int cell = where % BOARD_CELL_COUNT;
  const bool small = what & 0x80;
  const D3DVECTOR& to = small ? g_boardGrid.smallDigitPos[cell] : g_boardGrid.cellPos[cell];
  auto x = [](float v) { return static_cast<int>(v) + 15; };
  auto y = [](float v) { return static_cast<int>(v) - 32; };
  if (small) g_boardGrid.PickSmallDigit(x(tile.x), y(tile.y));
  else g_boardGrid.PickCharacter(x(tile.x), y(tile.y));
  if (small) g_boardGrid.DropSmallDigit(x(to.x), y(to.y));
  else g_boardGrid.DropCharacter(x(to.x), y(to.y));
}

// The pupil's answer to the question on the board: its script bytes, then the expected
// answer typed, then Return; the automatic step shows the next question 3 s later.
void answer(const QuestionRecord& q) {
  uint8_t script[kScriptBytes];
  std::memcpy(script, reinterpret_cast<const uint8_t*>(&q) + kScriptOffset, kScriptBytes);
  for (int i = 0; i < kScriptBytes && script[i]; ++i) {
    const uint8_t b = script[i];
    if (b < 0x40) press(kDigitKeys[b % 10]);
    else if (b < 0x80) press(kEditKeys[b % std::size(kEditKeys)]);
    else if (i + 1 < kScriptBytes) drag(b, script[++i]);
  }
  const char* expected = g_board->GetExpectedAnswer(0);
  for (int i = 0; i < BOARD_COLUMNS && expected[i]; ++i) {
    const char c = expected[i];
    if (c >= '0' && c <= '9') press(kDigitKeys[c - '0']);
    else if (c == '.') press(DIK_PERIOD);
    else if (c == '-') press(DIK_MINUS);
  }
  press(DIK_RETURN);
  seam::RunForMs(kAutoNextMs + 100, 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  beginRun();
  {
    const fs::path file = scratch() / "tests1" / "test3001.dat";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  seam::RunForMs(KEY_GATE_MS + 20, 10);  // the gate counts from the start of the run
  press(DIK_SPACE);
  for (int step = 0; step < kMaxTestSteps && g_board->testState == TEST_RUNNING && !g_board->testFailed; ++step) {
    const QuestionRecord* q = g_board->questions[g_board->questionIndex];
    if (!q) break;
    answer(*q);
  }
  if (g_board->testFailed) seam::RunForMs(TEST_ERROR_DELAY_MS + 100, 50);
  if (g_board->testState == TEST_RESULT_SHOWN) {
    seam::RunForMs(2000, 50);  // the spoken score's steps
    press(DIK_SPACE);
  }
  // Whatever the file held, the test is over and the board is idle again.
  if (g_board->testState != TEST_IDLE) std::abort();
  endRun();
  return 0;
}
