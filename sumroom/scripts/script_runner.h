// The script runner every timed script shares (help topics, the keyboard guide, lessons):
// the step counter, per-step started flags and durations, jump slots, repeat, the running
// flag, two cue flags, the key channel the input dispatcher posts into, the clip-once
// players and the advance test. RunScriptProgram ticks a script given as a table of steps.
#pragma once

#include <cstdint>

constexpr int SCRIPT_MAX_STEPS  = 200;
constexpr int SCRIPT_JUMP_SLOTS = 4;

constexpr int SCRIPT_KEY_NONE  = -1;
constexpr int SCRIPT_KEY_N     = 11;  // N in lessons, L in the keyboard guide
constexpr int SCRIPT_KEY_Y     = 12;  // Y in lessons, T in the keyboard guide
constexpr int SCRIPT_KEY_MINUS = 20;

// Runner state (script_globals.cpp).
extern uint32_t g_scriptStepDuration[SCRIPT_MAX_STEPS];
extern uint32_t g_scriptStepStarted[SCRIPT_MAX_STEPS];
extern int32_t  g_scriptJumpTarget[SCRIPT_JUMP_SLOTS];
extern uint32_t g_scriptJumpPending[SCRIPT_JUMP_SLOTS];
extern int32_t  g_scriptBackJumpTarget[SCRIPT_JUMP_SLOTS];
extern uint32_t g_scriptBackJumpPending[SCRIPT_JUMP_SLOTS];
extern int32_t  g_scriptStep;
extern int32_t  g_scriptStepCount;
extern int32_t  g_scriptRepeatCount;
extern uint32_t g_scriptRepeatEnabled;
extern uint32_t g_scriptRunning;
extern uint32_t g_scriptCuePendingA;  // a timed cue of the step is still to come
extern uint32_t g_scriptCuePendingB;
extern uint32_t g_scriptKeyAwaited;
extern int32_t  g_scriptKey;
extern int32_t  g_lastHelpClip;       // -1: none remembered
extern int32_t  g_lastClip;

void ClearScriptStepTables();
// Count := n for 0 <= n < 200, else 0.
void SetScriptStepCount(int n);
int  GetScriptStepCount();
// Taken when n < count (signed) or n == 0.
void SetScriptStep(int n);
int  GetScriptStep();
// 1 when it moved on; 0 when the last step is passed (the step stays count - 1).
int  AdvanceScriptStep();
void SetScriptRunning();
// Not running, step 0.
void StopScript();
int  IsScriptRunning();
// 1 when the slot's armed jump was taken. A back jump clears the started flags of the
// steps from its target up to the step it left, so their first-tick code runs again.
int  TakeScriptJump(int slot);
int  TakeScriptBackJump(int slot);
void SetScriptRepeatCount(int n);
void EnableScriptRepeat();
void DisableScriptRepeat();
int  IsScriptRepeatEnabled();
// One fewer; below 1 the count becomes 0 and repeat goes off.
void CountDownScriptRepeat();
// Runner reset of a starter: count, step 0, repeat 1 and off, slot 0 jumps cleared, tables cleared.
void ResetScriptRunner(int stepCount);

void AwaitScriptKey();
// Also forgets the posted key.
void StopAwaitingScriptKey();
int  IsScriptKeyAwaited();
void PostScriptKey(int code);
void PostScriptKeyY();
void PostScriptKeyN();
void ClearScriptKey();
int  GetScriptKey();

// 0 while voice channel 0 plays, the robot is busy (unless dontWaitForRobot), a cue flag
// is up or a tour event is pending; else 1. Tested in that order.
int  CanAdvanceScriptStep(int dontWaitForRobot);

// Play a help clip / a clip unless it is the one started last; id -1 only forgets.
void PlayHelpClipIfChanged(int id);
void PlayClipIfChanged(int topic, int id, int category);

// Blocks until GetTickCount has moved on by ms. Sleeps rather than spins, so that it also
// returns under the virtual clock, which only moves when the program waits.
void BusyWaitMs(unsigned int ms);

// ---- Scripts as step tables ---------------------------------------------------------------
// A script is a table indexed by step number; kind STEP_NONE marks a number without code.
// RunScriptProgram runs one tick of the protocol every script follows: the current step's
// code, then the tail (advance when done and CanAdvanceScriptStep passes), then the refresh.

enum ScriptStepKind {
  STEP_NONE = 0,   // no code: the end path at once
  STEP_TIMED,      // first-tick actions, then done when the duration has passed
  STEP_IMMEDIATE,  // first-tick actions, then done on every tick
  STEP_GOTO,       // first tick: jump to the target
};

// The per-script pair that lives across ticks (zero at program start).
struct ScriptClock {
  uint32_t done;
  uint32_t deadline;
};

struct ScriptTick {
  uint32_t now;
  int      dontWaitForRobot;
  int      jumped;  // set by ScriptGoto: the tick ends at once
};

struct ScriptStep;
using ScriptStepAction = void (*)(const ScriptStep& step, ScriptTick& tick);

// A timed cue from lead ms before the deadline; what it does is the script's own (see act).
struct ScriptCue {
  uint32_t lead = 0;
  int32_t  look = -1;   // SCRIPT_LOOK_KEEP, SCRIPT_LOOK_VIEWER or a target index
  int32_t  point = -1;  // a target index, or -1 to leave the pointing
};
constexpr int32_t SCRIPT_LOOK_KEEP   = -1;
constexpr int32_t SCRIPT_LOOK_VIEWER = -2;
constexpr int SCRIPT_MAX_CUES = 5;  // the grid topic walks its arm down five lines

struct ScriptStep {
  int              kind = STEP_NONE;
  uint32_t         duration = 0;
  int32_t          gotoTarget = 0;
  int32_t          waitForRobot = 0;          // 0: later ticks set dontWaitForRobot
  ScriptStepAction enter = nullptr;           // first tick
  ScriptStepAction atEnd = nullptr;           // the tick the deadline passes
  ScriptStepAction later = nullptr;           // every later tick, after the deadline test
  ScriptCue        cues[SCRIPT_MAX_CUES]{};   // smallest lead first; lead 0 ends the list
  const void*      data = nullptr;            // the script's own step payload
};

struct ScriptProgram {
  const char*       name;       // for the trace
  const ScriptStep* steps;
  int               stepCount;  // entries of steps; numbers at or past it have no code
  ScriptClock*      clock;
  void (*endPath)();            // after the last step, or at a step without code
  int               stopOnGap;  // 1: StopScript before the end path at a step without code
  void (*refresh)();            // every tick that reaches the tail (may be null)
  void (*cueAct)(const ScriptCue& cue);  // what a cue window does
};

// One tick of program on the runner state.
void RunScriptProgram(const ScriptProgram& program);
// From a step's action: jump slot 0 to target now; the tick then ends without the tail.
void ScriptGoto(ScriptTick& tick, int target);
