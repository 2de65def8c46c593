// The input devices: each failing set-up step, what it leaves for shutdown, the release
// order, and the device reads of an input pass.
#include <algorithm>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

// The tests drive device set-up, input passes and shutdown through the simulated layer, and judge
// them by its trace, the device globals and the messages that reach the window.
class AppInputDevices : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "InputTest";
    RegisterClass(&wc);
    // The window must exist before an input pass, since Escape is answered with a WM_CLOSE in this
    // window's queue.
    g_mainWindow = CreateWindowEx(0, "InputTest", "input", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(g_mainWindow, nullptr);
  }
  void TearDown() override {
    // Shutdown may run again after a test has already released everything, because released
    // devices leave null pointers and a further call releases nothing.
    ReleaseInputDevices();
    AppTest::TearDown();
  }
};

// The releases shutdown makes, in order, from the layer's trace.
std::vector<std::string> releases() {
  std::vector<std::string> out;
  // Position 0 in rfind makes each test a prefix match. Only calls traced since the last
  // seam::Reset are found.
  for (const std::string& l : seam::TraceOf("dinput"))
    if (l.rfind("release ", 0) == 0 || l.rfind("unacquire ", 0) == 0) out.push_back(l);
  return out;
}

TEST_F(AppInputDevices, EachFailingStepReleasesWhatItSaysAndShutdownTheRestOnce) {
  // Each case fails one set-up call and splits the releases in two: those made by the failing step
  // and those left for shutdown.
  struct Case {
    const char* operation;
    std::vector<std::string> atFailure;  // releases by the failing step itself
    std::vector<std::string> atShutdown;
  };
  const std::vector<std::string> all = {"unacquire keyboard", "release keyboard", "unacquire mouse",
                                        "release mouse", "release directinput"};
  // Both devices are created before either is configured, so a keyboard that fails its data format
  // still leaves a mouse to release.
  const std::vector<std::string> noKeyboard = {"unacquire mouse", "release mouse", "release directinput"};
  const std::vector<std::string> noMouse = {"unacquire keyboard", "release keyboard", "release directinput"};
  // Shutdown unacquires any device that still exists, acquired or not: when creating the mouse
  // fails, the keyboard is unacquired although its own Acquire was never reached. A failing event,
  // notification or property call releases nothing itself, so shutdown finds the full list.
  const Case cases[] = {
      {"DirectInputCreateA", {}, {}},
      {"IDirectInput7::CreateDevice(keyboard)", {}, {"release directinput"}},
      {"IDirectInput7::CreateDevice(mouse)", {}, {"unacquire keyboard", "release keyboard", "release directinput"}},
      {"IDirectInputDevice7::SetDataFormat(keyboard)", {"release keyboard"}, noKeyboard},
      {"IDirectInputDevice7::SetDataFormat(mouse)", {"release mouse"}, noMouse},
      {"IDirectInputDevice7::SetCooperativeLevel(keyboard)", {"release keyboard"}, noKeyboard},
      {"IDirectInputDevice7::SetCooperativeLevel(mouse)", {"release mouse"}, noMouse},
      {"IDirectInputDevice7::Acquire(keyboard)", {"release keyboard"}, noKeyboard},
      {"CreateEventA", {}, all},
      {"IDirectInputDevice7::SetEventNotification(mouse)", {}, all},
      {"IDirectInputDevice7::SetProperty(mouse)", {}, all},
      {"IDirectInputDevice7::Acquire(mouse)", {"release mouse"}, noMouse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    seam::Reset();
    seam::FailCall(c.operation, DIERR_GENERIC);
    EXPECT_EQ(CreateInputDevices(nullptr), 0);
    EXPECT_EQ(releases(), c.atFailure);
    // Emptying the trace here keeps the releases of the failing step out of the shutdown list.
    seam::Reset();
    ReleaseInputDevices();
    EXPECT_EQ(releases(), c.atShutdown);
    EXPECT_EQ(g_keyboardDevice, nullptr);
    EXPECT_EQ(g_mouseDevice, nullptr);
    EXPECT_EQ(g_directInput, nullptr);
    // A second shutdown must find nothing left, so no device is released twice.
    seam::Reset();
    ReleaseInputDevices();
    EXPECT_TRUE(releases().empty());
  }
}

TEST_F(AppInputDevices, ReadyDevicesAreReleasedKeyboardMouseThenDirectInput) {
  ASSERT_EQ(CreateInputDevices(nullptr), 1);
  // Drops the trace of the set-up, leaving only what shutdown does.
  seam::Reset();
  ReleaseInputDevices();
  EXPECT_EQ(releases(), (std::vector<std::string>{"unacquire keyboard", "release keyboard", "unacquire mouse",
                                                  "release mouse", "release directinput"}));
}

TEST_F(AppInputDevices, EscapePostsCloseOnEveryPassInEveryState) {
  ASSERT_EQ(CreateInputDevices(nullptr), 1);
  seam::KeyDown(DIK_ESCAPE);
  for (int state : {APP_STATE_LOADING, APP_STATE_INTRO, TOPIC_ADDITION}) {
    SetAppState(state);
    EXPECT_EQ(ProcessInput(state), 0);
    // The key is still held from the first pass. Two closes per state show that Escape acts on the
    // held key, not only on the moment it goes down.
    EXPECT_EQ(ProcessInput(state), 0);
    MSG msg{};
    int closes = 0;
    while (PeekMessage(&msg, g_mainWindow, 0, 0, PM_REMOVE)) closes += msg.message == WM_CLOSE;
    // The loop above also empties the queue, so the next state counts from zero.
    EXPECT_EQ(closes, 2) << "state " << state;
  }
  seam::KeyUp(DIK_ESCAPE);
  EXPECT_EQ(ProcessInput(GetAppState()), 0);
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, g_mainWindow, 0, 0, PM_REMOVE));
}

