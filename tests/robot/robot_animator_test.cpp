// The animator's playback: catch-up of late ticks, range ends, loop modes, the clamps, and
// the action starts driven through the update as the room's frame runs them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sumroom/robot/robot_actions.h"
#include "sumroom/robot/robot_placement.h"
#include "tests/robot/robot_test_support.h"

using namespace robottest;

namespace {

// Frames stepped by each of n Advance(dt) calls.
std::vector<int> StepsPerTick(float dt, int n) {
  std::vector<int> steps;
  for (int i = 0; i < n; ++i) {
    // The difference is signed: a tick that wraps from the end of the range back to its start
    // gives a negative entry.
    const int before = g_robotAnimator.frame;
    g_robotAnimator.Advance(dt);
    steps.push_back(g_robotAnimator.frame - before);
  }
  return steps;
}

// At 15 frames a second a tick of 0.25 s is worth 3.75 frames. The first tick steps once and keeps
// the other 2.75 on the clock, so the second has 6.5 due and steps 6, the third 4.25 and steps 4,
// and the fourth the last 4. All 15 frames of the second are played; only the first tick holds
// back.
TEST_F(RobotModelTest, LateTicksCatchUpButNotAtFrameZero) {
  g_robotAnimator.SetFrameRange(0, 76, 76, 76);
  g_robotAnimator.SetFps(15.0f);
  g_robotAnimator.BeginPlayback();
  // The first tick is run apart from the rest so that the clock can be read before the later ticks
  // spend what it holds.
  const std::vector<int> first = StepsPerTick(0.25f, 1);
  EXPECT_NEAR(g_robotAnimator.frameClock, 0.25f - 1.0f / 15, 1e-5f);
  std::vector<int> steps = StepsPerTick(0.25f, 3);
  steps.insert(steps.begin(), first[0]);
  EXPECT_EQ(steps, (std::vector<int>{1, 6, 4, 4}));
}

TEST_F(RobotModelTest, CatchUpKeepsAFrameInHandBeforeTheEnd) {
  g_robotAnimator.SetFrameRange(70, 76, 76, 76);
  g_robotAnimator.SetFps(15.0f);
  // Starting off frame zero lets the very first tick catch up; at frame zero it would step once
  // only, as in the test above.
  g_robotAnimator.frame = 71;
  g_robotAnimator.BeginPlayback();
  g_robotAnimator.Advance(1.0f);  // 14 frames due: 71..73 are caught up, 74 stepped, the rest dropped
  EXPECT_EQ(g_robotAnimator.frame, 75);
  // Less than about one frame's time may stay on the clock. Were the overdue time kept, some 0.73
  // s would be left after four steps and the following ticks would race through it.
  EXPECT_LT(g_robotAnimator.frameClock, 1.0f / 15 + 1e-5f);
}

TEST_F(RobotModelTest, ARangeOfThirtyStepsThirtyFramesThenStops) {
  g_robotAnimator.SetFrameRange(0, 30, 30, 30);
  RequestRobotAction(ACTION_SPIN, 0);
  Tick(0.01f);  // the start
  ASSERT_EQ(GetRobotAction(), ACTION_PLAYING);
  // Each tick runs 0.1 ms over a frame's time, so rounding cannot leave one just short of its
  // step. Over thirty ticks the excess is 3 ms, far too little to add a frame.
  int ticks = 0;
  while (g_robotAnimator.frame < 30 && ticks < 1000) Tick(1.0f / 15 + 1e-4f), ++ticks;
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(GetRobotAction(), ACTION_PLAYING);
  // Reaching the end frame does not end the action: frame 30 stands for one tick more, and the
  // next turns the word idle without moving the frame.
  Tick(1.0f / 15);
  EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
  EXPECT_EQ(g_robotAnimator.frame, 30);
}

TEST_F(RobotModelTest, RepeatModePlaysTheRangeAsOftenAsItsRepeats) {
  for (int repeats : {1, 2}) {
    g_robotAnimator.SetFrameRange(0, 3, 3, 3);
    g_robotAnimator.loopMode = LOOP_REPEAT;
    g_robotAnimator.repeats = repeats;
    g_robotAnimator.BeginPlayback();
    // The loop below calls Advance directly, so no start sets the word; it is put to
    // ACTION_PLAYING here because its going idle is what ends the loop.
    RequestRobotAction(ACTION_PLAYING, 1);
    int stepped = 0, ticks = 0;
    while (GetRobotAction() == ACTION_PLAYING && ticks < 100) {
      const int before = g_robotAnimator.frame;
      g_robotAnimator.Advance(0.07f);
      // The jump back to the start between two passes is left out, or it would cancel the pass
      // before it: two passes of 0..3 count 6.
      if (g_robotAnimator.frame > before) stepped += g_robotAnimator.frame - before;
      ++ticks;
    }
    EXPECT_EQ(stepped, 3 * repeats) << repeats;
  }
}

TEST_F(RobotModelTest, FpsAndScaleAreClamped) {
  struct Case { float in, fps; };
  // The rate is held to 5..120, and the frame time follows the clamped rate, not the one asked
  // for: 2 gives 0.2 s a frame, not 0.5.
  for (const Case c : {Case{200, 120}, Case{2, 5}, Case{30, 30}}) {
    g_robotAnimator.SetFps(c.in);
    EXPECT_EQ(g_robotAnimator.fps, c.fps);
    EXPECT_FLOAT_EQ(g_robotAnimator.secondsPerFrame, 1.0f / c.fps);
  }
  g_robotAnimator.SetScale(0.5f);
  EXPECT_EQ(g_robotScale, 1.0f);
  g_robotAnimator.SetScale(6.0f);
  EXPECT_EQ(g_robotScale, 6.0f);
}

TEST_F(RobotModelTest, StopKeepsThePoseAndFreesTheWord) {
  g_robotAnimator.SetFrameRange(0, 20, 20, 20);
  RequestRobotAction(ACTION_BOW, 0);
  for (int i = 0; i < 12; ++i) Tick(1.0f / 15 + 1e-4f);
  // Frame gives a pointer to the live matrix, so a copy is taken to compare with after the stop.
  const D3DMATRIX body = *Frame("kestrobot");
  const D3DVECTOR pose = g_robotPose[SLOT_BODY];
  // The bow must have bent the body by now, or an unchanged pose after the stop would prove
  // nothing.
  ASSERT_GT(pose.x, 0.05f);
  g_robotAnimator.Stop();
  EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
  Tick(0.1f);
  EXPECT_EQ(g_robotPose[SLOT_BODY].x, pose.x);
  EXPECT_EQ(std::memcmp(Frame("kestrobot"), &body, sizeof body), 0);
}

// The room's one-time start: the permanent half turn.
void TurnHalfAround() {
  g_robotAnimator.SetTurnStep(0.0f, kPi, 0.0f);
  // The request only sets the word. The first tick carries out the turn with the word still
  // standing, and the second puts it back to idle.
  RequestRobotAction(ACTION_TURN_STEP_RESET, 0);
  Tick(0.03f);
  Tick(0.03f);
}

// Heading of the body frame: the angle its local +z is turned to about y.
float BodyHeading() {
  // Vectors are rows here, so the third row is where +z goes: its x is the sine of the heading and
  // its z the cosine. A half turn may come out as either +pi or -pi, which is why the test below
  // takes the absolute value.
  const D3DMATRIX& m = *Frame("kestrobot");
  return std::atan2(m._31, m._33);
}

TEST_F(RobotModelTest, TurnStepResetLeavesTheTurnInTheFrameOnly) {
  TurnHalfAround();
  EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
  // With no angle recorded for the body, a later full rest pose has no turn to take back, so the
  // half turn lasts.
  EXPECT_EQ(g_robotPose[SLOT_BODY].y, 0.0f);
  EXPECT_EQ(g_robotAppliedAngles[SLOT_BODY].y, 0.0f);
  EXPECT_NEAR(std::fabs(BodyHeading()), kPi, 1e-5f);
  // Front (+z) now faces world -z, into the room.
  EXPECT_NEAR(Frame("kestrobot")->_33, -1.0f, 1e-5f);
}

TEST_F(RobotModelTest, TurnStepSurvivesRestPosesOnlyWhenItWasAReset) {
  struct Case { const char* name; unsigned turn; unsigned rest; float heading; };
  const Case cases[] = {
      {"step then full rest turns back", ACTION_TURN_STEP, ACTION_REST_POSE, 0.0f},
      {"step then rest keeping heading", ACTION_TURN_STEP, ACTION_REST_POSE_KEEP_HEADING, kPi / 2},
      {"reset then full rest", ACTION_TURN_STEP_RESET, ACTION_REST_POSE, kPi / 2},
      {"reset then rest keeping heading", ACTION_TURN_STEP_RESET, ACTION_REST_POSE_KEEP_HEADING, kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A turn made by a reset outlives the rest poses, so without a fresh start it would add to the
    // heading of the next case.
    StartAfresh();
    g_robotAnimator.SetTurnStep(0.0f, kPi / 2, 0.0f);
    RequestRobotAction(c.turn, 1);
    Tick(0.03f);
    EXPECT_EQ(GetRobotAction(), c.turn);
    Tick(0.03f);
    EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
    RequestRobotAction(c.rest, 1);
    // A rest pose takes four ticks to come back to idle, so six leave some to spare.
    for (int i = 0; i < 6; ++i) Tick(0.07f);
    EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
    EXPECT_NEAR(BodyHeading(), c.heading, 1e-5f);
  }
}

TEST_F(RobotModelTest, RestPosePassesThroughItsPlayingStateInTwoFrames) {
  // Every joint starts off zero, so that the zeros found after the second tick must have been
  // written by the rest pose.
  for (auto& p : g_robotPose) p = {0.3f, -0.2f, 0.1f};
  RequestRobotAction(ACTION_REST_POSE, 1);
  Tick(0.07f);
  EXPECT_EQ(GetRobotAction(), ACTION_REST_POSE_PLAYING);
  Tick(0.07f);
  for (const auto& p : g_robotPose) EXPECT_EQ(p.x, 0.0f);
  Tick(0.07f);
  EXPECT_EQ(GetRobotAction(), ACTION_REST_POSE_PLAYING);
  Tick(0.07f);
  EXPECT_EQ(GetRobotAction(), ACTION_IDLE);
}

TEST_F(RobotModelTest, StartsAreRefusedBackToIdle) {
  struct Case { const char* name; unsigned id; int end; int variant; unsigned after; };
  // The arm's tables hold 150 cells, so 149 is the last end accepted and 150 is refused. A refused
  // start goes idle, while an id with no start of its own, such as 48, is left standing in the
  // word.
  const Case cases[] = {
      {"pointing end past the tables", ACTION_POINT_LEFT_ARM, 150, 5, ACTION_IDLE},
      {"pointing within the tables", ACTION_POINT_LEFT_ARM, 149, 5, ACTION_POINTING_LEFT_ARM},
      {"walk with the scripts' variant", ACTION_WALK, 149, 5, ACTION_IDLE},
      {"walk with variant 1", ACTION_WALK, 149, 1, ACTION_PLAYING},
      {"step down with the scripts' variant", ACTION_STEP_DOWN, 149, 5, ACTION_IDLE},
      {"a holding state asked for directly", ACTION_LOOKING_AT_TARGET, 149, 5, ACTION_LOOKING_AT_TARGET},
      {"look at the target", ACTION_LOOK_AT_TARGET, 149, 5, ACTION_LOOKING_AT_TARGET},
      {"an id past the table", 48, 149, 5, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestRobotAction(ACTION_IDLE, 0);
    g_robotAnimator.SetPointTargetEnd(c.end);
    g_robotAnimator.SetActionVariant(c.variant);
    RequestRobotAction(c.id, 1);
    Tick(0.02f);
    EXPECT_EQ(GetRobotAction(), c.after);
    // A second tick shows that the outcome lasts: a refusal stays idle, and a holding state is not
    // dropped after one frame.
    Tick(0.02f);
    EXPECT_EQ(GetRobotAction(), c.after == ACTION_PLAYING ? ACTION_PLAYING : c.after);
  }
}

TEST_F(RobotModelTest, LookAtTargetClearsEveryTrackAndHolds) {
  g_robotAnimator.SetFrameRange(0, 76, 76, 76);
  RequestRobotAction(ACTION_BOW, 0);
  Tick(0.1f);
  RequestRobotAction(ACTION_LOOK_AT_TARGET, 1);
  Tick(0.1f);
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) EXPECT_EQ(g_robotAnimator.trackEnabled[i], 0) << i;
  for (int i = 0; i < 5; ++i) Tick(0.1f);
  EXPECT_EQ(GetRobotAction(), ACTION_LOOKING_AT_TARGET);
  // A request passed 0 does not displace a holding state; the word is checked at once, with no
  // tick between.
  RequestRobotAction(ACTION_NOD_WAVE, 0);
  EXPECT_EQ(GetRobotAction(), ACTION_LOOKING_AT_TARGET);
}

// Plays an action to its end; returns how many frames it stepped.
int PlayOut(unsigned id, float dt = 1.0f / 15 + 1e-4f) {
  RequestRobotAction(id, 1);
  // This tick starts the action and is not counted. With dt just over the action's frame time,
  // each later tick is one frame; the cap ends the loop for an action that never goes idle.
  Tick(dt);
  int ticks = 0;
  while (GetRobotAction() != ACTION_IDLE && ticks < 5000) Tick(dt), ++ticks;
  return ticks;
}

TEST_F(RobotModelTest, TurnAndWalkMovesOnlyOverTheWalk) {
  g_robotAnimator.SetFrameRange(0, 30, 30, 30);
  PlayOut(ACTION_TURN_AND_WALK);
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 0);
  // Two times the increments on x: most of the way from home towards the board.
  EXPECT_LT(g_robotPosition.x, kHomeX - 250.0f);
  EXPECT_GT(g_robotPosition.x, kBoardX - 30.0f);
  EXPECT_NEAR(g_robotPosition.z, kHomeZ, 1e-3f);
  EXPECT_NEAR(g_robotPose[SLOT_BODY].y, 1.571f, 0.01f);  // keyframe 29, the last one played
  const D3DVECTOR walked = g_robotPosition;
  // Keyframes from 31 on carry no movement across the floor, so playing them must leave x and z
  // exactly as the walk left them.
  g_robotAnimator.SetFrameRange(31, 45, 45, 45);
  PlayOut(ACTION_TURN_AND_WALK);
  EXPECT_EQ(g_robotPosition.x, walked.x);
  EXPECT_EQ(g_robotPosition.z, walked.z);
  g_robotAnimator.GoHome();
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 1);
}

