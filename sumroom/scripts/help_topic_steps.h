// The ten help topics as data: each topic is a table of numbered steps (the walk to the board,
// the turn, the arm, the content pages with their clips, pointing and gaze, the leave steps)
// read by one step interpreter (help_topic_script.h). The tables live in help_topic_*.cpp,
// one file per group of topics; tests read them through GetHelpTopicScript.
#pragma once

#include <cstdint>

constexpr int HELP_BOARD_LINES    = 10;
constexpr int HELP_LINE_CHARS     = 15;
constexpr int HELP_MAX_CUES       = 5;   // the most windows one step has (the grid options)
constexpr int HELP_TITLE_LINES    = 2;
constexpr int HELP_CELL_NONE      = -1;  // a point target or gaze cell left as it was

// What a step does; the numbers of the steps differ by topic, their kinds do not.
enum HelpStepKind : uint8_t {
  HELP_STEP_START,         // title lines; walk from home or spin at the board; timed, waits
  HELP_STEP_TURN,          // quarter turn unless the start walked from home; immediate, waits
  HELP_STEP_WELCOME,       // the welcome page; timed, waits for the robot
  HELP_STEP_FACE_VIEWER,   // to the board, look at the viewer, arm poses for every cell; timed
  HELP_STEP_IDLE_GOTO,     // robot word to idle, then the jump
  HELP_STEP_ARM_RAISE,     // the greeting clip and the arm raised and lowered; timed, waits
  HELP_STEP_POINTER_POSE,  // the left arm up for pointing; timed
  HELP_STEP_CONTENT,       // a page, a clip, pointing and gaze with cue windows; timed
  HELP_STEP_GOTO,          // the jump
  HELP_STEP_ARM_DOWN,      // arm down and the board blank; timed
  HELP_STEP_REST,          // rest pose keeping the heading; timed, waits
  HELP_STEP_SPIN,          // the closing spin; timed, waits
};

// Where the head turns: kept, to the camera (followed while a window holds), or to a cell.
enum HelpGazeKind : uint8_t { HELP_GAZE_KEEP, HELP_GAZE_VIEWER, HELP_GAZE_CELL };

struct HelpGaze {
  HelpGazeKind kind;
  int16_t      cell;  // row × 15 + column for HELP_GAZE_CELL
};

// Acts while now > deadline - beforeEnd and no window of a smaller beforeEnd holds.
struct HelpCue {
  uint32_t beforeEnd;  // ms before the step's deadline
  HelpGaze gaze;
  int16_t  point;      // HELP_CELL_NONE: the arm stays
};

// A content step. lines[k] null: line k is left as it is; "" a blank line; a text is written
// blank-padded to 15 characters.
struct HelpContent {
  int16_t     step;
  uint32_t    duration;
  const char* lines[HELP_BOARD_LINES];
  int32_t     clip;
  HelpGaze    gaze;
  int16_t     point;
  uint8_t     cueCount;
  HelpCue     cues[HELP_MAX_CUES];  // smallest beforeEnd first
};

// A step of the frame around the content. duration: timed steps; target: jumps; forgetGreeting:
// the pointer pose of the topics that played the greeting clip, so it plays again next time.
struct HelpStep {
  int16_t      step;
  HelpStepKind kind;
  uint32_t     duration;
  int16_t      target;
  uint8_t      forgetGreeting;
};

struct HelpTopicScript {
  const char*        titles[HELP_TITLE_LINES];  // lines 0 and 1 of step 0; null: not written
  const char*        welcome[HELP_BOARD_LINES]; // the welcome step's page, if it has one
  const HelpStep*    frame;
  int                frameCount;
  const HelpContent* content;
  int                contentCount;
};

// Topic 1..10; null for any other number.
const HelpTopicScript* GetHelpTopicScript(int topic);

// The step of the topic numbered step: the frame step or the content step (the other null);
// both null when the number has no code in the topic.
void FindHelpStep(const HelpTopicScript& table, int step, const HelpStep** frame,
                  const HelpContent** content);

// The topic tables, one per topic (help_topic_*.cpp).
extern const HelpTopicScript kHelpTopicContents;
extern const HelpTopicScript kHelpTopicGettingStarted;
extern const HelpTopicScript kHelpTopicHelpMode;
extern const HelpTopicScript kHelpTopicLearnMode;
extern const HelpTopicScript kHelpTopicKeyboardTest;
extern const HelpTopicScript kHelpTopicMouseTest;
extern const HelpTopicScript kHelpTopicGrid;
extern const HelpTopicScript kHelpTopicExitAndOff;
extern const HelpTopicScript kHelpTopicMovingAround;
extern const HelpTopicScript kHelpTopicWelcome;

// ---- Shorthands for the tables ----------------------------------------------------------
inline constexpr HelpGaze kGazeViewer = {HELP_GAZE_VIEWER, 0};
inline constexpr HelpGaze kGazeKeep   = {HELP_GAZE_KEEP, 0};
constexpr HelpGaze GazeCell(int row, int col) { return {HELP_GAZE_CELL, static_cast<int16_t>(row * 15 + col)}; }

// Not constexpr: calling it in a constant expression stops the build.
int16_t HelpCellIndexMismatch();
// A point target written as index and (row, col), as the scripts are read; the build fails
// when the two disagree.
consteval int16_t Point(int index, int row, int col) {
  return index == row * 15 + col && row >= 0 && row < 10 && col >= 0 && col < 15
             ? static_cast<int16_t>(index)
             : HelpCellIndexMismatch();
}

// The windows most pages use: the viewer, and cell (4,5) with a new point target.
constexpr HelpCue Viewer(uint32_t k) { return {k, kGazeViewer, HELP_CELL_NONE}; }
constexpr HelpCue At45(uint32_t k, int16_t point) { return {k, GazeCell(4, 5), point}; }

// The preamble and leave steps that most topics share.
inline constexpr HelpStep kHelpStart      = {0, HELP_STEP_START, 0, 0, 0};
inline constexpr HelpStep kHelpTurn       = {1, HELP_STEP_TURN, 0, 0, 0};
inline constexpr HelpStep kHelpFaceViewer = {2, HELP_STEP_FACE_VIEWER, 200, 0, 0};
inline constexpr HelpStep kHelpToStep9    = {3, HELP_STEP_IDLE_GOTO, 0, 9, 0};
inline constexpr HelpStep kHelpPointer9   = {9, HELP_STEP_POINTER_POSE, 200, 0, 0};
inline constexpr HelpStep kHelpArmDown    = {51, HELP_STEP_ARM_DOWN, 50, 0, 0};
inline constexpr HelpStep kHelpRest       = {52, HELP_STEP_REST, 100, 0, 0};
inline constexpr HelpStep kHelpSpin       = {53, HELP_STEP_SPIN, 1000, 0, 0};
constexpr HelpStep HelpGoto(int step, int target) {
  return {static_cast<int16_t>(step), HELP_STEP_GOTO, 0, static_cast<int16_t>(target), 0};
}

// The last step of every topic; passing it ends help.
constexpr int HELP_LAST_STEP = 53;
