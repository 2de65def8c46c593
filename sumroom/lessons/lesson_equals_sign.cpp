// Lesson 3, the equals sign: a small robot behind the scales sends weights along an arc onto
// the pans while a ten-glyph label spells the sum and counts each pan, first for 3 + 2, then,
// laid out afresh, for 1 + 2. The pupil only watches.
#include "sumroom/board/board_grid.h"
#include "sumroom/lessons/balance_layout.h"
#include <iterator>

#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/sound_clips.h"

namespace {

// Plays a demonstration on the scales from a constant table, with small builders for the recurring
// kinds of step: a weight to either pan, a talk gesture, a spoken line. RunLessonEqualsSign passes
// the table and the caller's dt to RunLessonScript. Functions hooked into the steps lay out the
// scene: one at step 0, one at step 42 before the second sum sends its first weight, and one near
// the end that puts the robot back. The weight steps must stay in order, because each label shows
// the pan counts reached so far.
constexpr int8_t G = SND_CAT_GENERAL;
constexpr int    SECOND_SUM_COUNTERS = 12;

// The scene for 3 + 2, and the small robot 70 units behind the scales at their height.
void SetUpFirstSum() {
  InitScales();
  LayOutBalanceLabels();
  LayOutBalanceWeights(1);
  SetActiveCounter(COUNTER_NONE);
  g_robotAnimator.SetPlacement(362.0f, 276.0f, 2220.0f, 0.0f, 0.0f, 0.0f);
}

// The weights laid out afresh for 1 + 2, twelve drawn, the pans emptied.
void SetUpSecondSum() {
  LayOutBalanceWeights(2);
  // Indices 0 to 11 cover this sum: steps 44 to 47 send weights 0, 1 and 2 to the left, and steps
  // 56 to 58 send 11, 10 and 9 to the right. A step using a higher index would need a larger
  // count.
  SetCounterCount(SECOND_SUM_COUNTERS);
  InitScales();
}

// Back at the board placement, keeping the lesson's small scale.
void BackToTheBoard() {
  // Stays at the origin when there is no board box. The call comes from the cue of step 71, with a
  // lead of 300 in a step of 1000 ms, so the robot is moved before the spin step reaches its
  // deadline.
  D3DVECTOR p = {0.0f, 0.0f, 0.0f};
  if (g_roomBoxes[ROOM_BOX_BOARD]) g_roomBoxes[ROOM_BOX_BOARD]->GetPosition(&p);
  const int w = g_boardGrid.GetWidth();
  // Dividing by 2.0 keeps the half of an odd width: 301 gives 150.5 + 290 = 440.5 to add to p.x.
  // The height is 5 whatever the box's own y.
  g_robotAnimator.SetPlacement(p.x + static_cast<float>(w / 2.0 + 290.0), 5.0f, p.z - 220.0f, 0.0f, 0.0f, 0.0f);
}

// A weight onto the left pan with the forearm swing, or onto the right pan.
constexpr LessonStep Left(int16_t step, int8_t w, int16_t count, const char* startLabel, const char* landing,
                          int swing, int8_t waits) {
  // The count doubles as the clip number and restarts with each addend, while the label carries
  // the pan's total: step 19 plays clip 1 but lands with 4 on the label. Without the swing, the
  // action and both frames are LESSON_NONE.
  return LessonStep{.step = step, .kind = LSTEP_WEIGHT, .waits = waits, .label = startLabel,
          .action = swing ? static_cast<int16_t>(ACTION_LEFT_FOREARM_SWING) : LESSON_NONE,
          .firstFrame = swing ? int16_t{7} : LESSON_NONE, .lastFrame = swing ? int16_t{22} : LESSON_NONE,
          .clip = count, .category = G, .weight = w, .leftPan = 1, .landingLabel = landing};
}
constexpr LessonStep Right(int16_t step, int8_t w, int16_t count, const char* startLabel, const char* landing,
                           int raise) {
  // On this pan the count runs through to the total, so the clip number equals the label's last
  // digit: step 31 plays clip 5 and lands on 5=5.
  return LessonStep{.step = step, .kind = LSTEP_WEIGHT, .label = startLabel,
          .action = raise ? static_cast<int16_t>(ACTION_RAISE_RIGHT_ARM) : LESSON_NONE, .clip = count,
          .category = G, .weight = w, .leftPan = 0, .landingLabel = landing};
}
constexpr LessonStep Gesture(int16_t step, uint32_t duration, unsigned int gesture, const char* label,
                             int16_t clip, int8_t category) {
  // Step 42 also needs an enter hook, so it repeats this frame range by hand; change the two
  // together.
  return LessonStep{.step = step, .duration = duration, .label = label, .action = static_cast<int16_t>(gesture),
          .firstFrame = 0, .lastFrame = 76, .clip = clip, .category = category};
}
constexpr LessonStep Said(int16_t step, uint32_t duration, int16_t clip, int8_t waits, const char* label = nullptr) {
  // There is no category parameter, so step 70, which names G, is written out in full.
  return LessonStep{.step = step, .duration = duration, .waits = waits, .label = label, .clip = clip};
}

constexpr const char* kBlank24 = "                        ";
constexpr const char* kBlank20 = "                    ";

// In 3 + 2 each landing label is also the next weight's start label, so the text does not jump:
// step 15 lands on "3+2= +1=0" and step 16 starts from it. Step 20 drops the inner plus once the
// left pan holds 5, and step 31 writes the answer behind the first equals sign. The weights are
// taken from both ends, 0 to 4 and 12 to 8, so none is used twice within a sum.
constexpr LessonStep kSteps[] = {
    {.step = 0, .duration = 80, .waits = 1, .enter = SetUpFirstSum, .label = kBlank24},
    {.step = 1, .kind = LSTEP_GOTO, .target = 6},
    // What the equals sign means.
    Gesture(6, 1200, ACTION_TALK_GESTURE_B, nullptr, 820, G),
    Said(7, 4000, 3322, 0, "         ="),
    Said(8, 5300, 3324, 1),
    Gesture(9, 3800, ACTION_TALK_GESTURE_C, "3 2    =", 3326, SND_CAT_LEARN),
    Said(10, 2000, 3328, 1),
    Gesture(11, 2200, ACTION_TALK_GESTURE_A, nullptr, 3330, SND_CAT_LEARN),
    {.step = 12, .kind = LSTEP_CUE, .duration = 5500, .waits = 1, .label = "3+2  + = +", .clip = 3332,
     .cues = {{.lead = 800, .label = "3+2  + ="}}, .cueBeforeDone = 1},
    Gesture(13, 3500, ACTION_TALK_GESTURE_A, "3+2= + =", 3294, SND_CAT_LEARN),
    Said(14, 4000, 3336, 1),
    // 3 + 2: five weights onto the left pan, five onto the right.
    Left(15, 0, 1, "3+2= + =", "3+2= +1=0", 1, 1),
    Left(16, 1, 2, "3+2= +1=0", "3+2= +2=0", 1, 1),
    Left(17, 2, 3, "3+2= +2=0", "3+2= +3=0", 1, 1),
    Said(18, 3800, 3338, 1),
    Left(19, 3, 1, "3+2= +3=0", "3+2= +4=0", 1, 1),
    Left(20, 4, 2, "3+2= +4=0", "3+2=  5=0", 1, 1),
    Said(21, 3000, 3340, 0),
    Said(22, 3000, 3342, 1),
    {.step = 23, .kind = LSTEP_GOTO, .target = 27},
    Right(27, 12, 1, "3+2=  5=0", "3+2=  5=1", 1),
    Right(28, 11, 2, "3+2=  5=1", "3+2=  5=2", 0),
    Right(29, 10, 3, "3+2=  5=2", "3+2=  5=3", 0),
    Right(30, 9, 4, "3+2=  5=3", "3+2=  5=4", 0),
    Right(31, 8, 5, "3+2=  5=4", "3+2=5 5=5", 1),
    Said(32, 3000, 3344, 0, "3+2=5 5=5"),
    Said(33, 4600, 3346, 1, "3+2=5 5=5"),
    {.step = 34, .kind = LSTEP_GOTO, .target = 42},
    // 1 + 2.
    {.step = 42, .duration = 2000, .enter = SetUpSecondSum, .label = "1+2= + =",
     .action = static_cast<int16_t>(ACTION_TALK_GESTURE_A), .firstFrame = 0, .lastFrame = 76, .clip = 815,
     .category = G},
    Said(43, 3000, 3350, 1),
    Left(44, 0, 1, nullptr, "1+2= +1=", 1, 0),
    Said(45, 3800, 3338, 1),
    Left(46, 1, 1, "1+2= +1=0", "1+2= +2=0", 0, 0),
    Left(47, 2, 2, "1+2= +2=0", "1+2=  3=0", 0, 0),
    Said(48, 3000, 3340, 1),
    Said(49, 3000, 3342, 1),
    {.step = 50, .kind = LSTEP_GOTO, .target = 56},
    Right(56, 11, 1, "1+2=  3=0", "1+2=  3=1", 1),
    Right(57, 10, 2, "1+2=  3=1", "1+2=  3=2", 0),
    Right(58, 9, 3, "1+2=  3=2", "1+2=  3=3", 0),
    Said(59, 3200, 3352, 0, "1+2=3 3=3"),
    {.step = 60, .duration = 4600, .waits = 1, .clip = 3346, .labelAtDeadline = kBlank20},
    {.step = 61, .kind = LSTEP_GOTO, .target = 70},
    // The close: the spin, and the robot back at the board.
    {.step = 70, .duration = 3000, .waits = 1, .clip = 816, .category = G},
    {.step = 71, .kind = LSTEP_CUE, .duration = 1000, .waits = 1, .action = static_cast<int16_t>(ACTION_SPIN),
     .firstFrame = 0, .lastFrame = 16, .force = 1, .cues = {{.lead = 300, .act = BackToTheBoard}},
     .cueBeforeDone = 1},
    {.step = 72, .kind = LSTEP_GOTO, .target = 80},
    {.step = 80, .duration = 500, .waits = 1},
    {.step = 81, .kind = LSTEP_END},
};

constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)), &g_lessonStepClocks[LESSON_EQUALS_SIGN],
                                  FinishLesson3, REFRESH_BALANCE_LABEL};

}  // namespace

void RunLessonEqualsSign(float dt) { RunLessonScript(kScript, dt); }
