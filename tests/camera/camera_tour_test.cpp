// Camera tours: the leg machine (arrival snaps, pauses, turns, passes), the refused routes,
// and the entry walk into the room as the end of the intro starts it.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/shell/app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/winmain.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

D3DMATRIX s_view;

class CameraTour : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
  }
  CCamera cam{{-4200, 500, 212}, {0, -kHalfPi, 0}, 0};
};

TEST_F(CameraTour, FirstFrameOfTheIntroStepsTheConstructionStep) {
  ASSERT_EQ(cam.StartTour(1, 0, 0, TOUR_ROUTE_INTRO, 1), 1);
  cam.UpdateView(&s_view, 0.01f);
  EXPECT_EQ(cam.GetPosition().x, -3860.0f);
  EXPECT_EQ(GetPendingTourEvent(), 1);
  cam.UpdateView(&s_view, 0.01f);  // from now on dt times the base speed
  EXPECT_NEAR(cam.GetPosition().x, -3860.0f + 0.66f, 1e-3);
  EXPECT_EQ(cam.GetPosition().y, 500.0f);
  EXPECT_EQ(cam.GetPosition().z, 212.0f);
}

TEST_F(CameraTour, LegEndWithinOneStepSnapsAndEndsThatFrame) {
  cam.StartTour(1, 0, 0, TOUR_ROUTE_INTRO, 1);
  cam.UpdateView(&s_view, 0.01f);  // the leg's start sets its direction and end
  cam.SetPose(-3205, 500, 212, 0, -kHalfPi, 0);
  cam.UpdateView(&s_view, 0.1f);  // a step of 6.6 would pass the end at -3200
  EXPECT_EQ(cam.GetPosition().x, -3200.0f);
  EXPECT_EQ(cam.tourState, TOUR_STATE_PAUSE_START);
}

TEST_F(CameraTour, RouteOutsideTheThreeIsRefusedAndKeepsItsLegs) {
  cam.StartTour(1, 0, 0, TOUR_ROUTE_ENTRY, 1);
  TourWaypoint* first = cam.waypoints[0];
  for (int route : {-1, 3, 99}) {
    EXPECT_EQ(cam.StartTour(1, 0, 0, route, 1), 0) << route;
    EXPECT_EQ(cam.tourActive, 0);
    EXPECT_EQ(cam.route, TOUR_ROUTE_ENTRY);
    EXPECT_EQ(cam.waypoints[0], first);
  }
  // The state chain hears of the refusal: no tour runs, the arrow keys stay free.
  CCamera* saved = g_camera;
  g_camera = &cam;
  StartCameraTour(1, 0, 0, 0, 7, 1);
  EXPECT_EQ(IsTourActive(), 0);
  g_camera = saved;
}

TEST_F(CameraTour, RoutesBuildTheirLegCounts) {
  const int legs[] = {5, 4, 7};
  for (int r = 0; r < TOUR_ROUTE_COUNT; ++r) {
    ASSERT_EQ(cam.StartTour(1, 0, 0, r, 1), 1);
    EXPECT_EQ(cam.legCount, legs[r]);
    for (int i = 0; i < TOUR_MAX_WAYPOINTS; ++i)
      EXPECT_EQ(cam.waypoints[i] != nullptr, i < legs[r]) << "route " << r << " leg " << i;
  }
}

TEST_F(CameraTour, StopDuringARunStaysWithoutEndReport) {
  cam.StartTour(1, 0, 0, TOUR_ROUTE_THIRD, 1);
  for (int i = 0; i < 10; ++i) cam.UpdateView(&s_view, 0.05f);
  D3DVECTOR p = cam.GetPosition();
  g_tourActive = 1;
  EXPECT_EQ(cam.StartTour(0, 0, 0, 0, 0), 0);
  cam.UpdateView(&s_view, 0.05f);
  EXPECT_EQ(cam.GetPosition().z, p.z);
  EXPECT_EQ(g_tourActive, 1);  // OnTourEnd would have cleared it
}

TEST_F(CameraTour, SecondPassZeroesTheAnglesAndStartsLegZeroWhereTheCameraIs) {
  cam.baseMoveSpeed = 1100;
  cam.StartTour(1, 0, 0, TOUR_ROUTE_THIRD, 2);
  int frames = 0;
  while (cam.firstPass && frames < 100000) {
    cam.UpdateView(&s_view, 0.01f);
    ++frames;
  }
  ASSERT_EQ(cam.firstPass, 0);
  EXPECT_EQ(cam.tourActive, 1);
  EXPECT_EQ(cam.currentLeg, 0);
  EXPECT_EQ(cam.tourState, TOUR_STATE_LEG_START);
  EXPECT_EQ(cam.GetAngles().x, 0.0f);
  EXPECT_EQ(cam.GetAngles().y, 0.0f);
  EXPECT_EQ(cam.GetPosition().x, 1000.0f);  // the first pass's end, not leg 0's start
  EXPECT_EQ(cam.GetPosition().z, -2250.0f);
}

TEST_F(CameraTour, ThirdRouteTurnsLeftThenRightAndEndsTheIntro) {
  cam.baseMoveSpeed = 1100;
  cam.StartTour(1, 0, 0, TOUR_ROUTE_THIRD, 1);
  std::vector<float> yawsAtLegStart;
  int leg = -1;
  int frames = 0;
  while (cam.tourActive && frames < 100000) {
    cam.UpdateView(&s_view, 0.01f);
    if (cam.currentLeg != leg) {
      leg = cam.currentLeg;
      yawsAtLegStart.push_back(cam.GetAngles().y);
    }
    ++frames;
  }
  // Left at leg 1's end, right at legs 3 and 5: 0, +pi/2, 0, -pi/2.
  ASSERT_EQ(yawsAtLegStart.size(), 7u);
  EXPECT_EQ(yawsAtLegStart[2], kHalfPi);
  EXPECT_EQ(yawsAtLegStart[4], 0.0f);
  EXPECT_EQ(yawsAtLegStart[6], -kHalfPi);
  EXPECT_EQ(cam.GetPosition().x, 1000.0f);
  EXPECT_EQ(cam.GetPosition().y, 200.0f);
}

