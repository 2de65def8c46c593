// The authored keyframe tables: the rows the clips are known by, their lengths, where they
// start and end, and what their root tables add up to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_keyframes.h"

namespace {

// Half a turn in radians. The spin test uses it both as the limit of the stored angles and to
// unwrap the step between two of them.
constexpr float kPi = 3.14159265358979f;

// Any letter other than 'x' or 'y' reads z, so a mistyped axis in a row is not reported as such;
// it compares the z component.
float Axis(const D3DVECTOR& v, char axis) { return axis == 'x' ? v.x : axis == 'y' ? v.y : v.z; }

// One known value: clip and slot choose the table, keyframe counts from 0, and axis picks the
// component. The name becomes the end of the test's name, so it must be unique and hold just
// letters, digits and underscores.
struct Row {
  const char* name;
  int clip, slot, keyframe;
  char axis;
  float value;
};

class TellingRow : public ::testing::TestWithParam<Row> {};

TEST_P(TellingRow, HoldsItsValue) {
  const Row& r = GetParam();
  const KeyframeTable t = GetKeyframeTable(r.clip, r.slot);
  // Both checks stop the test, because the comparison below indexes the table. HeadTurn5Back reads
  // keyframe 75, for instance, which needs a length of at least 76.
  ASSERT_NE(t.keys, nullptr);
  ASSERT_LT(r.keyframe, t.length);
  // Near 4.5502, the largest size among the rows, neighbouring floats lie about 4.8e-7 apart, so
  // this tolerance leaves room for about two float steps and no more.
  EXPECT_NEAR(Axis(t.keys[r.keyframe], r.axis), r.value, 1e-6f);
}

// Joint rows are radians: 1.047 is 60 degrees and 1.571 a quarter turn. The ROBOT_ROOT_SLOT rows
// are movements for a single keyframe. Several rows on one table pin its shape: HeadTurn5 reaches
// -1.047 at 15, still has it at 59 and is back at 0 by 75.
INSTANTIATE_TEST_SUITE_P(
    Clips, TellingRow,
    ::testing::Values(
        Row{"NodNeck", CLIP_NOD_WAVE, SLOT_NECK, 15, 'x', 0.349f},
        Row{"NodLeftShoulder", CLIP_NOD_WAVE, SLOT_L_SHOULDER, 15, 'z', 1.507f},
        Row{"NodLeftElbow", CLIP_NOD_WAVE, SLOT_L_ELBOW, 15, 'z', 1.571f},
        Row{"NodRightShoulder", CLIP_NOD_WAVE, SLOT_R_SHOULDER, 15, 'z', -0.175f},
        Row{"NodRightElbow", CLIP_NOD_WAVE, SLOT_R_ELBOW, 15, 'z', 0.175f},
        Row{"TalkARightShoulder", CLIP_TALK_A, SLOT_R_SHOULDER, 58, 'x', -1.703f},
        Row{"TalkARightElbow", CLIP_TALK_A, SLOT_R_ELBOW, 44, 'x', -1.978f},
        Row{"TalkALeftShoulder", CLIP_TALK_A, SLOT_L_SHOULDER, 18, 'x', -1.477f},
        Row{"TalkALeftElbow", CLIP_TALK_A, SLOT_L_ELBOW, 58, 'x', -1.630f},
        Row{"HeadTurn5Turned", CLIP_HEAD_TURN_5, SLOT_NECK, 15, 'y', -1.047f},
        Row{"HeadTurn5Held", CLIP_HEAD_TURN_5, SLOT_NECK, 59, 'y', -1.047f},
        Row{"HeadTurn5Back", CLIP_HEAD_TURN_5, SLOT_NECK, 75, 'y', 0.0f},
        Row{"HeadTurn6Turned", CLIP_HEAD_TURN_6, SLOT_NECK, 15, 'y', 1.047f},
        Row{"HeadTurn6Overshoot", CLIP_HEAD_TURN_6, SLOT_NECK, 55, 'y', 1.060f},
        Row{"RaiseRightShoulder", CLIP_RAISE_RIGHT, SLOT_R_SHOULDER, 45, 'z', -1.396f},
        Row{"RaiseRightElbow", CLIP_RAISE_RIGHT, SLOT_R_ELBOW, 45, 'x', -2.168f},
        Row{"RaiseRightNeck", CLIP_RAISE_RIGHT, SLOT_NECK, 45, 'y', -0.524f},
        Row{"RaiseLeftShoulder", CLIP_RAISE_LEFT, SLOT_L_SHOULDER, 45, 'z', 1.167f},
        Row{"RaiseLeftNeck", CLIP_RAISE_LEFT, SLOT_NECK, 45, 'y', 0.882f},
        Row{"SwingNeckUp", CLIP_FOREARM_SWING, SLOT_NECK, 7, 'y', 0.495f},
        Row{"SwingNeckHeld", CLIP_FOREARM_SWING, SLOT_NECK, 22, 'y', 0.495f},
        Row{"SwingNeckOver", CLIP_FOREARM_SWING, SLOT_NECK, 39, 'y', -0.311f},
        Row{"SwingElbow7", CLIP_FOREARM_SWING, SLOT_L_ELBOW, 7, 'x', -1.402f},
        Row{"SwingElbow16", CLIP_FOREARM_SWING, SLOT_L_ELBOW, 16, 'x', -0.003f},
        Row{"SwingElbow22", CLIP_FOREARM_SWING, SLOT_L_ELBOW, 22, 'x', -1.377f},
        Row{"SwingElbow30", CLIP_FOREARM_SWING, SLOT_L_ELBOW, 30, 'x', 0.0f},
        Row{"SpinBackAtRest", CLIP_SPIN, SLOT_BODY, 15, 'y', 0.0f},
        Row{"SpinLeftShoulderOut", CLIP_SPIN, SLOT_L_SHOULDER, 7, 'z', 0.628f},
        Row{"SpinRightShoulderOut", CLIP_SPIN, SLOT_R_SHOULDER, 7, 'z', -0.628f},
        Row{"SpinShoulderBack", CLIP_SPIN, SLOT_L_SHOULDER, 15, 'z', 0.0f},
        Row{"TurnWalkHeading", CLIP_TURN_AND_WALK, SLOT_BODY, 30, 'y', 1.571f},
        Row{"TurnWalkHeadingStays", CLIP_TURN_AND_WALK, SLOT_BODY, 75, 'y', 1.571f},
        Row{"TurnWalkLeftArmUp", CLIP_TURN_AND_WALK, SLOT_L_SHOULDER, 38, 'x', -1.743f},
        Row{"TurnWalkLeftArmDown", CLIP_TURN_AND_WALK, SLOT_L_SHOULDER, 45, 'x', 0.0f},
        Row{"TurnWalkRootFirst", CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT, 1, 'x', -4.3814f},
        Row{"TurnWalkRootLast", CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT, 30, 'x', -4.5502f},
        Row{"TurnWalkRootRise", CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT, 5, 'y', 1.336f},
        Row{"TurnWalkRootFall", CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT, 23, 'y', -1.411f},
        Row{"StepDownHip", CLIP_STEP_DOWN, SLOT_R_HIP, 6, 'x', 0.524f},
        Row{"StepDownKnee", CLIP_STEP_DOWN, SLOT_L_KNEE, 6, 'x', 0.524f},
        Row{"StepDownAnkle", CLIP_STEP_DOWN, SLOT_R_ANKLE, 6, 'x', 0.175f},
        Row{"StepUpStraight", CLIP_STEP_UP, SLOT_R_KNEE, 15, 'x', 0.0f},
        Row{"BowBody", CLIP_BOW, SLOT_BODY, 45, 'x', 0.698f},
        Row{"BowHip", CLIP_BOW, SLOT_R_HIP, 45, 'x', -0.698f},
        Row{"BowNeck", CLIP_BOW, SLOT_NECK, 45, 'x', -0.555f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyframeTables, ThereAreAHundredAndThirtyOneOfThePartLengths) {
  struct Length { int clip, length; };
  const Length lengths[] = {
      {CLIP_NOD_WAVE, 31},    {CLIP_REACH_STEP, 76},    {CLIP_TALK_A, 76},  {CLIP_TALK_D, 76},
      {CLIP_HEAD_TURN_5, 76}, {CLIP_TURN, 92},          {CLIP_CIRCLE, 76},  {CLIP_CIRCLE_B, 76},
      {CLIP_STEP_DOWN, 7},    {CLIP_STEP_UP, 16},       {CLIP_RAISE_LEFT, 76}, {CLIP_BOW, 76},
      {CLIP_FLIP, 76},        {CLIP_SPIN, 76},          {CLIP_TURN_AND_WALK, 76},
  };
  // The total over the clips. A slot without a table is passed over in the loop below, so this
  // count is what notices a table that has gone missing.
  EXPECT_EQ(KeyframeTableCount(), 131);
  for (const Length& l : lengths)
    for (int slot = 0; slot < KEYFRAME_SLOTS; ++slot) {
      const KeyframeTable t = GetKeyframeTable(l.clip, slot);
      if (t.keys) {
        EXPECT_EQ(t.length, l.length) << "clip " << l.clip << " slot " << slot;
      }
    }
  // The walk's tables come in two lengths, so it cannot stand in the list above, which expects one
  // length per clip.
  for (int slot = 0; slot < KEYFRAME_SLOTS; ++slot) {
    const KeyframeTable t = GetKeyframeTable(CLIP_WALK, slot);
    if (t.keys) {
      EXPECT_TRUE(t.length == 90 || t.length == 91) << slot;
    }
  }
  // The lookup answers with null keys both for a slot the clip leaves alone and for a clip index
  // one past the last, so a caller can test keys before using the table.
  EXPECT_EQ(GetKeyframeTable(CLIP_SPIN, SLOT_L_KNEE).keys, nullptr);
  EXPECT_EQ(GetKeyframeTable(ROBOT_CLIP_COUNT, 0).keys, nullptr);
}

// Clips that start and end at rest, every joint table of them.
TEST(KeyframeTables, RestingClipsStartAndEndAtZero) {
  const int clips[] = {CLIP_NOD_WAVE, CLIP_TALK_A, CLIP_TALK_B, CLIP_TALK_C, CLIP_TALK_D, CLIP_HEAD_TURN_5,
                       CLIP_HEAD_TURN_6, CLIP_RAISE_RIGHT, CLIP_RAISE_LEFT, CLIP_BOW, CLIP_SPIN};
  for (int clip : clips)
    for (int slot = 0; slot < ROBOT_JOINT_COUNT; ++slot) {
      const KeyframeTable t = GetKeyframeTable(clip, slot);
      if (!t.keys) continue;
      // The last key is found through the table's own length, so the clips here need not be
      // equally long.
      for (const D3DVECTOR& v : {t.keys[0], t.keys[t.length - 1]}) {
        // Compared exactly: a leftover of even 1e-7 fails, while -0.0f passes because it equals
        // zero.
        EXPECT_EQ(v.x, 0.0f) << clip << "/" << slot;
        EXPECT_EQ(v.y, 0.0f) << clip << "/" << slot;
        EXPECT_EQ(v.z, 0.0f) << clip << "/" << slot;
      }
    }
}

// Adds up the first count keys of a clip's root table. Without a table the loop does not run and
// the sum is zero. count is not checked against the table's length, so it must not exceed it.
D3DVECTOR Sum(int clip, int count) {
  const KeyframeTable t = GetKeyframeTable(clip, ROBOT_ROOT_SLOT);
  D3DVECTOR s{0, 0, 0};
  for (int i = 0; i < count && t.keys; ++i) s.x += t.keys[i].x, s.y += t.keys[i].y, s.z += t.keys[i].z;
  return s;
}

TEST(KeyframeTables, RootTablesCoverTheirDistances) {
  // Ninety keys making -417.6 is an average of -4.64 on z for each keyframe.
  const D3DVECTOR walk = Sum(CLIP_WALK, 90);
  EXPECT_NEAR(walk.z, -417.6f, 1e-3f);
  EXPECT_NEAR(walk.x, 0.0f, 1e-6f);
  for (int clip : {CLIP_CIRCLE, CLIP_CIRCLE_B}) {
    // A circle ends where it began, so its steps must cancel out on both axes.
    const D3DVECTOR circle = Sum(clip, 76);
    EXPECT_NEAR(circle.x, 0.0f, 1e-3f) << clip;
    EXPECT_NEAR(circle.z, 0.0f, 1e-3f) << clip;
  }
  // A clip that stood still would also add up to zero, so the largest single step is checked as
  // well. It is the larger of |x| and |z|, not the length of the step.
  float widest = 0.0f;
  const KeyframeTable a = GetKeyframeTable(CLIP_CIRCLE, ROBOT_ROOT_SLOT);
  for (int i = 0; i < a.length; ++i) widest = std::fmax(widest, std::fmax(std::fabs(a.keys[i].x), std::fabs(a.keys[i].z)));
  EXPECT_NEAR(widest, 34.0f, 1.5f);
  // Both steps cover the same distance at different speeds: 144 over 7 keys is about 20.6 each,
  // over 16 keys 9 each.
  EXPECT_NEAR(Sum(CLIP_STEP_DOWN, 7).z, -144.0f, 1e-3f);
  EXPECT_NEAR(Sum(CLIP_STEP_UP, 16).z, -144.0f, 1e-3f);

  // The walk to the board: nothing at keyframe 0, about -4.4 on x for 1..30, z never moves.
  const KeyframeTable w = GetKeyframeTable(CLIP_TURN_AND_WALK, ROBOT_ROOT_SLOT);
  EXPECT_EQ(w.keys[0].x, 0.0f);
  EXPECT_EQ(w.keys[0].y, 0.0f);
  // With each step between these bounds, the thirty together move between about 131.4 and 136.5
  // towards negative x.
  for (int i = 1; i <= 30; ++i) {
    EXPECT_LE(w.keys[i].x, -4.3814f + 1e-6f) << i;
    EXPECT_GE(w.keys[i].x, -4.5502f - 1e-6f) << i;
    EXPECT_EQ(w.keys[i].z, 0.0f) << i;
  }
}

TEST(KeyframeTables, SpinTurnsAboutAQuarterBackEachKeyframe) {
  const KeyframeTable t = GetKeyframeTable(CLIP_SPIN, SLOT_BODY);
  // Starts at 1 because each key is compared with the one before it. Fourteen steps of about a
  // quarter make roughly three and a half turns.
  for (int k = 1; k <= 14; ++k) {
    const float y = t.keys[k].y;
    EXPECT_GE(y, -kPi) << k;
    EXPECT_LE(y, kPi) << k;
    // The stored angles are wrapped into -pi..pi, so a raw difference can be a full turn off. From
    // -2.9 to 1.8 it is 4.7; taking away 2 pi gives -1.58, close to the expected -1.571.
    float step = y - t.keys[k - 1].y;
    while (step > kPi) step -= 2 * kPi;
    while (step < -kPi) step += 2 * kPi;
    EXPECT_NEAR(step, -kPi / 2, 0.2f) << k;
  }
  // The clip runs on after the spin, and the body must stay at exactly zero to its end.
  for (int k = 15; k < t.length; ++k) EXPECT_EQ(t.keys[k].y, 0.0f) << k;
}

TEST(KeyframeTables, EaseWithoutOvershootingTheirKeys) {
  // The head turn eases in: monotone to its held value, never past it.
  const KeyframeTable t = GetKeyframeTable(CLIP_HEAD_TURN_5, SLOT_NECK);
  for (int k = 1; k <= 15; ++k) {
    // The turn goes towards negative y, so easing in means each key is at or below the last; equal
    // neighbours are allowed.
    EXPECT_LE(t.keys[k].y, t.keys[k - 1].y) << k;
    EXPECT_GE(t.keys[k].y, -1.047f - 1e-6f) << k;
  }
  // An even ramp over 15 keyframes would already stand at about -0.07 here, so this bound tells an
  // eased start from a linear one.
  EXPECT_GT(t.keys[1].y, -0.05f);  // eased, not a jump
  for (int k = 15; k <= 59; ++k) EXPECT_NEAR(t.keys[k].y, -1.047f, 1e-6f) << k;
}

}  // namespace
