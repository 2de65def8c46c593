// Camera flights: step counts, the short way of a turn, the frame-rate-independent steps,
// the arrival pose and its action, and the preset jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/shell/app_test_support.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/pending_camera.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/help_guide.h"

namespace {

// Drives a CCamera through FlyTo and UpdateView and checks the numbers behind a flight. FlyTo
// fixes the step count and the step sizes, UpdateView runs as many steps as the elapsed time calls
// for, and one more frame sets the exact target pose and starts the script of the action code. The
// tests see those scripts through global flags, which have to be cleared between flights. The last
// tests cover preset jumps, which save a view to return to, and the view matrix.
constexpr float kPi = 3.1415927f;

class CameraFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
  }
  // Runs frames of dt until the flight has arrived; returns the frames taken.
  int flyOut(float dt, int limit = 1000) {
    // The arrival frame counts too, as flying is still set when it begins. A flight that never
    // ends gives back limit instead of hanging the test.
    int frames = 0;
    while (cam.flying && frames < limit) {
      cam.UpdateView(&view, dt);
      ++frames;
    }
    return frames;
  }

  CCamera   cam{{0, 500, 0}, {0, 0, 0}, 1};
  D3DMATRIX view{};
};

struct StepCountCase {
  const char* name;
  D3DVECTOR   to;
  float       fromYaw, toYaw;
  int         steps;
};

class FlightStepCount : public CameraFlight, public ::testing::WithParamInterface<StepCountCase> {};

TEST_P(FlightStepCount, FollowsDistanceAndTurn) {
  const StepCountCase& c = GetParam();
  cam.SetPose(0, 500, 0, 0, c.fromYaw, 0);
  ASSERT_EQ(cam.FlyTo(cam.GetPosition(), cam.GetAngles(), c.to, {0, c.toYaw, 0}, 0), 1);
  EXPECT_EQ(cam.stepCount, c.steps);
}

// The count is the distance cut to a whole number and kept within 1 to 100, and a turn can then
// raise it: 10 units with a turn of 1.0 take 30 steps, not 10. For a turn of 2.5 the distances 29
// and 30 lie on either side of a jump, giving 60 and 30 steps.
INSTANTIATE_TEST_SUITE_P(
    Camera, FlightStepCount,
    ::testing::Values(
        StepCountCase{"Distance250ClampedTo100", {250, 500, 0}, 0, 0, 100},
        StepCountCase{"Distance3p7Truncated", {3.7f, 500, 0}, 0, 0, 3},
        StepCountCase{"HalfUnitIsOneStep", {0.5f, 500, 0}, 0, 0, 1},
        StepCountCase{"Turn1Distance10RaisedTo30", {10, 500, 0}, 0, 1.0f, 30},
        StepCountCase{"Turn2p5Distance29RaisedTo60", {29, 500, 0}, 0, 2.5f, 60},
        StepCountCase{"Turn2p5Distance30Stays30", {30, 500, 0}, 0, 2.5f, 30},
        StepCountCase{"Turn0p2Distance3RaisedTo20", {3, 500, 0}, 0, 0.2f, 20},
        StepCountCase{"TinyTurnKeepsCount", {3, 500, 0}, 0, 0.005f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFlight, LongFlightTakesHundredEqualStepsAndLandsExactly) {
  ASSERT_EQ(cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {250, 500, 0}, {0, 0, 0}, 0), 1);
  EXPECT_FLOAT_EQ(cam.xStep, 2.5f);
  EXPECT_EQ(cam.yStep, 0.0f);
  EXPECT_EQ(cam.zStep, 0.0f);
  // dt 0.1: the steps due so far are counted from the flight's start, truncated.
  std::vector<int> perFrame;
  int before = 0;
  int frameOfLastStep = 0;
  for (int frame = 1; cam.flying; ++frame) {
    cam.UpdateView(&view, 0.1f);
    if (!cam.flying) {
      EXPECT_EQ(frame, frameOfLastStep + 1) << "arrival comes the frame after the last step";
      EXPECT_EQ(frame, 17);
      break;
    }
    perFrame.push_back(cam.step - before);
    before = cam.step;
    EXPECT_FLOAT_EQ(cam.GetPosition().x, 2.5f * static_cast<float>(cam.step));
    if (cam.step == 100 && frameOfLastStep == 0) frameOfLastStep = frame;
  }
  ASSERT_GE(perFrame.size(), 4u);
  // The pace is 62.5 steps a second, so frames of 0.1 s bring the count to 6.25, 12.5, 18.75 and
  // 25, cut to 6, 12, 18 and 25. The fourth frame therefore runs 7 steps, and step 100 falls in
  // frame 16.
  EXPECT_EQ(perFrame[0], 6);
  EXPECT_EQ(perFrame[1], 6);
  EXPECT_EQ(perFrame[2], 6);
  EXPECT_EQ(perFrame[3], 7);
  EXPECT_EQ(frameOfLastStep, 16);
  EXPECT_EQ(cam.GetPosition().x, 250.0f);
}

// At 16 ms a step, 0.01 s is too short for one but 0.02 s is enough, so the time left over from a
// frame must not be lost. From 0.02 s on, eight frames of 0.1 s pass the 0.8 s that 50 steps need,
// and the ninth is the arrival.
TEST_F(CameraFlight, ShortFrameMayRunNoStep) {
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {50, 500, 0}, {0, 0, 0}, 0);
  cam.UpdateView(&view, 0.01f);
  EXPECT_EQ(cam.step, 0);
  cam.UpdateView(&view, 0.01f);
  EXPECT_EQ(cam.step, 1);
  EXPECT_EQ(flyOut(0.1f), 9);  // 50 steps are 0.8 s; the arrival takes one frame more
}

