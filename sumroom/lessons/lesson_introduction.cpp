// Lesson 2, the introduction: three sums built on the board with counting blocks (each ']'
// shows a counter), framed by grid lines; the robot counts the blocks and points at the answer;
// two closing boards explain the plus and the equals sign.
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
// Fifteen blanks, one full line. WriteBoard leaves a line alone where a board holds nullptr, so
// wiping a line takes this string.
constexpr const char* B15 = "               ";

// The three sums' blocks.
constexpr LessonBoard kApart = {{nullptr, "  3    2       ", nullptr, nullptr, " ] ]   ]       ", nullptr,
                                 "   ]  ]        "}};
constexpr LessonBoard kGathered = {{nullptr, "  3 +  2 =     ", nullptr, nullptr, "          ] ]  ", nullptr,
                                    "           ]   ", "          ] ]  "}};
constexpr LessonBoard kTwoFour = {{nullptr, "  2   4        ", nullptr, nullptr, " ]   ] ]       ", nullptr,
                                   "  ]   ] ]      ", B15}};
constexpr LessonBoard kTwoFourSigns = {{nullptr, "  2 + 4 =      ", nullptr, nullptr, " ]   ] ]       ",
                                        nullptr, "  ]   ] ]      "}};
constexpr LessonBoard kFiveThree = {{nullptr, "  5 + 3        ", nullptr, nullptr, " ]     ]       ",
                                     "  ]]   ]       ", B15, " ]]   ]        "}};
constexpr LessonBoard kLine1(const char* text) { return {{nullptr, text}}; }
constexpr LessonBoard kEightAlone = {{nullptr, "  5 + 3 = 8    ", nullptr, nullptr, B15, B15, B15, B15}};
constexpr LessonBoard kPlusBoard = {{nullptr, nullptr, nullptr, "+ IS THE PLUS  ", "  SIGN         ", nullptr,
                                     "IT LETS US KNOW", "WE MUST PERFORM", "AN ADDITION    "}};
// Covers each line that kPlusBoard wrote, so no clearing step is needed between the two.
constexpr LessonBoard kEqualsBoard = {{nullptr, nullptr, nullptr, "= IS THE EQUALS", "  SIGN         ", nullptr,
                                       "WE PUT OUR     ", "ANSWER TO THE  ", "RIGHT OF THE   ", "EQUALS SIGN    "}};
constexpr LessonBoard kClose = {{nullptr, B15, nullptr, B15, B15, B15, B15, B15, B15, B15}};

// A counting step: one block pointed at and looked at while its number is spoken.
constexpr LessonStep Count(int16_t step, int16_t cell, int16_t number) {
  // The spoken number doubles as the clip id: Count(16, 101, 3) plays general clip 3 while the
  // robot points at cell 101.
  return LessonStep{.step = step, .duration = 1000, .gaze = cell, .point = cell, .clip = number, .category = G};
}

