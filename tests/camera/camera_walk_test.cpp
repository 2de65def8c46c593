// The free walk in look mode: the room's floor and the robot's square, the refused step,
// and the doorway that ends the program.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "tests/shell/app_test_support.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/room/pending_camera.h"
#include "sumroom/shell/winmain.h"

namespace {

// Checks how a look-mode frame turns the camera's pitch into a step and what can refuse that step.
// The first fixture uses a bare CCamera: it calls the floor and robot checks on candidatePosition,
// then walks through UpdateView. The doorway fixture starts the whole application instead, because
// stepping in there plays a clip, waits and posts a close that the message loop has to handle.
constexpr float kPi = 3.1415927f;
D3DMATRIX s_view;

class CameraWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
    g_mouseMode = MOUSE_MODE_LOOK;
    // With the half size of 100 the robot's square covers x 1670 to 1870 and z 2124 to 2324.
    g_robotPosition = {1770, 5, 2224};
    g_robotCollisionHalfSize = 100;
    cam.doorExitPosted = 1;  // these tests never walk into the doorway's close
  }
  CCamera cam{{1200, 500, 1584}, {0, 0, 0}, 1};
};

struct SpotCase {
  const char* name;
  float       x, z;
  int         onFloor;
  int         clear;
};

class CameraSpots : public CameraWalk, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(CameraSpots, FloorAndRobotSquare) {
  const SpotCase& c = GetParam();
  cam.candidatePosition = {c.x, 500, c.z};
  EXPECT_EQ(cam.CheckRoomBounds(), c.onFloor);
  EXPECT_EQ(cam.CheckRobotClearance(), c.clear);
}

// The floor runs from 220 to 2300 in x and from 220 to 2180 in z, and x 220 itself still counts as
// floor. The robot's square leaves out its border: at z 2150, x 1670 is clear while 1700 is not.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraSpots,
    ::testing::Values(SpotCase{"Middle", 1200, 1200, 1, 1},
                      SpotCase{"WestEdgeInside", 220, 1200, 1, 1},
                      SpotCase{"WestWall", 219.9f, 1200, 0, 1},
                      SpotCase{"EastWall", 2300.1f, 1200, 0, 1},
                      SpotCase{"SouthWall", 1200, 219.9f, 0, 1},
                      SpotCase{"NorthWall", 1200, 2180.1f, 0, 1},
                      SpotCase{"InsideRobot", 1700, 2150, 1, 0},
                      SpotCase{"RobotEdgeIsClear", 1670, 2150, 1, 1},
                      SpotCase{"RobotCornerIsClear", 1870, 2124, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraWalk, LookingDownWalksForwardAlongTheView) {
  cam.SetPose(1200, 500, 1200, 0, -kPi / 2, 0);  // facing +x
  cam.SetPitchRate(-2.0f);                       // clamped to -0.9: Up held
  EXPECT_EQ(cam.pitchRate, -0.9f);
  for (int i = 0; i < 10; ++i) cam.UpdateView(&s_view, 0.02f);
  EXPECT_GT(cam.GetPosition().x, 1200.0f);
  EXPECT_NEAR(cam.GetPosition().z, 1200.0f, 1e-2);
  EXPECT_EQ(cam.GetPosition().y, 500.0f);
  cam.SetPitchRate(2.0f);
  EXPECT_EQ(cam.pitchRate, 0.3f);
  cam.AddTurnRate(9.0f);
  EXPECT_EQ(cam.turnRate, 5.0f);
  // The limit applies to the sum, not to the amount added: 5 - 12 = -7 becomes -5.
  cam.AddTurnRate(-12.0f);
  EXPECT_EQ(cam.turnRate, -5.0f);
}

TEST_F(CameraWalk, StepIntoAWallIsPushedBackAndTurnsAboutInOffMode) {
  struct Case { int mode; bool turns; };
  for (Case c : {Case{MODE_OFF, true}, Case{MODE_HELP, false}}) {
    g_interactionMode = c.mode;
    // A pitch of -0.01 over 0.1 s is a step of 5, so x would become 2304, past the wall at 2300.
    // The step is dropped and the camera is moved back 0.2 from where it stood, to 2298.8, and 0.2
    // sideways in z, in a direction the test leaves open.
    cam.SetPose(2299, 500, 1200, -0.01f, -kPi / 2, 0);  // leaning forward into the east wall
    cam.turnRate = 1.0f;
    cam.UpdateView(&s_view, 0.1f);
    EXPECT_NEAR(cam.GetPosition().x, 2298.8f, 1e-3) << c.mode;
    EXPECT_NEAR(std::fabs(cam.GetPosition().z - 1200.0f), 0.2f, 1e-3) << c.mode;
    EXPECT_EQ(cam.turnRate, 0.0f);
    if (c.turns) EXPECT_FLOAT_EQ(cam.GetAngles().y, -kPi / 2 + kPi);
    else EXPECT_EQ(cam.GetAngles().y, -kPi / 2);
  }
}

TEST_F(CameraWalk, WalkIntoTheRobotIsRefused) {
  // z 2150 is within the floor's limit of 2180, so it is the robot check that refuses the step
  // from 1668 to 1673.
  cam.SetPose(1668, 500, 2150, -0.01f, -kPi / 2, 0);  // a step of 5 enters the robot's square
  cam.UpdateView(&s_view, 0.1f);
  EXPECT_NEAR(cam.GetPosition().x, 1667.8f, 1e-3);
}

TEST_F(CameraWalk, OnlyLookModeWalks) {
  g_mouseMode = MOUSE_MODE_CURSOR;
  cam.SetPose(1200, 500, 1200, -0.05f, 0, 0);
  cam.UpdateView(&s_view, 0.1f);
  EXPECT_EQ(cam.GetPosition().z, 1200.0f);
  EXPECT_EQ(cam.GetAngles().x, -0.05f);
}

TEST_F(CameraWalk, RatesPitchAndRollDieAwayButYawStays) {
  cam.SetPose(1200, 500, 1200, 0, 0.5f, 0);
  cam.turnRate = 2.0f;
  // 200 frames of 0.05 s give the rates 10 s to decay. The yaw adds up the turns made meanwhile,
  // so it ends above its starting 0.5.
  for (int i = 0; i < 200; ++i) cam.UpdateView(&s_view, 0.05f);
  EXPECT_LT(std::fabs(cam.turnRate), 1e-3);
  EXPECT_LT(std::fabs(cam.GetAngles().z), 1e-4);
  EXPECT_GT(cam.GetAngles().y, 0.5f);  // the turn it made stays
}

// The doorway ends the run as a close does: settings written, the loop quits.
class CameraDoorway : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    seam::d3d::UseNullRenderer();
    apptest::WriteSilentWave("waveform\\general\\gen0801.wav");
    ASSERT_EQ(LoadUserSettings(&g_userSettings), 1);  // creates the file, as a first start does
    g_settingsLoadStatus = SETTINGS_FROM_FILE;
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
    g_mouseMode = MOUSE_MODE_LOOK;
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // One frame that steps the eye 2 units along -x from x to x - 2 at z 400.
  void stepWest(float x) {
    // Yaw pi/2 faces -x, and a pitch of -0.004 over 0.1 s gives the 2 units. The pose is set anew
    // on each call, so two calls with the same x repeat the same step.
    g_camera->SetPose(x, 500, 400, -0.004f, kPi / 2, 0);
    g_camera->UpdateView(&s_view, 0.1f);
  }
  int doorClips() {
    auto waves = seam::WavesPlayed();
    return static_cast<int>(std::count_if(waves.begin(), waves.end(),
        [](const std::string& w) { return w.find("gen0801") != std::string::npos; }));
  }
};

