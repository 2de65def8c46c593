// The intro: the station's approach and final turn, and the whole flight under the virtual
// clock from the loading screen to the entry tour.
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/tutor_room.h"
#include "platform/testing/seam_d3d.h"
#include "platform/kit/kit_model.h"
#include "sumroom/room/intro_scene.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/room/room_globals.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/shell/winmain.h"

namespace {

// Drives the intro at two levels. The Station tests call StepStation or UpdateIntroScene with
// hand-picked time steps and read the outcome from globals such as g_stationSpin, g_stationTilt
// and g_stationArrived. The IntroRun tests run the whole loop in slices of virtual time and sample
// those globals, the camera and the door after each slice. Their timings are therefore only as
// fine as the slice: 50 ms for the flight, 5 ms for the walk.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Supplies a camera because the speed of the final turn depends on the camera's x.
class Station : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
    g_camera = new CCamera({-4200, 500, 212}, {0, -kHalfPi, 0}, 1);
  }
  void TearDown() override {
    delete g_camera;
    g_camera = nullptr;
  }
};

TEST_F(Station, ApproachSpinsAndTiltsUprightInAboutTwentySeconds) {
  float t = 0;
  while (g_stationTilt < kHalfPi && t < 60) {
    StepStation(0.01f);
    t += 0.01f;
  }
  EXPECT_NEAR(t, 20.0f, 0.3f);
  EXPECT_EQ(g_stationTilt, kHalfPi);  // snapped, not overshot
  // At 0.16403 a second, 20 s give a spin of about 3.28, still under a full turn, so no wrap
  // disturbs the product.
  EXPECT_NEAR(g_stationSpin, 0.16403f * t, 1e-2);
}

TEST_F(Station, SpinCapsAtTwoPiForOneStepThenRestarts) {
  // A step of 0.1 adds 0.0164 and would pass two pi by about 0.0064; the spin is held at exactly
  // two pi, and the next step counts from zero.
  g_stationSpin = kTwoPi - 0.01f;
  StepStation(0.1f);
  EXPECT_EQ(g_stationSpin, kTwoPi);
  StepStation(0.1f);
  EXPECT_FLOAT_EQ(g_stationSpin, 0.016403f);
}

TEST_F(Station, FinalTurnStopsAtTheArrivalAngleAndStaysThere) {
  g_stationFinalTurn = 1;
  g_stationSpin = 1.4f;
  g_stationTilt = 0.3f;
  // The final turn does not ease the tilt: one step takes it from 0.3 to upright, while the spin
  // still has to reach its angle.
  StepStation(0.1f);
  EXPECT_EQ(g_stationTilt, kHalfPi);
  EXPECT_EQ(g_stationArrived, 0);
  int steps = 1;
  while (!g_stationArrived && steps < 1000) {
    StepStation(0.1f);
    ++steps;
  }
  EXPECT_EQ(g_stationArrived, 1);
  EXPECT_EQ(g_stationSpin, STATION_ARRIVAL_SPIN);
  StepStation(0.1f);
  EXPECT_EQ(g_stationSpin, STATION_ARRIVAL_SPIN);
  EXPECT_EQ(g_stationArrived, 1);
}

TEST_F(Station, FinalTurnRunsFiveTimesFasterOnceTheCameraIsClose) {
  g_stationFinalTurn = 1;
  struct Case { float cameraX; float factor; };
  // The two positions bracket the switch: at -583 a step of 0.1 adds 0.016403, at -582 it adds
  // 0.082015.
  for (Case c : {Case{-583, 1}, Case{-582, 5}}) {
    g_camera->SetPose(c.cameraX, 500, 212, 0, 0, 0);
    g_stationSpin = 3.0f;
    StepStation(0.1f);
    EXPECT_NEAR(g_stationSpin - 3.0f, 0.016403f * c.factor, 1e-6) << c.cameraX;
  }
}

TEST_F(Station, WaitingInTheLoadingStateDoesNotMove) {
  CModelFile model;  // any model: the update only asks whether one is there
  g_stationModel = &model;
  g_stationReady = 1;
  g_stationPosition = {-266, 500, 212};
  g_appState = APP_STATE_LOADING;
  // At the approach rate five seconds would add about 0.82 to the spin, so a zero shows that
  // loading holds the motion. The world matrix still takes the position.
  UpdateIntroScene(5.0f);
  EXPECT_EQ(g_stationSpin, 0.0f);
  EXPECT_EQ(g_stationTilt, STATION_START_TILT);
  EXPECT_FLOAT_EQ(g_stationWorld._41, -266.0f);
  g_appState = APP_STATE_INTRO;
  UpdateIntroScene(0.1f);
  EXPECT_GT(g_stationSpin, 0.0f);
  // The model is a local, so the global must let go of it before the test returns.
  g_stationModel = nullptr;
}

// The opening from the window's first frame to the walk into the room, the loop run as a
// real run runs it (null renderer, 5 ms idle passes).
class IntroRun : public roomtest::OpeningRun {
 protected:
  // Runs the loop until the state is a topic; returns 0 when it never got there.
  DWORD runToRoom() {
    // The bound is 100 s of virtual time, so a stuck intro ends in a 0 and not in a hang.
    for (int slice = 0; slice < 2000 && GetAppState() != TOPIC_ADDITION; ++slice) RunForMs(50);
    return GetAppState() == TOPIC_ADDITION ? timeGetTime() : 0;
  }
};

