// The loading chain under the virtual clock: which texts the panel shows when, the
// low-memory note, the loop sound, the intro state at the end, and a failing stage.
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/timers.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

// Takes exactly 17 characters, so the expected texts must be padded with spaces to that width.
std::string line(int n) { return std::string(g_panelText[n], 17); }

// Each test starts the application, moves the virtual clock to given times and reads the panel and
// the state there. Times count from the end of start().
class AppLoadingChain : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // At 22050 samples a second this is a 60 s clip, longer than the whole chain, so the loop
    // sound cannot run out during a test.
    apptest::WriteSilentWave("waveform\\general\\gen0874.wav", 22050 * 60);
  }
  void TearDown() override {
    AppTest::TearDown();
    // The card and the renderer are put back by hand so that a test's choice, such as the 4 MB
    // card, does not carry over to the next test.
    seam::d3d::SetCard({});
    seam::d3d::UseEnvironmentRenderer();
  }
  void start() {
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_EQ(GetAppState(), APP_STATE_LOADING);
    now_ = 0;
  }
  // Runs the timers up to ms after start-up.
  void runTo(uint64_t ms) {
    // Time only goes forward. The difference below is unsigned, so an earlier target would wrap to
    // a huge wait.
    ASSERT_GE(ms, now_);
    seam::RunForMs(ms - now_, 1);
    now_ = ms;
  }
  struct Shown {
    uint64_t atMs;
    const char* line0;
    const char* line1;
  };
  // Each text first appears at its time, not a millisecond before.
  void expectTexts(const std::vector<Shown>& texts) {
    // For an entry at 3000 the clock stops at 2999, where the two lines together must still
    // differ, and then at 3000, where both must match. Entries must be in rising time order, also
    // across several calls in one test.
    for (const Shown& s : texts) {
      runTo(s.atMs - 1);
      EXPECT_NE(line(0) + line(1), std::string(s.line0) + s.line1) << "before " << s.atMs;
      runTo(s.atMs);
      EXPECT_EQ(line(0), s.line0) << "at " << s.atMs;
      EXPECT_EQ(line(1), s.line1) << "at " << s.atMs;
      EXPECT_EQ(g_panelLineFlags[0], 1);
      EXPECT_EQ(g_panelLineFlags[1], 1);
    }
  }
  uint64_t now_ = 0;
};

TEST_F(AppLoadingChain, TextsComeEveryTwoSecondsAndTheIntroAtTwelve) {
  start();
  expectTexts({{1000, "    LOADING      ", "    SOFTWARE     "},
               {3000, "  INITIALIZING   ", "  PLEASE WAIT    "},
               {5000, "    CREATING     ", "    OBJECTS      "},
               {7000, "    LOADING      ", "    COMPLETE     "},
               {9000, "   WARP AHEAD    ", "    F1 - F9      "}});
  // The key gate interval depends on the card: 150 here, 80 with the low-memory card.
  EXPECT_EQ(g_keyGateInterval, 150u);
  EXPECT_EQ(g_panelLineFlags[2], 0);  // the note's third line never showed
  // The intro comes three seconds after the last text, not two: 9000 + 3000 = 12000.
  runTo(11999);
  EXPECT_EQ(GetAppState(), APP_STATE_LOADING);
  runTo(12000);
  EXPECT_EQ(GetAppState(), APP_STATE_INTRO);
  EXPECT_EQ(GetInteractionMode(), MODE_INTRO);
  EXPECT_EQ(g_panelCreditPage, 1);
  ASSERT_NE(g_camera, nullptr);
  EXPECT_EQ(g_camera->tourActive, 1);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_INTRO);
  EXPECT_EQ(IsTourActive(), 1);
  EXPECT_EQ(seam::ArmedTimers(), 0u);  // the chain is over; the intro waits for the tour
}

