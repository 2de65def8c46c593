// The tutor standing in process, for the tests of every area that need the whole of it: the
// real loading and the first room entry, then frames of the room update and render under the
// virtual clock (the null renderer unless a test takes pictures); and the opening as the
// message loop runs it, from the window's first frame.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_win32.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/winmain.h"
#include "tests/shell/app_test_support.h"

namespace roomtest {

constexpr int FRAME_MS = 20;

// What the loading screen loops (loop 1), so that its sound request finds a file.
constexpr const char* LOADING_LOOP_CLIP = "waveform\\general\\gen0874.wav";

class TutorInRoom : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    apptest::WriteSilentWave(LOADING_LOOP_CLIP, 22050);
  }
  // Loading, the intro's end and the first room entry, as the timers and the state chain run
  // them; the entry tour is left running.
  static void LoadIntoRoom() {
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_TRUE(apptest::RunToIntro(5));
    ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
    ASSERT_EQ(GetAppState(), TOPIC_ADDITION);
    ASSERT_EQ(g_errorText, nullptr) << g_errorText;
  }
  // LoadIntoRoom, then the entry tour stopped without its welcome board, the free room, and
  // frames until the robot stands idle.
  static void EnterRoom() {
    LoadIntoRoom();
    if (::testing::Test::HasFatalFailure()) return;
    g_camera->StartTour(0, 0, 0, 0, 0);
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
  // One update and render with the camera at preset view n (the clock stands still).
  static void FrameFrom(int n) {
    g_camera->position = g_camera->presetViews[n].position;
    g_camera->angles = g_camera->presetViews[n].angles;
    UpdateRoomScene(0.016f);
    RenderRoomScene(0.016f);
  }
  // FrameFrom(n), written into the build tree as name.png to be looked at; returns the picture.
  static seam::d3d::BackBuffer ShotFrom(int n, const std::string& name) {
    FrameFrom(n);
    EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/" + name + ".png"));
    seam::d3d::BackBuffer b;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(b));
    return b;
  }
};

// The opening as a real run runs it: the null renderer, the clips of the loading loop and the
// entry tour, and the loop's idle pass every 5 ms from the window's first frame.
class OpeningRun : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    seam::d3d::UseNullRenderer();
    for (const char* clip : {LOADING_LOOP_CLIP, "waveform\\general\\gen0801.wav", "waveform\\general\\gen0802.wav",
                             "waveform\\general\\gen0812.wav"})
      apptest::WriteSilentWave(clip, 22050);
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    InitLoopClock(clock_);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // The message loop's shape: messages first, then one idle pass, then 5 ms on.
  void IdlePass() {
    seam::PumpMessages(4);
    RunIdlePass(clock_, ReadLoopClock(clock_));
    seam::AdvanceMs(5);
  }
  void RunForMs(int ms) {
    for (int t = 0; t < ms; t += 5) IdlePass();
  }
  LoopClock clock_;
};

}  // namespace roomtest