TEST_F(RobotModelTest, WalkGoesForwardOrBackByItsVariant) {
  // 89 increments of -4.64 z stretched by 1.6 into the origin, and the last one on top.
  struct Case { int variant; float dz; };
  // Either way the distance is 4.64 * 143.4, about 665.4 units, towards smaller z for variant 1
  // and larger for 2. The tolerance is far below one increment, so a frame lost or played twice
  // would show.
  for (const Case c : {Case{1, -4.64f * (89 * 1.6f + 1)}, Case{2, 4.64f * (89 * 1.6f + 1)}}) {
    StartAfresh();
    g_robotAnimator.SetActionVariant(c.variant);
    PlayOut(ACTION_WALK, 1.0f / 20 + 1e-4f);
    EXPECT_NEAR(g_robotPosition.z - kHomeZ, c.dz, 0.05f) << c.variant;
    EXPECT_NEAR(g_robotPosition.x, kHomeX, 1e-3f) << c.variant;
  }
}

TEST_F(RobotModelTest, ARangeLongerThanItsTablesIsCutToThem) {
  g_robotAnimator.SetFrameRange(0, 90, 90, 90);  // left by the walk
  RequestRobotAction(ACTION_SPIN, 1);
  // The limit depends on the action, so the range is cut when the action starts and can be read
  // only after a tick.
  Tick(0.05f);
  EXPECT_EQ(g_robotAnimator.endFrame, 76);
  g_robotAnimator.SetFrameRange(-5, 40, 40, 40);
  RequestRobotAction(ACTION_TALK_GESTURE_A, 1);
  Tick(0.05f);
  EXPECT_EQ(g_robotAnimator.startFrame, 0);
  // The nod's tables are 31 long; a talk gesture's range of 60..76 plays nothing of them.
  g_robotAnimator.SetFrameRange(0, 76, 76, 76);
  EXPECT_LT(PlayOut(ACTION_NOD_WAVE), 40);
}

