/*
 * Checks the input script from its text to the events it hands out. ParseInputScript turns the
 * text into events sorted by time, or into one error that names a line and no events at all. A
 * script given to seam::UseInputScript starts its clock when a window is first shown; after that,
 * seam::AdvanceMs makes events due and TakeDueScriptEvents hands them out once, one kind at a
 * time. The window tests therefore reset the seam, set the script, create and show a window, and
 * only then move time. The death tests load the script from a file named in SUMROOM_INPUT_SCRIPT
 * and expect the process to exit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/input/input_script.h"
#include "platform/win32/windows.h"

namespace {

using platform::ScriptKind;

TEST(InputScript, ParsesEveryKindAndExpandsTaps) {
  auto p = platform::ParseInputScript(
      "# a comment line\n"
      "1000 key F1 tap          # F1 down, up 30 ms later\n"
      "\n"
      "1200 key lmenu down\n"
      "1010 key 0x1C up\r\n"
      "1500 mouse 12 -4\n"
      "1600 button 1 down\n"
      "1700 screenshot room.png\n"
      "9000 close");
  ASSERT_EQ(p.error, "");
  // Seven event lines give eight events, because the tap becomes a press at 1000 and a release at
  // 1030.
  ASSERT_EQ(p.events.size(), 8u);
  const auto& e = p.events;
  EXPECT_EQ(e[0].atMs, 1000u);
  EXPECT_EQ(e[0].keyName, "F1");
  EXPECT_TRUE(e[0].down);
  // The line for 1010 is written after the one for 1200, but events are sorted by time, so it
  // lands between the press and release of F1. Its \r\n ending must not become part of the action.
  EXPECT_EQ(e[1].keyCode, 0x1C);
  // Line numbers count comments and blank lines too, so they match what an editor shows.
  EXPECT_EQ(e[1].line, 5);
  EXPECT_EQ(e[2].atMs, 1030u);
  EXPECT_EQ(e[2].keyName, "F1");
  EXPECT_FALSE(e[2].down);
  // The script says lmenu; key names are stored in upper case.
  EXPECT_EQ(e[3].keyName, "LMENU");
  EXPECT_EQ(e[4].kind, ScriptKind::Mouse);
  EXPECT_EQ(e[4].dx, 12);
  EXPECT_EQ(e[4].dy, -4);
  EXPECT_EQ(e[5].kind, ScriptKind::Button);
  EXPECT_EQ(e[5].button, 1);
  EXPECT_EQ(e[6].file, "room.png");
  EXPECT_EQ(e[7].kind, ScriptKind::Close);
}

TEST(InputScript, BadLinesAreNamedByNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The whole message is compared, so changing any wording in the parser means changing it here as
  // well.
  const Case cases[] = {
      {"100 close\nabc close\n", "line 2: time \"abc\" is not a whole number of milliseconds"},
      {"100 jump\n", "line 1: unknown event \"jump\" (key, mouse, button, screenshot or close)"},
      {"\n\n100 key F1\n", "line 3: key needs a key and tap, down or up"},
      {"100 key F1 press\n", "line 1: key action \"press\" is not tap, down or up"},
      {"100 key 0x100 down\n", "line 1: key code \"0x100\" is not 0x01 to 0xFF"},
      {"100 key F-1 down\n", "line 1: key name \"F-1\" is not a DIK name"},
      {"100 key ESCAPEE tap\n", "line 1: key name \"ESCAPEE\" is not a DIK name"},
      {"100 mouse 1\n", "line 1: mouse needs two whole numbers (dx dy)"},
      {"100 button 2 down\n", "line 1: button \"2\" is not 0 (left) or 1 (right)"},
      {"100 button 0 tap\n", "line 1: button action \"tap\" is not down or up"},
      {"100 screenshot ../x.png\n", "line 1: screenshot file \"../x.png\" must be a plain file name"},
      {"100 close now\n", "line 1: close takes nothing after it"},
      {"-5 close\n", "line 1: time \"-5\" is not a whole number of milliseconds"},
      {"100\n", "line 1: an event is missing after the time"},
      {"100 close\n4294967266 key F1 tap\n", "line 2: a tap at 4294967266 ms would end after the last time, 4294967295 ms"},
  };
  for (const Case& c : cases) {
    auto p = platform::ParseInputScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    EXPECT_TRUE(p.events.empty());
  }
}

TEST(InputScript, TapAtTheLatestTimeItCanEndIsKept) {
  // 4294967265 + 30 = 4294967295, exactly the last time that fits. Together with the 4294967266
  // case above, this pins the limit from both sides.
  auto p = platform::ParseInputScript("4294967265 key F1 tap\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.events.size(), 2u);
  EXPECT_TRUE(p.events[0].down);
  EXPECT_FALSE(p.events[1].down);
  EXPECT_EQ(p.events[1].atMs, 4294967295u);
}

// The default handling of WM_CLOSE destroys the window, and WM_DESTROY then posts the quit
// message. That is how a scripted close shows up both as a dead window and as a quit code in
// RunForMs.
LRESULT CALLBACK CloseRecorder(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST(InputScript, EventsFallDueFromTheFirstShownWindowByKind) {
  // The last argument 0 keeps a video driver already chosen in the environment; SUMROOM_WINDOWED
  // below is overwritten in any case.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SUMROOM_WINDOWED", "1", 1);
  seam::Reset();
  ASSERT_EQ(seam::UseInputScript("100 key F1 tap\n120 mouse 1 2\n500 close\n"), "");
  seam::AdvanceMs(5000);  // time before the window is shown does not count
  EXPECT_TRUE(platform::TakeDueScriptEvents(ScriptKind::Key).empty());

  WNDCLASS wc{};
  wc.lpfnWndProc = CloseRecorder;
  wc.lpszClassName = "ScriptTest";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND hwnd = CreateWindowEx(0, "ScriptTest", "t", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // The window exists but was created without WS_VISIBLE, so the script's clock is still at zero
  // after this second.
  seam::AdvanceMs(1000);
  EXPECT_TRUE(platform::TakeDueScriptEvents(ScriptKind::Key).empty()) << "not shown yet";
  ShowWindow(hwnd, SW_SHOW);

  // At 125 the press (100) and the mouse move (120) are due, but the release (130) is not.
  seam::AdvanceMs(125);
  auto keys = platform::TakeDueScriptEvents(ScriptKind::Key);
  ASSERT_EQ(keys.size(), 1u) << "the tap's up is due at 130";
  EXPECT_TRUE(keys[0].down);
  EXPECT_TRUE(platform::TakeDueScriptEvents(ScriptKind::Key).empty()) << "each event is handed out once";
  seam::AdvanceMs(5);
  EXPECT_EQ(platform::TakeDueScriptEvents(ScriptKind::Key).size(), 1u);
  // The mouse event has been due since 120; taking keys in the meantime did not use it up.
  EXPECT_EQ(platform::TakeDueScriptEvents(ScriptKind::Mouse).size(), 1u);

  // 130 + 360 = 490, just short of the close; the 20 ms run further down carries the clock past
  // 500.
  auto early = seam::RunForMs(360);
  EXPECT_TRUE(IsWindow(hwnd)) << "close is due at 500";
  EXPECT_FALSE(early.quitCode.has_value());
  auto r = seam::RunForMs(20);
  EXPECT_FALSE(IsWindow(hwnd));
  ASSERT_TRUE(r.quitCode.has_value());
  // The environment belongs to the whole process, so the setting is taken back for the tests that
  // follow.
  unsetenv("SUMROOM_WINDOWED");
}

// Hands out n taps due together beside a close; returns the hand-out's steps.
uint64_t StepsToHandOut(int n) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SUMROOM_WINDOWED", "1", 1);
  seam::Reset();
  std::string script;
  // Each line gives a press at 500 and a release at 530, so n taps put 2n key events in front of
  // the close.
  for (int i = 0; i < n; ++i) script += "500 key SPACE tap\n";
  script += "1000 close\n";
  EXPECT_EQ(seam::UseInputScript(script), "");
  WNDCLASS wc{};
  wc.lpfnWndProc = CloseRecorder;
  wc.lpszClassName = "ScriptLoad";
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "ScriptLoad", "t", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  seam::AdvanceMs(2000);
  // The close does not wait behind keys nobody has taken yet.
  EXPECT_EQ(platform::TakeDueScriptEvents(ScriptKind::Close).size(), 1u);
  // The close must be found without walking past the 2n waiting keys, hence a bound that does not
  // depend on n.
  EXPECT_LE(seam::InputScriptSteps(), 2u);
  const auto keys = platform::TakeDueScriptEvents(ScriptKind::Key);
  EXPECT_EQ(keys.size(), size_t(2 * n));
  if (!keys.empty()) {
    EXPECT_TRUE(keys.front().down);
    EXPECT_FALSE(keys.back().down) << "in time order: the ups at 530 come last";
  }
  EXPECT_TRUE(platform::TakeDueScriptEvents(ScriptKind::Key).empty());
  unsetenv("SUMROOM_WINDOWED");
  return seam::InputScriptSteps();
}

TEST(InputScript, EventsDueTogetherAreHandedOutInLinearWork) {
  const uint64_t small = StepsToHandOut(2000);
  const uint64_t large = StepsToHandOut(8000);
  // Four times the taps should cost about four times the steps; 5 leaves a little room.
  EXPECT_LT(large, small * 5) << small << " then " << large;  // quadratic work would be 16 times
  // 8000 taps are 16000 events, so the limit of 16004 allows one step per event and four more.
  EXPECT_LE(large, uint64_t(2 * 8000 + 4));
}

// Shows a window of its own, which reads SUMROOM_INPUT_SCRIPT.
void ShowScriptedWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SUMROOM_WINDOWED", "1", 1);
  seam::Reset();
  WNDCLASS wc{};
  wc.lpfnWndProc = CloseRecorder;
  wc.lpszClassName = "BadScript";
  RegisterClass(&wc);
  // WS_VISIBLE shows the window as it is created, so no ShowWindow call is needed.
  CreateWindowEx(0, "BadScript", "t", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
}

TEST(InputScriptDeathTest, ABadScriptFileEndsTheRunNamingTheLine) {
  // In this style the child process starts the test program again and runs this test from its
  // beginning, so the code above EXPECT_EXIT runs in both processes.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the build tree, not the shared /tmp: every checkout on the machine runs this test.
  std::string path = std::string(SUMROOM_BINARY_DIR) + "/bad_script.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("100 key F1 tap\n200 jump\n", f);
  std::fclose(f);
  setenv("SUMROOM_INPUT_SCRIPT", path.c_str(), 1);
  EXPECT_EXIT(ShowScriptedWindow(), ::testing::ExitedWithCode(2), "bad_script.txt: line 2: unknown event \"jump\"");
  unsetenv("SUMROOM_INPUT_SCRIPT");
  std::remove(path.c_str());
}

// A huge (sparse) script is refused at once through the same way, never read whole.
TEST(InputScriptDeathTest, AHugeScriptFileEndsTheRunAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The process id keeps runs at the same time apart. The restarted child has an id of its own, so
  // it also writes a file of its own.
  std::string path = std::string(SUMROOM_BINARY_DIR) + "/huge_script_" + std::to_string(::getpid()) + ".txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("100 key F1 tap\n", f);
  // Tries 1 TiB, then 64 GiB, for file systems with a lower limit. ftruncate only extends the
  // length, so no disk space is filled. The script line may still sit in the stdio buffer here;
  // fclose then writes it at the start and the length stays.
  const bool sparse = ::ftruncate(::fileno(f), off_t(1) << 40) == 0 || ::ftruncate(::fileno(f), off_t(64) << 30) == 0;
  std::fclose(f);
  if (!sparse) {
    // GTEST_SKIP returns from the test, so the file has to be removed before it.
    std::remove(path.c_str());
    GTEST_SKIP() << "this file system takes no sparse file that large";
  }
  setenv("SUMROOM_INPUT_SCRIPT", path.c_str(), 1);
  // The limit is 4 MiB (4 x 1024 x 1024 = 4194304 bytes), far below either size tried above.
  EXPECT_EXIT(ShowScriptedWindow(), ::testing::ExitedWithCode(2), "cannot be read: longer than 4194304 bytes");
  unsetenv("SUMROOM_INPUT_SCRIPT");
  std::remove(path.c_str());
}

}  // namespace
