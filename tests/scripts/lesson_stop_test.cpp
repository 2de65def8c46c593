// Stopping, resetting and chaining lessons in the tutor's room.
#include <cstring>
#include <string>

#include "platform/input/dinput.h"
#include "platform/testing/seam_input.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/scripts/scripts_room.h"

namespace {

// Every test here moves the room on in frames and waits with a time limit, then reads the outcome
// from the globals that the script runner, the board, the robot and the mode code share.
class Lessons : public scriptstest::ScriptsInRoom {
 protected:
  // The mode and the lesson number are set before the flight, because the lesson becomes active
  // only after the camera has flown to the mode's view. A failed wait ends this helper alone, not
  // the test that called it.
  void EnterLearn(int lesson) {
    EnterRoom();
    SetInteractionMode(MODE_LEARN);
    SetLessonNumber(lesson);
    FlyToModeView();
    ASSERT_TRUE(FramesUntil([] { return g_lessonActive == 1; }, 5000));
  }
  // A cleared line is exactly 15 spaces. An empty string does not count as blank.
  static bool Blank(int line) { return std::string(g_lessonText[line]) == std::string(15, ' '); }
};

// Every wave file is absent, so no clip holds a step. Y at the first workout's menu ends it
// through its end steps; its end path selects the second workout, which starts at once (the
// camera already stands at the board view), and Y there leaves learn mode.
TEST_F(Lessons, YEndsEachWorkoutTheFirstChainsToTheSecondAndTheSecondLeavesLearnMode) {
  EnterLearn(LESSON_WORKOUT_1);
  EXPECT_EQ(IsScriptRunning(), 1);
  EXPECT_EQ(GetScriptStepCount(), 107);
  // Y is posted only once step 12 is reached and the script awaits a key.
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 12 && IsScriptKeyAwaited() == 1; }, 30000));
  PostScriptKeyY();
  // Y jumps from step 12 straight to the end steps, which begin at 100 of the 107.
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 100; }, 1000));
  // The jump only sets the step number. The step's first tick, which plays its clip, comes with
  // the next frame.
  Frame();
  EXPECT_EQ(g_lastClip, 861);
  // Step 105 passes while the loop is still waiting for the lesson number, and the step is back at
  // 0 when the wait ends, so the visit has to be remembered here.
  int sawLeave = 0;
  ASSERT_TRUE(FramesUntil([&] {
    if (GetScriptStep() == 105) sawLeave = 1;
    return GetLessonNumber() == LESSON_WORKOUT_2;
  }, 10000));
  EXPECT_EQ(sawLeave, 1);
  EXPECT_EQ(g_lessonActive, 1);
  EXPECT_EQ(IsScriptRunning(), 1);
  EXPECT_EQ(GetScriptStep(), 0);
  EXPECT_EQ(GetInteractionMode(), MODE_LEARN);
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 12 && IsScriptKeyAwaited() == 1; }, 30000));
  PostScriptKeyY();
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 100; }, 1000));
  Frame();
  // The clip at step 100 tells the two workouts apart: 861 in the first, 852 in the second.
  EXPECT_EQ(g_lastClip, 852);
  ASSERT_TRUE(FramesUntil([] { return g_lessonActive == 0; }, 10000));
  EXPECT_EQ(GetLessonNumber(), 0);
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_TRUE(Blank(0));
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
}

TEST_F(Lessons, TheResetLeavesNothingOfAnInterruptedLessonBehind) {
  EnterLearn(LESSON_ADDING_TO_20);  // to its key menu
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 8 && IsScriptKeyAwaited() == 1; }, 30000));
  // From here on each kind of leftover is planted by hand, so that the cleared values checked
  // below are the work of the reset. No frame runs before the reset, so the script cannot use up
  // the cues or the key first.
  g_scriptCuePendingA = 1;
  g_scriptCuePendingB = 1;
  PostScriptKey(7);
  SetCounterCount(12);
  SetActiveCounter(3);
  SetGridLinePreset(2);
  g_roomBoxes[ROOM_BOX_LIFT]->SetLiftTarget(6, 1);
  for (int line = 0; line < LESSON_LINES; ++line) g_board->lineFlags[line] = 1;
  PlayLoopSound(1, 0);
  // The channel must be heard playing here, or its silence after the reset would prove nothing.
  ASSERT_EQ(IsSoundChannelPlaying(1), 1);

  ResetLessonScene();
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_EQ(g_lessonActive, 0);
  EXPECT_EQ(GetLessonNumber(), 0);
  EXPECT_EQ(GetScriptStep(), 0);
  EXPECT_EQ(IsScriptKeyAwaited(), 0);
  EXPECT_EQ(GetScriptKey(), SCRIPT_KEY_NONE);
  EXPECT_EQ(g_scriptCuePendingA, 0u);
  EXPECT_EQ(g_scriptCuePendingB, 0u);
  EXPECT_EQ(g_counterCount, 0);
  // The counter index goes back to 30, not to 0; a keypad choice leaves the same value.
  EXPECT_EQ(g_activeCounter, 30);
  // The layout holds the two ends of each span side by side: span 0 is ints 0 and 1, span 1 is
  // ints 2 and 3. Equal ends give a span of no length, so nothing of it is drawn.
  for (int k = 0; k < GRID_LAYOUT_INTS / 2; ++k)
    EXPECT_EQ(g_gridLayout[2 * k], g_gridLayout[2 * k + 1]) << "grid span " << k << " still drawn";
  EXPECT_EQ(g_roomBoxes[ROOM_BOX_LIFT]->floor, 0);
  EXPECT_EQ(g_roomBoxes[ROOM_BOX_LIFT]->liftUp, 0);
  for (int line = 0; line < LESSON_LINES; ++line) {
    EXPECT_EQ(g_board->lineFlags[line], 0) << line;
    EXPECT_TRUE(Blank(line)) << line;
  }
  // The started flag must go too, so that step 0 of the next script counts as not yet begun.
  EXPECT_EQ(g_scriptStepStarted[0], 0u);
  EXPECT_EQ(IsSoundChannelPlaying(0), 0);
  EXPECT_EQ(IsSoundChannelPlaying(1), 0);
  // Nothing is ticked afterwards.
  Frame();
  EXPECT_EQ(IsScriptKeyAwaited(), 0);
}

