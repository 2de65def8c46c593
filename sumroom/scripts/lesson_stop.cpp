/*
 * Ends lessons and chains them. Finishers 1 to 8 go through FinishAndSelect, which stops the
 * running lesson and then picks the next, while the ninth leaves learn mode. StopLesson clears the
 * runner, sound and text; ResetLessonScene also puts back what stands in the room.
 */
#include "sumroom/scripts/lesson_stop.h"

#include "sumroom/board/board.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/scales.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/sound_engine.h"

constexpr int NO_ACTIVE_COUNTER = 30;

void StopLesson() {
  StopScript();
  g_lessonActive = 0;
  SetLessonNumber(0);
  SetScriptStep(0);
  StopAwaitingScriptKey();
  StopSoundChannel(1, 0);
  StopSoundChannel(1, 1);
  SetGridLinePreset(0);
  ClearLessonText();
  ClearScriptStepTables();
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
  EnableRobotIdleLook();
}

void ResetLessonScene() {
  ResetScales();
  EnableRobotIdleLook();
  StopScript();
  g_lessonActive = 0;
  SetScriptStep(0);
  SetLessonNumber(0);
  SetGridLinePreset(0);
  // Without a lift box this step is skipped and the rest of the reset goes on.
  if (CRoomBox* lift = g_roomBoxes[ROOM_BOX_LIFT]) lift->SetLiftTarget(0, 0);
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
  SetCounterCount(0);
  SetActiveCounter(NO_ACTIVE_COUNTER);
  if (g_board) g_board->ClearLineFlags();
  ClearLessonText();
  ClearLessonGlyphs();
  StopSoundChannel(1, 0);
  StopSoundChannel(1, 1);
  StopAwaitingScriptKey();
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
  ClearScriptStepTables();
}

namespace {
void FinishAndSelect(int next) {
  // StopLesson zeroes the lesson number and the step, so it must run before the next lesson is
  // selected, not after.
  StopLesson();
  SelectLesson(TOPIC_ADDITION, next);
}
}  // namespace

void FinishLesson1() { FinishAndSelect(2); }
void FinishLesson2() { FinishAndSelect(3); }
void FinishLesson3() {
  // StopLesson leaves scales and glyphs alone, so this lesson clears its own before the next one
  // starts.
  ResetScales();
  ClearLessonGlyphs();
  FinishAndSelect(4);
}
void FinishLesson4() { FinishAndSelect(5); }
void FinishLesson5() { FinishAndSelect(6); }
void FinishLesson6() { FinishAndSelect(7); }
void FinishLesson7() { FinishAndSelect(8); }
void FinishLesson8() { FinishAndSelect(9); }
void FinishLesson9() {
  StopLesson();
  LeaveLessonMode();
}
