#include "sumroom/lessons/lesson_services.h"

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_steps.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/sound_clips.h"

namespace {

constexpr float ROBOT_SCALE_FULL  = 14.0f;
constexpr float ROBOT_SCALE_SMALL = 6.0f;   // behind the scales
constexpr float FLIGHT_SPEED_SLOW = 80.0f;
constexpr int   BALANCE_COUNTERS  = 13;
constexpr int   BALANCE_LABEL_CELLS_DRAWN = 10;

// What the starters of lessons other than the balance lesson differ in.
struct LessonStart {
  int stepCount;
  int forceRest;      // the rest pose even while another action runs
  int corner;         // small-digit corner of every line
  int slowFlights;    // glyph flights at 80 units a second
  int idleLookOff;
  int lightsHere;     // the lights set by the starter (lesson 1 sets them in its step 0)
};

// Lessons 1..9; the balance lesson (3) has a starter of its own and uses only its count.
constexpr LessonStart kLessons[LESSON_COUNT] = {
    {45, 1, 0, 0, 0, 0},  {101, 0, 0, 0, 1, 1}, {82, 0, 0, 1, 0, 0},
    {131, 0, 0, 1, 0, 1}, {196, 0, 0, 1, 0, 1}, {159, 0, 2, 1, 0, 1},
    {140, 0, 0, 1, 0, 1}, {107, 0, 0, 0, 1, 1}, {107, 0, 0, 0, 1, 1},
};

void SetLightsUnlessSo(int directional, int point) {
  if (g_lightPreset0 != directional) SetDirectionalLightPreset(directional, 1);
  if (g_lightPreset2 != point) SetPointLightPreset(point, 1);
}

void StartLesson(int n) {
  const LessonStart& l = kLessons[n - 1];
  RequestRobotAction(ACTION_REST_POSE, l.forceRest);
  ClearLessonText();
  for (int line = 0; line < LESSON_LINES; ++line) {
    g_smallDigitCorner[line] = l.corner;
    if (g_board) {
      g_board->smallDigitLineFlags[line] = 0;
      g_board->lineFlags[line] = 1;
    }
  }
  if (n == LESSON_WORKOUT_1 || n == LESSON_WORKOUT_2) g_workoutPassCount = 0;
  LayoutLessonCells();
  g_robotAnimator.SetScale(ROBOT_SCALE_FULL);
  ResetScriptRunner(l.stepCount);
  PlayClipIfChanged(SND_LEARN_TOPIC, -1, SND_CAT_LEARN);
  if (l.slowFlights) g_glyphFlightSpeed = FLIGHT_SPEED_SLOW;
  if (l.idleLookOff) DisableRobotIdleLook();
  if (l.lightsHere) SetLightsUnlessSo(1, 1);
  g_lessonActive = 1;
  SetGlyphLayoutMode(GLYPHS_GRID);
  SetScriptRunning();
}

}  // namespace

int  GetLessonNumber() { return g_lessonNumber; }
void SetLessonNumber(int n) { g_lessonNumber = n; }
int  GetLessonStepCount(int n) { return n >= 1 && n <= LESSON_COUNT ? kLessons[n - 1].stepCount : 0; }

void StartLessonContents() { StartLesson(LESSON_CONTENTS); }
void StartLessonIntroduction() { StartLesson(LESSON_INTRODUCTION); }
void StartLessonAddingTo4() { StartLesson(LESSON_ADDING_TO_4); }
void StartLessonAddingTo20() { StartLesson(LESSON_ADDING_TO_20); }
void StartLessonUsingColumns() { StartLesson(LESSON_USING_COLUMNS); }
void StartLessonHelpfulTips() { StartLesson(LESSON_HELPFUL_TIPS); }
void StartTwoNumberWorkout() { StartLesson(LESSON_WORKOUT_1); }
void StartThreeNumberWorkout() { StartLesson(LESSON_WORKOUT_2); }

// Keeps the board text, line flags, corners and cell layout of whatever ran before.
void StartLessonEqualsSign() {
  RequestRobotAction(ACTION_REST_POSE, 0);
  SetCounterCount(BALANCE_COUNTERS);
  InitScales();  // also forgets the last moved weight, so a rerun's first move counts
  g_robotAnimator.SetScale(ROBOT_SCALE_SMALL);
  SetLinearGlyphCount(BALANCE_LABEL_CELLS_DRAWN);
  SetScriptStepCount(kLessons[LESSON_EQUALS_SIGN - 1].stepCount);
  SetScriptStep(0);
  SetScriptRepeatCount(1);
  EnableScriptRepeat();
  PlayClipIfChanged(SND_LEARN_TOPIC, -1, SND_CAT_LEARN);
  ClearScriptStepTables();
  g_glyphFlightSpeed = FLIGHT_SPEED_SLOW;
  SetLightsUnlessSo(4, 0);
  g_lessonActive = 1;
  SetGlyphLayoutMode(GLYPHS_LINEAR);
  SetScriptRunning();
}
