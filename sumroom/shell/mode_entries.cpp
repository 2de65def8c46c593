/*
 * Takes the tutor into and out of its interaction modes and runs the Return and Space steps of a
 * test. An entry stores the camera view and robot pose first, because the flight that follows
 * moves the camera away from the view to return to. FlyToModeView then picks a preset view and an
 * arrival action from the current mode. An exit drops whatever the mouse carries, sends the robot
 * home, flies back to the saved view and switches the mode off. Return and Space share the board's
 * testState, answerLock and nextReady, which decide whether an answer or a next question is
 * accepted.
 */
#include "sumroom/shell/mode_entries.h"

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/key_guide.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/timers.h"

namespace {

constexpr UINT LESSON_SELECT_DELAY_MS = 50;
constexpr UINT AUTO_NEXT_DELAY_MS     = 3000;
constexpr UINT KEY_LIGHT_MS           = 500;
// These are the button numbers LightKeyButton understands; it ignores numbers other than 14 and
// 15.
constexpr int  KEY_BUTTON_RETURN      = 14;
constexpr int  KEY_BUTTON_SPACE       = 15;

// A point whose hot spot lies far outside the board, for a drop that places nothing.
constexpr int OFF_BOARD = -100000;

// The argument goes unchecked to JumpToPreset, so pass one of the VIEW_SAVE constants. Without a
// camera nothing is saved.
void saveCameraView(int how) {
  if (g_camera) g_camera->JumpToPreset(how);
}

// The 3D cursor waits at the board's lower right corner while a script runs.
void parkCursor() {
  g_boardGrid.SetCursorPos(static_cast<float>(g_boardGrid.GetRight() - 20),
                           static_cast<float>(g_boardGrid.GetBottom() + 20));
}

struct WallMaterial {
  float ambient, diffuse, specular, power;
};
constexpr WallMaterial kDimWall = {0.2f, 0.2f, 0.2f, 4.0f};
constexpr WallMaterial kNormalWall = {1.0f, 0.7f, 1.0f, 80.0f};

// One value serves red, green and blue, so the wall stays a neutral grey at full opacity.
void setFarWall(const WallMaterial& m) {
  CRoomBox* wall = g_roomBoxes[ROOM_BOX_FAR_WALL];
  if (!wall) return;
  wall->SetAmbient(m.ambient, m.ambient, m.ambient, 1.0f);
  wall->SetDiffuse(m.diffuse, m.diffuse, m.diffuse, 1.0f);
  wall->SetSpecular(m.specular, m.specular, m.specular, 1.0f, m.power);
}

// Undoes the preset 1 that spaceWhenIdle gives both lights for a test.
void lightsBackToNormal() {
  SetDirectionalLightPreset(0, 1);
  SetPointLightPreset(0, 1);
}

void clearRobotMotionOrigin() { g_robotMotionOrigin = D3DVECTOR{0.0f, 0.0f, 0.0f}; }

// A second press within the 500 ms replaces the timer of the same id, so the light stays on for
// 500 ms after the last press.
void keyLight(int button, UINT_PTR timer) {
  LightKeyButton(button);
  SetTimer(g_mainWindow, timer, KEY_LIGHT_MS, nullptr);
}

}  // namespace

// Without a camera the result is also 0, but then the arrival action has not run.
int FlyCameraTo(const D3DVECTOR& position, const D3DVECTOR& angles, int arrivalAction) {
  if (!g_camera) return 0;
  return g_camera->FlyTo(g_camera->GetPosition(), g_camera->GetAngles(), position, angles, arrivalAction);
}

// The slot indexes presetViews unchecked, so it must be a valid one.
int FlyCameraToPreset(int slot, int arrivalAction) {
  if (!g_camera) return 0;
  return FlyCameraTo(g_camera->presetViews[slot].position, g_camera->presetViews[slot].angles, arrivalAction);
}

int FlyCameraBack() {
  if (!g_camera) return 0;
  return FlyCameraTo(g_camera->savedView.position, g_camera->savedView.angles, CAMERA_ARRIVE_NONE);
}

// Either a held button or an unfinished drag is enough to force a drop; a held button with no drag
// takes the DropCharacter path.
void EndMouseDrag() {
  if (!g_boardGrid.IsMouseHeld() && g_boardGrid.dragState == DRAG_IDLE) return;
  if (g_boardGrid.dragState == DRAG_SMALL_DIGIT) g_boardGrid.DropSmallDigit(OFF_BOARD, OFF_BOARD);
  else g_boardGrid.DropCharacter(OFF_BOARD, OFF_BOARD);
}

void EnterLearnMode(int lesson) {
  // Has to precede SelectLesson, which may start the flight to the lesson's view.
  saveCameraView(VIEW_SAVE_CURRENT);
  g_robotAnimator.SavePose();
  SelectLesson(GetAppState(), lesson);
  g_panelVisible = 0;
  parkCursor();
}

