// The script runner on its own: the advance test, the jumps, the clip-once players, the
// repeat countdown, the step bounds, and the per-step protocol of a small step table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/seam.h"
#include "platform/testing/seam_sound.h"
#include "platform/win32/clock.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/shell/app_test_support.h"

namespace {

class ScriptRunner : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Help 3000 lasts 500 ms, the default clip (every other help id) 100 ms.
    apptest::WriteSilentWave("waveform\\help\\help3000.wav", 11025);
    apptest::WriteSilentWave("waveform\\general\\gen0873.wav", 2205);
    ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  }
  static int Plays() { return static_cast<int>(seam::WavesPlayed().size()); }
};

TEST_F(ScriptRunner, AdvanceTestHoldsForEachConditionAlone) {
  struct Case {
    const char*           what;
    std::function<void()> set;
    int                   dontWaitForRobot;
    int                   expected;
  };
  const Case cases[] = {
      {"nothing pending", [] {}, 0, 1},
      {"voice playing", [] { PlayHelpClipIfChanged(3000); }, 1, 0},
      {"robot busy", [] { g_robotAction = ACTION_WALK; }, 0, 0},
      {"robot busy, not waited for", [] { g_robotAction = ACTION_POINTING_LEFT_ARM; }, 1, 1},
      {"cue A", [] { g_scriptCuePendingA = 1; }, 1, 0},
      {"cue B", [] { g_scriptCuePendingB = 1; }, 1, 0},
      {"tour event", [] { SetPendingTourEvent(9); }, 1, 0},
  };
  for (const Case& c : cases) {
    StopSoundChannel(1, 0);
    PlayHelpClipIfChanged(-1);
    g_robotAction = ACTION_IDLE;
    g_scriptCuePendingA = g_scriptCuePendingB = 0;
    SetPendingTourEvent(0);
    c.set();
    EXPECT_EQ(CanAdvanceScriptStep(c.dontWaitForRobot), c.expected) << c.what;
  }
  // The voice holds only while the clip lasts on the layer clock.
  SetPendingTourEvent(0);
  StopSoundChannel(1, 0);
  PlayHelpClipIfChanged(-1);
  PlayHelpClipIfChanged(3000);
  seam::AdvanceMs(499);
  EXPECT_EQ(CanAdvanceScriptStep(0), 0);
  seam::AdvanceMs(10);
  EXPECT_EQ(CanAdvanceScriptStep(0), 1);
}

TEST_F(ScriptRunner, ClipOncePlaysARepeatedIdOnceUntilForgotten) {
  PlayHelpClipIfChanged(3000);
  PlayHelpClipIfChanged(3000);
  EXPECT_EQ(Plays(), 1);
  PlayHelpClipIfChanged(-1);
  PlayHelpClipIfChanged(3000);
  EXPECT_EQ(Plays(), 2);
  // The general player keeps its own memory; an id that could not play is remembered too.
  PlayClipIfChanged(1, 820, 0);
  PlayClipIfChanged(1, 820, 0);
  EXPECT_EQ(g_lastClip, 820);
  EXPECT_EQ(g_lastHelpClip, 3000);
  PlayClipIfChanged(3, 3222, 5);
  EXPECT_EQ(g_lastClip, 3222);
}

TEST_F(ScriptRunner, StepCountAndStepBounds) {
  const int counts[][2] = {{200, 0}, {-1, 0}, {199, 199}, {0, 0}, {54, 54}};
  for (const auto& c : counts) {
    SetScriptStepCount(c[0]);
    EXPECT_EQ(GetScriptStepCount(), c[1]) << c[0];
  }
  SetScriptStepCount(10);
  SetScriptStep(9);
  EXPECT_EQ(GetScriptStep(), 9);
  SetScriptStep(10);
  EXPECT_EQ(GetScriptStep(), 9);
  SetScriptStep(0);
  EXPECT_EQ(GetScriptStep(), 0);
  SetScriptStep(9);
  EXPECT_EQ(AdvanceScriptStep(), 0);
  EXPECT_EQ(GetScriptStep(), 9);
  SetScriptStep(8);
  EXPECT_EQ(AdvanceScriptStep(), 1);
  EXPECT_EQ(GetScriptStep(), 9);
}

