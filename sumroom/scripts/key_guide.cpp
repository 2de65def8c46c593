/*
 * Plays a guided tour of the keyboard, in which the robot stands by a lowered screen, points at
 * key labels on a text panel and plays a clip for each. StartKeyGuide resets the script runner and
 * works out where the robot stands, RunKeyGuide advances the step table by a tick, and EndKeyGuide
 * takes the scene down again. The steps do not run straight through: jump steps pass over unfilled
 * ranges, and a key press seen in step 13 leads to step 39. Globals carry the state between ticks,
 * among them the clock, the panel line flags and a pending flag for the screen.
 */
#include "sumroom/scripts/key_guide.h"

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_engine.h"

namespace {

constexpr int   PANEL_TARGET_COUNT = 133;  // 7 rows of 19 label cells
constexpr int   LABEL_COLUMNS      = 19;
constexpr float kHalfPi            = 1.5707964f;

// Numbers the label cells row by row: Cell(3, 18) is 3 * 19 + 18 = 75, and the last one, Cell(6,
// 18), is 132. Columns must stay within 0 to 18, as Cell(3, 19) would give 76, which is Cell(4,
// 0).
constexpr int32_t Cell(int row, int column) { return row * LABEL_COLUMNS + column; }
constexpr int32_t VIEWER = SCRIPT_LOOK_VIEWER;
constexpr int32_t KEEP   = SCRIPT_LOOK_KEEP;
// Gives each row one bit: Rows({3, 4, 5}) is 8 + 16 + 32 = 56. The result has eight bits, so a row
// above 7 would be lost in the cast.
constexpr uint8_t Rows(std::initializer_list<int> rows) {
  uint8_t m = 0;
  for (int r : rows) m = static_cast<uint8_t>(m | (1u << r));
  return m;
}
constexpr uint8_t ALL_ROWS = 0x7f;

struct PanelRow {
  int         row;  // -1: none
  const char* text;
};

// One step that writes labels, points and speaks.
struct GuideContent {
  // Index into GuideTable::steps. It must not reuse a step filled by hand or a jump step, because
  // the content is written last and replaces the whole step.
  int       step;
  uint32_t  duration;
  int32_t   look;     // first tick: VIEWER, KEEP or a label cell
  int32_t   point;    // first tick: a label cell, or -1
  PanelRow  rows[3];
  // Row masks for the panel line flags. A row in neither mask keeps the flag an earlier step gave
  // it, which is how step 33 leaves its row 5 on for step 34.
  uint8_t   flagsOn, flagsOff;
  int       clip;
  int       lookAtViewerAtEnd;
  int       awaitKey;
  ScriptCue cues[SCRIPT_MAX_CUES];  // smallest lead first
};

// Overwrites all 19 cells of a row with spaces, so that old labels do not stay in the text.
const char kBlank19[] = "                   ";
// Long enough for row 5, whose labels in this table are 16 characters long.
const char kBlank16[] = "                ";

// clang-format off
const GuideContent kContent[] = {
  {11, 4000, KEEP, Cell(3, 18), {}, 0, ALL_ROWS, 3000, 0, 1, {{2000, KEEP, Cell(3, 17)}}},
  {12, 2000, Cell(3, 7), Cell(3, 7), {{3, "       T           "}}, Rows({3}), 0, 3060, 1, 1, {}},
  {14, 4000, Cell(1, 0), Cell(1, 0), {{1, "ESC         "}}, Rows({1}), Rows({3}), 3002, 0, 0,
   {{2000, VIEWER, -1}}},
  {15, 4000, Cell(3, 11), Cell(3, 11), {{3, "           O       "}}, Rows({3}), Rows({0, 1}), 3010, 0, 0,
   {{2000, VIEWER, Cell(3, 11)}}},
  {16, 5000, Cell(4, 9), Cell(4, 9),
   {{3, "                789"}, {4, "         H      456"}, {5, "             123"}}, Rows({3, 4, 5}), Rows({1}),
   3004, 1, 0, {{2000, KEEP, Cell(3, 17)}, {3000, Cell(5, 13), Cell(5, 13)}}},
  {17, 8000, Cell(6, 4), Cell(6, 4), {{2, "123456789          "}, {6, "    ALT         "}}, Rows({2, 6}),
   Rows({3, 4, 5}), 3008, 1, 0, {{5000, Cell(2, 0), Cell(2, 0)}, {7000, KEEP, Cell(2, 9)}}},
  {18, 4000, Cell(0, 0), Cell(0, 0), {{0, "FFFFFFFFF"}, {1, "   123456789"}}, Rows({0, 1}), Rows({3, 4, 5}),
   3006, 0, 0, {{1000, VIEWER, -1}, {2000, Cell(0, 7), Cell(0, 7)}}},
  {19, 5000, Cell(3, 7), Cell(3, 7),
   {{3, "       T        789"}, {4, "                456"}, {5, "             123"}}, Rows({3, 4, 5}), Rows({0, 1}),
   3014, 1, 0, {{1800, Cell(3, 17), Cell(3, 17)}, {2500, Cell(5, 13), Cell(5, 13)}}},
  {28, 5000, Cell(4, 12), Cell(4, 12),
   {{3, "                789"}, {4, "            L   456"}, {5, "             123"}}, Rows({3, 4, 5}), 0,
   3012, 1, 0, {{1000, Cell(3, 17), Cell(3, 17)}, {2000, Cell(5, 13), Cell(5, 13)}}},
  {29, 4000, Cell(4, 4), Cell(4, 4), {{3, kBlank19}, {4, "    A              "}, {5, kBlank16}}, Rows({4}),
   Rows({3, 5}), 3024, 0, 0, {{2000, VIEWER, Cell(3, 11)}}},
  {30, 4000, Cell(5, 12), Cell(5, 12), {{5, "            U   "}, {6, "            LDR "}}, Rows({5, 6}), Rows({4}),
   3028, 1, 0, {{1000, Cell(6, 14), Cell(6, 14)}, {2000, Cell(6, 12), Cell(6, 12)}, {3000, Cell(6, 13), Cell(6, 13)}}},
  {31, 4000, Cell(4, 5), Cell(4, 5), {{4, "     S             "}}, Rows({4}), Rows({5, 6}), 3030, 0, 0,
   {{2000, VIEWER, -1}}},
  {32, 4000, Cell(5, 7), Cell(5, 7), {{5, "       C        "}}, Rows({5}), Rows({4}), 3052, 0, 0,
   {{2000, VIEWER, -1}}},
  {33, 4000, Cell(5, 8), Cell(5, 8), {{5, "        V       "}}, Rows({5}), 0, 3054, 0, 0, {{2000, VIEWER, -1}}},
  {34, 4000, VIEWER, Cell(4, 8), {{5, "        V       "}}, Rows({5}), 0, 3056, 0, 0,
   {{1000, KEEP, Cell(5, 8)}, {2000, KEEP, Cell(4, 8)}, {3000, KEEP, Cell(5, 8)}}},
  {39, 5000, Cell(3, 7), Cell(3, 7),
   {{3, "       T        789"}, {4, "                456"}, {5, "             123"}}, Rows({3, 4, 5}),
   Rows({0, 1, 2}), 3014, 1, 0, {{2000, Cell(3, 17), Cell(3, 17)}, {3000, Cell(5, 13), Cell(5, 13)}}},
  {40, 4000, Cell(4, 7), Cell(4, 7), {{4, "       F           "}}, Rows({4}), Rows({3, 5}), 3530, 0, 0,
   {{2000, VIEWER, -1}}},
  {41, 4000, Cell(6, 9), Cell(6, 9), {{6, "       SPACE    "}}, Rows({6}), Rows({3, 4, 5}), 3016, 0, 0,
   {{2000, VIEWER, -1}}},
  {42, 4000, Cell(5, 11), Cell(5, 11), {{5, "           M    "}}, Rows({5}), Rows({6}), 3032, 0, 0,
   {{2000, VIEWER, -1}}},
  {44, 4000, Cell(4, 13), Cell(4, 13), {{4, "             RTN   "}, {5, kBlank19}}, Rows({4}), Rows({5}), 3036, 0, 0,
   {{2000, VIEWER, -1}}},
  {45, 4000, Cell(3, 1), Cell(3, 1), {{3, "TAB                "}}, Rows({3}), Rows({4}), 3040, 0, 0,
   {{2000, VIEWER, -1}}},
  {60, 4000, Cell(4, 6), Cell(4, 6), {{4, "      D            "}}, Rows({4}), Rows({3}), 3044, 0, 0,
   {{2000, VIEWER, -1}}},
  {61, 4000, Cell(4, 8), Cell(4, 8), {{4, "        G          "}}, Rows({4}), 0, 3046, 0, 0, {{2000, VIEWER, -1}}},
  {62, 4000, Cell(2, 14), Cell(2, 14), {{2, "              I"}}, Rows({2}), Rows({4}), 3048, 0, 0,
   {{2000, VIEWER, -1}}},
  {63, 4000, Cell(2, 11), Cell(2, 11), {{2, "          BKSP "}, {3, "             DEL   "}}, Rows({2, 3}), 0, 3050, 0,
   0, {{2000, VIEWER, Cell(3, 14)}}},
};

// Steps that only jump: (step, target).
const int kGotos[][2] = {{5, 11}, {20, 28}, {35, 39}, {43, 44}, {46, 60}};
// clang-format on

void LookAtViewer() {
  if (!g_camera) return;
  const D3DVECTOR& eye = g_camera->GetPosition();
  SetRobotLookTarget(eye.x, eye.y, eye.z);
}

// The target indexes g_pointTargets directly, so callers must pass a label cell and not one of the
// negative look values.
void LookAtLabel(int target) {
  const D3DVECTOR& p = g_pointTargets[target];
  SetRobotLookTarget(p.x, p.y, p.z);
}

void PointAtLabel(int target) {
  g_robotAnimator.SetPointTarget(target);
  g_robotAnimator.ApplyPointPose();
}

// Serves both the first tick of a step, through EnterContent, and its timed cues. VIEWER is tested
// first; any other negative look, such as KEEP, leaves the gaze where it is.
void ActGuideCue(const ScriptCue& cue) {
  if (cue.look == VIEWER) LookAtViewer();
  else if (cue.look >= 0) LookAtLabel(cue.look);
  if (cue.point >= 0) PointAtLabel(cue.point);
}

// Can be null, so callers test the result before using it.
CRoomBox* Screen() { return g_roomBoxes[ROOM_BOX_SCREEN]; }

// ---- The steps' actions ----

void EnterContent(const ScriptStep& step, ScriptTick&) {
  const GuideContent& c = *static_cast<const GuideContent*>(step.data);
  if (c.awaitKey) AwaitScriptKey();
  // Entries left out of the table are zero-filled and so have row 0, not -1. The null text is what
  // marks them as unused and keeps row 0 from being written.
  for (const PanelRow& r : c.rows)
    if (r.text) WritePanelLine(r.row, r.text);
  // On is applied before off, so a row named in both masks would end up off.
  for (int row = 0; row < PANEL_LINES; ++row) {
    if (c.flagsOn & (1u << row)) g_panelLineFlags[row] = 1;
    if (c.flagsOff & (1u << row)) g_panelLineFlags[row] = 0;
  }
  ActGuideCue({0, c.look, c.point});
  PlayHelpClipIfChanged(c.clip);
  if (c.step == 39) SetScreenPictureBand(2);  // the test-mode keys are on the picture's lower half
}

void ViewerAtEnd(const ScriptStep&, ScriptTick&) { LookAtViewer(); }

// Step 0. It places the robot at g_keyGuideRobotPoint, so StartKeyGuide must have set that point
// first.
void LowerScreen(const ScriptStep&, ScriptTick&) {
  if (CRoomBox* s = Screen()) s->StartLowering();
  g_panelVisible = 1;
  ClearTextPanel();
  const D3DVECTOR& p = g_keyGuideRobotPoint;
  g_robotAnimator.SetPlacement(p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
  g_robotAnimator.SetFrameRange(0, 16, 76, 76);
  RequestRobotAction(ACTION_SPIN, 1);
}

// Turns the robot by a quarter turn about the y axis: kHalfPi is 90 degrees in radians.
void TurnToScreen(const ScriptStep&, ScriptTick&) {
  g_robotAnimator.SetTurnStep(0.0f, kHalfPi, 0.0f);
  RequestRobotAction(ACTION_TURN_STEP, 1);
}

void WaitForScreen(const ScriptStep&, ScriptTick&) {
  LookAtViewer();
  g_scriptCuePendingA = 1;
}

// Called on later ticks of step 2. The flag set by WaitForScreen is cleared on the first tick that
// finds the screen no longer lowering, so the panel is placed once and not on each tick. A missing
// screen counts as already down.
void PanelOnScreen(const ScriptStep&, ScriptTick&) {
  const CRoomBox* s = Screen();
  if (g_scriptCuePendingA == 1 && (!s || s->screenLowering == 0)) {
    g_scriptCuePendingA = 0;
    PlaceTextPanel(PANEL_SIDE);
  }
}

// Works out the arm pose for all 133 labels in advance, after the targets are built. The label
// steps then need only pass a cell number to PointAtLabel.
void AimAtLabels(const ScriptStep&, ScriptTick&) {
  LookAtViewer();
  BuildPanelTargets();
  CRobotAnimator& a = g_robotAnimator;
  for (int i = 0; i < PANEL_TARGET_COUNT; ++i)
    AimArmAtTarget(i, &a.armShoulder[i], &a.armElbow[i], &a.armWrist[i], &a.armPointer[i]);
}

void RaiseArm(const ScriptStep&, ScriptTick&) {
  LookAtViewer();
  g_robotAnimator.SetPointTargetEnd(149);
  RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
  // This is cell 75, the same one step 11 points at.
  g_robotAnimator.SetPointTarget(Cell(3, 18));  // applied by the first label step
}

void AwaitT(const ScriptStep&, ScriptTick&) { AwaitScriptKey(); }
void StopAwaiting(const ScriptStep&, ScriptTick&) { StopAwaitingScriptKey(); }
// T (posted as SCRIPT_KEY_Y) at any time from step 11 on skips to the test-mode keys.
void JumpOnT(const ScriptStep&, ScriptTick& tick) {
  // Until the key arrives step 13 runs out its time and the guide goes on to step 14.
  if (GetScriptKey() != SCRIPT_KEY_Y) return;
  StopAwaitingScriptKey();
  ScriptGoto(tick, 39);
}

void LowerArm(const ScriptStep&, ScriptTick&) {
  RequestRobotAction(ACTION_REST_LEFT_ARM, 1);
  ClearLessonText();
}
void RestKeepingHeading(const ScriptStep&, ScriptTick&) { RequestRobotAction(ACTION_REST_POSE_KEEP_HEADING, 1); }
void SpinOff(const ScriptStep&, ScriptTick&) {
  g_robotAnimator.SetFrameRange(0, 16, 76, 76);
  RequestRobotAction(ACTION_SPIN, 1);
}

// The step starts zeroed, so callbacks, data and cues not set afterwards stay empty. Callers that
// need another kind overwrite it after this call.
ScriptStep Timed(uint32_t duration, int waitForRobot, ScriptStepAction enter) {
  ScriptStep s{};
  s.kind = STEP_TIMED;
  s.duration = duration;
  s.waitForRobot = waitForRobot;
  s.enter = enter;
  return s;
}

// Builds the steps in three passes: those with actions of their own, the jumps, then the label
// steps from kContent. Steps that no pass fills, such as 6 to 10, stay zeroed and are passed over
// by a jump, here the one from 5 to 11.
struct GuideTable {
  ScriptStep steps[KEY_GUIDE_STEPS]{};
  GuideTable() {
    // The pointing action holds its word for as long as the arm is up (steps 4 to 64), so
    // those steps do not wait for the robot; the others do.
    steps[0] = Timed(1000, 1, LowerScreen);
    steps[1] = Timed(0, 1, TurnToScreen);
    steps[1].kind = STEP_IMMEDIATE;
    steps[2] = Timed(0, 1, WaitForScreen);
    steps[2].kind = STEP_IMMEDIATE;
    steps[2].later = PanelOnScreen;
    steps[3] = Timed(200, 1, AimAtLabels);
    steps[4] = Timed(100, 0, RaiseArm);
    steps[13] = Timed(2000, 0, AwaitT);
    steps[13].atEnd = StopAwaiting;
    steps[13].later = JumpOnT;
    steps[64] = Timed(50, 0, LowerArm);
    steps[65] = Timed(100, 1, RestKeepingHeading);
    steps[66] = Timed(1000, 1, SpinOff);
    // The jumps join the filled ranges: 20 to 28 passes over 21 to 27, 35 to 39 over 36 to 38, and
    // 46 to 60 over 47 to 59.
    for (const auto& g : kGotos) {
      steps[g[0]].kind = STEP_GOTO;
      steps[g[0]].gotoTarget = g[1];
    }
    for (const GuideContent& c : kContent) {
      ScriptStep& s = steps[c.step];
      s = Timed(c.duration, 0, EnterContent);
      if (c.lookAtViewerAtEnd) s.atEnd = ViewerAtEnd;
      for (int k = 0; k < SCRIPT_MAX_CUES; ++k) s.cues[k] = c.cues[k];
      // EnterContent reads the entry back through this pointer, which stays valid because kContent
      // has static storage.
      s.data = &c;
    }
  }
};

void RefreshPanel() {
  if (g_panelVisible == 1) MapPanelTextToGlyphs();
}

}  // namespace

// Picks which strip of the screen's picture is shown. Band 2 spans 0.363 to 0.726 and any other
// value gives 0 to 0.363, so the two strips meet without overlapping.
void SetScreenPictureBand(int band) {
  CRoomBox* s = Screen();
  if (!s) return;
  if (band == 2) s->SetFaceUVs(0, 0, 1, 1, 0.726f, 0.363f, 0.726f, 0.363f);
  else s->SetFaceUVs(0, 0, 1, 1, 0.363f, 0.0f, 0.363f, 0.0f);
}

// Must run before the first RunKeyGuide. It resets the runner before marking the script as
// running, and changes a light preset only where the wanted one is not already set.
int StartKeyGuide() {
  RequestRobotAction(ACTION_REST_POSE, 1);
  g_robotAnimator.SetScale(14.0f);
  ResetScriptRunner(KEY_GUIDE_STEPS);
  PlayHelpClipIfChanged(-1);
  if (g_lightPreset0 != 0) SetDirectionalLightPreset(0, 1);
  if (g_lightPreset2 != 3) SetPointLightPreset(3, 1);
  SetScreenPictureBand(1);
  const D3DVECTOR board = GetRoomBoxPosition(ROOM_BOX_BOARD);
  // Half the board's width plus 400 along x from the board's position: a width of 600 gives 300 +
  // 400 = 700. The cast makes the division a float one, so an odd width keeps its half.
  g_keyGuideRobotPoint = {board.x + static_cast<float>(g_boardGrid.GetWidth()) / 2 + 400.0f, 5.0f,
                          board.z - 220.0f};
  g_keyGuideActive = 1;
  SetScriptRunning();
  return 1;
}

void RunKeyGuide() {
  // Built on the first call and reused on later ticks; the program around it is made anew each
  // time, while g_keyGuideClock lasts between calls.
  static const GuideTable table;
  const ScriptProgram program{"keyguide", table.steps,  KEY_GUIDE_STEPS, &g_keyGuideClock,
                              LeaveHelpMode, 1,         RefreshPanel,    ActGuideCue};
  RunScriptProgram(program);
}

// Takes down the scene whichever step was reached. It stops the script first, then the sounds and
// the wait for a key, and switches the mode to off last, once the panel is back on the board.
void EndKeyGuide() {
  StopScript();
  StopSoundChannel(1, 1);
  StopSoundChannel(1, 0);
  StopAwaitingScriptKey();
  g_panelVisible = 0;
  ClearTextPanel();
  if (CRoomBox* s = Screen()) s->StartRaising();
  // Step 39 may have switched the picture to band 2, so the first band is put back.
  SetScreenPictureBand(1);
  g_keyGuideActive = 0;
  ClearScriptStepTables();
  PlayHelpClipIfChanged(-1);
  // If the guide ends while step 2 still waits for the screen, this flag is still set and would
  // otherwise outlive the guide.
  g_scriptCuePendingA = 0;
  g_scriptCuePendingB = 0;
  PlaceTextPanel(PANEL_ON_BOARD);
  SetInteractionMode(MODE_OFF);
}
