/*
 * Drives the layer's windows, messages, timers and message boxes through SDL and checks what
 * reaches a window procedure. RecordingProc notes its messages in g_seen, and the tests read that
 * list after pumping through the seam or dispatching by hand. Time is the seam's virtual clock
 * unless a test asks for the real one, so timers can be stepped to the millisecond without
 * waiting. The fixture makes a new class and window before each of its tests, after resetting the
 * seam and the list.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/layer.h"
#include "platform/win32/sdl_events.h"
#include "platform/win32/windows.h"

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
};
std::vector<Seen> g_seen;
bool g_quitOnDestroy = true;

// Notes a message before acting on it. WM_CREATE and WM_NCDESTROY are left out, so the tests can
// count exact messages without those that frame a window's life.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE && message != WM_NCDESTROY) g_seen.push_back({message, wParam});
  if (message == WM_DESTROY) {
    // Messages and timers made while the window goes away must go with it.
    PostMessage(hwnd, WM_USER + 7, 0, 0);
    // The tests look for this 3 as the quit code, which shows that the loop ended through this
    // handler.
    if (g_quitOnDestroy) PostQuitMessage(3);
    return 0;
  }
  if (message == WM_TIMER) {
    // Kills the timer at its first message, so the single firings the tests expect include this
    // step.
    KillTimer(hwnd, wParam);
    return 0;
  }
  // The default handling of WM_CLOSE destroys the window; the close tests rely on this to get from
  // WM_CLOSE to WM_DESTROY.
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver that the environment already names, while the windowed
    // switch below is always set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SUMROOM_WINDOWED", "1", 1);
    seam::Reset();
    g_seen.clear();
    g_quitOnDestroy = true;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RecordingProc;
    wc.hIcon = LoadIcon(nullptr, "roomicon");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(static_cast<void*>(GetStockObject(BLACK_BRUSH)));
    wc.lpszClassName = "TestClass";
    // A class name registers once, so from the second test on this succeeds only because the
    // seam's reset dropped the earlier class.
    ASSERT_NE(RegisterClass(&wc), 0);
    // Windowed, the metrics give 800 by 600, and so does the size of the window.
    hwnd = CreateWindowEx(0, "TestClass", "Test", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr) << SDL_GetError();
  }
  void TearDown() override { unsetenv("SUMROOM_WINDOWED"); }

  // The timer ids in the order their messages arrived, with other messages left out.
  std::vector<WPARAM> timersSeen() const {
    std::vector<WPARAM> ids;
    for (const Seen& s : g_seen)
      if (s.message == WM_TIMER) ids.push_back(s.wParam);
    return ids;
  }

  HWND hwnd = nullptr;
};

TEST_F(Win32Window, CreatesAnOpenGlWindowAndTracesIt) {
  SDL_Window* sdl = platform::SdlWindowOf(hwnd);
  ASSERT_NE(sdl, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(platform::MainWindow(), hwnd);
  auto lines = seam::TraceOf("window");
  // WS_VISIBLE makes creation show the window too, hence a second line without a call to
  // ShowWindow.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("created hwnd=", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("class=\"TestClass\" title=\"Test\" size=800x600 fullscreen=0"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("shown hwnd=", 0), 0u) << lines[1];
}

TEST_F(Win32Window, FullScreenCoversTheDesktopUnlessWindowed) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800) << "windowed: the size a popup of the screen's size asks";
  // The variable is read at each call, so the metrics change at once from the windowed size to the
  // desktop's.
  unsetenv("SUMROOM_WINDOWED");
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktop.w);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.h);
  HWND full = CreateWindowEx(0, "TestClass", "Full", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(full, nullptr);
  // The popup asked for 640 by 480 and covers the desktop all the same.
  EXPECT_TRUE(SDL_GetWindowFlags(platform::SdlWindowOf(full)) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_NE(seam::TraceOf("window").back().find("fullscreen=1"), std::string::npos);
  EXPECT_EQ(platform::MainWindow(), hwnd) << "the first window stays the main one";
}

TEST_F(Win32Window, UnknownClassOrInjectedFaultGivesNoWindow) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  seam::FailCall("RegisterClass", E_FAIL);
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Other";
  // The armed fault strikes one call: the first registration fails, the second works, and the
  // third fails because the name is now taken.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0) << "a class name registers once";
}

TEST_F(Win32Window, TimersFireOnceInDueThenArmingOrder) {
  SetTimer(hwnd, 11, 100, nullptr);
  SetTimer(hwnd, 12, 100, nullptr);
  SetTimer(hwnd, 13, 50, nullptr);
  SetTimer(hwnd, 14, 1000, nullptr);
  // At 99 ms only timer 13, due at 50, has fired. At 499 ms so have 11 and 12, both due at 100 and
  // told apart by the order of arming. Timer 14, due at 1000, is the one still armed.
  seam::RunForMs(99);
  EXPECT_EQ(timersSeen(), (std::vector<WPARAM>{13}));
  seam::RunForMs(400);
  EXPECT_EQ(timersSeen(), (std::vector<WPARAM>{13, 11, 12}));
  EXPECT_EQ(seam::ArmedTimers(), 1u);
}

TEST_F(Win32Window, RearmingRestartsAndKillCancels) {
  SetTimer(hwnd, 1, 100, nullptr);
  SetTimer(hwnd, 2, 100, nullptr);
  seam::RunForMs(60);
  SetTimer(hwnd, 1, 100, nullptr);  // now due at 160
  EXPECT_TRUE(KillTimer(hwnd, 2));
  EXPECT_FALSE(KillTimer(hwnd, 2));
  // This brings the clock to 159 ms. The first arming of timer 1 was due at 100, so silence here
  // proves that the second replaced it; one more millisecond reaches 160.
  seam::RunForMs(99);
  EXPECT_TRUE(timersSeen().empty());
  seam::RunForMs(1);
  EXPECT_EQ(timersSeen(), (std::vector<WPARAM>{1}));
  seam::RunForMs(1000);
  EXPECT_EQ(timersSeen(), (std::vector<WPARAM>{1})) << "a timer fires once";
}

TEST_F(Win32Window, TimerMessageComesOnlyThroughDispatch) {
  SetTimer(hwnd, 5, 10, nullptr);
  // Moves the clock without pumping, so the timer is due but nothing has been dispatched.
  seam::AdvanceMs(10);
  MSG msg{};
  // Looking without removing has to leave the message there for the next call.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(g_seen.empty());
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken once";
  // Dispatches the copy taken above; this relies on the failed peek having left msg as it was.
  DispatchMessage(&msg);
  EXPECT_EQ(timersSeen(), (std::vector<WPARAM>{5}));
}

TEST_F(Win32Window, DestroyWindowSendsDestroyKillsTimersAndDropsMessages) {
  SetTimer(hwnd, 1, 10, nullptr);
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  EXPECT_TRUE(DestroyWindow(hwnd));
  // WM_DESTROY alone: the message posted before the call never arrives.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_DESTROY)) << "sent at once, not queued";
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(platform::SdlWindowOf(hwnd), nullptr);
  EXPECT_FALSE(DestroyWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
  EXPECT_EQ(SetTimer(hwnd, 2, 10, nullptr), 0u);
  auto r = seam::RunForMs(100);
  // The 100 ms run well past the timer's 10. The message RecordingProc posts during WM_DESTROY is
  // dropped as well, but the quit request belongs to no window and survives.
  EXPECT_EQ(r.dispatched, 0) << "the window's messages and timers went with it";
  ASSERT_TRUE(r.quitCode.has_value());
  EXPECT_EQ(*r.quitCode, 3);
  EXPECT_EQ(seam::TraceOf("window").back().rfind("destroyed hwnd=", 0), 0u);
}

TEST_F(Win32Window, CloseRequestsBecomeWmCloseAndEndTheLoop) {
  struct Case {
    const char* name;
    void (*request)(HWND);
  };
  const Case cases[] = {
      {"WM_CLOSE posted", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }},
      {"SDL quit", [](HWND) {
         SDL_Event e{};
         e.type = SDL_QUIT;
         seam::InjectSdlEvent(e);
       }},
      {"window manager close", [](HWND h) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_CLOSE;
         // The event names its window by SDL's id, which the layer has to map back to the right
         // HWND.
         e.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(h));
         seam::InjectSdlEvent(e);
       }},
      {"SIGTERM", [](HWND) { std::raise(SIGTERM); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round destroyed the window, so a new one is made, with the seam reset as well.
    if (!IsWindow(hwnd)) SetUp();
    seam::PumpMessages(1);  // the pump is live (signal handler in place)
    // Drops what the first pump delivered, so that WM_CLOSE has to be the first entry.
    g_seen.clear();
    c.request(hwnd);
    auto r = seam::PumpMessages(10);
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(hwnd));
    ASSERT_TRUE(r.quitCode.has_value());
    EXPECT_EQ(*r.quitCode, 3);
  }
}

TEST_F(Win32Window, PeekHonoursRemoveFlagAndFilters) {
  PostMessage(hwnd, WM_USER + 1, 10, 0);
  PostMessage(nullptr, WM_USER + 2, 20, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  // The filter reaches past the older message and must leave it queued; the next peek still finds
  // it, with wParam 10.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(m.wParam, 20u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 10u);
  PostQuitMessage(0);
  // A peek for one window has to pass over the quit request without using it up, since the next
  // peek expects it.
  EXPECT_FALSE(PeekMessage(&m, hwnd, 0, 0, PM_REMOVE)) << "WM_QUIT belongs to no window";
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(Win32Window, IdlePassesStepTheVirtualClockAndFeedListeners) {
  seam::SetIdleStepMs(5);
  std::vector<Uint32> types;
  // The listener gets the raw SDL event during an idle peek, even though that peek returns no
  // message.
  int id = platform::AddSdlEventListener([&](const SDL_Event& e) { types.push_back(e.type); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F1;
  seam::InjectSdlEvent(key);
  DWORD before = timeGetTime();
  MSG m{};
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  // Two peeks that find nothing, at 5 ms each.
  EXPECT_EQ(timeGetTime() - before, 10u);
  LARGE_INTEGER f{}, c{};
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_TRUE(QueryPerformanceCounter(&c));
  // The frequency fits in 32 bits, so its low half alone holds the whole value.
  EXPECT_LT(f.QuadPart, 1LL << 32);
  // Ticks divided by ticks per millisecond: both clocks have to tell the same time.
  EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), static_cast<LONGLONG>(timeGetTime()));
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  platform::RemoveSdlEventListener(id);
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), static_cast<Uint32>(SDL_KEYDOWN));
}

// The loop's idle wait sleeps until something is due instead of spinning: a posted message
// or a due timer ends it early; under the virtual clock it never waits and never ticks.
TEST_F(Win32Window, IdleWaitEndsAtAMessageOrATimerAndNeverTicksTheVirtualClock) {
  const uint64_t before = platform::NowMicros();
  // With no handles passed, WAIT_OBJECT_0 would mean that a message is waiting; nothing is, so the
  // call times out at once.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_TIMEOUT);
  EXPECT_EQ(platform::NowMicros(), before) << "the virtual clock moves only by idle passes";

  seam::UseRealClock();
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
  MSG m{};
  // Takes the message out, or the next wait would end because of it and not because of the timer.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));

  const uint64_t start = platform::NowMicros();
  SetTimer(hwnd, 21, 40, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20000, QS_ALLINPUT), WAIT_OBJECT_0);
  const uint64_t waited = platform::NowMicros() - start;
  EXPECT_GE(waited, 40000u) << "it slept until the timer was due";
  // A wide bound, so a slow machine passes, yet still below the 20 seconds a missed timer would
  // take.
  EXPECT_LT(waited, 15000000u) << "and did not sleep out the whole timeout";
  // The timer's message was never taken, so the timer is still due.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20000, QS_ALLINPUT), WAIT_OBJECT_0) << "due: no wait";
}

TEST_F(Win32Window, PointerOverTheWindowAsksItForItsCursor) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(platform::SdlWindowOf(hwnd));
  seam::InjectSdlEvent(move);
  seam::PumpMessages(1);
  // The motion gives one message and no mouse move of its own.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_SETCURSOR));
  // A null cursor hides the pointer; setting one again has to bring it back.
  SetCursor(nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(Win32MessageBox, OffscreenBoxReturnsAtOnceAndIsTraced) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  seam::Reset();
  ::testing::internal::CaptureStderr();
  // No fixture and no window here: the box has no owner and has to answer without anyone to press
  // its button.
  EXPECT_EQ(MessageBox(nullptr, "Please run the setup Program\nnow", "Information", MB_OK | MB_ICONINFORMATION),
            IDOK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[Information] Please run the setup Program\nnow (type 0x00000040)\n")
      << "caption, text and flags";
  auto lines = seam::TraceOf("msgbox");
  ASSERT_EQ(lines.size(), 1u);
  // The trace writes the line break as a backslash and an n, which keeps one box on one line;
  // stderr and the recorded box keep the real break.
  EXPECT_EQ(lines[0], "caption=\"Information\" text=\"Please run the setup Program\\nnow\" type=0x00000040");
  auto boxes = seam::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Please run the setup Program\nnow");
}

}  // namespace