void EnterHelpMode(int topic) {
  SetInteractionMode(MODE_HELP);
  // Topic 10 keeps the view saved earlier as the one to return to.
  if (topic != 10) saveCameraView(VIEW_SAVE_CURRENT);
  g_robotAnimator.SavePose();
  ClearLessonText();
  OpenHelpTopic(topic);
  g_panelVisible = 0;
  parkCursor();
}

void EnterKeyGuideMode() {
  SetInteractionMode(MODE_KEY_GUIDE);
  saveCameraView(VIEW_SAVE_CURRENT);
  g_robotAnimator.SavePose();
  g_robotAnimator.SetPlacementPreset(2);
  parkCursor();
  // The flight is chosen by the current mode, so the mode must already be set above.
  FlyToModeView();
}

void FlyToModeView() {
  switch (GetInteractionMode()) {
    case MODE_KEY_GUIDE:
      FlyCameraToPreset(VIEW_SLOT_KEY_GUIDE, CAMERA_ARRIVE_KEY_GUIDE);
      break;
    case MODE_HELP:
      // Arrival actions are numbered consecutively by topic: topic 1 gives
      // CAMERA_ARRIVE_HELP_FIRST itself, topic 3 gives that value plus 2.
      FlyCameraToPreset(VIEW_SLOT_HELP, CAMERA_ARRIVE_HELP_FIRST - 1 + GetHelpTopic());
      break;
    case MODE_TEST: {
      // A camera still at its first pose has nothing saved to come back to.
      if (g_camera) {
        const D3DVECTOR& p = g_camera->GetPosition();
        if (p.x == 500.0f && p.y == 500.0f && p.z == 500.0f) saveCameraView(VIEW_SAVE_CURRENT);
      }
      FlyCameraToPreset(VIEW_SLOT_BOARD, CAMERA_ARRIVE_NONE);
      setFarWall(kDimWall);
      break;
    }
    case MODE_LEARN: {
      if (GetAppState() != TOPIC_ADDITION) break;
      int n = GetLessonNumber();
      if (n == LESSON_EQUALS_SIGN) {
        // The balance lesson is taught at the second table, where the scales stand.
        FlyCameraTo(D3DVECTOR{350.0f, 440.0f, g_table2Position.z - 340.0f}, D3DVECTOR{0.0f, 0.0f, 0.0f},
                    CAMERA_ARRIVE_LESSON_FIRST - 1 + n);
      } else if (n >= 1 && n <= LESSON_WORKOUT_2) {
        // Lessons count the same way, so lesson 4 arrives with CAMERA_ARRIVE_LESSON_FIRST plus 3.
        // A number outside the range starts no flight.
        FlyCameraToPreset(VIEW_SLOT_BOARD, CAMERA_ARRIVE_LESSON_FIRST - 1 + n);
      }
      break;
    }
    default: break;
  }
}

void FlyToAnchorView() {
  if (GetInteractionMode() != MODE_OFF) return;
  if (g_mouseMode == MOUSE_MODE_LOOK) SetCursorMouseMode();
  UpdateAnchorLight();
  FlyCameraToPreset(VIEW_SLOT_BOARD, CAMERA_ARRIVE_NONE);
  // The flight has only just begun, so saving the current view here would keep a pose on the way
  // instead of the board view.
  saveCameraView(VIEW_SAVE_BOARD);
}

void LeaveTestMode() {
  EndMouseDrag();
  if (g_board) g_board->ResetTest();
  g_testNumber = 0;
  g_gridLayoutInstalled = 0;
  // Must come before UpdatePanelLights: in MODE_TEST that function turns a g_testNumber of 0 back
  // into 1 and lights its button.
  SetInteractionMode(MODE_OFF);
  UpdatePanelLights();
  g_robotAnimator.GoHome();
  FlyCameraBack();
}

void LeaveLessonMode() {
  EndMouseDrag();
  if (GetAppState() == TOPIC_ADDITION) {
    ResetLessonScene();
    g_robotAnimator.SetScale(14.0f);
    clearRobotMotionOrigin();
    RequestRobotAction(ACTION_REST_POSE, 1);
  }
  g_robotAnimator.GoHome();
  // With the mode off first, the topic row is lit from the app state and no longer from the lesson
  // number.
  SetInteractionMode(MODE_OFF);
  UpdatePanelLights();
  FlyCameraBack();
  lightsBackToNormal();
}

void LeaveHelpMode() {
  EndMouseDrag();
  RestRobotAndArmLessonTimer();
  if (g_keyGuideActive != 1) {
    MarkHelpClosed();
    EndHelp();
  } else {
    EndKeyGuide();
    clearRobotMotionOrigin();
  }
  g_robotAnimator.GoHome();
  UpdatePanelLights();
  FlyCameraBack();
  SetInteractionMode(MODE_OFF);
  lightsBackToNormal();
}

