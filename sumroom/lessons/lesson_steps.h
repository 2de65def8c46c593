// The kinds of step every lesson is built from, as one record a lesson's table holds per step
// number, and the one lesson tick that runs a table on the script runner: the current step's
// code, the tail (advance, or the lesson's finisher past the last step) and the board refresh.
// The lesson files hold only their tables; the starters are in lesson_services.cpp.
#pragma once

#include <cstdint>

#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_globals.h"  // LessonClock

enum LessonStepKind : int8_t {
  LSTEP_TIMED,         // first-tick actions, done once the duration has passed
  LSTEP_IMMEDIATE,     // first-tick actions, done on every tick
  LSTEP_GOTO,          // first tick: jump to target (a return to it only clears its started flag)
  LSTEP_BACK_JUMP,     // first tick: jump back to target, re-running the steps from there
  LSTEP_CUE,           // timed, with windows before the deadline taken in turn by the two cue flags
  LSTEP_CHAIN,         // up to three clips in turn, each with its pointing, as the voice falls silent
  LSTEP_DRILL_ANSWER,  // a question clip, then (voice silent) the answer written and spoken
  LSTEP_FLIGHT,        // glyph flights in turn, held while the voice plays
  LSTEP_KEY,           // awaits a script key until the duration has passed
  LSTEP_PREAMBLE_0,    // walk to the board from home, or put beside it and spin
  LSTEP_PREAMBLE_1,    // a quarter turn when the robot was not at home
  LSTEP_PREAMBLE_2,    // at the board, gaze at the viewer, arm poses for all 150 cells
  LSTEP_POINTER_POSE,  // the left arm raised into the pointing pose
  LSTEP_TALK,          // a talk gesture of frames 0..76 in variant 5
  LSTEP_LEAVE_1,       // the pointing arm lowered
  LSTEP_LEAVE_2,       // the rest pose, keeping the heading
  LSTEP_LEAVE_3,       // the closing spin
  LSTEP_END,           // the last step: repeat counted down and off, done
  LSTEP_WEIGHT,        // the balance lesson: one weight flown onto a pan
  LSTEP_PHASED,        // phases A, B (and a last one) in turn as the voice falls silent and flights land
  LSTEP_CUSTOM,        // the row's own run function (the workouts' question and answer steps)
};

constexpr int16_t LESSON_NONE        = -1;  // no pointing, gaze, grid preset or action
constexpr int16_t LESSON_GAZE_CAMERA = -2;  // the gaze target: the camera position
constexpr int16_t LESSON_NO_CLIP     = -2;  // (-1 would forget the clip memory)
constexpr int     LESSON_MAX_CUES    = 8;
constexpr int     LESSON_MAX_FLIGHTS = 3;
constexpr int     LESSON_MAX_KEYS    = 4;

// Lines of g_lessonText to write, by line; null leaves the line as it is. A text is copied
// with its NUL, so a shorter one leaves the bytes after it as they were.
struct LessonBoard {
  const char* line[LESSON_LINES] = {};
};

// A cue window from lead ms before the deadline (or, as the step's final cue, at it).
struct LessonCue {
  int32_t     lead = 0;  // 0 ends the list
  int16_t     point = LESSON_NONE;
  int16_t     gaze = LESSON_NONE;
  int8_t      lineA = -1, lineB = -1;
  const char* textA = nullptr;
  const char* textB = nullptr;
  const char* label = nullptr;  // the balance label
  void (*act)() = nullptr;
};

struct LessonFlight {
  int8_t r0, c0, r1, c1;
};

// One board cell written: line row, column, character (row -1: none).
struct LessonCell {
  int8_t row = -1, column = 0;
  char   ch = ' ';
};
constexpr int LESSON_MAX_CELLS  = 2;
constexpr int LESSON_MAX_PHASES = 3;

// What a phase of a phased step does, in this order: forget, clip, gaze, point, lines,
// cells, the act, a flight started, the deadline moved to now + deadlineIn.
struct LessonPhase {
  int8_t       forget = 0;  // the clip memory forgotten first, so a repeated id plays
  int16_t      clip = LESSON_NO_CLIP;
  int8_t       category = 0;  // SND_CAT_GENERAL
  int16_t      gaze = LESSON_NONE;
  int16_t      point = LESSON_NONE;
  LessonBoard  board = {};
  LessonCell   cells[LESSON_MAX_CELLS] = {};
  void (*act)() = nullptr;
  LessonFlight flight = {-1, 0, 0, 0};
  uint32_t     deadlineIn = 0;  // 0 leaves the deadline
};

// How a phased step ends.
enum LessonPhasedEnd : int8_t {
  PHASED_ENDS_CLIPS,     // done on every later tick: the cue flags and the voice hold it
  PHASED_ENDS_DEADLINE,  // done once now passes the deadline
  PHASED_ENDS_FLIGHTS,   // done once every phase has run and the last flight has landed
};

struct LessonKey {
  int32_t key = -1;  // SCRIPT_KEY_* or a digit; -1 ends the list
  int16_t target = 0;
};

struct LessonStep;
// Per-tick values of the lesson tick, for the custom steps.
struct LessonTick {
  uint32_t     now;
  float        seconds;
  int          dontWaitForRobot;
  LessonClock* clock;
};
// A custom step's code; returns 0 when a jump ended the tick.
using LessonStepRun = int (*)(const LessonStep& row, int s, LessonTick& t);

