// The main loop's pacing under the virtual clock: the room draws at most 220 frames a
// second with the performance counter, one frame per 33 ms without it, and a late frame
// moves the deadline instead of catching up.
#include <vector>

#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam.h"
#include "platform/win32/layer.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

class AppMainLoop : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    SetAppState(TOPIC_ADDITION);
    seam::d3d::ResetCounts();
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // Idle passes every stepMicros for totalMicros; returns the layer time (µs) of every frame.
  std::vector<uint64_t> run(LoopClock& clock, uint64_t totalMicros, uint64_t stepMicros) {
    std::vector<uint64_t> frames;
    for (uint64_t t = 0; t < totalMicros; t += stepMicros) {
      uint64_t before = seam::d3d::GetCounts().flips;
      RunIdlePass(clock, ReadLoopClock(clock));
      if (seam::d3d::GetCounts().flips != before) frames.push_back(platform::NowMicros());
      seam::AdvanceMicros(stepMicros);
    }
    return frames;
  }
};

TEST_F(AppMainLoop, PerformanceCounterCapsTheRoomAt220FramesASecond) {
  LoopClock clock;
  InitLoopClock(clock);
  ASSERT_TRUE(clock.perfCounter);
  EXPECT_EQ(clock.interval, 1000000u / 220u);
  // Two seconds: 220 frames a second (the interval is the frequency / 220, rounded down);
  // frame i never comes before i intervals have passed since the start.
  uint64_t start = platform::NowMicros();
  auto frames = run(clock, 2000000, 100);
  EXPECT_GE(frames.size(), 439u);
  EXPECT_LE(frames.size(), 441u);
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_GT(frames[i], start + i * clock.interval) << i;
}

TEST_F(AppMainLoop, WithoutTheCounterOneFrameEvery33Ms) {
  seam::FailCall("QueryPerformanceFrequency", E_FAIL);
  LoopClock clock;
  InitLoopClock(clock);
  ASSERT_FALSE(clock.perfCounter);
  EXPECT_EQ(clock.interval, FALLBACK_FRAME_MS);
  auto frames = run(clock, 1000000, 1000);
  ASSERT_GE(frames.size(), 30u);
  EXPECT_LE(frames.size(), 31u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 33000u) << i;
}

TEST_F(AppMainLoop, LateFrameMovesTheDeadlineWithoutCatchUp) {
  LoopClock clock;
  clock.perfCounter = false;
  clock.interval = FALLBACK_FRAME_MS;
  clock.secondsPerTick = 0.001f;
  clock.deadline = clock.previousPass = clock.previousUpdate = timeGetTime();
  run(clock, 100000, 1000);
  seam::AdvanceMicros(500000);  // a stall of half a second
  uint64_t stalledAt = platform::NowMicros();
  auto frames = run(clock, 100000, 1000);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0], stalledAt);                   // one frame at once
  EXPECT_EQ(frames[1], stalledAt + 34000);           // then one interval after it, not a burst
}

TEST_F(AppMainLoop, LoadingAndIntroDrawOnEveryIdlePass) {
  LoopClock clock;
  InitLoopClock(clock);
  for (int state : {APP_STATE_LOADING, APP_STATE_INTRO}) {
    SetAppState(state);
    seam::d3d::ResetCounts();
    auto frames = run(clock, 1000, 10);
    EXPECT_EQ(frames.size(), 100u) << state;
  }
}

// Loading and intro passes much shorter than an interval must not push the deadline into
// the future: the room's first frame comes within one interval of the intro's end.
TEST_F(AppMainLoop, ShortIntroPassesLeaveTheRoomsFirstFrameWithinOneInterval) {
  LoopClock clock;
  InitLoopClock(clock);
  for (int state : {APP_STATE_LOADING, APP_STATE_INTRO}) {
    SetAppState(state);
    for (int i = 0; i < 2000; ++i) {
      RunIdlePass(clock, ReadLoopClock(clock));
      EXPECT_LE(clock.deadline, ReadLoopClock(clock) + clock.interval) << state << " pass " << i;
      seam::AdvanceMicros(10);
    }
  }
  SetAppState(TOPIC_ADDITION);
  seam::d3d::ResetCounts();
  const uint64_t start = platform::NowMicros();
  auto frames = run(clock, 20000, 100);
  ASSERT_FALSE(frames.empty());
  EXPECT_LE(frames[0], start + clock.interval + 100);
}

// Between room frames a pass that neither updates nor draws says so, and the loop's wait is
// the time left to the deadline.
TEST_F(AppMainLoop, PassesBetweenRoomFramesHaveNothingToDoUntilTheDeadline) {
  LoopClock clock;
  InitLoopClock(clock);
  seam::AdvanceMicros(clock.interval + 1);
  EXPECT_EQ(RunIdlePass(clock, ReadLoopClock(clock)), 1);  // update and frame
  EXPECT_EQ(RunIdlePass(clock, ReadLoopClock(clock)), 1);  // the next frame's update
  EXPECT_EQ(RunIdlePass(clock, ReadLoopClock(clock)), 0);
  const uint64_t now = ReadLoopClock(clock);
  EXPECT_EQ(IdleWaitMs(clock, now), static_cast<DWORD>((clock.deadline - now) / 1000));
  seam::AdvanceMicros(clock.interval + 1);
  EXPECT_EQ(IdleWaitMs(clock, ReadLoopClock(clock)), 0u);
  EXPECT_EQ(RunIdlePass(clock, ReadLoopClock(clock)), 1);
  for (int state : {APP_STATE_LOADING, APP_STATE_INTRO}) {
    SetAppState(state);
    EXPECT_EQ(RunIdlePass(clock, ReadLoopClock(clock)), 1) << "the intro draws on every pass";
  }
}

// What the room moves, it moves by the time that passed, whether the passes come far apart
// or many times within one frame interval: the door slides as far in half a second.
class AppMainLoopPace : public AppMainLoop, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AppMainLoopPace, TheDoorSlidesByTheTimeThatPassedAtAnyPassLength) {
  LoopClock clock;
  InitLoopClock(clock);
  g_roomBoxes[ROOM_BOX_DOOR] = new CRoomBox({0, 0, 0}, {80, 800, 550}, {0, 0, 0}, {1, 1, 1}, ROOM_BOX_DOOR);
  g_roomBoxes[ROOM_BOX_DOOR]->StartSlide();
  constexpr uint64_t HALF_SECOND = 500000;
  run(clock, HALF_SECOND, GetParam());
  // The last update may come up to a frame and a pass before the half second is out.
  const float late = static_cast<float>(clock.interval) * clock.secondsPerTick + static_cast<float>(GetParam()) * 1e-6f;
  EXPECT_NEAR(g_roomBoxes[ROOM_BOX_DOOR]->slideDistance, DOOR_SLIDE_SPEED * 0.5f, DOOR_SLIDE_SPEED * late + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PassLengths, AppMainLoopPace, ::testing::Values(100, 1000, 4000, 10000, 40000),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                           return std::to_string(info.param) + "us";
                         });

}  // namespace
