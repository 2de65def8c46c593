// The scripts' in-process room: the real loading and the first room entry, then frames of
// the room update and render (the null renderer unless a test takes pictures) under the
// virtual clock, with the window's timers dispatched between frames.
#pragma once

#include <gtest/gtest.h>

#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_win32.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/winmain.h"
#include "tests/shell/app_test_support.h"

namespace scriptstest {

constexpr int FRAME_MS = 20;

class ScriptsInRoom : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    apptest::WriteSilentWave("waveform\\general\\gen0874.wav", 22050);
  }
  // Loading, the intro's end and the first room entry, as the timers and the state chain run them.
  void EnterRoom() {
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    seam::RunForMs(12000, 5);
    ASSERT_EQ(GetAppState(), APP_STATE_INTRO);
    ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
    ASSERT_EQ(GetAppState(), TOPIC_ADDITION);
    ASSERT_EQ(g_errorText, nullptr) << g_errorText;
    g_camera->StartTour(0, 0, 0, 0, 0);  // stops the entry tour without its welcome board
    SetInteractionMode(MODE_OFF);
    ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 10000));
  }
  // One frame: the clock moves on, due timers fire, then the update and the render.
  static void Frame() {
    seam::RunForMs(FRAME_MS, FRAME_MS);
    UpdateRoomScene(FRAME_MS / 1000.0f);
    RenderRoomScene(FRAME_MS / 1000.0f);
  }
  // Frames until done() holds or ms have passed; true when it held.
  template <typename F>
  static bool FramesUntil(F done, int ms) {
    for (int t = 0; t < ms; t += FRAME_MS) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
};

}  // namespace scriptstest