struct LessonStep {
  int16_t        step = 0;
  LessonStepKind kind = LSTEP_TIMED;
  uint32_t       duration = 0;
  int16_t        target = 0;       // goto and back-jump
  int8_t         waits = 0;        // content steps: 1 when the step waits for the robot
  // First tick, in this order: enter, grid preset, text clear, lines, cells, label, robot, gaze,
  // point, forget, clip.
  void (*enter)() = nullptr;
  int16_t        gridPreset = LESSON_NONE;
  int8_t         clearText = 0;
  LessonBoard    board = {};
  const char*    label = nullptr;  // copied whole into the balance label, padded with blanks to 20
  int16_t        action = LESSON_NONE;
  int16_t        firstFrame = LESSON_NONE, lastFrame = LESSON_NONE;
  int8_t         force = 0;
  int16_t        gaze = LESSON_NONE;
  int16_t        gaze2 = LESSON_NONE;  // a second gaze target after the first
  int16_t        point = LESSON_NONE;
  int8_t         forget = 0;           // the clip memory forgotten before the clip
  int16_t        clip = LESSON_NO_CLIP;
  int8_t         category = 5;         // SND_CAT_LEARN
  // Every tick once the deadline has passed (timed steps also run atDeadline).
  int8_t         clearAtDeadline = 0;
  const char*    labelAtDeadline = nullptr;
  // Cue steps: windows from the earliest (largest lead) on, and the action at the deadline.
  LessonCue      cues[LESSON_MAX_CUES] = {};
  LessonCue      atDeadline = {};
  int8_t         cueBeforeDone = 0;    // single cue tested before the deadline on every tick
  int8_t         cueEveryTick = 0;     // the latest open window acts on every tick, unflagged
  // Chain steps: the clips (general) and pointing of each turn, the first as clip and point.
  int16_t        chainClip[2] = {LESSON_NO_CLIP, LESSON_NO_CLIP};
  int16_t        chainPoint[2] = {LESSON_NONE, LESSON_NONE};
  // Drill-answer steps: what the answer writes, says and points at, and how long it stays.
  LessonBoard    answer = {};
  int16_t        answerClip = LESSON_NO_CLIP;
  int16_t        answerPoint = LESSON_NONE;
  uint32_t       answerDuration = 3000;
  // Flight steps: the flights in turn; lastFree: the last one flies on while the voice plays.
  LessonFlight   flights[LESSON_MAX_FLIGHTS] = {};
  int8_t         flightCount = 0;
  int8_t         lastFree = 0;
  // Phased steps: A, B, then a last phase once both flags are clear (phaseCount 3).
  LessonPhase    phases[LESSON_MAX_PHASES] = {};
  int8_t         phaseCount = 0;
  LessonPhasedEnd ends = PHASED_ENDS_CLIPS;
  int8_t         clearsCues = 0;       // passing the deadline clears both cue flags (cue steps)
  LessonFlight   firstFlight = {-1, 0, 0, 0};  // started on the first tick
  LessonCell     cells[LESSON_MAX_CELLS] = {};  // first tick, after the lines
  // Custom steps.
  LessonStepRun  run = nullptr;
  int32_t        arg = 0;
  // Key steps: the keys listed and the step each selects.
  LessonKey      keys[LESSON_MAX_KEYS] = {};
  // Weight steps: the weight, its pan (1 left, 0 right) and the label at the landing.
  int8_t         weight = 0;
  int8_t         leftPan = 0;
  const char*    landingLabel = nullptr;
};

// Which text the tick refreshes after the tail.
enum LessonRefresh : int8_t {
  REFRESH_BOARD,          // MapLessonTextToGlyphs
  REFRESH_SMALL_DIGITS,   // then MapSmallDigitTextToGlyphs as well
  REFRESH_BALANCE_LABEL,  // the balance label in the linear layout, else the board
};

struct LessonScript {
  const LessonStep* steps;  // sorted by step number
  int               count;
  LessonClock*      clock;
  void (*finish)();         // FinishLesson n
  LessonRefresh     refresh;
};

// One tick of the lesson: now read once; a step number without a row finishes the lesson.
void RunLessonScript(const LessonScript& script, float frameSeconds);
// The row for step s, or null.
const LessonStep* FindLessonStep(const LessonScript& script, int s);
// Direction and voice helpers for custom steps.
void LessonGaze(int target);  // a board cell, LESSON_GAZE_CAMERA or LESSON_NONE
void LessonPoint(int cell);
void LessonClip(int id, int category);
int  LessonVoiceSilent();
// The common first tick: the row's actions, started, duration and deadline.
void LessonFirstTick(const LessonStep& row, int s, LessonTick& t);
// A goto (back 1: a back-jump) to target from step s; returns 0 when it was taken.
int  LessonJump(int s, int target, int back, LessonTick& t);
// Aims the arm at every board cell into the robot's arm pose tables.
void AimLessonArmAtEveryCell();
// A board line holding text from column on, blanks in all its other columns.
struct LessonLineText {
  char text[LESSON_LINE_SLOT];
};
constexpr LessonLineText LessonLineFrom(int column, const char* text) {
  LessonLineText l = {};
  for (int c = 0; c < 15; ++c) l.text[c] = ' ';
  for (int i = 0; text[i] && column + i < 15; ++i) l.text[column + i] = text[i];
  return l;
}
// Copies text and its NUL into line of g_lessonText.
void WriteLessonLine(int line, const char* text);
// The balance label := text padded with blanks to 20 characters (longer texts kept whole).
void SetBalanceLabel(const char* text);
