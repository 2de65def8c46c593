/*
 * Turns the help topics' tables into step tables for the script runner and supplies what each step
 * does when it is entered. Build copies a topic's frame rows through kKinds, then its pages, and
 * leaves in each step a pointer back to its row. The enter functions read that row and drive the
 * robot, the board text and the sound. EnterStart has to run before EnterTurn, because it sets the
 * g_helpWasAtHome that decides the turn.
 */
#include "sumroom/scripts/help_topic_script.h"

#include <cstring>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/shell/sound_clips.h"

namespace {

constexpr int   GREETING_CLIP   = 820;
constexpr float QUARTER_TURN    = 1.5707964f;
constexpr int   RANGED_FRAMES   = 76;  // the extra and length values of every ranged action
constexpr int   POINTER_PARKED  = 149;

// Each caller sets the range before it requests the action that plays it.
void SetRange(int start, int end) { g_robotAnimator.SetFrameRange(start, end, RANGED_FRAMES, RANGED_FRAMES); }

void LookAtViewer() {
  if (!g_camera) return;
  const D3DVECTOR& eye = g_camera->GetPosition();
  SetRobotLookTarget(eye.x, eye.y, eye.z);
}

void Look(const HelpGaze& gaze) {
  if (gaze.kind == HELP_GAZE_VIEWER) {
    LookAtViewer();
  } else if (gaze.kind == HELP_GAZE_CELL) {
    const D3DVECTOR& cell = g_boardGrid.cellPos[gaze.cell];
    SetRobotLookTarget(cell.x, cell.y, cell.z);
  }
}

// With HELP_CELL_NONE neither call is made, so the arm keeps its last target.
void PointAt(int cell) {
  if (cell == HELP_CELL_NONE) return;
  g_robotAnimator.SetPointTarget(cell);
  g_robotAnimator.ApplyPointPose();
}

// The casts rely on Build: EnterPointerPose is reached only from frame rows, and Page is valid
// only for steps made from content rows. A frame row must therefore not use HELP_STEP_CONTENT,
// whose kKinds entry would read a HelpStep as a HelpContent.
const HelpStep& Frame(const ScriptStep& step) { return *static_cast<const HelpStep*>(step.data); }
const HelpContent& Page(const ScriptStep& step) { return *static_cast<const HelpContent*>(step.data); }

// Walk in from home, or spin at the board; the runner reads the duration after this runs,
// and it depends on where the robot stands, so it is written into the step here.
void EnterStart(const ScriptStep& step, ScriptTick&) {
  // The lookup gives null for topic 0, so a topic must be current while this step is entered.
  const HelpTopicScript& topic = *GetHelpTopicScript(GetHelpTopic());
  for (int k = 0; k < HELP_TITLE_LINES; ++k)
    if (topic.titles[k]) WriteHelpLine(k, topic.titles[k]);
  uint32_t duration;
  if (g_robotAnimator.IsAtHome() == 1) {
    SetRange(0, 30);
    RequestRobotAction(ACTION_TURN_AND_WALK, 1);
    duration = 100;
    g_helpWasAtHome = 1;
  } else {
    g_robotAnimator.GoToBoardPlacement();
    SetRange(0, 16);
    RequestRobotAction(ACTION_SPIN, 1);
    duration = 1000;
    g_helpWasAtHome = 0;
  }
  // The step tables are this file's own (non-const) arrays.
  const_cast<ScriptStep&>(step).duration = duration;
}

void EnterTurn(const ScriptStep&, ScriptTick&) {
  if (g_helpWasAtHome != 0) return;
  g_robotAnimator.SetTurnStep(0.0f, QUARTER_TURN, 0.0f);
  RequestRobotAction(ACTION_TURN_STEP, 1);
}

void EnterWelcome(const ScriptStep&, ScriptTick&) {
  const HelpTopicScript& topic = *GetHelpTopicScript(GetHelpTopic());
  for (int k = 0; k < HELP_BOARD_LINES; ++k)
    if (topic.welcome[k]) WriteHelpLine(k, topic.welcome[k]);
}

// The arm's pose tables for every board cell, from where the robot now stands.
void EnterFaceViewer(const ScriptStep&, ScriptTick&) {
  g_robotAnimator.GoToBoardPlacement();
  LookAtViewer();
  RequestRobotAction(ACTION_LOOK_AT_TARGET, 0);
  CRobotAnimator& a = g_robotAnimator;
  for (int row = 0; row < BOARD_LINES; ++row)
    for (int col = 0; col < BOARD_COLUMNS; ++col) {
      // The same row-major index that Point and GazeCell use, so row 5, column 13 fills entry 88.
      const int i = row * BOARD_COLUMNS + col;
      AimArmAtBoardCell(row, col, &a.armShoulder[i], &a.armElbow[i], &a.armWrist[i], &a.armPointer[i]);
    }
}

void EnterIdle(const ScriptStep&, ScriptTick&) { RequestRobotAction(ACTION_IDLE, 0); }

void EnterArmRaise(const ScriptStep&, ScriptTick&) {
  PlayClipIfChanged(1, GREETING_CLIP, SND_CAT_GENERAL);
  // Continues the action whose frames 0 to 30 EnterStart plays for the walk from home.
  SetRange(31, 45);
  RequestRobotAction(ACTION_TURN_AND_WALK, 1);
}

void EnterPointerPose(const ScriptStep& step, ScriptTick&) {
  if (Frame(step).forgetGreeting) PlayClipIfChanged(1, -1, 0);
  LookAtViewer();
  g_robotAnimator.SetPointTargetEnd(POINTER_PARKED);
  RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
}

// The page's own gaze and point hold until its first window opens: with 9000 ms and a largest
// beforeEnd of 7000, that is the first 2000 ms. The runner applies the cues itself.
void EnterContent(const ScriptStep& step, ScriptTick&) {
  const HelpContent& page = Page(step);
  Look(page.gaze);
  PointAt(page.point);
  PlayHelpClipIfChanged(page.clip);
  for (int k = 0; k < HELP_BOARD_LINES; ++k)
    if (page.lines[k]) WriteHelpLine(k, page.lines[k]);
}

void EnterArmDown(const ScriptStep&, ScriptTick&) {
  RequestRobotAction(ACTION_REST_LEFT_ARM, 1);
  ClearLessonText();
}

void EnterRest(const ScriptStep&, ScriptTick&) { RequestRobotAction(ACTION_REST_POSE_KEEP_HEADING, 1); }

void EnterSpin(const ScriptStep&, ScriptTick&) {
  SetRange(0, 16);
  RequestRobotAction(ACTION_SPIN, 1);
}

struct KindRow {
  int              runnerKind;
  int              waitForRobot;
  ScriptStepAction enter;
};
// By HelpStepKind.
constexpr KindRow kKinds[] = {
    {STEP_TIMED, 1, EnterStart},         // HELP_STEP_START
    {STEP_IMMEDIATE, 1, EnterTurn},      // HELP_STEP_TURN
    {STEP_TIMED, 1, EnterWelcome},       // HELP_STEP_WELCOME
    {STEP_TIMED, 0, EnterFaceViewer},    // HELP_STEP_FACE_VIEWER
    {STEP_GOTO, 0, EnterIdle},           // HELP_STEP_IDLE_GOTO
    {STEP_TIMED, 1, EnterArmRaise},      // HELP_STEP_ARM_RAISE
    {STEP_TIMED, 0, EnterPointerPose},   // HELP_STEP_POINTER_POSE
    {STEP_TIMED, 0, EnterContent},       // HELP_STEP_CONTENT
    {STEP_GOTO, 0, nullptr},             // HELP_STEP_GOTO
    {STEP_TIMED, 0, EnterArmDown},       // HELP_STEP_ARM_DOWN
    {STEP_TIMED, 1, EnterRest},          // HELP_STEP_REST
    {STEP_TIMED, 1, EnterSpin},          // HELP_STEP_SPIN
};
// Catches a missing or extra row, but not two swapped ones; the rows must follow the enum's order
// by hand.
static_assert(sizeof kKinds / sizeof kKinds[0] == HELP_STEP_SPIN + 1);

ScriptCue RunnerCue(const HelpCue& cue) {
  ScriptCue out;
  out.lead = cue.beforeEnd;
  // Packs kind and cell into one number, so the two SCRIPT_LOOK constants must differ from every
  // cell index. At45(7000, 118) becomes lead 7000, look 65, point 118.
  out.look = cue.gaze.kind == HELP_GAZE_VIEWER ? SCRIPT_LOOK_VIEWER
             : cue.gaze.kind == HELP_GAZE_CELL ? cue.gaze.cell
                                               : SCRIPT_LOOK_KEEP;
  out.point = cue.point;
  return out;
}

void Build(const HelpTopicScript& topic, ScriptStep* out) {
  for (int i = 0; i < topic.frameCount; ++i) {
    const HelpStep& f = topic.frame[i];
    ScriptStep& s = out[f.step];
    const KindRow& k = kKinds[f.kind];
    s.kind = k.runnerKind;
    s.duration = f.duration;
    s.gotoTarget = f.target;
    s.waitForRobot = k.waitForRobot;
    s.enter = k.enter;
    s.data = &f;
  }
  // Pages come second, so a page sharing a number with a frame row would take its slot.
  for (int i = 0; i < topic.contentCount; ++i) {
    const HelpContent& c = topic.content[i];
    ScriptStep& s = out[c.step];
    s.kind = STEP_TIMED;
    s.duration = c.duration;
    s.waitForRobot = 0;
    s.enter = EnterContent;
    // The cue count is not passed on; slots beyond it keep the default of ScriptStep.
    for (int w = 0; w < c.cueCount; ++w) s.cues[w] = RunnerCue(c.cues[w]);
    s.data = &c;
  }
}

struct BuiltTopics {
  ScriptStep steps[HELP_TOPIC_COUNT][HELP_SCRIPT_STEPS];
  BuiltTopics() {
    // Topic 1 goes to row 0. The result is used unchecked, so HELP_TOPIC_COUNT must not exceed the
    // number of tables in the lookup.
    for (int t = 1; t <= HELP_TOPIC_COUNT; ++t) Build(*GetHelpTopicScript(t), steps[t - 1]);
  }
};

}  // namespace

const ScriptStep* GetHelpTopicSteps(int topic) {
  if (topic < 1 || topic > HELP_TOPIC_COUNT) return nullptr;
  // Built once, on the first valid request, and not const because EnterStart writes the duration
  // of step 0 into it on each run.
  static BuiltTopics s_built;
  return s_built.steps[topic - 1];
}

void WriteHelpLine(int line, const char* text) {
  if (line < 0 || line >= LESSON_LINES) return;
  char* out = g_lessonText[line];
  // strnlen stops at 15, so longer text is cut: THE GRID copies 8 characters and gets 7 blanks, a
  // 15-character line gets none. Text must not be null; the callers here test for that.
  const size_t n = strnlen(text, HELP_LINE_CHARS);
  std::memcpy(out, text, n);
  std::memset(out + n, ' ', HELP_LINE_CHARS - n);
  out[HELP_LINE_CHARS] = '\0';
}