TEST_F(ScriptRunner, JumpsAndBackJumps) {
  SetScriptStepCount(54);
  SetScriptStep(3);
  EXPECT_EQ(TakeScriptJump(0), 0);  // not armed
  EXPECT_EQ(GetScriptStep(), 3);
  g_scriptJumpTarget[0] = 51;
  g_scriptJumpPending[0] = 1;
  EXPECT_EQ(TakeScriptJump(0), 1);
  EXPECT_EQ(GetScriptStep(), 51);
  EXPECT_EQ(g_scriptJumpPending[0], 0u);

  for (int t = 0; t < 20; ++t) g_scriptStepStarted[t] = 1;
  SetScriptStep(12);
  g_scriptBackJumpTarget[0] = 5;
  g_scriptBackJumpPending[0] = 1;
  EXPECT_EQ(TakeScriptBackJump(0), 1);
  EXPECT_EQ(GetScriptStep(), 5);
  for (int t = 0; t < 20; ++t) EXPECT_EQ(g_scriptStepStarted[t], (t >= 5 && t <= 12) ? 0u : 1u) << t;
  EXPECT_EQ(TakeScriptBackJump(0), 0);
}

TEST_F(ScriptRunner, RepeatCountsDownAndTurnsOff) {
  SetScriptRepeatCount(3);
  EnableScriptRepeat();
  CountDownScriptRepeat();
  EXPECT_EQ(g_scriptRepeatCount, 2);
  EXPECT_EQ(IsScriptRepeatEnabled(), 1);
  SetScriptRepeatCount(1);
  CountDownScriptRepeat();
  EXPECT_EQ(g_scriptRepeatCount, 0);
  EXPECT_EQ(IsScriptRepeatEnabled(), 0);
}

TEST_F(ScriptRunner, BusyWaitReturnsOnceTheTickCountMovedOn) {
  const DWORD start = GetTickCount();
  BusyWaitMs(1000);
  EXPECT_GE(GetTickCount() - start, 1000u);
}

// ---- A stand-in script: timed steps, a goto, a gap, the end ----

int g_ends, g_refreshes;
std::vector<uint32_t> g_cueLeads;
void CountEnd() { ++g_ends; }
void CountRefresh() { ++g_refreshes; }
void RecordCue(const ScriptCue& c) { g_cueLeads.push_back(c.lead); }
void SpeakHelp3000(const ScriptStep&, ScriptTick&) { PlayHelpClipIfChanged(3000); }
void Walk(const ScriptStep&, ScriptTick&) { RequestRobotAction(ACTION_WALK, 1); }

class StandInScript : public ScriptRunner {
 protected:
  void SetUp() override {
    ScriptRunner::SetUp();
    g_ends = g_refreshes = 0;
    g_cueLeads.clear();
    steps_[0] = {.kind = STEP_TIMED, .duration = 100, .waitForRobot = 1, .enter = SpeakHelp3000};
    steps_[1] = {.kind = STEP_GOTO, .gotoTarget = 3};
    steps_[2] = {.kind = STEP_TIMED, .duration = 5};
    steps_[3] = {.kind = STEP_TIMED, .duration = 1000, .cues = {{200, 0, -1}, {600, 0, -1}}};
    steps_[4] = {.kind = STEP_IMMEDIATE, .waitForRobot = 1, .enter = Walk};
    ResetScriptRunner(5);
    SetScriptRunning();
  }
  void Tick(uint32_t ms = 10) {
    seam::AdvanceMs(ms);
    RunScriptProgram({"standin", steps_, 5, &clock_, CountEnd, 0, CountRefresh, RecordCue});
  }
  ScriptStep  steps_[5]{};
  ScriptClock clock_{};
};

