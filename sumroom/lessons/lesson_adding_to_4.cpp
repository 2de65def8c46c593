// Lesson 4, adding to 4: two boards of counting blocks, four letters flown together into MATH,
// the table of the sixteen sums 1+1 to 4+4 drilled one by one (numbers, plus and equals sign
// spoken and pointed at, then the answer written and spoken), the pairs whose order is
// swapped marked with ticks, one more sum and a pointer to the first workout.
#include <iterator>

#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/sound_clips.h"

namespace {

constexpr int8_t  G   = SND_CAT_GENERAL;
constexpr int16_t CAM = LESSON_GAZE_CAMERA;
constexpr const char* B15 = "               ";
constexpr int16_t SPOKEN_PLUS = 223, SPOKEN_EQUALS = 215;

constexpr LessonBoard kBlank = {{B15, B15, B15, B15, B15, B15, B15, B15, B15, B15}};
constexpr LessonBoard kSmallSum = {{nullptr, nullptr, nullptr, nullptr, nullptr, "] +]] =]]] = 3 "}};
constexpr LessonBoard kBigSum = {{nullptr, "  49    +  35  ", "]]]]]]]   ]]]] ", " ]]]]]]   ]]]]]",
                                  "]]]]]]    ]]]  ", " ]]]]]] + ]]]] ", "]]] ]]]   ]]]]]", "]]]]]]    ]]]]]",
                                  " ] ]]]]   ]]]] ", "]]]]]]]   ]]]]]"}};
// The letters of MATH scattered; the tabs on line 3 show nothing.
constexpr LessonBoard kLetters = {{nullptr, B15, "           T   ", " M\t\t     ", B15, B15, B15,
                                   "         H     ", "   A           ", B15}};
constexpr LessonBoard kTitle = {{B15, B15, B15, " LEARN TO      ", " ADD UP TO 4   ", B15, B15, B15, B15, B15}};

// The table of sums, lines 2..9: without answers, with the left answers, with both.
constexpr const char* kTable[3][8] = {
    {"1+1=    3+1=   ", "1+2=    3+2=   ", "1+3=    3+3=   ", "1+4=    3+4=   ", "2+1=    4+1=   ",
     "2+2=    4+2=   ", "2+3=    4+3=   ", "2+4=    4+4=   "},
    {"1+1=2   3+1=   ", "1+2=3   3+2=   ", "1+3=4   3+3=   ", "1+4=5   3+4=   ", "2+1=3   4+1=   ",
     "2+2=4   4+2=   ", "2+3=5   4+3=   ", "2+4=6   4+4=   "},
    {"1+1=2   3+1=4  ", "1+2=3   3+2=5  ", "1+3=4   3+3=6  ", "1+4=5   3+4=7  ", "2+1=3   4+1=5  ",
     "2+2=4   4+2=6  ", "2+3=5   4+3=7  ", "2+4=6   4+4=8  "},
};
constexpr LessonBoard kQuestions = {{B15, B15, kTable[0][0], kTable[0][1], kTable[0][2], kTable[0][3], kTable[0][4],
                                     kTable[0][5], kTable[0][6], kTable[0][7]}};
constexpr LessonBoard kTicked = {{nullptr, nullptr, kTable[2][0], "1+2=3:  3+2=5  ", kTable[2][2], kTable[2][3],
                                  "2+1=3:  4+1=5  ", kTable[2][5], kTable[2][6], kTable[2][7]}};
// The table of pairs (14 characters), lines 1..9, and lines 1..6 with and without ticks.
constexpr const char* kPairsPlain[6] = {"1+2=3  2+1=3  ", "1+3=4  3+1=4  ", "1+4=5  4+1=5  ",
                                        "2+3=5  3+2=5  ", "3+4=7  4+3=7  ", "2+4=6  4+2=6  "};
constexpr const char* kPairsTicked[6] = {"1+2=3: 2+1=3: ", "1+3=4: 3+1=4: ", "1+4=5: 4+1=5: ",
                                         "2+3=5: 3+2=5: ", "3+4=7: 4+3=7: ", "2+4=6: 4+2=6: "};
constexpr LessonBoard kPairs = {{nullptr, kPairsTicked[0], kPairsPlain[1], kPairsPlain[2], kPairsPlain[3],
                                 kPairsPlain[4], kPairsPlain[5], "              ", "1+1=2  2+2=4  ",
                                 "3+3=6  4+4=8  "}};
// The ticks walk from pair k to pair k + 1 while the robot points at the next pair.
constexpr LessonCue TickWalk(int32_t lead, int16_t point, int8_t k) {
  return LessonCue{.lead = lead, .point = point, .lineA = static_cast<int8_t>(k + 1), .lineB = static_cast<int8_t>(k + 2),
          .textA = kPairsPlain[k], .textB = kPairsTicked[k + 1]};
}
constexpr LessonBoard kWorkout = {{nullptr, nullptr, nullptr, nullptr, B15, nullptr, "ADDITION       ",
                                   "  WORKOUT  1   ", nullptr, "    EASY OPTION"}};
constexpr LessonBoard kLine4(const char* text) { return {{nullptr, nullptr, nullptr, nullptr, text}}; }
constexpr LessonBoard kLine0Blank = {{B15}};

// One sum of the drill: x + y = z on line r of the left (c0 0) or right (c0 8) column.
struct DrillSum {
  int16_t step, r, c0, x, y, gaze, answerCell;
  uint32_t answerDuration;
};
constexpr DrillSum kDrill[] = {
    {25, 2, 0, 1, 1, 18, 34, 3000},   {27, 3, 0, 1, 2, 48, 49, 3000},   {29, 4, 0, 1, 3, 48, 64, 3000},
    {31, 5, 0, 1, 4, 48, 79, 3000},   {33, 6, 0, 2, 1, 48, 94, 3000},   {35, 7, 0, 2, 2, 48, 109, 3000},
    {37, 8, 0, 2, 3, 48, 124, 3000},  {39, 9, 0, 2, 4, 48, 139, 3000},  {47, 2, 8, 3, 1, 38, 42, 3000},
    {49, 3, 8, 3, 2, 53, 57, 3000},   {51, 4, 8, 3, 3, 68, 72, 3000},   {53, 5, 8, 3, 4, 83, 87, 3000},
    {55, 6, 8, 4, 1, 98, 102, 3000},  {57, 7, 8, 4, 2, 113, 118, 3000}, {59, 8, 8, 4, 3, 128, 133, 3000},
    {61, 9, 8, 4, 4, 143, 148, 5000},
};

// The first step of a drill pair: the two numbers and the plus sign, spoken and pointed at.
constexpr LessonStep Spoken(const DrillSum& d) {
  const int16_t cell = static_cast<int16_t>(d.r * 15 + d.c0);
  return LessonStep{.step = d.step, .kind = LSTEP_CHAIN, .gaze = d.gaze, .point = cell, .clip = d.x, .category = G,
          .chainClip = {SPOKEN_PLUS, d.y}, .chainPoint = {static_cast<int16_t>(cell + 1), static_cast<int16_t>(cell + 2)}};
}
// The second: the equals sign, then the answer written on its line and spoken.
constexpr LessonStep Answered(const DrillSum& d) {
  LessonBoard answer = {};
  answer.line[d.r] = kTable[d.c0 == 0 ? 1 : 2][d.r - 2];
  return LessonStep{.step = static_cast<int16_t>(d.step + 1), .kind = LSTEP_DRILL_ANSWER, .duration = 10000,
          .point = static_cast<int16_t>(d.r * 15 + d.c0 + 3), .clip = SPOKEN_EQUALS, .category = G,
          .answer = answer, .answerClip = static_cast<int16_t>(d.x + d.y), .answerPoint = d.answerCell,
          .answerDuration = d.answerDuration};
}
#define DRILL(i) Spoken(kDrill[i]), Answered(kDrill[i])

constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0, .gridPreset = 0},
    {.step = 1, .kind = LSTEP_PREAMBLE_1},
    {.step = 2, .kind = LSTEP_PREAMBLE_2, .duration = 1000, .action = ACTION_LOOK_AT_TARGET},
    {.step = 3, .kind = LSTEP_GOTO, .target = 7, .board = kBlank, .action = ACTION_IDLE},
    // Counting blocks, MATH and the title.
    {.step = 7, .kind = LSTEP_TALK, .duration = 1000, .action = ACTION_TALK_GESTURE_C_HEAD_TURNED, .firstFrame = 0,
     .lastFrame = 76, .clip = 820, .category = G},
    {.step = 8, .duration = 6000, .waits = 1, .board = kSmallSum, .clip = 3412},
    {.step = 9, .duration = 7000, .board = kBigSum, .clip = 3414, .clearAtDeadline = 1},
    {.step = 10, .kind = LSTEP_TALK, .duration = 2200, .board = kLetters, .action = ACTION_TALK_GESTURE_B_HEAD_TURNED,
     .firstFrame = 0, .lastFrame = 76, .clip = 3416},
    {.step = 11, .kind = LSTEP_FLIGHT, .flights = {{3, 1, 4, 4}, {8, 3, 4, 5}, {2, 11, 4, 6}}, .flightCount = 3,
     .lastFree = 1},
    {.step = 12, .kind = LSTEP_FLIGHT, .waits = 1, .flights = {{7, 9, 4, 7}}, .flightCount = 1},
    {.step = 13, .kind = LSTEP_POINTER_POSE, .duration = 100, .gaze2 = 60},
    {.step = 14, .kind = LSTEP_CUE, .duration = 3600, .board = kTitle, .gaze = CAM, .point = 76, .clip = 3418,
     .cues = {{.lead = 2000, .point = 80}, {.lead = 1000, .point = 83}}, .atDeadline = {.point = 87}},
    {.step = 15, .duration = 3000, .clip = 3420},
    {.step = 16, .kind = LSTEP_DRILL_ANSWER, .duration = 10000, .clip = 848, .category = G, .answer = kQuestions,
     .answerClip = 16, .answerPoint = 148},
    {.step = 17, .kind = LSTEP_GOTO, .target = 24},
    {.step = 24, .duration = 4000, .board = kLine0Blank, .clip = 3422},
    // The drill: the left column, then the right.
    DRILL(0), DRILL(1), DRILL(2), DRILL(3), DRILL(4), DRILL(5), DRILL(6), DRILL(7),
    {.step = 41, .kind = LSTEP_GOTO, .target = 46},
    {.step = 46, .duration = 3000, .clip = 817, .category = G},
    DRILL(8), DRILL(9), DRILL(10), DRILL(11), DRILL(12), DRILL(13), DRILL(14), DRILL(15),
    // Pairs, the last sum and the end.
    {.step = 63, .kind = LSTEP_GOTO, .target = 68},
    {.step = 68, .duration = 4000, .clip = 3424},
    {.step = 69, .duration = 5000, .board = kTicked, .clip = 3426},
    {.step = 70, .duration = 5000, .board = kPairs, .clip = 3428},
    {.step = 71, .kind = LSTEP_CUE, .duration = 12000, .board = kPairs, .point = 28, .clip = 3430,
     .cues = {TickWalk(10000, 43, 0), TickWalk(8000, 58, 1), TickWalk(6000, 73, 2), TickWalk(4000, 88, 3),
              TickWalk(2000, 103, 4)},
     .atDeadline = {.lineA = 6, .textA = kPairsPlain[5]}},
    {.step = 72, .kind = LSTEP_GOTO, .target = 78},
    {.step = 78, .duration = 5000, .clearAtDeadline = 1},
    {.step = 79, .duration = 4000, .board = kLine4("  3 + 4 =      "), .clip = 3432},
    {.step = 80, .duration = 4000, .board = kLine4("  3 + 4 = 7    "), .clip = 3434},
    {.step = 81, .duration = 3000, .clip = 3436},
    {.step = 82, .duration = 5000, .board = kWorkout, .clip = 3440},
    {.step = 83, .kind = LSTEP_GOTO, .target = 121},
    {.step = 121, .duration = 300, .clearText = 1, .clip = 861, .category = G},
    {.step = 122, .kind = LSTEP_LEAVE_1, .duration = 50},
    {.step = 123, .kind = LSTEP_LEAVE_2, .duration = 100},
    {.step = 124, .kind = LSTEP_LEAVE_3, .duration = 1000},
    {.step = 125, .kind = LSTEP_GOTO, .target = 130},
    {.step = 130, .kind = LSTEP_END},
};
#undef DRILL

constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)), &g_lessonStepClocks[LESSON_ADDING_TO_4],
                                  FinishLesson4, REFRESH_BOARD};

}  // namespace

void RunLessonAddingTo4(float dt) { RunLessonScript(kScript, dt); }