TEST_F(RobotModelTest, HeadTurnedGestureTurnsTheNeckByItsVariant) {
  struct Case { int variant; float neckAt30; };
  for (const Case c : {Case{5, -1.047f}, Case{6, 1.047f}, Case{0, 0.0f}}) {
    g_robotAnimator.SetFrameRange(0, 31, 31, 31);
    g_robotAnimator.SetActionVariant(c.variant);
    // The neck starts turned, so that the zero expected for variant 0 has to come from the
    // gesture. The others turn it a third of pi, to opposite sides.
    g_robotPose[SLOT_NECK] = {0.5f, 0.5f, 0.5f};
    PlayOut(ACTION_TALK_GESTURE_B_HEAD_TURNED);
    EXPECT_NEAR(g_robotPose[SLOT_NECK].y, c.neckAt30, 1e-5f) << c.variant;
  }
}

TEST_F(RobotModelTest, WalkCircleComesBackToWhereItStarted) {
  PlayOut(ACTION_WALK_CIRCLE);
  EXPECT_NEAR(g_robotPosition.x, kHomeX, 0.5f);
  EXPECT_NEAR(g_robotPosition.z, kHomeZ, 0.5f);
}

TEST_F(RobotModelTest, RestoreSavedPosePutsTheSavedAnglesBackAndClearsTheKeys) {
  g_robotAppliedAngles[SLOT_NECK] = {0.2f, 0.4f, 0.0f};
  g_robotAnimator.SavePose();
  EXPECT_EQ(g_robotSavedPose[SAVED_POSE_HALF + SLOT_NECK].y, 0.4f);
  // The applied angles are wiped after the save, so the 0.4 found at the end can only come from
  // the saved copy.
  g_robotAppliedAngles[SLOT_NECK] = {};
  PlayOut(ACTION_RESTORE_SAVED_POSE);
  EXPECT_EQ(g_robotPose[SLOT_NECK].y, 0.4f);
  for (const auto& block : g_robotRestKeys) EXPECT_EQ(block[0].y, 0.0f);
}

