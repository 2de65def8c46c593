// Entering and leaving the modes: the flights and saved views, the lesson choice and its
// deferral, and the test run that the Return and Space actions drive.
#include "modes_test_support.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/lights.h"

namespace {

using modestest::ModesTest;

class ModeEntries : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    toRoom();
  }
};

TEST_F(ModeEntries, SpaceMovesTheTestOnByItsState) {
  constexpr int ANY = -1;  // left to the test engine
  struct Case {
    const char* name;
    int state, testNumber, lock, next;
    int wantState, wantLock, wantNext;
    bool lightsBack;  // both light presets back to 0
  };
  const Case cases[] = {
      // Test number 0 is refused: the wall and the lights go back to normal.
      {"idle, refused", TEST_IDLE, 0, 0, 0, TEST_IDLE, 1, 1, true},
      // No test file in this folder: the board shows its error.
      {"idle, board error", TEST_IDLE, 3, 0, 0, TEST_RUNNING, ANY, ANY, false},
      {"running, answer registered", TEST_RUNNING, 3, 1, 1, TEST_RUNNING, 0, 0, false},
      {"running, no answer yet", TEST_RUNNING, 3, 0, 0, TEST_RUNNING, 0, 0, false},
      {"finished", TEST_FINISHED, 3, 1, 1, TEST_RESULT_SHOWN, 1, 1, false},
      {"result shown", TEST_RESULT_SHOWN, 3, 0, 0, TEST_IDLE, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBoard& board = *g_board;
    // The state is written straight into the board, so each case tests one step of the run without
    // playing the steps before it.
    board.testState = c.state;
    board.answerLock = c.lock;
    board.nextReady = c.next;
    g_testNumber = c.testNumber;
    // The wall starts dimmed and both presets start at 3, so that a return to 0.7 and to preset 0
    // shows.
    g_roomBoxes[ROOM_BOX_FAR_WALL]->SetDiffuse(0.2f, 0.2f, 0.2f, 1);
    SetDirectionalLightPreset(3, 1);
    SetPointLightPreset(3, 1);
    DoSpaceAction();
    // While a test runs, Space clears the lock and the ready flag whether or not an answer was
    // registered. A refused test stays idle and sets both to 1.
    EXPECT_EQ(board.testState, c.wantState);
    if (c.wantLock != ANY) {
      EXPECT_EQ(board.answerLock, c.wantLock);
      EXPECT_EQ(board.nextReady, c.wantNext);
    }
    if (c.lightsBack) {
      EXPECT_EQ(g_lightPreset0, 0);
      EXPECT_EQ(g_lightPreset2, 0);
    } else {
      EXPECT_NE(g_lightPreset0, 0);
    }
    if (c.testNumber == 0) {
      EXPECT_FLOAT_EQ(farWall().diffuse.r, 0.7f);
    }
    EXPECT_TRUE(lit(PANEL_BUTTON_SPACE));
    passes(520);
    EXPECT_FALSE(lit(PANEL_BUTTON_SPACE));
    g_board->ResetTest();
  }
}

TEST_F(ModeEntries, ReturnSubmitsOncePerAnswerAndTheAutoNextTimerRunsSpaceThreeSecondsLater) {
  DoReturnAction();  // no test runs: nothing, not even the light
  EXPECT_FALSE(lit(PANEL_BUTTON_RETURN));
  // The lock holds: only the light.
  g_board->testState = TEST_RUNNING;
  g_board->answerLock = 1;
  DoReturnAction();
  EXPECT_EQ(g_board->testState, TEST_RUNNING);
  EXPECT_TRUE(lit(PANEL_BUTTON_RETURN));
  // Waits for the first flash to end, so that the light seen further down comes from the second
  // Return.
  passes(600);
  EXPECT_FALSE(lit(PANEL_BUTTON_RETURN));
  // Unlocked, the answer registers; a test of no questions is then finished.
  g_board->answerLock = 0;
  g_board->nextReady = 0;
  DoReturnAction();
  EXPECT_EQ(g_board->testState, TEST_FINISHED);
  EXPECT_EQ(g_board->answerLock, 1);
  EXPECT_TRUE(lit(PANEL_BUTTON_RETURN));
  // 2900 ms and then 200 ms bracket the 3 seconds. This also shows that the locked Return started
  // no timer: it came 600 ms earlier, so its Space would have fallen due 2400 ms into this wait
  // and moved the state on.
  passes(2900);
  EXPECT_EQ(g_board->testState, TEST_FINISHED);
  passes(200);  // 3 s after the Return the Space action shows the result
  EXPECT_EQ(g_board->testState, TEST_RESULT_SHOWN);
  EXPECT_TRUE(lit(PANEL_BUTTON_SPACE));
}

TEST_F(ModeEntries, TestEntrySavesTheViewOnlyFromTheCameraStartAndDimsTheFarWall) {
  struct Case { const char* name; D3DVECTOR from; bool saves; };
  const Case cases[] = {
      {"from the camera start", {500, 500, 500}, true},
      {"from elsewhere", {700, 500, 900}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left test mode on, where T does nothing.
    SetInteractionMode(MODE_OFF);
    g_camera->position = c.from;
    // A marker: x stays 1 unless the entry overwrites the saved view, which it does when the
    // camera stands at 500, 500, 500.
    g_camera->savedView.position = D3DVECTOR{1, 2, 3};
    tap(DIK_T);
    EXPECT_EQ(GetInteractionMode(), MODE_TEST);
    EXPECT_EQ(g_testNumber, 1);
    EXPECT_FLOAT_EQ(g_camera->savedView.position.x, c.saves ? 500.0f : 1.0f);
    settle();
    EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
    EXPECT_FLOAT_EQ(farWall().ambient.g, 0.2f);
    EXPECT_FLOAT_EQ(farWall().specular.b, 0.2f);
    EXPECT_FLOAT_EQ(farWall().power, 4.0f);
    tap(DIK_T);  // T in test mode does nothing
    EXPECT_EQ(GetInteractionMode(), MODE_TEST);
  }
}

TEST_F(ModeEntries, LessonsFlyToTheBoardButTheBalanceLessonToTheSecondTable) {
  g_table2Position = D3DVECTOR{1800, 0, 1500};
  tap(DIK_L);
  ASSERT_EQ(GetInteractionMode(), MODE_LEARN);
  EXPECT_EQ(GetLessonNumber(), 1);
  // The arrival action carries the lesson as an offset from the first one: lesson 1 gives offset
  // 0, lesson 3 offset 2. The topic lights count from 0 in the same way, so lesson 9 lights button
  // 8.
  EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_LESSON_FIRST);
  EXPECT_EQ(litTopics(), std::vector<int>{0});
  // Taken at once, since no lesson script is running while the camera still flies to the board.
  tap(DIK_NUMPAD3);
  EXPECT_EQ(GetLessonNumber(), 3);
  EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_LESSON_FIRST + 2);
  settle();
  EXPECT_FLOAT_EQ(g_camera->position.x, 350.0f);
  EXPECT_FLOAT_EQ(g_camera->position.z, 1160.0f);
  // Lesson 3 is running by now: it is stopped first and the choice follows on the timers.
  tap(DIK_NUMPAD9);
  // Runs pass by pass until the deferred choice is made, for about 3000 ms at most. If it does not
  // come, the check below fails and the loop still ends.
  for (int t = 0; t < 3000 && GetLessonNumber() != 9; t += modestest::PASS_MS) passes(modestest::PASS_MS);
  EXPECT_EQ(GetLessonNumber(), 9);
  settle();
  EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
  EXPECT_EQ(litTopics(), std::vector<int>{8});
}