TEST_F(CameraFlight, YawTakesTheShortWayThroughTwoPiAndEndsOnTheTarget) {
  cam.SetPose(0, 500, 0, 0, 6.0f, 0);
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {10, 500, 0}, {0, 0.2f, 0}, 0);
  EXPECT_GT(cam.yawStep, 0.0f);
  // From 6.0 up through 2pi to 0.2 is about 0.483, against 5.8 the other way.
  EXPECT_NEAR(cam.yawStep * static_cast<float>(cam.stepCount), 2 * kPi - 5.8f, 1e-4);
  float highest = 0;
  while (cam.flying) {
    cam.UpdateView(&view, 0.016f);
    // The arrival frame is left out because it sets the yaw to the plain 0.2, without the whole
    // turn.
    if (cam.flying) highest = std::max(highest, cam.GetAngles().y);
  }
  EXPECT_GT(highest, 2 * kPi);  // rose past 2pi
  EXPECT_EQ(cam.GetAngles().y, 0.2f);
}

TEST_F(CameraFlight, YawWoundPastTwoPiStillTurnsTheShortWay) {
  // After walking round more than once the yaw stands at 2pi + 0.3; the target 0.1 lies
  // 0.2 behind, not 6.5 ahead.
  cam.SetPose(0, 500, 0, 0, 2 * kPi + 0.3f, 0);
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {0, 500, 40}, {0, 0.1f, 0}, 0);
  EXPECT_LT(cam.yawStep, 0.0f);
  EXPECT_NEAR(-cam.yawStep * static_cast<float>(cam.stepCount), 0.2f, 1e-4);
  float lastFlying = 0;
  while (cam.flying) {
    cam.UpdateView(&view, 0.016f);
    if (cam.flying) lastFlying = cam.GetAngles().y;
  }
  // The last step stands where the target is, up to whole turns: no snap at the arrival.
  EXPECT_NEAR(std::fmod(lastFlying, 2 * kPi), 0.1f, 1e-3);
  EXPECT_EQ(cam.GetAngles().y, 0.1f);
}