void RestRobotAndArmLessonTimer() {
  RequestRobotAction(ACTION_REST_POSE, 1);
  SetTimer(g_mainWindow, TIMER_LESSON_SELECT, LESSON_SELECT_DELAY_MS, nullptr);
}

void SelectLesson(int topic, int lesson) {
  if (GetInteractionMode() != MODE_LEARN) return;
  if (topic == TOPIC_ADDITION) {
    if (IsScriptRunning() == 1) {
      ResetLessonScene();
      if (g_camera) g_camera->StopFlight();
      // Setting learn mode over itself does not overwrite the pupil's saved mouse mode, because
      // SetMouseModeForInteraction saves only when coming from a mode outside the saving group.
      SetInteractionMode(MODE_LEARN);
      QueueLessonSelect(topic, lesson);
      return;
    }
    if (lesson >= 1 && lesson <= LESSON_WORKOUT_2) {
      // FlyToModeView reads the lesson number back to choose the view and arrival action, so it is
      // stored first.
      SetLessonNumber(lesson);
      FlyToModeView();
    }
  }
  UpdatePanelLights();
}

void QueueLessonSelect(int topic, int lesson) {
  // There is a single pending choice: a later one replaces it before the timer fires, so the
  // latest wins.
  g_pendingLessonTopic = topic;
  g_pendingLesson = lesson;
  // A pointing arm comes down first; the rest pose and the choice follow on the timers.
  unsigned int action = GetRobotAction();
  if (action == ACTION_POINTING_RIGHT_ARM || action == ACTION_POINTING_LEFT_ARM) {
    RequestRobotAction(action == ACTION_POINTING_RIGHT_ARM ? ACTION_REST_RIGHT_ARM : ACTION_REST_LEFT_ARM, 1);
    SetTimer(g_mainWindow, TIMER_LESSON_SELECT_PRE, LESSON_SELECT_DELAY_MS, nullptr);
    return;
  }
  RestRobotAndArmLessonTimer();
}

void DoReturnAction() {
  if (!g_board || g_board->testState != TEST_RUNNING) return;
  if (g_board->answerLock == 0) {
    g_board->SubmitAnswer();
    // Once nextReady is 1, the lock makes a further Return skip SubmitAnswer and leave the running
    // 3000 ms timer alone; it only lights the button.
    if (g_board->nextReady == 1) g_board->answerLock = 1;
    SetTimer(g_mainWindow, TIMER_AUTO_NEXT, AUTO_NEXT_DELAY_MS, nullptr);
  }
  keyLight(KEY_BUTTON_RETURN, TIMER_RETURN_LIGHT);
}

namespace {

void spaceWhenIdle(CBoard& board) {
  if (g_lightPreset0 != 1) SetDirectionalLightPreset(1, 1);
  if (g_lightPreset2 != 1) SetPointLightPreset(1, 1);
  board.SetStatusText(1, 0);
  board.MapStatusToGlyphs();
  board.SaveAnswerOption();
  // The outcome sets the flags: a refused load takes back the test lighting and locks answers, a
  // started one opens the first question with both flags at 0.
  switch (board.LoadTest(g_testNumber, GetTestFolder())) {
    case TEST_LOAD_REFUSED:
      setFarWall(kNormalWall);
      lightsBackToNormal();
      board.answerLock = 1;
      board.nextReady = 1;
      break;
    case TEST_LOAD_STARTED:
      board.answerLock = 0;
      board.nextReady = 0;
      break;
    default: break;  // the board shows its error message
  }
}

void spaceWhenFinished(CBoard& board) {
  SetGridStyle(0);
  board.ClearQuestionScene();
  board.ClearAnswerMarks();
  board.MapStatusToGlyphs();
  board.ShowMessage(BOARD_MSG_FINISHED);
  // Moving the state on sends the next Space to EndTest, so a finished test is not recorded again.
  board.testState = TEST_RESULT_SHOWN;
  board.RecordTestResult(g_testNumber);
  board.SpeakScoreStep(0);
}

}  // namespace

// Each press acts on the state the board is in: load, next question, show result, end. The
// interaction mode is not checked here, so callers must. The button lights even when there is no
// board or nothing to do.
void DoSpaceAction() {
  if (g_board) {
    CBoard& board = *g_board;
    switch (board.testState) {
      case TEST_IDLE: spaceWhenIdle(board); break;
      case TEST_RUNNING:
        // While the question is still open Space changes nothing. Moving on clears both flags, so
        // Return can submit again.
        if (board.nextReady == 1) {
          board.NextQuestion();
          board.answerLock = 0;
          board.nextReady = 0;
        }
        break;
      case TEST_FINISHED: spaceWhenFinished(board); break;
      case TEST_RESULT_SHOWN:
        board.EndTest();
        board.answerLock = 1;
        board.nextReady = 1;
        lightsBackToNormal();
        break;
      default: break;
    }
  }
  keyLight(KEY_BUTTON_SPACE, TIMER_SPACE_LIGHT);
}