TEST_F(ModeEntries, ThereIsNoLessonZeroNorTwelve) {
  tap(DIK_L);
  // With a script running a choice is deferred, and an unchanged lesson number would then not
  // prove that 0 and 12 are refused.
  ASSERT_EQ(IsScriptRunning(), 0);  // still flying to the board
  tap(DIK_NUMPAD0);
  EXPECT_EQ(GetLessonNumber(), 1);
  SelectLesson(TOPIC_ADDITION, 12);
  EXPECT_EQ(GetLessonNumber(), 1);
}

TEST_F(ModeEntries, SelectLessonOutsideLearnModeDoesNothing) {
  SelectLesson(TOPIC_ADDITION, 4);
  EXPECT_EQ(GetLessonNumber(), 0);
}

TEST_F(ModeEntries, QueuedLessonWaitsForAPointingArmToComeDownFirst) {
  // firstRequest is the action asked for as soon as the lesson is queued. A pointing arm gets its
  // own rest action and the choice waits 100 ms; the nod and wave goes to the rest pose and waits
  // 50 ms.
  struct Case { unsigned int action; unsigned int firstRequest; int chosenAfterMs; };
  const Case cases[] = {
      {ACTION_POINTING_RIGHT_ARM, ACTION_REST_RIGHT_ARM, 100},
      {ACTION_POINTING_LEFT_ARM, ACTION_REST_LEFT_ARM, 100},
      {ACTION_NOD_WAVE, ACTION_REST_POSE, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    SetInteractionMode(MODE_LEARN);
    g_lessonNumber = 0;
    g_robotAction = c.action;
    QueueLessonSelect(TOPIC_ADDITION, 6);
    EXPECT_EQ(GetRobotAction(), c.firstRequest);
    // Brackets the moment of the choice: with 100 ms the lesson is still 0 after 90 ms and must be
    // 6 by 110 ms.
    passes(c.chosenAfterMs - 10);
    EXPECT_EQ(GetLessonNumber(), 0);
    passes(20);
    EXPECT_EQ(GetLessonNumber(), 6);
    EXPECT_EQ(GetRobotAction(), ACTION_REST_POSE);
  }
}

TEST_F(ModeEntries, WelcomeBoardSavesNoViewAndLeavingItFliesBackToTheViewSavedBefore) {
  // Help entered by its panel button saves the view; the welcome board must leave this planted one
  // alone, so that leaving flies back to x 321.
  g_camera->savedView.position = D3DVECTOR{321, 500, 654};
  EnterHelpMode(HELP_TOPIC_WELCOME);
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_HELP_FIRST + 9);
  EXPECT_FLOAT_EQ(g_camera->savedView.position.x, 321.0f);
  EXPECT_EQ(litModeButtons(), std::vector<int>{PANEL_BUTTON_HELP});
  // The 3D cursor waits at the board's lower right corner.
  EXPECT_FLOAT_EQ(g_boardGrid.cursorPos.x, static_cast<float>(g_boardGrid.GetRight() - 20));
  EXPECT_FLOAT_EQ(g_boardGrid.cursorPos.y, static_cast<float>(g_boardGrid.GetBottom() + 20));
  // Starts from preset 2 so that the return to 0 on leaving shows.
  SetPointLightPreset(2, 1);
  tap(DIK_O);
  settle();
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_FLOAT_EQ(g_camera->position.x, 321.0f);
  EXPECT_EQ(GetHelpTopic(), 0);
  EXPECT_EQ(g_lightPreset2, 0);
  EXPECT_EQ(litTopics(), std::vector<int>{2});
}