TEST_F(AppLoadingChain, LowVideoMemoryShowsTheWarningAndDelaysEveryLaterStep) {
  seam::d3d::Card card;
  card.vidMemTotal = 4u * 1024u * 1024u;
  // The card has to be set before start(), since the start-up and its chain run against it.
  seam::d3d::SetCard(card);
  start();
  expectTexts({{1000, "    LOADING      ", "    SOFTWARE     "},
               {3000, "   WARNING LOW   ", "    VIDEO CARD   "}});
  // The warning is the one text with a third line, which expectTexts does not cover.
  EXPECT_EQ(line(2), "      MEMORY     ");
  EXPECT_EQ(g_panelLineFlags[2], 1);
  EXPECT_EQ(g_keyGateInterval, 80u);
  // The warning takes the slot at 3000 and holds it for three seconds, so each later step moves by
  // 3000: this text from 3000 to 6000, the last one from 9000 to 12000, the intro from 12000 to
  // 15000.
  expectTexts({{6000, "  INITIALIZING   ", "  PLEASE WAIT    "}});
  // The next text must switch the third line off again, or MEMORY would stay under it.
  EXPECT_EQ(g_panelLineFlags[2], 0);
  expectTexts({{8000, "    CREATING     ", "    OBJECTS      "},
               {10000, "    LOADING      ", "    COMPLETE     "},
               {12000, "   WARP AHEAD    ", "    F1 - F9      "}});
  runTo(14999);
  EXPECT_EQ(GetAppState(), APP_STATE_LOADING);
  runTo(15000);
  EXPECT_EQ(GetAppState(), APP_STATE_INTRO);
}

TEST_F(AppLoadingChain, FirstStepStartsTheLoopClipOnTheLoopChannel) {
  start();
  runTo(999);
  // One millisecond before the first step nothing has played, so the clip belongs to that step and
  // not to start-up.
  EXPECT_TRUE(seam::WavesPlayed().empty());
  runTo(1000);
  auto played = seam::WavesPlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].find("gen0874.wav"), std::string::npos) << played[0];
  ASSERT_NE(g_soundChannels[SND_CHANNEL_LOOP], nullptr);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 1);
  EXPECT_EQ(g_stationReady, 1);
}

TEST_F(AppLoadingChain, TextOnlyShowsWhenTheToggleExpectsIt) {
  start();
  g_loadingTextToggle = 0;  // as if the first text had been shown already
  runTo(1000);
  EXPECT_EQ(g_panelLineFlags[0], 0);
  EXPECT_TRUE(seam::WavesPlayed().empty());  // the loop clip comes with the first text
  // Skipping the first text does not stop the chain: the second comes at its usual time.
  runTo(3000);
  EXPECT_EQ(line(0), "  INITIALIZING   ");
}

TEST_F(AppLoadingChain, TimerIdsAreTheirOwnAndUnknownIdsDoNothing) {
  EXPECT_EQ(TIMER_LESSON_SELECT, 8675u);
  EXPECT_EQ(TIMER_LOAD_1, 8679u);
  EXPECT_EQ(TIMER_START_INTRO, 8685u);
  EXPECT_EQ(TIMER_TEST_ERROR, 8693u);
  // 8674 and 8695 lie just outside the lowest and highest ids checked here, so they catch a range
  // that is one too wide.
  EXPECT_EQ(RunTimerHandler(8674), 0);
  EXPECT_EQ(TIMER_RESULT_RETRY, 8694u);
  EXPECT_EQ(RunTimerHandler(8695), 0);
  EXPECT_EQ(RunTimerHandler(1), 0);
}

}  // namespace

namespace {

TEST_F(AppLoadingChain, FailingStageClosesAfterTheLastTextAndReportsItsText) {
  start();
  // The first stage runs before the failure is set, so the fault strikes the second stage, due at
  // 3000.
  runTo(1000);
  ASSERT_EQ(line(0), "    LOADING      ");
  seam::FailCall("LoadNamedTexture", E_FAIL);  // the second stage's first texture
  auto r = seam::RunForMs(10000, 1);
  // The failure still closes the application with exit code 0. The fallback of -1 keeps a run that
  // never quit from passing.
  EXPECT_EQ(r.quitCode.value_or(-1), 0);
  EXPECT_EQ(line(0), "    LOADING      ");  // the second text never came
  EXPECT_EQ(GetAppState(), APP_STATE_LOADING);
  // No timer is left, so no later stage can run after the failure.
  EXPECT_EQ(seam::ArmedTimers(), 0u);
  auto boxes = seam::MessageBoxes();
  // The failure is reported exactly once.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sumsprout Error Report");
  EXPECT_EQ(boxes[0].text, TextureErrorText(E_FAIL));
}

}  // namespace
