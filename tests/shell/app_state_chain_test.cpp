// The state chain after loading: tour events and credit pages, the tour ends, the end of
// the intro and the first entry into the room.
#include "app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/timers.h"
#include "sumroom/shell/winmain.h"

namespace {

using apptest::AppTest;

class AppStateChain : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    apptest::WriteSilentWave("waveform\\general\\gen0874.wav", 22050 * 60);
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // Runs the loading chain to the intro.
  void toIntro() {
    ASSERT_TRUE(apptest::RunToIntro());
  }
};

TEST_F(AppStateChain, TourEventShowsEachCreditPageOnceHoweverLongItStays) {
  toIntro();
  struct Step { int event; int page; int shownPage; };
  const Step steps[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
  for (const Step& s : steps) {
    g_panelCreditPage = -1;
    SetPendingTourEvent(s.event);
    int shows = 0;
    for (int frame = 0; frame < 50; ++frame) {
      RunTourEvent();
      if (g_panelCreditPage == s.shownPage) {
        ++shows;
        g_panelCreditPage = -1;
      }
    }
    EXPECT_EQ(shows, 1) << "event " << s.event;
    EXPECT_EQ(g_creditPage, s.page);
  }
  EXPECT_EQ(g_stationFinalTurn, 1);  // event 3 started the final turn
  SetPendingTourEvent(6);
  int shows = 0;
  for (int frame = 0; frame < 3; ++frame) {
    g_panelCreditPage = -1;
    RunTourEvent();
    shows += g_panelCreditPage == 5;
  }
  EXPECT_EQ(shows, 3);  // page 5 is written on every call
}

TEST_F(AppStateChain, NodWaveEventAsksTheRobotOnceAndClearsItself) {
  SetPendingTourEvent(9);
  RunTourEvent();
  EXPECT_EQ(GetRobotAction(), ACTION_NOD_WAVE);
  EXPECT_EQ(GetPendingTourEvent(), 0);
  g_robotAction = ACTION_REST_POSE;
  SetPendingTourEvent(9);
  RunTourEvent();
  EXPECT_EQ(GetRobotAction(), ACTION_REST_POSE);  // not forced: a busy robot keeps its action
}

TEST_F(AppStateChain, DoorEventsSlideTheDoorAndTheStopClearsTheEvent) {
  g_roomBoxes[ROOM_BOX_DOOR] = new CRoomBox({0, 0, 0}, {80, 800, 550}, {0, 0, 0}, {1, 1, 1}, ROOM_BOX_DOOR);
  SetPendingTourEvent(7);
  RunTourEvent();
  EXPECT_EQ(g_roomBoxes[ROOM_BOX_DOOR]->sliding, 1);
  EXPECT_EQ(GetPendingTourEvent(), 7);
  SetPendingTourEvent(8);
  RunTourEvent();
  EXPECT_EQ(g_roomBoxes[ROOM_BOX_DOOR]->sliding, 0);
  EXPECT_EQ(GetPendingTourEvent(), 0);
}

TEST_F(AppStateChain, IntroFlightEndWaitsForTheStationThenEntersTheRoom) {
  toIntro();
  OnTourEnd(TOUR_ROUTE_INTRO);
  EXPECT_EQ(IsTourActive(), 0);
  seam::RunForMs(1000, 1);  // five polls, the station has not arrived
  EXPECT_EQ(GetAppState(), APP_STATE_INTRO);
  EXPECT_EQ(seam::ArmedTimers(), 1u);
  g_stationArrived = 1;
  g_creditPage = 3;
  ASSERT_TRUE(apptest::RunUntil([] { return GetAppState() == TOPIC_ADDITION; }, 200));  // the next poll
  EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  EXPECT_EQ(g_creditPage, 0);
  EXPECT_EQ(g_panelCreditPage, 5);
  EXPECT_EQ(g_stationFinalTurn, 0);
  EXPECT_EQ(seam::ArmedTimers(), 0u);
  // The first entry ran once: the robot's half turn and the entry tour.
  EXPECT_EQ(GetRobotAction(), ACTION_TURN_STEP_RESET);
  ASSERT_NE(g_camera, nullptr);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
  EXPECT_EQ(g_camera->tourActive, 1);
  EXPECT_FLOAT_EQ(g_camera->baseMoveSpeed, 1100.0f);
  EXPECT_FLOAT_EQ(g_camera->baseTurnSpeed, 1.5707964f);
  EXPECT_EQ(g_roomTourPending, 0);
}

TEST_F(AppStateChain, FinishIntroWithStopTourStopsTheTourAndBothChannels) {
  toIntro();
  ASSERT_EQ(g_camera->tourActive, 1);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 1);
  EXPECT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 0);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  EXPECT_EQ(GetAppState(), TOPIC_ADDITION);
  // The intro tour stopped; the entry tour then started in its place.
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
}