TEST_F(CameraDoorway, WalkingIntoTheDoorwayPlaysTheClipWaitsAndClosesOnce) {
  ASSERT_NE(g_camera, nullptr);
  auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // The file is dated an hour back so that a save during the test shows in its write time, however
  // coarse the file system's clock is.
  std::filesystem::last_write_time("userdata.dat", old);
  DWORD before = timeGetTime();
  stepWest(232);
  EXPECT_NEAR(g_camera->GetPosition().x, 230.0f, 1e-2);
  EXPECT_EQ(doorClips(), 1);
  // The wait happens inside UpdateView, so that one call takes at least a second.
  DWORD waited = timeGetTime() - before;
  EXPECT_GE(waited, 1000u);
  EXPECT_LT(waited, 1100u);
  stepWest(232);  // a frame before the close is handled asks for nothing more
  EXPECT_EQ(doorClips(), 1);
  // The step only asks for the close; the quit code appears once the pending messages are handled.
  seam::LoopResult r = seam::PumpMessages(50);
  ASSERT_TRUE(r.quitCode.has_value());
  EXPECT_EQ(*r.quitCode, 0);
  EXPECT_EQ(std::filesystem::file_size("userdata.dat"), 804u);
  EXPECT_GT(std::filesystem::last_write_time("userdata.dat"), old);  // the settings were saved
}

TEST_F(CameraDoorway, BesideTheDoorwayNothingHappens) {
  // At the same z, x 230 counts as the doorway but 250 does not.
  stepWest(252);
  EXPECT_NEAR(g_camera->GetPosition().x, 250.0f, 1e-2);
  EXPECT_EQ(doorClips(), 0);
  seam::LoopResult r = seam::PumpMessages(20);
  EXPECT_FALSE(r.quitCode.has_value());
}

}  // namespace
