/*
 * Drives a script one tick at a time over the global runner state. RunScriptProgram looks up the
 * current step, RunStep does its first-tick or later-tick work, and the script moves on once its
 * clock is done and CanAdvanceScriptStep finds nothing busy. ScriptGoto lets a step redirect the
 * flow through jump slot 0. A starter calls ResetScriptRunner first, because stale started flags
 * would make steps skip their enter actions.
 */
#include "sumroom/scripts/script_runner.h"

#include <cstdio>
#include <cstring>

#include "platform/win32/clock.h"
#include "platform/win32/debug_output.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"

void ClearScriptStepTables() {
  std::memset(g_scriptStepStarted, 0, sizeof g_scriptStepStarted);
  std::memset(g_scriptStepDuration, 0, sizeof g_scriptStepDuration);
}

void SetScriptStepCount(int n) { g_scriptStepCount = (n >= 0 && n < SCRIPT_MAX_STEPS) ? n : 0; }
int  GetScriptStepCount() { return g_scriptStepCount; }

void SetScriptStep(int n) {
  // The count has to be set before the step: with a count of 10, step 9 is taken, while 10 leaves
  // the old step in place.
  if (n < g_scriptStepCount || n == 0) g_scriptStep = n;
}
int GetScriptStep() { return g_scriptStep; }

int AdvanceScriptStep() {
  if (g_scriptStep + 1 < g_scriptStepCount) {
    ++g_scriptStep;
    return 1;
  }
  // With a count of 10, step 8 moves to 9 and returns 1; step 9 stays and returns 0, which
  // RunScriptProgram takes as the script's end.
  g_scriptStep = g_scriptStepCount - 1;
  return 0;
}

void SetScriptRunning() { g_scriptRunning = 1; }
void StopScript() {
  g_scriptRunning = 0;
  g_scriptStep = 0;
}
int IsScriptRunning() { return static_cast<int>(g_scriptRunning); }

int TakeScriptJump(int slot) {
  if (g_scriptJumpPending[slot] == 0) return 0;
  g_scriptStep = g_scriptJumpTarget[slot];
  g_scriptJumpPending[slot] = 0;
  return 1;
}

int TakeScriptBackJump(int slot) {
  if (g_scriptBackJumpPending[slot] == 0) return 0;
  const int from = g_scriptStep;
  g_scriptStep = g_scriptBackJumpTarget[slot];
  g_scriptBackJumpPending[slot] = 0;
  // A back jump from step 7 to 4 clears the flags of 4, 5, 6 and 7. A target beyond the step it
  // left clears none.
  for (int t = g_scriptStep; t <= from; ++t)
    if (t >= 0 && t < SCRIPT_MAX_STEPS) g_scriptStepStarted[t] = 0;
  return 1;
}

void SetScriptRepeatCount(int n) { g_scriptRepeatCount = n; }
void EnableScriptRepeat() { g_scriptRepeatEnabled = 1; }
void DisableScriptRepeat() { g_scriptRepeatEnabled = 0; }
int  IsScriptRepeatEnabled() { return static_cast<int>(g_scriptRepeatEnabled); }
void CountDownScriptRepeat() {
  // From 3 the count goes 2, 1, 0, and repeat goes off at the third call.
  if (--g_scriptRepeatCount < 1) {
    g_scriptRepeatCount = 0;
    g_scriptRepeatEnabled = 0;
  }
}

void ResetScriptRunner(int stepCount) {
  SetScriptStepCount(stepCount);
  SetScriptStep(0);
  SetScriptRepeatCount(1);
  DisableScriptRepeat();
  // Only slot 0, the one ScriptGoto uses, is cleared; slots 1 to 3 keep their state.
  g_scriptJumpTarget[0] = 0;
  g_scriptJumpPending[0] = 0;
  g_scriptBackJumpPending[0] = 0;
  g_scriptBackJumpTarget[0] = 0;
  ClearScriptStepTables();
}

void AwaitScriptKey() { g_scriptKeyAwaited = 1; }
void StopAwaitingScriptKey() {
  g_scriptKeyAwaited = 0;
  g_scriptKey = SCRIPT_KEY_NONE;
}
int IsScriptKeyAwaited() { return static_cast<int>(g_scriptKeyAwaited); }

void PostScriptKey(int code) {
  g_scriptKey = code;
  char line[48];
  std::snprintf(line, sizeof line, "script key %d", code);
  OutputDebugStringA(line);
}
void PostScriptKeyY() { PostScriptKey(SCRIPT_KEY_Y); }
void PostScriptKeyN() { PostScriptKey(SCRIPT_KEY_N); }
void ClearScriptKey() { g_scriptKey = SCRIPT_KEY_NONE; }
int  GetScriptKey() { return g_scriptKey; }

int CanAdvanceScriptStep(int dontWaitForRobot) {
  if (IsSoundChannelPlaying(0) == 1) return 0;
  if (GetRobotAction() != ACTION_IDLE && dontWaitForRobot == 0) return 0;
  if (g_scriptCuePendingA == 1) return 0;
  if (g_scriptCuePendingB == 1) return 0;
  if (GetPendingTourEvent() != 0) return 0;
  return 1;
}