TEST_F(StandInScript, AStepOutlastsItsDurationWhileItsClipPlays) {
  Tick();  // step 0's first tick: help 3000, 500 ms
  for (int i = 0; i < 48; ++i) Tick();
  EXPECT_EQ(GetScriptStep(), 0);
  Tick(20);  // the clip has ended: the step ends on this tick
  EXPECT_EQ(GetScriptStep(), 1);
}

TEST_F(StandInScript, GotoJumpsOnItsTickWithoutTheTailAndTheRefresh) {
  steps_[0].enter = nullptr;
  Tick();
  Tick(200);
  ASSERT_EQ(GetScriptStep(), 1);
  const int refreshes = g_refreshes;
  Tick();
  EXPECT_EQ(GetScriptStep(), 3);
  EXPECT_EQ(g_refreshes, refreshes);
  EXPECT_EQ(g_scriptStepStarted[1], 1u);
  EXPECT_EQ(g_scriptStepStarted[2], 0u);
  // The target's first tick is the next one.
  EXPECT_EQ(g_scriptStepStarted[3], 0u);
  Tick();
  EXPECT_EQ(g_scriptStepStarted[3], 1u);
}

TEST_F(StandInScript, CueWindowsTheLatestReachedActsAndNoneAtTheDeadline) {
  SetScriptStep(3);
  Tick();  // deadline = now + 1000
  Tick(300);   // 300 ms in: no window yet
  EXPECT_TRUE(g_cueLeads.empty());
  Tick(200);   // 500 ms: K600 holds
  Tick(301);   // 801 ms: K200 and K600 hold; the smaller wins
  Tick(199);   // 1000 ms: not past the deadline (strictly), K200 again
  ASSERT_EQ(g_cueLeads.size(), 3u);
  EXPECT_EQ(g_cueLeads[0], 600u);
  EXPECT_EQ(g_cueLeads[1], 200u);
  EXPECT_EQ(g_cueLeads[2], 200u);
  EXPECT_EQ(GetScriptStep(), 3);
  Tick(1);  // past it: done, no window
  EXPECT_EQ(g_cueLeads.size(), 3u);
  EXPECT_EQ(GetScriptStep(), 4);
}

TEST_F(StandInScript, ATourEventHoldsEveryStep) {
  steps_[0].enter = nullptr;
  SetPendingTourEvent(9);
  Tick();
  Tick(500);
  EXPECT_EQ(GetScriptStep(), 0);
  SetPendingTourEvent(0);
  Tick();
  EXPECT_EQ(GetScriptStep(), 1);
}

TEST_F(StandInScript, TheLastStepWaitsForTheRobotThenEndsOnTheSameTick) {
  SetScriptStep(4);
  Tick();  // the walk is requested; the word is not idle
  Tick();
  EXPECT_EQ(g_ends, 0);
  EXPECT_EQ(IsScriptRunning(), 1);
  g_robotAction = ACTION_IDLE;
  const int refreshes = g_refreshes;
  Tick();
  EXPECT_EQ(g_ends, 1);
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_EQ(GetScriptStep(), 0);
  EXPECT_EQ(g_refreshes, refreshes + 1);  // the tick still refreshes after the end path
}

TEST_F(StandInScript, AStepWithoutCodeEndsAtOnceWithoutRefresh) {
  steps_[2].kind = STEP_NONE;
  SetScriptStep(2);
  Tick();
  EXPECT_EQ(g_ends, 1);
  EXPECT_EQ(g_refreshes, 0);
  // So does a number past the table.
  g_scriptStep = 7;
  Tick();
  EXPECT_EQ(g_ends, 2);
}

TEST_F(StandInScript, EachStepStartedAndEachKeyPostedLeavesATraceLine) {
  steps_[0].enter = nullptr;
  Tick();
  Tick(200);
  Tick();
  PostScriptKeyY();
  const auto lines = seam::TraceOf("debug");
  const std::vector<std::string> expected = {"script standin step 0", "script standin step 1", "script key 12"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