TEST_F(ModeEntries, LeavingTheKeyGuideEndsTheGuideNotHelp) {
  tap(DIK_K);
  ASSERT_EQ(GetInteractionMode(), MODE_KEY_GUIDE);
  EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_KEY_GUIDE);
  EXPECT_FLOAT_EQ(g_robotPosition.x, g_robotPresetPlacements[2].position.x);  // beside the guide's screen
  EXPECT_EQ(litModeButtons(), std::vector<int>{PANEL_BUTTON_HELP});
  // The guide's flag is set by hand instead of waiting for the camera to arrive, and the motion
  // origin below gets a nonzero value so that its clearing on exit shows.
  g_keyGuideActive = 1;
  g_helpClosed = 0;
  g_robotMotionOrigin = D3DVECTOR{5, 5, 5};
  tap(DIK_O);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(g_keyGuideActive, 0);
  EXPECT_EQ(g_helpClosed, 0);  // help was not closed: the guide ended
  EXPECT_FLOAT_EQ(g_robotMotionOrigin.x, 0.0f);
  EXPECT_EQ(GetRobotAction(), ACTION_REST_POSE);
}

TEST_F(ModeEntries, AnchorViewActsOnlyInTheFreeRoom) {
  SetInteractionMode(MODE_TEST);
  D3DVECTOR before = g_camera->position;
  FlyToAnchorView();
  EXPECT_FLOAT_EQ(g_camera->position.x, before.x);
  SetInteractionMode(MODE_OFF);
  // Look mode is chosen first, so that ending in cursor mode shows that the flight changed it.
  SetLookMouseMode();
  FlyToAnchorView();
  EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
  EXPECT_TRUE(lit(PANEL_BUTTON_ANCHOR_VIEW));
  settle();
  EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
}

}  // namespace