void PlayHelpClipIfChanged(int id) {
  if (id == -1) {
    g_lastHelpClip = -1;
    return;
  }
  if (id == g_lastHelpClip) return;
  PlaySoundClip(0, id, SND_CAT_HELP);
  g_lastHelpClip = id;
}

void PlayClipIfChanged(int topic, int id, int category) {
  if (id == -1) {
    g_lastClip = -1;
    return;
  }
  if (id == g_lastClip) return;
  PlaySoundClip(topic, id, category);
  g_lastClip = id;
}

void BusyWaitMs(unsigned int ms) {
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when GetTickCount wraps. If Sleep returns early, only the
  // rest is slept: with 90 of 100 ms gone, 10 more.
  for (DWORD waited = 0; waited < ms; waited = GetTickCount() - start) Sleep(ms - waited);
}

// ---- The tick of a step table ---------------------------------------------------------------

void ScriptGoto(ScriptTick& tick, int target) {
  // The jump is armed and taken at once. The target's started flag is left alone, so a step that
  // already ran is not entered afresh, unlike after a back jump.
  g_scriptJumpTarget[0] = target;
  g_scriptJumpPending[0] = 1;
  if (TakeScriptJump(0) == 1) tick.jumped = 1;
}

namespace {

void TraceStepStart(const ScriptProgram& program, int step) {
  char line[96];
  std::snprintf(line, sizeof line, "script %s step %d", program.name, step);
  OutputDebugStringA(line);
}

// Returns 1 when the step jumped and the tick ends there.
int RunStep(const ScriptProgram& program, const ScriptStep& step, int s, ScriptTick& tick) {
  ScriptClock& clock = *program.clock;
  if (step.kind == STEP_GOTO) {
    if (g_scriptStepStarted[s] != 0) {
      // Come back to by a loop: this tick only re-arms the step; the next takes the jump.
      g_scriptStepStarted[s] = 0;
      return 0;
    }
    TraceStepStart(program, s);
    if (step.enter) step.enter(step, tick);
    g_scriptStepStarted[s] = 1;
    ScriptGoto(tick, step.gotoTarget);
  } else if (g_scriptStepStarted[s] == 0) {
    TraceStepStart(program, s);
    if (step.enter) step.enter(step, tick);
    // A step whose enter action jumped stays unstarted, so the next visit runs enter again.
    if (tick.jumped == 0) {
      g_scriptStepStarted[s] = 1;
      if (step.kind == STEP_TIMED) {
        g_scriptStepDuration[s] = step.duration;
        // Entered at 5000 with a duration of 2000, the step ends on the first tick after 7000; a
        // tick at exactly 7000 still waits.
        clock.deadline = tick.now + step.duration;
      } else {
        clock.done = 1;
      }
    }
  } else {
    if (step.waitForRobot == 0) tick.dontWaitForRobot = 1;
    if (step.kind == STEP_IMMEDIATE) {
      clock.done = 1;
    } else if (tick.now > clock.deadline) {
      // done stays 1 while the tail waits for voice or robot, so this test keeps atEnd from
      // running on each waiting tick.
      if (clock.done == 0 && step.atEnd) step.atEnd(step, tick);
      clock.done = 1;
    } else if (program.cueAct) {
      // Smallest lead first means the latest cue due wins. With leads 500 and 1500 and a deadline
      // of 7000, a tick at 6000 acts on 1500 and one at 6600 on 500. A cue acts on each tick of
      // its window.
      for (const ScriptCue& cue : step.cues) {
        if (cue.lead == 0) break;
        if (tick.now > clock.deadline - cue.lead) {
          program.cueAct(cue);
          break;
        }
      }
    }
    if (step.later && tick.jumped == 0) step.later(step, tick);
  }
  if (tick.jumped == 0) return 0;
  // The script's steps share one clock, so a jump must clear it or the target would inherit this
  // step's state.
  clock.done = 0;
  clock.deadline = 0;
  return 1;
}

}  // namespace

void RunScriptProgram(const ScriptProgram& program) {
  ScriptTick tick{timeGetTime(), 0, 0};
  ScriptClock& clock = *program.clock;
  const int s = GetScriptStep();
  if (s < 0 || s >= program.stepCount || program.steps[s].kind == STEP_NONE) {
    if (program.stopOnGap) {
      clock.done = 1;
      clock.deadline = 0;
      StopScript();
    }
    program.endPath();
    return;
  }
  if (RunStep(program, program.steps[s], s, tick)) return;

  if (clock.done == 1 && CanAdvanceScriptStep(tick.dontWaitForRobot) == 1) {
    if (AdvanceScriptStep() == 1) {
      StopSoundChannel(1, 1);
      clock.done = 0;
      clock.deadline = 0;
    } else {
      if (program.stopOnGap) clock.deadline = 0;
      StopScript();
      program.endPath();
    }
  }
  // Also reached after the last step's end path has run, but not after a jump or at a step without
  // code.
  if (program.refresh) program.refresh();
}