TEST_F(RobotModelTest, MirroredTurnClipPutsTheHeadingOnNegated) {
  g_robotPose[SLOT_BODY] = {0.0f, 0.5f, 0.0f};
  g_robotAnimator.trackEnabled[SLOT_BODY] = 1;
  g_robotAnimator.loopMode = LOOP_ONCE_MIRRORED;
  // The word is written directly, so no start runs and the pose set above is the one applied.
  g_robotAction = ACTION_TURN_CLIP_MIRRORED_PLAYING;
  ApplyRobotPose();
  EXPECT_NEAR(BodyHeading(), -0.5f, 1e-5f);
  // Only the matrix gets the negated angle; the record of applied angles keeps the pose's own
  // sign.
  EXPECT_EQ(g_robotAppliedAngles[SLOT_BODY].y, 0.5f);
}

}  // namespace

namespace {

TEST(RootTrackBuild, ScalesByTheModelScaleAndSwapsForTheSideVariants) {
  ResetRobotGlobals();
  const D3DVECTOR source[2] = {{1.0f, 2.0f, -10.0f}, {0.5f, 0.0f, -4.0f}};
  struct Case { float scale; int variant; float factor; bool swapped; };
  // The factor goes by steps, not in proportion to the scale, and is 1 again at 3. Variants 3 and
  // 4 also exchange x and z: at scale 10 with variant 3, the first entry (1, 2, -10) becomes (-8,
  // 1.6, 0.8).
  const Case cases[] = {
      {14, 1, 1.0f, false}, {20, 2, 1.0f, false}, {13.9f, 1, 0.8f, false}, {10, 3, 0.8f, true},
      {9, 4, 0.6f, true},   {6, 1, 0.2f, false},  {5, 2, 0.1f, false},    {3, 1, 1.0f, false},
  };
  CRobotAnimator& a = g_robotAnimator;
  for (const Case& c : cases) {
    g_robotScale = c.scale;
    ASSERT_EQ(a.BuildScaledRootTrack(source, 2, c.variant), 1) << c.scale;
    ASSERT_EQ(a.rootBufferCount, 2);
    const D3DVECTOR& v = a.RootBuffer()[0];
    EXPECT_FLOAT_EQ(v.x, (c.swapped ? -10.0f : 1.0f) * c.factor) << c.scale;
    EXPECT_FLOAT_EQ(v.y, 2.0f * c.factor) << c.scale;
    EXPECT_FLOAT_EQ(v.z, (c.swapped ? 1.0f : -10.0f) * c.factor) << c.scale;
  }
  // The values on either side of variants 1 to 4 are refused, and the refusal also drops the
  // buffer left by the last good build, with -1 as the count for none.
  for (int variant : {0, 5}) {
    EXPECT_EQ(a.BuildScaledRootTrack(source, 2, variant), 0) << variant;
    EXPECT_EQ(a.RootBuffer(), nullptr);
    EXPECT_EQ(a.rootBufferCount, -1);
  }
  EXPECT_EQ(a.BuildScaledRootTrack(source, 0, 1), 0);
  // The root slot never points into a freed buffer: it reads zeros.
  EXPECT_EQ(a.trackPos[ROBOT_ROOT_SLOT]->z, 0.0f);
  // This test has no fixture to clear up after it, so it resets the shared globals itself, at both
  // ends.
  ResetRobotGlobals();
}

}  // namespace