// The turn of 0.005 is too small to be flown, so yawStep is 0 and the yaw stays at 1.0 until the
// arrival sets 1.005.
TEST_F(CameraFlight, TinyTurnJumpsAtArrivalAndPitchRollTakeTheTarget) {
  cam.SetPose(0, 500, 0, 0.3f, 1.0f, 0.1f);
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {5, 500, 0}, {-0.2f, 1.005f, 0.0f}, 0);
  EXPECT_EQ(cam.yawStep, 0.0f);
  while (cam.step < cam.stepCount) cam.UpdateView(&view, 0.016f);
  // The loop stopped on the last step with the arrival frame still to come, so these are the
  // angles during the flight.
  EXPECT_EQ(cam.GetAngles().y, 1.0f);
  EXPECT_EQ(cam.GetAngles().x, 0.3f);  // pitch and roll are not flown
  flyOut(0.016f);
  EXPECT_EQ(cam.GetAngles().x, -0.2f);
  EXPECT_EQ(cam.GetAngles().y, 1.005f);
  EXPECT_EQ(cam.GetAngles().z, 0.0f);
}

TEST_F(CameraFlight, FlightToTheCurrentPoseRunsItsOwnActionAtOnce) {
  // A flight with another action ran before: its action must not be the one that runs.
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {1, 500, 0}, {0, 0, 0}, CAMERA_ARRIVE_KEY_GUIDE);
  flyOut(0.1f);
  g_keyGuideActive = 0;
  // With no distance and no turn FlyTo starts no flight, returns 0 and runs the action inside the
  // call, so no UpdateView is needed.
  EXPECT_EQ(cam.FlyTo(cam.GetPosition(), cam.GetAngles(), cam.GetPosition(), cam.GetAngles(), 303), 0);
  EXPECT_EQ(cam.flying, 0);
  EXPECT_EQ(g_lessonActive, 1);
  EXPECT_EQ(GetCounterCount(), 13);  // the equals-sign lesson's start
  EXPECT_EQ(g_keyGuideActive, 0);
  EXPECT_EQ(cam.GetPosition().x, 1.0f);
}

TEST_F(CameraFlight, ArrivalStartsTheScriptOfItsAction) {
  struct Case { int action; int* flag; };
  const Case cases[] = {{CAMERA_ARRIVE_KEY_GUIDE, &g_keyGuideActive},
                        {CAMERA_ARRIVE_HELP_FIRST, &g_helpActive},
                        {CAMERA_ARRIVE_HELP_FIRST + 9, &g_helpActive},
                        {CAMERA_ARRIVE_LESSON_FIRST, &g_lessonActive},
                        {CAMERA_ARRIVE_LESSON_FIRST + 8, &g_lessonActive}};
  float x = 0;
  for (const Case& c : cases) {
    g_keyGuideActive = g_helpActive = g_lessonActive = 0;
    // Each flight needs a new target, since one to the pose already held would run its action
    // inside FlyTo. 20 units give 20 steps, or 0.32 s, so the single frame of 0.1 s below cannot
    // reach the arrival.
    x += 20;
    cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {x, 500, 0}, {0, 0, 0}, c.action);
    cam.UpdateView(&view, 0.1f);
    EXPECT_EQ(*c.flag, 0) << c.action << ": nothing before the arrival";
    flyOut(0.1f);
    EXPECT_EQ(*c.flag, 1) << c.action;
    EXPECT_EQ(g_keyGuideActive + g_helpActive + g_lessonActive, 1) << c.action;
  }
  for (int action : {0, 19, 31, 300, 310}) {
    g_keyGuideActive = g_helpActive = g_lessonActive = 0;
    x += 20;
    cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {x, 500, 0}, {0, 0, 0}, action);
    flyOut(0.1f);
    EXPECT_EQ(g_keyGuideActive + g_helpActive + g_lessonActive, 0) << action;
  }
}

TEST_F(CameraFlight, StopFlightStaysWhereItGotWithoutTheAction) {
  cam.FlyTo(cam.GetPosition(), cam.GetAngles(), {100, 500, 0}, {0, 1, 0}, CAMERA_ARRIVE_KEY_GUIDE);
  cam.UpdateView(&view, 0.1f);
  float x = cam.GetPosition().x;
  // Only 6 of the 100 steps are done here. After the stop, the next frame must neither move the
  // camera nor count as an arrival.
  cam.StopFlight();
  cam.UpdateView(&view, 0.1f);
  EXPECT_EQ(cam.flying, 0);
  EXPECT_EQ(cam.GetPosition().x, x);
  EXPECT_EQ(g_keyGuideActive, 0);
}

