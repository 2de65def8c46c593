// Two hours of the robot's life in virtual time: the scripts' requests over and over, at
// uneven tick lengths. Frames are rewritten incrementally every tick, so rounding must not
// shear them, and the robot must end where it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "sumroom/board/board_grid.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/room/camera.h"
#include "tests/robot/robot_test_support.h"

using namespace robottest;

namespace {

// Walks depth first, so a frame comes before its children. The pointers are borrowed from the
// model and hold only while it stays loaded in its slot.
void CollectFrames(ModelFrame* f, std::vector<ModelFrame*>& out) {
  out.push_back(f);
  for (auto& c : f->Children()) CollectFrames(c.get(), out);
}

struct Step {
  std::function<void()> request;
  int holdTicks;  // for holding states: ticks before the next request takes over
};

TEST_F(RobotModelTest, TwoHoursOfActionsKeepEveryFrameRigidAndComeHome) {
  CCamera camera({kHomeX - 300, 500, kHomeZ - 900}, {0, 0, 0}, 1);
  CCamera* savedCamera = g_camera;
  // The global points at a local object from here on, so the saved pointer has to go back before
  // the test returns.
  g_camera = &camera;
  EnableRobotIdleLook();
  // Cells are numbered l * 15 + c, the same index AimArmAtEveryBoardCell uses for the arm tables.
  // Row 0 lies at y 745 and row 9 at 340; column 14 lies at x 1488.
  for (int l = 0; l < 10; ++l)
    for (int c = 0; c < 15; ++c) g_boardGrid.cellPos[l * 15 + c] = {900.0f + 42 * c, 745.0f - 45 * l, 2390.0f};

  CRobotAnimator& a = g_robotAnimator;
  a.SetTurnStep(0.0f, kPi, 0.0f);
  RequestRobotAction(ACTION_TURN_STEP_RESET, 0);
  Tick(0.03f);
  Tick(0.03f);
  // Taken by value, because the ticks rewrite the frame's matrix in place and the end of the test
  // needs the starting one.
  const D3DMATRIX homeBody = *Frame("kestrobot");

  auto ranged = [&](int s, int e, unsigned id) {
    return [&a, s, e, id] {
      a.SetFrameRange(s, e, e, e);
      RequestRobotAction(id, 1);
    };
  };
  int cell = 0;
  const std::vector<Step> cycle = {
      {ranged(0, 31, ACTION_NOD_WAVE), 0},
      {[] { RequestRobotAction(ACTION_REST_POSE, 1); }, 0},
      {[&a] { a.SetTurnStep(0, kPi / 2, 0); RequestRobotAction(ACTION_TURN_STEP, 1); }, 0},
      {[] { RequestRobotAction(ACTION_REST_POSE_KEEP_HEADING, 1); }, 0},
      {ranged(0, 16, ACTION_SPIN), 0},
      {ranged(0, 30, ACTION_TURN_AND_WALK), 0},
      {[&a] {
         AimArmAtEveryBoardCell(a);
         RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
       }, 40},
      {[] { RequestRobotAction(ACTION_REST_LEFT_ARM, 1); }, 10},
      {ranged(31, 45, ACTION_TURN_AND_WALK), 0},
      {[&a] { a.SetActionVariant(5); a.SetFrameRange(0, 76, 76, 76); RequestRobotAction(ACTION_TALK_GESTURE_C_HEAD_TURNED, 1); }, 0},
      {ranged(0, 76, ACTION_BOW), 0},
      {ranged(0, 76, ACTION_FLIP), 0},
      {[] { SetRobotLookTarget(1200, 500, 2390); RequestRobotAction(ACTION_LOOK_AT_TARGET, 0); }, 25},
      {[&a] { RequestRobotAction(ACTION_REST_POSE, 1); a.GoHome(); }, 0},
  };

  const float dts[] = {0.25f, 0.1f, 1.0f / 30, 0.5f, 0.07f};
  std::vector<ModelFrame*> frames;
  CollectFrames(g_robotModel->GetRoot(), frames);
  double t = 0.0;
  size_t next = 0, tick = 0;
  int held = 0;
  float worst = 0.0f;
  const unsigned holding[] = {ACTION_LOOKING_AT_TARGET, ACTION_POINTING_LEFT_ARM, ACTION_REST_LEFT_ARM};
  while (t < 2 * 3600.0) {
    const unsigned word = GetRobotAction();
    const bool isHolding = std::find(std::begin(holding), std::end(holding), word) != std::end(holding);
    // next already points past the running step, so its hold time is at next - 1; adding the size
    // first keeps the unsigned index from wrapping at 0. A step with holdTicks 40 lets 40 holding
    // ticks pass, and the 41st makes the next request.
    if (word == ACTION_IDLE || (isHolding && ++held > cycle[(next + cycle.size() - 1) % cycle.size()].holdTicks)) {
      cycle[next].request();
      next = (next + 1) % cycle.size();
      held = 0;
    }
    // word was read before any request above, so the tick that ends the pointing still poses the
    // arm once more.
    if (word == ACTION_POINTING_LEFT_ARM) {
      a.SetPointTarget(cell);
      a.ApplyPointPose();
      // 7 and 150 share no factor, so the target visits all 150 cells before it repeats: 0, 7, ...
      // 147, 4. The count carries on from one cycle to the next.
      cell = (cell + 7) % 150;
    }
    const float dt = dts[tick % 5];
    camera.position.x = kHomeX - 300 + 200 * float(std::sin(t * 0.1));
    Tick(dt);
    t += dt;
    // 997 is no multiple of 5, so successive samples fall after different tick lengths.
    if (++tick % 997 == 0)
      for (ModelFrame* f : frames) worst = std::fmax(worst, OrthonormalError(*f->GetMatrix()));
  }
  // Finish the cycle's walk home and rest.
  RequestRobotAction(ACTION_REST_POSE, 1);
  for (int i = 0; i < 10; ++i) Tick(0.1f);
  a.GoHome();
  for (ModelFrame* f : frames) worst = std::fmax(worst, OrthonormalError(*f->GetMatrix()));
  EXPECT_LT(worst, 1e-4f);
  EXPECT_EQ(a.IsAtHome(), 1);
  const D3DMATRIX& body = *Frame("kestrobot");
  for (int i = 0; i < 16; ++i) EXPECT_NEAR((&body._11)[i], (&homeBody._11)[i], 1e-3f) << i;
  for (const D3DVECTOR& applied : g_robotAppliedAngles) EXPECT_EQ(applied.x, 0.0f);  // all at rest
  g_camera = savedCamera;
}

}  // namespace