// No lesson script runs here. The end functions are called directly on a lesson state set by hand.
TEST_F(Lessons, TheBalanceLessonsEndLevelsTheScalesAndTheLastLeavesLearnMode) {
  EnterRoom();
  SetInteractionMode(MODE_LEARN);
  InitScales();
  MoveScaleWeight(0, 1, 0);
  // The weight must lie in the left pan first, so that the 0 below shows the scales being cleared.
  ASSERT_EQ(g_leftPanCount, 1);
  g_lessonActive = 1;
  SetLessonNumber(3);
  FinishLesson3();
  EXPECT_EQ(g_leftPanCount, 0);
  EXPECT_EQ(g_lessonActive, 0);
  // Ending lesson 3 stops the lesson but stays in learn mode; ending lesson 9 below also clears
  // the lesson number and turns the mode off.
  EXPECT_EQ(GetInteractionMode(), MODE_LEARN);

  // Set again because the end of lesson 3 cleared it.
  g_lessonActive = 1;
  SetLessonNumber(9);
  FinishLesson9();
  EXPECT_EQ(g_lessonActive, 0);
  EXPECT_EQ(GetLessonNumber(), 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
}

TEST_F(Lessons, AKeypadChoiceStopsARunningLessonThenTheArmRestsAndTheChoiceStarts) {
  EnterLearn(1);
  // The wait picks a moment when the arm is pointing, so that the stop has an arm to bring to
  // rest, and when the script awaits no key.
  ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_POINTING_LEFT_ARM && IsScriptKeyAwaited() == 0; },
                          30000));
  SetCounterCount(12);
  SetActiveCounter(3);
  g_roomBoxes[ROOM_BOX_LIFT]->SetLiftTarget(6, 1);
  g_scriptCuePendingA = 1;

  // The key is down for exactly one input pass, so the choice is made once.
  seam::KeyDown(DIK_NUMPAD5);
  ProcessInput(GetAppState());
  seam::KeyUp(DIK_NUMPAD5);
  // At once: the room put back as a lesson's stop leaves it, and the pointing arm told to rest.
  EXPECT_EQ(IsScriptRunning(), 0);
  for (int line = 0; line < LESSON_LINES; ++line) {
    EXPECT_TRUE(Blank(line)) << line;
    EXPECT_EQ(g_board->lineFlags[line], 0) << line;
  }
  EXPECT_EQ(g_counterCount, 0);
  EXPECT_EQ(g_activeCounter, 30);
  EXPECT_EQ(g_roomBoxes[ROOM_BOX_LIFT]->liftUp, 0);
  EXPECT_EQ(IsScriptKeyAwaited(), 0);
  EXPECT_EQ(g_scriptCuePendingA, 0u);
  EXPECT_EQ(g_scriptCuePendingB, 0u);
  EXPECT_EQ(g_robotAction, ACTION_REST_LEFT_ARM);
  // 50 ms later the whole robot rests; 50 ms after that lesson 5 is chosen and flown to.
  seam::RunForMs(50, 5);
  EXPECT_EQ(g_robotAction, ACTION_REST_POSE);
  seam::RunForMs(50, 5);
  // The number is already 5 before the lesson is active. It is read again after the flight to show
  // that the start kept it.
  EXPECT_EQ(GetLessonNumber(), 5);
  EXPECT_EQ(GetInteractionMode(), MODE_LEARN);
  EXPECT_TRUE(FramesUntil([] { return g_lessonActive == 1; }, 5000));
  EXPECT_EQ(GetLessonNumber(), 5);
}

}  // namespace