TEST_F(AppStateChain, EntryTourEndOpensTheWelcomeBoard) {
  toIntro();
  FinishIntro(1, TOPIC_ADDITION);
  OnTourEnd(TOUR_ROUTE_ENTRY);
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(GetHelpTopic(), 10);
}

TEST_F(AppStateChain, FirstRoomEntryAppliesTheSettingsAnswerOptionAndInsertMode) {
  struct Case { int manual, insert, insertBefore; int wantOption, wantInsert; };
  const Case cases[] = {{1, 1, 0, ANSWER_MANUAL, 1}, {0, 0, 1, ANSWER_AUTO, 0}, {0, 7, 1, ANSWER_AUTO, 1}};
  ASSERT_TRUE(apptest::RunUntil([] { return g_board != nullptr; }, 2000));  // the first stage makes the board
  for (const Case& c : cases) {
    ASSERT_NE(g_board, nullptr);
    g_userSettings.manualAnswer = c.manual;
    g_userSettings.insertMode = c.insert;
    g_insertMode = c.insertBefore;
    SetAppState(TOPIC_ADDITION);
    EXPECT_EQ(EnterAppState(APP_STATE_INTRO), 1);
    EXPECT_EQ(g_board->GetAnswerOption(), c.wantOption);
    EXPECT_EQ(g_insertMode, c.wantInsert);
  }
}

TEST_F(AppStateChain, ReenteringTheTopicStartsNoTourAgain) {
  toIntro();
  FinishIntro(1, TOPIC_ADDITION);
  g_camera->StartTour(0, 0, 0, 0, 0);
  g_robotAction = 0;
  EXPECT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  EXPECT_EQ(g_camera->tourActive, 0);
  EXPECT_EQ(GetRobotAction(), 0u);
}

TEST_F(AppStateChain, StartCameraTourRestartsARunningTourAndStopsOnZero) {
  StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_ENTRY, 1);
  EXPECT_EQ(IsTourActive(), 1);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
  StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_THIRD, 1);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_THIRD);
  StartCameraTour(0, 0, 0, GetAppState(), TOUR_ROUTE_THIRD, 1);
  EXPECT_EQ(IsTourActive(), 0);
  EXPECT_EQ(g_camera->tourActive, 0);
  CCamera* camera = g_camera;
  g_camera = nullptr;  // no camera yet: only the flag moves
  StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_ENTRY, 1);
  EXPECT_EQ(IsTourActive(), 1);
  g_camera = camera;
}

}  // namespace

namespace {

// With the real renderer: an F key held in the room re-enters the topic on every pass,
// and every entry uploads the room's textures again; the old GL textures must go.
class AppTopicReentryGl : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::UseGlRenderer();
    apptest::WriteSilentWave("waveform\\general\\gen0874.wav", 22050);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
};

TEST_F(AppTopicReentryGl, ReenteringTheTopicKeepsTheGlTexturesFlat) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  ASSERT_TRUE(apptest::RunToIntro(5));
  ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
  ASSERT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  uint64_t textures = seam::d3d::GetCounts().liveGlTextures;
  uint64_t surfaces = seam::d3d::GetCounts().liveSurfaces;
  EXPECT_GT(surfaces, 10u);  // the flip chain, the z-buffer and the room's texture surfaces
  for (int pass = 0; pass < 20; ++pass) ASSERT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  EXPECT_EQ(seam::d3d::GetCounts().liveGlTextures, textures);
  EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, surfaces);
  EXPECT_TRUE(seam::MessageBoxes().empty());
}

}  // namespace