TEST_F(IntroRun, CreditPagesAtTheirWaypointsThenTheStationArrivesAndTheRoomTourStarts) {
  struct Seen { int page; float cameraX; DWORD at; };
  std::vector<Seen> pages;
  DWORD introAt = 0, arrivedAt = 0, roomAt = 0;
  int lastPage = -1;
  for (int slice = 0; slice < 2000 && GetAppState() != TOPIC_ADDITION; ++slice) {
    RunForMs(50);
    if (GetAppState() == APP_STATE_INTRO && introAt == 0) introAt = timeGetTime();
    if (g_stationArrived && arrivedAt == 0) arrivedAt = timeGetTime();
    if (g_creditPage != lastPage && g_creditPage != 0 && GetAppState() == APP_STATE_INTRO) {
      lastPage = g_creditPage;
      pages.push_back({g_creditPage, g_camera->GetPosition().x, timeGetTime()});
    }
  }
  roomAt = timeGetTime();
  ASSERT_EQ(GetAppState(), TOPIC_ADDITION);
  ASSERT_NE(introAt, 0u);
  // Pages 1..4 as the camera passes the first four waypoints, the closing page at the last.
  std::vector<int> order;
  for (const Seen& s : pages) order.push_back(s.page);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5})) << ::testing::PrintToString(order);
  const float waypointX[] = {-4200 + 340, -3200, -2400, -1600, -582};
  // A wrong order does not stop the test, so the index is also held to the five waypoints. At 66
  // units a second a slice covers 3.3 units, well inside the tolerance of 10.
  for (size_t i = 0; i < pages.size() && i < 5; ++i)
    EXPECT_NEAR(pages[i].cameraX, waypointX[i], 10.0f) << "page " << pages[i].page;
  EXPECT_EQ(g_stationArrived, 1);
  EXPECT_NE(arrivedAt, 0u);
  EXPECT_LE(arrivedAt, roomAt);
  // The flight takes about 50 s at 66 units a second; the room follows within the poll.
  float flight = float(roomAt - introAt) / 1000.0f;
  EXPECT_GT(flight, 48.0f);
  EXPECT_LT(flight, 60.0f);
  EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
  EXPECT_EQ(g_camera->tourActive, 1);
  EXPECT_EQ(IsTourActive(), 1);
  EXPECT_FLOAT_EQ(g_camera->baseMoveSpeed, 1100.0f);
  std::printf("intro: loading %.1f s, flight to the room %.1f s\n", introAt / 1000.0f, flight);
}

TEST_F(IntroRun, EntryTourOpensTheDoorWalksInTurnsToTheBoardAndStartsTheWelcomeBoard) {
  DWORD t0 = runToRoom();
  ASSERT_NE(t0, 0u);
  CRoomBox* door = g_roomBoxes[ROOM_BOX_DOOR];
  ASSERT_NE(door, nullptr);
  auto since = [&] { return float(timeGetTime() - t0) / 1000.0f; };
  float doorOpen = -1, atDoorway = -1, doorShut = -1, atTurn = -1, turned = -1, welcome = -1;
  // Each event keeps the first time it is seen, with -1 for not yet; the help mode ends the loop.
  for (int step = 0; step < 4000 && welcome < 0; ++step) {
    RunForMs(5);
    const D3DVECTOR& p = g_camera->GetPosition();
    if (doorOpen < 0 && door->slideDistance == DOOR_SLIDE_MAX) doorOpen = since();
    if (atDoorway < 0 && p.x == 800.0f) atDoorway = since();
    // A door that has not begun to move must not pass for a shut one, so this waits until it has
    // been fully open.
    if (doorOpen >= 0 && doorShut < 0 && door->sliding == 0) doorShut = since();
    if (atTurn < 0 && p.x == 1680.0f) atTurn = since();
    if (atTurn >= 0 && turned < 0 && g_camera->GetAngles().y == 0.0f) turned = since();
    if (GetInteractionMode() == MODE_HELP) welcome = since();
  }
  std::printf("entry: door open %.2f, at 800 %.2f, shut %.2f, at 1680 %.2f, turned %.2f, welcome %.2f s\n",
              doorOpen, atDoorway, doorShut, atTurn, turned, welcome);
  EXPECT_NEAR(doorOpen, 1.55f, 0.1f);
  EXPECT_NEAR(atDoorway, 3.0f + 1.25f, 0.15f);  // the 3 s pause, then the walk through
  EXPECT_NEAR(doorShut, atDoorway, 0.05f);
  // From 800 to 1680 is 880 units, which takes 0.8 s at the tour's speed of 1100.
  EXPECT_NEAR(atTurn - atDoorway, 0.8f, 0.1f);
  EXPECT_NEAR(turned - atTurn, 1.0f, 0.1f);
  // The turn ends at about 4.25 + 0.8 + 1.0 = 6.05 s, so the board follows some 2.65 s later.
  EXPECT_NEAR(welcome, 8.7f, 0.2f);
  EXPECT_EQ(GetHelpTopic(), 10);
  const D3DVECTOR& p = g_camera->GetPosition();
  const D3DVECTOR& a = g_camera->GetAngles();
  EXPECT_EQ(p.x, 1680.0f);
  EXPECT_EQ(p.y, 500.0f);
  EXPECT_EQ(p.z, 900.0f);
  EXPECT_EQ(a.x, 0.0f);
  EXPECT_EQ(a.y, 0.0f);
  EXPECT_EQ(a.z, 0.0f);
  std::vector<std::string> waves = seam::WavesPlayed();
  std::vector<std::string> clips;
  for (size_t i = 0; i < waves.size(); ++i)  // the intro plays none of them
    for (const char* name : {"gen0801", "gen0802", "gen0812"})
      if (waves[i].find(name) != std::string::npos) clips.push_back(name);
  EXPECT_EQ(clips, (std::vector<std::string>{"gen0801", "gen0802", "gen0812"}));
}

}  // namespace