TEST_F(CameraTour, LegAlongYAloneEndsWhenItsHeightIsReached) {
  cam.StartTour(1, 0, 0, TOUR_ROUTE_ENTRY, 1);
  // Leg 0 made to climb on the spot: it must end, not hang.
  TourWaypoint* w = cam.waypoints[0];
  w->startPosition = {0, 100, 0};
  w->endPosition = {0, 200, 0};
  w->pause = 0;
  cam.BeginTourRun(1);
  int frames = 0;
  while (cam.currentLeg == 0 && frames < 10000) {
    cam.UpdateView(&s_view, 0.01f);
    ++frames;
  }
  EXPECT_EQ(cam.currentLeg, 1);
  EXPECT_EQ(cam.GetPosition().y, 200.0f);
  EXPECT_LT(frames, 2000);
}

TEST_F(CameraTour, LongFrameKeepsTheLastStep) {
  cam.StartTour(1, 0, 0, TOUR_ROUTE_INTRO, 1);
  cam.UpdateView(&s_view, 0.01f);
  cam.UpdateView(&s_view, 0.01f);
  float x = cam.GetPosition().x;
  cam.UpdateView(&s_view, 5.0f);
  EXPECT_NEAR(cam.GetPosition().x - x, 0.66f, 1e-3);
}

// The entry walk, started as the end of the intro starts it, one 10 ms frame at a time.
class EntryTour : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    seam::d3d::UseNullRenderer();
    for (const char* clip : {"waveform\\general\\gen0801.wav", "waveform\\general\\gen0802.wav",
                             "waveform\\general\\gen0812.wav", "waveform\\general\\gen0874.wav"})
      apptest::WriteSilentWave(clip);
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
};

TEST_F(EntryTour, WalksThroughTheDoorToTheBoardAndOpensTheWelcomeBoard) {
  ASSERT_TRUE(apptest::RunToIntro());
  // A few frames of the flight to the station: the entry's first steps take the last
  // moving frame's step.
  for (int i = 0; i < 10; ++i) g_camera->UpdateView(&s_view, 0.01f);
  ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
  ASSERT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
  size_t wavesBefore = seam::WavesPlayed().size();

  struct Seen { int event; float at; D3DVECTOR where; };
  std::vector<Seen> events;
  float yawAtLeg3 = -1;
  float t = 0;
  int frames = 0;
  while (g_camera->tourActive && frames < 2000) {
    D3DVECTOR before = g_camera->GetPosition();
    g_camera->UpdateView(&s_view, 0.01f);
    int e = GetPendingTourEvent();
    if (e != 0 && (events.empty() || events.back().event != e)) events.push_back({e, t, before});
    if (g_camera->currentLeg == 3 && yawAtLeg3 < 0) yawAtLeg3 = g_camera->GetAngles().y;
    RunTourEvent();
    t += 0.01f;
    ++frames;
  }
  ASSERT_EQ(g_camera->tourActive, 0);
  EXPECT_NEAR(t, 8.7f, 0.15f);
  // The door event at the start, the closing one after the walk to (800, 212) that follows
  // the 3 s pause, the greeting after the turn.
  std::vector<int> order;
  for (const Seen& s : events) order.push_back(s.event);
  EXPECT_EQ(order, (std::vector<int>{7, 8, 9}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NEAR(events[0].at, 0.0f, 0.02f);
  EXPECT_NEAR(events[1].at, 3.0f + 1.25f, 0.15f);
  EXPECT_EQ(events[1].where.x, 800.0f);
  EXPECT_NEAR(events[2].at, 4.25f + 0.8f + 1.0f, 0.15f);
  EXPECT_EQ(events[2].where.x, 1680.0f);
  EXPECT_EQ(events[2].where.z, 212.0f);
  EXPECT_EQ(yawAtLeg3, 0.0f);

  D3DVECTOR p = g_camera->GetPosition(), a = g_camera->GetAngles();
  EXPECT_EQ(p.x, 1680.0f);
  EXPECT_EQ(p.y, 500.0f);
  EXPECT_EQ(p.z, 900.0f);
  EXPECT_EQ(a.x, 0.0f);
  EXPECT_EQ(a.y, 0.0f);
  EXPECT_EQ(a.z, 0.0f);
  // The speech of legs 0, 2 and 3, then the welcome board.
  std::vector<std::string> waves = seam::WavesPlayed();
  std::vector<std::string> speech(waves.begin() + static_cast<long>(wavesBefore), waves.end());
  auto has = [&](const char* name) {
    return std::any_of(speech.begin(), speech.end(), [&](const std::string& w) { return w.find(name) != std::string::npos; });
  };
  EXPECT_TRUE(has("gen0801")) << ::testing::PrintToString(speech);
  EXPECT_TRUE(has("gen0802"));
  EXPECT_TRUE(has("gen0812"));
  EXPECT_EQ(g_panelCreditPage, 5);  // shown after leg 0
  EXPECT_EQ(g_panelPlacement, PANEL_ON_BOARD);
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(GetHelpTopic(), 10);
  EXPECT_EQ(IsTourActive(), 0);
}

}  // namespace