TEST_F(CameraFlight, FlightSuspendsATourWhichGoesOnAfterTheArrival) {
  ASSERT_EQ(cam.StartTour(1, 0, 0, TOUR_ROUTE_THIRD, 1), 1);
  cam.UpdateView(&view, 0.1f);
  D3DVECTOR p = cam.GetPosition();
  cam.FlyTo(p, cam.GetAngles(), {p.x + 10, p.y, p.z}, cam.GetAngles(), 0);
  int legBefore = cam.currentLeg;
  int stateBefore = cam.tourState;
  flyOut(0.1f);
  EXPECT_EQ(cam.tourState, stateBefore);
  EXPECT_EQ(cam.currentLeg, legBefore);
  EXPECT_EQ(cam.GetPosition().x, p.x + 10);
  float z = cam.GetPosition().z;
  cam.UpdateView(&view, 0.1f);
  EXPECT_GT(cam.GetPosition().z, z);  // the tour walks on
}

TEST_F(CameraFlight, PresetJumpsSaveTheViewAtEyeHeight) {
  // Slot i holds x = 100 * i and yaw = i, so the pose after a jump tells which slot was read.
  for (int i = 0; i < CAMERA_PRESET_COUNT; ++i)
    cam.presetViews[i] = {{float(100 * i), 400, 7}, {0, float(i), 0}};
  struct Case { int n; int slot; };  // slot -1: the pose stays
  // Number 4 has no slot, which shifts the numbers above it: 1 and 3 read slot n - 1, while 5, 14
  // and 15 read slot n - 2.
  const Case cases[] = {{1, 0}, {3, 2}, {4, -1}, {5, 3}, {14, 12}, {15, 13}};
  for (const Case& c : cases) {
    cam.SetPose(11, 222, 33, 0.1f, 0.2f, 0.3f);
    cam.JumpToPreset(c.n);
    EXPECT_EQ(cam.presetNumber, c.n);
    EXPECT_EQ(cam.savedView.position.x, 11);
    EXPECT_EQ(cam.savedView.position.y, 500) << c.n;
    EXPECT_EQ(cam.savedView.angles.y, 0.2f);
    if (c.slot < 0) {
      EXPECT_EQ(cam.GetPosition().y, 222);
    } else {
      EXPECT_EQ(cam.GetPosition().x, 100.0f * float(c.slot)) << c.n;
      EXPECT_EQ(cam.GetAngles().y, float(c.slot)) << c.n;
    }
  }
  cam.SetPose(11, 222, 33, 0, 0, 0);
  cam.JumpToPreset(16);  // the board view becomes the view to return to
  EXPECT_EQ(cam.GetPosition().x, 11);
  EXPECT_EQ(cam.savedView.position.x, 0);
  EXPECT_EQ(cam.savedView.position.y, 500);
  // Numbers outside 1 to 16 are ignored, so presetNumber keeps the 16 of the last jump.
  for (int n : {0, 17, -1}) {
    cam.JumpToPreset(n);
    EXPECT_EQ(cam.presetNumber, 16);
  }
}

TEST_F(CameraFlight, ViewMatrixMovesTheEyeToTheOriginLookingDownPlusZ) {
  // Yaw -pi/2 looks along +x: a point ahead of the eye lands on the view's +z axis.
  cam.SetPose(100, 500, 0, 0, -kPi / 2, 0);
  cam.UpdateView(&view, 0.0f);
  float px = 300, py = 500, pz = 0;
  // Row vector times matrix, with the translation in the fourth row. The point lies 300 - 100 =
  // 200 ahead of the eye, so it must come out as (0, 0, 200).
  float vx = px * view._11 + py * view._21 + pz * view._31 + view._41;
  float vy = px * view._12 + py * view._22 + pz * view._32 + view._42;
  float vz = px * view._13 + py * view._23 + pz * view._33 + view._43;
  EXPECT_NEAR(vx, 0, 1e-3);
  EXPECT_NEAR(vy, 0, 1e-3);
  EXPECT_NEAR(vz, 200, 1e-3);
}

}  // namespace
