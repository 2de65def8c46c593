// Lesson 1, the contents: the robot comes to the board, the board lists the nine lessons and
// the robot points at each line while its clip presents the lesson.
#include <iterator>

#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/sound_clips.h"

namespace {

// Runs a lesson from a constant table in which each step says how long it lasts and what is
// written, pointed at and spoken. RunLessonContents hands kScript to RunLessonScript, and the done
// flag and deadline are kept in this lesson's g_lessonStepClocks entry, not in the table. Goto
// steps bridge the gaps in the step numbers, from the opening to the menu and from the menu to the
// leaving steps.
constexpr int8_t G = SND_CAT_GENERAL;

// Hook of step 0. A light setter is called only if its preset is not already 1, so a lesson that
// starts with both at 1 calls neither.
void LightsForTheBoard() {
  if (g_lightPreset0 != 1) SetDirectionalLightPreset(1, 1);
  if (g_lightPreset2 != 1) SetPointLightPreset(1, 1);
}

constexpr LessonBoard kTopic = {{"TOPIC 3     "}};
constexpr LessonBoard kMenu = {{"ADDITION       ", "1 CONTENTS     ", "2 INTRODUCTION ", "3 EQUALS SIGN  ",
                                "4 ADDING TO 4  ", "5 ADDING TO 20 ", "6 USING COLUMNS", "7 HELPFUL TIPS ",
                                "8 WORKOUT 1    ", "9 WORKOUT 2    "}};

constexpr int16_t CAM = LESSON_GAZE_CAMERA;

constexpr LessonStep kSteps[] = {
    {.step = 0, .kind = LSTEP_PREAMBLE_0, .enter = LightsForTheBoard, .gridPreset = 0, .board = kTopic},
    {.step = 1, .kind = LSTEP_PREAMBLE_1},
    {.step = 2, .kind = LSTEP_PREAMBLE_2, .duration = 1000},
    {.step = 3, .kind = LSTEP_GOTO, .target = 6},
    {.step = 6, .kind = LSTEP_POINTER_POSE, .duration = 100},
    {.step = 7, .duration = 2000, .board = kMenu, .point = 9, .clip = 3122},
    {.step = 8, .duration = 3500, .gaze = CAM, .point = 60, .clip = 868, .category = G},
    {.step = 9, .duration = 3500, .gaze = CAM, .point = 43, .clip = 870, .category = G},
    {.step = 10, .duration = 4000, .gaze = CAM, .point = 57, .clip = 3322},
    {.step = 11, .duration = 3800, .gaze = CAM, .point = 73, .clip = 3418},
    {.step = 12, .duration = 3800, .gaze = CAM, .point = 88, .clip = 3528},
    {.step = 13, .duration = 5000, .gaze = CAM, .point = 103, .clip = 3622},
    {.step = 14, .duration = 4000, .point = 118, .clip = 3712},
    {.step = 15, .duration = 4000, .gaze = CAM, .point = 131, .clip = 3822},
    {.step = 16, .duration = 4000, .gaze = CAM, .point = 146, .clip = 3922},
    {.step = 17, .duration = 3500, .gaze = CAM, .point = 146, .clip = 871, .category = G},
    {.step = 18, .duration = 3500, .gaze = CAM, .point = 43, .clip = 861, .category = G},
    {.step = 19, .kind = LSTEP_GOTO, .target = 41},
    {.step = 41, .kind = LSTEP_LEAVE_1, .duration = 50, .clearText = 1},
    {.step = 42, .kind = LSTEP_LEAVE_2, .duration = 100},
    {.step = 43, .kind = LSTEP_LEAVE_3, .duration = 1000},
    {.step = 44, .kind = LSTEP_END},
};

// The count is taken from the array, so a step added to the table needs no second edit here.
constexpr LessonScript kScript = {kSteps, static_cast<int>(std::size(kSteps)), &g_lessonStepClocks[LESSON_CONTENTS],
                                  FinishLesson1, REFRESH_BOARD};

}  // namespace

void RunLessonContents() { RunLessonScript(kScript, 0.0f); }