// A full buffer keeps its oldest events; the pass goes on with them and with the keys.
TEST_F(AppInputDevices, MouseOverflowKeepsTheOldestEventsAndThePassGoesOn) {
  ASSERT_EQ(CreateInputDevices(nullptr), 1);
  // The bounds are set wide so that the cursor limits do not stop the count before the buffer
  // does.
  g_cursorMinX = g_cursorMinY = 0;
  g_cursorMaxX = g_cursorMaxY = 10000;
  g_cursorX = g_cursorY = 0;
  // Each move is one unit to the right, so the cursor's x counts the events that arrived. With a
  // buffer of N records, N + 5 moves leave x at N and the last five are lost.
  for (int i = 0; i < MOUSE_BUFFER_RECORDS + 5; ++i) seam::MouseMove(1, 0);
  seam::KeyDown(DIK_ESCAPE);
  EXPECT_EQ(ProcessInput(TOPIC_ADDITION), 0);
  EXPECT_EQ(g_cursorX, MOUSE_BUFFER_RECORDS);
  MSG msg{};
  EXPECT_TRUE(PeekMessage(&msg, g_mainWindow, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(ProcessInput(TOPIC_ADDITION), 0);  // the lost events stay lost
  EXPECT_EQ(g_cursorX, MOUSE_BUFFER_RECORDS);
}

TEST_F(AppInputDevices, LostFocusEndsPassesUntilTheMouseCanBeAcquiredAgain) {
  ASSERT_EQ(CreateInputDevices(nullptr), 1);
  seam::SetInputFocus(false);
  // Without focus the pass hands back the DirectInput error instead of 0.
  EXPECT_EQ(ProcessInput(TOPIC_ADDITION), DIERR_OTHERAPPHASPRIO);
  seam::SetInputFocus(true);
  seam::KeyDown(DIK_ESCAPE);
  EXPECT_EQ(ProcessInput(TOPIC_ADDITION), 0);  // mouse re-acquired; the lost keyboard too
  // DirectInput marks a held key with the high bit, 0x80. Finding it here shows that the keyboard
  // was read in the same pass that took the devices back.
  EXPECT_EQ(g_keyState[DIK_ESCAPE], 0x80);
}

TEST_F(AppInputDevices, WithoutAMouseDeviceNothingIsReadNotEvenEscape) {
  seam::KeyDown(DIK_ESCAPE);
  // CreateInputDevices was not called, so there is no mouse device. The pass returns 0 just as a
  // normal one does, so only the empty queue shows that Escape went unread.
  EXPECT_EQ(ProcessInput(TOPIC_ADDITION), 0);
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, g_mainWindow, 0, 0, PM_REMOVE));
}

}  // namespace