// Rows are found by .step, not by array position, and a step number without a row ends the lesson,
// so LSTEP_GOTO rows bridge the gaps in the numbering. A cue's lead counts back from the deadline:
// step 20 lasts 5300 ms and points at the 3 in cell 17, at the 2 in cell 22 after 3300 ms and at
// the 5 in cell 27 after 4300 ms. Moving a digit means changing these cells too.
constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0},
    {.step = 1, .kind = LSTEP_PREAMBLE_1},
    {.step = 2, .kind = LSTEP_PREAMBLE_2, .duration = 1000, .gridPreset = 0, .action = ACTION_LOOK_AT_TARGET},
    {.step = 3, .kind = LSTEP_GOTO, .target = 6, .action = ACTION_IDLE},
    // 3 + 2
    {.step = 6, .kind = LSTEP_TALK, .duration = 3000, .gridPreset = 1, .board = kApart,
     .action = ACTION_TALK_GESTURE_C_HEAD_TURNED, .firstFrame = 0, .lastFrame = 76, .clip = 3222},
    {.step = 7, .duration = 3500, .waits = 1, .clip = 3224},
    {.step = 8, .kind = LSTEP_POINTER_POSE, .duration = 100, .gaze2 = 60},
    {.step = 9, .duration = 3000, .gaze = 61, .point = 61, .clip = 3226},
    {.step = 10, .duration = 3300, .gaze = 82, .point = 82, .clip = 3228},
    {.step = 11, .duration = 3200, .board = kGathered, .gaze = CAM, .point = 101, .clip = 3230},
    {.step = 12, .duration = 3300, .point = 101, .clip = 3232},
    {.step = 13, .duration = 2000, .point = 101, .clip = 863, .category = G},
    Count(14, 70, 1), Count(15, 72, 2), Count(16, 101, 3), Count(17, 115, 4), Count(18, 117, 5),
    {.step = 19, .kind = LSTEP_CUE, .duration = 3000, .board = kLine1("  3 +  2 =  5  "), .gaze = CAM,
     .point = 101, .clip = 3234, .cues = {{.lead = 1500, .point = 27}}},
    {.step = 20, .kind = LSTEP_CUE, .duration = 5300, .gaze = CAM, .point = 17, .clip = 3236,
     .cues = {{.lead = 2000, .point = 22}, {.lead = 1000, .point = 27}}},
    {.step = 21, .kind = LSTEP_CUE, .duration = 6000, .point = 27, .clip = 3240, .cues = {{.lead = 3000, .point = 24}}},
    {.step = 22, .duration = 2200, .point = 19, .clip = 3238},
    {.step = 23, .duration = 300, .clip = 815, .category = G},
    {.step = 24, .kind = LSTEP_GOTO, .target = 38},
    // 2 + 4
    {.step = 38, .duration = 3000, .gridPreset = 2, .board = kTwoFour, .gaze = 92, .point = 92, .clip = 3250},
    {.step = 39, .duration = 3800, .gaze = 98, .point = 98, .clip = 3252},
    {.step = 40, .duration = 3100, .gridPreset = 3, .gaze = 80, .point = 80, .clip = 3254},
    {.step = 41, .duration = 3200, .board = kTwoFourSigns, .gaze = 79, .point = 79, .clip = 3256},
    {.step = 42, .duration = 2000, .gaze = CAM, .point = 79, .clip = 863, .category = G},
    Count(43, 61, 1), Count(44, 92, 2), Count(45, 65, 3), Count(46, 67, 4), Count(47, 96, 5), Count(48, 98, 6),
    {.step = 49, .duration = 3000, .board = kLine1("  2 + 4 = 6    "), .gaze = CAM, .point = 25, .clip = 3258},
    {.step = 50, .kind = LSTEP_CUE, .duration = 5200, .gaze = CAM, .point = 17, .clip = 3260,
     .cues = {{.lead = 2500, .point = 21}, {.lead = 1200, .point = 25}}},
    {.step = 51, .duration = 3000, .point = 25, .clip = 814, .category = G},
    {.step = 52, .kind = LSTEP_GOTO, .target = 62},
    // 5 + 3
    {.step = 62, .duration = 3000, .gridPreset = 2, .board = kFiveThree, .gaze = 77, .point = 77, .clip = 3280},
    {.step = 63, .duration = 3500, .gaze = 82, .point = 82, .clip = 3282},
    {.step = 64, .duration = 3000, .gridPreset = 3, .gaze = 81, .point = 81, .clip = 3254},
    {.step = 65, .duration = 3500, .board = kLine1("  5 + 3 =      "), .gaze = 82, .point = 82, .clip = 3256},
    {.step = 66, .duration = 2000, .gaze = CAM, .point = 82, .clip = 863, .category = G},
    Count(67, 61, 1), Count(68, 77, 2), Count(69, 78, 3), Count(70, 106, 4), Count(71, 107, 5), Count(72, 67, 6),
    Count(73, 82, 7), Count(74, 111, 8),
    {.step = 75, .duration = 4000, .board = kLine1("  5 + 3 = 8    "), .gaze = CAM, .point = 25, .clip = 3284},
    {.step = 76, .kind = LSTEP_CUE, .duration = 5200, .gaze = CAM, .point = 17, .clip = 3286,
     .cues = {{.lead = 2000, .point = 21}, {.lead = 1000, .point = 25}}},
    // The plus and the equals sign.
    {.step = 77, .duration = 4000, .gridPreset = 0, .board = kEightAlone, .gaze = CAM, .point = 19, .clip = 819,
     .category = G},
    {.step = 78, .duration = 4000, .board = kPlusBoard, .clip = 3238},
    {.step = 79, .duration = 6000, .point = 133, .clip = 3290},
    {.step = 80, .duration = 4000, .board = kEqualsBoard, .point = 23, .clip = 3292},
    {.step = 81, .duration = 6000, .point = 133, .clip = 3294},
    {.step = 82, .duration = 1400, .clip = 803, .category = G},
    {.step = 83, .duration = 300, .gridPreset = 0, .board = kClose, .clip = 861, .category = G},
    {.step = 84, .kind = LSTEP_GOTO, .target = 90},
    {.step = 90, .kind = LSTEP_LEAVE_1, .duration = 50},
    {.step = 91, .kind = LSTEP_LEAVE_2, .duration = 100},
    {.step = 92, .kind = LSTEP_LEAVE_3, .duration = 1000},
    {.step = 93, .kind = LSTEP_GOTO, .target = 100},
    {.step = 100, .kind = LSTEP_END},
};

// The highest step, 100, must stay below the step count of 101 that the starter gives the runner,
// or its row is never looked up.
constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)),
                                  &g_lessonStepClocks[LESSON_INTRODUCTION], FinishLesson2, REFRESH_BOARD};

}  // namespace

// Zero frame seconds are enough because no row here moves a flight or a weight; deadlines run on
// the system clock.
void RunLessonIntroduction() { RunLessonScript(kScript, 0.0f); }
