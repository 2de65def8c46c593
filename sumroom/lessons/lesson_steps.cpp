/*
 * Plays a lesson written as a table of steps. On each tick RunLessonScript finds the row of the
 * runner's current step, RunStep carries it out by its kind, and a finished row lets the runner
 * advance before the board is mapped to glyphs again. Most kinds set the scene and a deadline on
 * their first tick, then wait, fire cues or move things on later ones. Progress inside a step
 * lives in globals shared by the kinds: the started flags, the script's clock and two cue flags. A
 * starter has to reset the runner before the first tick.
 */
#include "sumroom/lessons/lesson_steps.h"

#include <cstdio>
#include <cstring>

#include "platform/kit/kit_math.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/glyph_flight.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"

namespace {

constexpr int   BALANCE_LABEL_LENGTH  = 20;
constexpr float BALANCE_WEIGHT_SPEED  = 60.0f;  // units per second along z
constexpr int   WEIGHT_CEILING_MS     = 20000;  // a weight that has not landed by then stops waiting
constexpr int   WEIGHT_SETTLE_MS      = 100;
constexpr int   SOUND_WEIGHT_SWISH    = 4;      // loop sound 4: general sound 229, once
constexpr int   SOUND_WEIGHT_LANDED   = 230;
constexpr float QUARTER_TURN          = 1.5707964f;
constexpr int   TALK_VARIANT          = 5;

using Tick = LessonTick;

// Chains, flights, drill answers and the first two phases of a phased step wait for channel 0 to
// fall silent instead of for a fixed time.
int VoiceSilent() { return IsSoundChannelPlaying(0) == 0; }

// A target that is neither the camera nor a cell of the board leaves the robot looking where it
// was, so rows may leave the gaze unset.
void Gaze(int target) {
  if (target == LESSON_GAZE_CAMERA) {
    if (!g_camera) return;
    const D3DVECTOR& p = g_camera->GetPosition();
    SetRobotLookTarget(p.x, p.y, p.z);
  } else if (target >= 0 && target < BOARD_CELL_COUNT) {
    const D3DVECTOR& p = g_boardGrid.cellPos[target];
    SetRobotLookTarget(p.x, p.y, p.z);
  }
}

void Point(int cell) {
  if (cell == LESSON_NONE) return;
  g_robotAnimator.SetPointTarget(cell);
  g_robotAnimator.ApplyPointPose();
}

void Clip(int id, int category) {
  if (id != LESSON_NO_CLIP) PlayClipIfChanged(SND_LEARN_TOPIC, id, category);
}

void WriteBoard(const LessonBoard& board) {
  for (int line = 0; line < LESSON_LINES; ++line)
    if (board.line[line]) WriteLessonLine(line, board.line[line]);
}

// Patches single characters. It runs after WriteBoard, so a cell lands on top of a line written by
// the same row; entries outside the board are skipped.
void WriteCells(const LessonCell (&cells)[LESSON_MAX_CELLS]) {
  for (const LessonCell& c : cells)
    if (c.row >= 0 && c.row < LESSON_LINES && c.column >= 0 && c.column < 15) g_lessonText[c.row][c.column] = c.ch;
}

// Comes before Clip in both LessonFirstTick and RunPhase, so that the last id handed over is -1
// when the row's own clip is asked for.
void Forget() { PlayClipIfChanged(SND_LEARN_TOPIC, -1, SND_CAT_LEARN); }

// The frame range has to be in place before the action is requested; without a first frame the
// action is requested alone.
void Ranged(int first, int last, unsigned int action, int force) {
  if (first != LESSON_NONE) g_robotAnimator.SetFrameRange(first, last, 76, 76);
  RequestRobotAction(action, force);
}

// The act hook goes first, so the lines and label of the cue overwrite whatever the hook wrote. A
// negative line number means no line.
void RunCue(const LessonCue& cue) {
  if (cue.act) cue.act();
  if (cue.lineA >= 0) WriteLessonLine(cue.lineA, cue.textA);
  if (cue.lineB >= 0) WriteLessonLine(cue.lineB, cue.textB);
  if (cue.label) SetBalanceLabel(cue.label);
  Gaze(cue.gaze);
  Point(cue.point);
}

// The first zero lead ends the list, so cues behind a gap are not counted.
int CueCount(const LessonStep& row) {
  int n = 0;
  while (n < LESSON_MAX_CUES && row.cues[n].lead != 0) ++n;
  return n;
}

// Even windows use flag A and odd ones flag B. Two flags serve a longer list because only one
// window is armed at a time.
uint32_t* CueFlag(int window) { return window % 2 == 0 ? &g_scriptCuePendingA : &g_scriptCuePendingB; }

void FirstTick(const LessonStep& row, int s, Tick& t) { LessonFirstTick(row, s, t); }

// Strictly later: a 100 ms step begun at 5000 has not passed at 5100 but has at 5101.
int Passed(const Tick& t) { return t.now > t.clock->deadline; }

// Clears first, so that the label and cue can write on the emptied board. A timed step whose
// advance is held back comes here again on each tick, so these actions must bear repeating.
void DeadlineActions(const LessonStep& row) {
  if (row.clearAtDeadline) ClearLessonText();
  if (row.labelAtDeadline) SetBalanceLabel(row.labelAtDeadline);
  RunCue(row.atDeadline);
}

// Window w opens when less than cues[w].lead ms remain, so leads must fall from one cue to the
// next. With a duration of 5300 and leads 2000 and 1000, the windows open after 3300 and 4300 ms.
void LaterCue(const LessonStep& row, Tick& t) {
  if (row.cueBeforeDone) {  // one window, tested before the deadline on every tick
    // A tick that jumps past both the window and the deadline still runs the cue here. Rows of
    // this mode return before atDeadline is reached.
    if (g_scriptCuePendingA == 1 && t.now > t.clock->deadline - static_cast<uint32_t>(row.cues[0].lead)) {
      RunCue(row.cues[0]);
      g_scriptCuePendingA = 0;
    }
    if (Passed(t)) t.clock->done = 1;
    return;
  }
  // Past the deadline, cues that have not run are dropped and atDeadline acts instead.
  if (Passed(t)) {
    t.clock->done = 1;
    g_scriptCuePendingA = 0;
    g_scriptCuePendingB = 0;
    RunCue(row.atDeadline);
    return;
  }
  const int n = CueCount(row);
  if (row.cueEveryTick) {  // no flags: the latest window opened acts again on every tick
    for (int w = n - 1; w >= 0; --w)
      if (t.now > t.clock->deadline - static_cast<uint32_t>(row.cues[w].lead)) {
        RunCue(row.cues[w]);
        break;
      }
    return;
  }
  // Searches from the last window back. Window w + 1 is armed only when window w has run, so leads
  // should lie further apart than one tick.
  for (int w = n - 1; w >= 0; --w) {
    if (!(t.now > t.clock->deadline - static_cast<uint32_t>(row.cues[w].lead))) continue;
    uint32_t* flag = CueFlag(w);
    if (*flag == 1) {
      RunCue(row.cues[w]);
      // The last cue clears both flags; an earlier one hands the turn to the other flag.
      if (w == n - 1) {
        g_scriptCuePendingA = 0;
        g_scriptCuePendingB = 0;
      } else {
        *flag = 0;
        *CueFlag(w + 1) = 1;
      }
    }
    break;  // the latest window reached is the only one considered
  }
}

void StartFlight(const LessonFlight& f) {
  StartGlyphFlight(f.r0, f.c0, f.r1, f.c1);
  SetGlyphFlightBusy();
}

// Moves the flights one after another, and only while the voice is silent. Without lastFree, done
// is set on each later tick and leaving is up to CanAdvanceScriptStep. With lastFree and three
// flights, the first flies under flag A, the second under B, and the third under none: it ignores
// the voice, and its landing sets done.
void LaterFlight(const LessonStep& row, Tick& t) {
  const int phase = g_lessonFlightPhase;
  uint32_t* flag = CueFlag(phase);
  if (*flag == 1) {
    if (VoiceSilent()) {
      if (IsGlyphFlightBusy()) {
        StepGlyphFlight(t.seconds);
      } else if (phase + 1 < row.flightCount) {
        StartFlight(row.flights[phase + 1]);
        g_lessonFlightPhase = phase + 1;
        *flag = 0;
        // The free last flight flies under no flag; the guarded ones take the turn.
        if (!(row.lastFree && phase + 1 == row.flightCount - 1)) *CueFlag(phase + 1) = 1;
      } else {
        *flag = 0;
      }
    }
    if (!row.lastFree) t.clock->done = 1;
  } else if (row.lastFree && g_scriptCuePendingA == 0 && g_scriptCuePendingB == 0) {
    if (IsGlyphFlightBusy()) StepGlyphFlight(t.seconds);
    else t.clock->done = 1;
  } else if (!row.lastFree) {
    t.clock->done = 1;
  }
}

// Does not go through LessonFirstTick, so the row's duration, board, gaze and point have no effect
// on this kind.
void FirstWeight(const LessonStep& row, int s, Tick& t) {
  g_scriptStepStarted[s] = 1;
  g_scriptStepDuration[s] = WEIGHT_CEILING_MS;
  t.clock->deadline = t.now + WEIGHT_CEILING_MS;
  PlayClipIfChanged(SND_LEARN_TOPIC, row.clip, SND_CAT_GENERAL);
  if (row.action != LESSON_NONE) Ranged(row.firstFrame, row.lastFrame, row.action, row.force);
  SetActiveCounter(row.weight);
  if (row.label) SetBalanceLabel(row.label);
  g_scriptCuePendingA = 1;
  PlayLoopSound(SOUND_WEIGHT_SWISH, 1);
  WeightMotion& m = g_weightMotion;
  m.weight = row.weight;
  m.progress = 0.0f;
  m.travelled = 0.0f;
  GetWeightDropPoint(&m.end, row.weight, row.leftPan ? 1 : 0);
  m.start = g_weightPos[row.weight];
  // LaterWeight divides by this length, so the drop point has to lie at a greater z than the
  // start.
  m.pathLength = m.end.z - m.start.z;
  // Opposite tangents along y bend the path into an arc. For a length of 8 they are 40 and -40,
  // and halfway the curve stands 0.125 * 40 + 0.125 * 40 = 10 above the mean height of the ends.
  m.startTangent = {0.0f, 5.0f * m.pathLength, 0.0f};
  m.endTangent = {0.0f, -5.0f * m.pathLength, 0.0f};
}

void LaterWeight(const LessonStep& row, int s, Tick& t) {
  WeightMotion& m = g_weightMotion;
  // Flag A means the weight is travelling, flag B that it has arrived. The position is set before
  // progress grows, so the end point is reached on the tick after progress becomes 1. At 60 units
  // a second a path of 90 takes 1.5 seconds.
  if (g_scriptCuePendingA == 1) {
    Vec3Hermite(&g_weightPos[m.weight], &m.start, &m.startTangent, &m.end, &m.endTangent, m.progress);
    if (m.progress < 1.0f) {
      m.travelled += BALANCE_WEIGHT_SPEED * t.seconds;
      m.progress = m.travelled / m.pathLength;
      // Without the clamp the last position would overshoot the drop point.
      if (m.progress > 1.0f) m.progress = 1.0f;
    } else {
      g_scriptCuePendingA = 0;
      g_scriptCuePendingB = 1;
    }
  }
  if (g_scriptCuePendingB == 1) {  // the landing
    SetActiveCounter(COUNTER_NONE);
    if (row.leftPan) MoveScaleWeight(m.weight, 1, 0);
    else MoveScaleWeight(m.weight, 0, 1);
    if (row.landingLabel) SetBalanceLabel(row.landingLabel);
    g_scriptCuePendingB = 0;
    // The landing replaces the long ceiling with a short settling time, counted from this tick.
    g_scriptStepDuration[s] = WEIGHT_SETTLE_MS;
    t.clock->deadline = t.now + WEIGHT_SETTLE_MS;
  }
  if (Passed(t)) {
    PlayClipIfChanged(2, SOUND_WEIGHT_LANDED, SND_CAT_GENERAL);
    t.clock->done = 1;
  }
}

// A phase starts when the voice or a flight ends, which the table cannot foresee. A nonzero
// deadlineIn therefore restarts the step's deadline from this tick; zero keeps the old one.
void RunPhase(const LessonPhase& p, int s, Tick& t) {
  if (p.forget) Forget();
  Clip(p.clip, p.category);
  Gaze(p.gaze);
  Point(p.point);
  WriteBoard(p.board);
  WriteCells(p.cells);
  if (p.act) p.act();
  if (p.flight.r0 >= 0) StartFlight(p.flight);
  if (p.deadlineIn) {
    g_scriptStepDuration[s] = p.deadlineIn;
    t.clock->deadline = t.now + p.deadlineIn;
  }
}

// Rows without a flight must not be held up by the busy mark, so FlightLanded asks this first.
int RowFlies(const LessonStep& row) {
  if (row.firstFlight.r0 >= 0) return 1;
  for (const LessonPhase& p : row.phases)
    if (p.flight.r0 >= 0) return 1;
  return 0;
}

// A flight in the air holds the next phase; it is stepped instead, at most once a tick.
int FlightLanded(int flies, int& stepped, const Tick& t) {
  if (!flies || !IsGlyphFlightBusy()) return 1;
  // Several phases may ask within one tick; a second step would move the glyph twice as far as the
  // frame time allows.
  if (!stepped) {
    StepGlyphFlight(t.seconds);
    stepped = 1;
  }
  return 0;
}

// Flag A stands for the first phase, B for the second and g_lessonLastPhasePending for the third.
// B stays clear until the first phase has run. They are set after FirstTick, so an enter hook
// cannot preset them.
void FirstPhased(const LessonStep& row, int s, Tick& t) {
  FirstTick(row, s, t);
  if (row.firstFlight.r0 >= 0) StartFlight(row.firstFlight);
  g_scriptCuePendingA = row.phaseCount >= 1 ? 1 : 0;
  g_scriptCuePendingB = 0;
  g_lessonLastPhasePending = row.phaseCount >= 3 ? 1 : 0;
}

void LaterPhased(const LessonStep& row, int s, Tick& t) {
  const int flies = RowFlies(row);
  int stepped = 0;
  // In a step of flights alone, a flight started on a tick first moves on the next one; an
  // answer's flight moves on the tick that starts it.
  const int holdNewFlight = row.ends == PHASED_ENDS_FLIGHTS;
  // The tests stand in phase order, so a first phase that leaves the voice silent can be followed
  // by the second on the same tick.
  if (g_scriptCuePendingA == 1 && VoiceSilent() && FlightLanded(flies, stepped, t)) {
    g_scriptCuePendingA = 0;
    if (row.phaseCount >= 2) g_scriptCuePendingB = 1;
    RunPhase(row.phases[0], s, t);
    // Marks this tick's move as used, so the new flight starts moving on the next tick.
    if (holdNewFlight && row.phases[0].flight.r0 >= 0) stepped = 1;
  }
  if (g_scriptCuePendingB == 1 && VoiceSilent() && FlightLanded(flies, stepped, t)) {
    g_scriptCuePendingB = 0;
    RunPhase(row.phases[1], s, t);
    if (holdNewFlight && row.phases[1].flight.r0 >= 0) stepped = 1;
  }
  const int flagsClear = g_scriptCuePendingA == 0 && g_scriptCuePendingB == 0;
  // The third phase does not wait for the voice. Unless a flight holds it, it runs on the same
  // tick as the second.
  if (g_lessonLastPhasePending == 1 && flagsClear && FlightLanded(flies, stepped, t)) {
    g_lessonLastPhasePending = 0;
    RunPhase(row.phases[2], s, t);
  }
  // A row ending by clips with fewer than three phases is done from its first later tick, leaving
  // the wait to CanAdvanceScriptStep. A row ending by its deadline ignores phases still pending;
  // clearsCues drops them.
  switch (row.ends) {
    case PHASED_ENDS_CLIPS:
      if (g_lessonLastPhasePending == 0) t.clock->done = 1;
      break;
    case PHASED_ENDS_FLIGHTS:
      if (flagsClear && g_lessonLastPhasePending == 0 && FlightLanded(flies, stepped, t)) t.clock->done = 1;
      break;
    case PHASED_ENDS_DEADLINE:
      if (Passed(t)) {
        t.clock->done = 1;
        if (row.clearsCues) {
          g_scriptCuePendingA = 0;
          g_scriptCuePendingB = 0;
          g_lessonLastPhasePending = 0;
        }
        RunCue(row.atDeadline);
      }
      break;
  }
  if (!row.waits) t.dontWaitForRobot = 1;
}

void AimArmAtEveryCell() {
  CRobotAnimator& a = g_robotAnimator;
  for (int line = 0; line < LESSON_LINES; ++line)
    for (int column = 0; column < 15; ++column) {
      const int c = line * 15 + column;
      AimArmAtBoardCell(line, column, &a.armShoulder[c], &a.armElbow[c], &a.armWrist[c], &a.armPointer[c]);
    }
}

// Runs step s of row; returns 0 when a jump ended the tick.
int RunStep(const LessonStep& row, int s, Tick& t) {
  const int first = g_scriptStepStarted[s] == 0;
  LessonClock& c = *t.clock;
  switch (row.kind) {
    case LSTEP_GOTO:
      // A flag still set, as after a refused jump, is cleared here, and the jump is tried on the
      // next tick.
      if (!first) {
        g_scriptStepStarted[s] = 0;
        return 1;
      }
      if (row.action != LESSON_NONE) RequestRobotAction(row.action, 0);
      WriteBoard(row.board);
      return LessonJump(s, row.target, 0, t);
    case LSTEP_BACK_JUMP:
      if (!first) {
        g_scriptStepStarted[s] = 0;
        return 1;
      }
      if (row.enter) row.enter();
      return LessonJump(s, row.target, 1, t);
    case LSTEP_IMMEDIATE:
      if (first) FirstTick(row, s, t);
      c.done = 1;
      return 1;
    case LSTEP_PREAMBLE_0:
      if (first) {
        if (row.enter) row.enter();
        if (row.gridPreset != LESSON_NONE) SetGridLinePreset(row.gridPreset);
        WriteBoard(row.board);
        LessonStep walk = {};
        // From home the robot walks, with 100 ms before the step may end; from elsewhere it is
        // placed at the board and spins for 1000 ms. The choice is kept for LSTEP_PREAMBLE_1,
        // which adds a quarter turn only in the second case.
        if (g_robotAnimator.IsAtHome() == 1) {
          Ranged(0, 30, ACTION_TURN_AND_WALK, 1);
          g_lessonRobotWasHome = 1;
          walk.duration = 100;
        } else {
          g_robotAnimator.GoToBoardPlacement();
          Ranged(0, 16, ACTION_SPIN, 1);
          g_lessonRobotWasHome = 0;
          walk.duration = 1000;
        }
        g_scriptStepStarted[s] = 1;
        g_scriptStepDuration[s] = walk.duration;
        c.deadline = t.now + walk.duration;
      } else if (Passed(t)) {
        c.done = 1;
      }
      return 1;
    case LSTEP_PREAMBLE_1:
      if (first) {
        if (g_lessonRobotWasHome == 0) {
          g_robotAnimator.SetTurnStep(0.0f, QUARTER_TURN, 0.0f);
          RequestRobotAction(ACTION_TURN_STEP, 1);
        }
        g_scriptStepStarted[s] = 1;
      }
      // Done on the same tick, but dontWaitForRobot stays 0 when CanAdvanceScriptStep is asked.
      c.done = 1;
      return 1;
    case LSTEP_PREAMBLE_2:
      if (first) {
        g_robotAnimator.GoToBoardPlacement();
        Gaze(LESSON_GAZE_CAMERA);
        if (row.action != LESSON_NONE) RequestRobotAction(row.action, 0);
        if (row.gridPreset != LESSON_NONE) SetGridLinePreset(row.gridPreset);
        g_scriptStepStarted[s] = 1;
        g_scriptStepDuration[s] = row.duration;
        c.deadline = t.now + row.duration;
        AimArmAtEveryCell();
      } else {
        if (Passed(t)) c.done = 1;
        t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_POINTER_POSE:
      if (first) {
        Gaze(LESSON_GAZE_CAMERA);
        // Overrides the camera only if gaze2 names a cell; otherwise the robot keeps looking at
        // the camera.
        Gaze(row.gaze2);
        g_robotAnimator.SetPointTargetEnd(149);
        RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
        g_scriptStepStarted[s] = 1;
        g_scriptStepDuration[s] = row.duration;
        c.deadline = t.now + row.duration;
      } else {
        if (Passed(t)) c.done = 1;
        t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_TALK:
      if (first) {
        // Set ahead of FirstTick, because that requests the action the variant belongs to.
        g_robotAnimator.SetActionVariant(TALK_VARIANT);
        FirstTick(row, s, t);
      } else {
        if (Passed(t)) c.done = 1;
        if (!row.waits) t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_LEAVE_1:
    case LSTEP_LEAVE_2:
    case LSTEP_LEAVE_3:
      if (first) {
        if (row.clearText) ClearLessonText();
        if (row.kind == LSTEP_LEAVE_1) RequestRobotAction(ACTION_REST_LEFT_ARM, 1);
        if (row.kind == LSTEP_LEAVE_2) RequestRobotAction(ACTION_REST_POSE_KEEP_HEADING, 1);
        if (row.kind == LSTEP_LEAVE_3) Ranged(0, 16, ACTION_SPIN, 1);
        g_scriptStepStarted[s] = 1;
        g_scriptStepDuration[s] = row.duration;
        c.deadline = t.now + row.duration;
      } else {
        if (Passed(t)) c.done = 1;
        if (row.kind == LSTEP_LEAVE_1) t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_END:
      // The repeat count may drop only once, however many ticks the step stays.
      if (first) {
        if (IsScriptRepeatEnabled() == 1) {
          CountDownScriptRepeat();
          DisableScriptRepeat();
        }
        g_scriptStepStarted[s] = 1;
        c.done = 1;
      }
      return 1;
    case LSTEP_CUE:
      if (first) {
        FirstTick(row, s, t);
        g_scriptCuePendingA = 1;
        if (CueCount(row) >= 2) g_scriptCuePendingB = 0;
      } else {
        LaterCue(row, t);
        if (!row.waits) t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_CHAIN:
      if (first) {
        FirstTick(row, s, t);
        g_scriptCuePendingA = 1;
        g_scriptCuePendingB = 0;
      } else {
        // Set while clips are still pending; the cue flags below track what is left to say.
        c.done = 1;
        t.dontWaitForRobot = 1;
        if (g_scriptCuePendingA == 1 && VoiceSilent()) {
          g_scriptCuePendingA = 0;
          g_scriptCuePendingB = 1;
          Point(row.chainPoint[0]);
          Clip(row.chainClip[0], SND_CAT_GENERAL);
        }
        if (g_scriptCuePendingB == 1 && VoiceSilent()) {
          g_scriptCuePendingB = 0;
          Point(row.chainPoint[1]);
          Clip(row.chainClip[1], SND_CAT_GENERAL);
        }
      }
      return 1;
    case LSTEP_DRILL_ANSWER:
      if (first) {
        FirstTick(row, s, t);
        g_scriptCuePendingA = 1;
        c.done = 0;
      } else {
        // The answer waits for the question's voice, and its own time counts from the tick it
        // appears. The deadline is renewed before Passed is tested below.
        if (g_scriptCuePendingA == 1 && VoiceSilent()) {
          WriteBoard(row.answer);
          g_scriptCuePendingA = 0;
          Clip(row.answerClip, SND_CAT_GENERAL);
          Gaze(LESSON_GAZE_CAMERA);
          Point(row.answerPoint);
          g_scriptStepDuration[s] = row.answerDuration;
          c.deadline = t.now + row.answerDuration;
        }
        if (Passed(t)) c.done = 1;
        t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_FLIGHT:
      if (first) {
        FirstTick(row, s, t);
        g_lessonFlightPhase = 0;
        StartFlight(row.flights[0]);
        g_scriptCuePendingA = 1;
        g_scriptCuePendingB = 0;
      } else {
        LaterFlight(row, t);
        if (!row.waits) t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_KEY:
      if (first) {
        FirstTick(row, s, t);
        AwaitScriptKey();
      } else {
        if (!row.waits) t.dontWaitForRobot = 1;
        if (Passed(t)) {  // a key read now was cleared before it could be compared
          c.done = 1;
          StopAwaitingScriptKey();
          ClearScriptKey();
          return 1;
        }
        const int key = GetScriptKey();
        for (const LessonKey& k : row.keys) {
          // Negative keys mark unused entries and must never match.
          if (k.key < 0 || k.key != key) continue;
          StopAwaitingScriptKey();
          ClearScriptKey();
          g_scriptJumpTarget[0] = k.target;
          g_scriptJumpPending[0] = 1;
          // A jump taken resets the clock and returns 0, so the caller neither advances past the
          // target nor refreshes on this tick.
          if (TakeScriptJump(0)) {
            c.done = 0;
            c.deadline = 0;
            return 0;
          }
        }
        if (!row.waits) t.dontWaitForRobot = 1;
      }
      return 1;
    case LSTEP_PHASED:
      if (first) FirstPhased(row, s, t);
      else LaterPhased(row, s, t);
      return 1;
    case LSTEP_CUSTOM:
      // The hook follows RunStep's convention, 0 after a jump. Without a hook the step is never
      // marked done.
      return row.run ? row.run(row, s, t) : 1;
    case LSTEP_WEIGHT:
      if (first) FirstWeight(row, s, t);
      else LaterWeight(row, s, t);
      if (!first && !row.waits) t.dontWaitForRobot = 1;
      return 1;
    case LSTEP_TIMED:
    default:
      if (first) {
        FirstTick(row, s, t);
      } else {
        if (Passed(t)) {
          c.done = 1;
          DeadlineActions(row);
        }
        if (!row.waits) t.dontWaitForRobot = 1;
      }
      return 1;
  }
}

// The balance label is shown only in the linear layout; in any other, such a script falls back to
// the lesson text. Small digits are mapped after the text.
void Refresh(const LessonScript& script) {
  if (script.refresh == REFRESH_BALANCE_LABEL && GetGlyphLayoutMode() == GLYPHS_LINEAR) {
    MapStringToGlyphs(g_balanceLabelText);
    return;
  }
  MapLessonTextToGlyphs();
  if (script.refresh == REFRESH_SMALL_DIGITS) MapSmallDigitTextToGlyphs();
}

}  // namespace

void AimLessonArmAtEveryCell() { AimArmAtEveryCell(); }
void LessonGaze(int target) { Gaze(target); }
void LessonPoint(int cell) { Point(cell); }
void LessonClip(int id, int category) { Clip(id, category); }
int  LessonVoiceSilent() { return VoiceSilent(); }

// The order matters: the hook and the clearing come before the new text, single cells after whole
// lines, and gaze2 after gaze, so it wins if both are set.
void LessonFirstTick(const LessonStep& row, int s, LessonTick& t) {
  if (row.enter) row.enter();
  if (row.gridPreset != LESSON_NONE) SetGridLinePreset(row.gridPreset);
  if (row.clearText) ClearLessonText();
  WriteBoard(row.board);
  WriteCells(row.cells);
  if (row.label) SetBalanceLabel(row.label);
  if (row.action != LESSON_NONE) Ranged(row.firstFrame, row.lastFrame, row.action, row.force);
  Gaze(row.gaze);
  Gaze(row.gaze2);
  Point(row.point);
  if (row.forget) Forget();
  Clip(row.clip, row.category);
  g_scriptStepStarted[s] = 1;
  g_scriptStepDuration[s] = row.duration;
  t.clock->deadline = t.now + row.duration;
}

// Returns 0 when the jump was taken, which tells the caller to end the tick. A refused forward
// jump stays pending with the step marked started; a refused backward jump is undone completely,
// so the next tick tries afresh.
int LessonJump(int s, int target, int back, LessonTick& t) {
  g_scriptStepStarted[s] = 1;
  if (!back) {
    g_scriptJumpTarget[0] = target;
    g_scriptJumpPending[0] = 1;
    if (!TakeScriptJump(0)) return 1;
  } else {
    g_scriptBackJumpTarget[0] = target;
    g_scriptBackJumpPending[0] = 1;
    if (!TakeScriptBackJump(0)) {
      g_scriptBackJumpPending[0] = 0;
      g_scriptStepStarted[s] = 0;
      return 1;
    }
    // Steps about to run again must not find cue flags left by the pass before.
    g_scriptCuePendingA = 0;
    g_scriptCuePendingB = 0;
  }
  t.clock->done = 0;
  t.clock->deadline = 0;
  return 0;
}

void WriteLessonLine(int line, const char* text) {
  if (line < 0 || line >= LESSON_LINES || !text) return;
  const size_t n = std::strlen(text);
  // Copies the terminator too, so a 15-character text takes 16 bytes. Longer text is cut to the
  // slot and closed by the next statement. A shorter one replaces the whole line, not just its
  // beginning.
  std::memcpy(g_lessonText[line], text, (n < LESSON_LINE_SLOT - 1 ? n : LESSON_LINE_SLOT - 1) + 1);
  g_lessonText[line][LESSON_LINE_SLOT - 1] = '\0';
}

// Pads with blanks to 20 characters, so a short label wipes a longer one before it: 3 characters
// get 17 blanks. The text must not be null; callers test that first.
void SetBalanceLabel(const char* text) {
  size_t n = std::strlen(text);
  if (n > BALANCE_LABEL_SLOT - 1) n = BALANCE_LABEL_SLOT - 1;
  std::memcpy(g_balanceLabelText, text, n);
  while (n < BALANCE_LABEL_LENGTH) g_balanceLabelText[n++] = ' ';
  g_balanceLabelText[n] = '\0';
}

// Searches by step number, since tables have gaps; with duplicates the first row wins.
const LessonStep* FindLessonStep(const LessonScript& script, int s) {
  for (int i = 0; i < script.count; ++i)
    if (script.steps[i].step == s) return &script.steps[i];
  return nullptr;
}

void RunLessonScript(const LessonScript& script, float frameSeconds) {
  Tick t = {timeGetTime(), frameSeconds, 0, script.clock};
  const int s = GetScriptStep();
  // The range test also guards the per-step arrays, which are indexed with s from here on.
  const LessonStep* row = (s >= 0 && s < GetScriptStepCount()) ? FindLessonStep(script, s) : nullptr;
  if (!row) {
    script.finish();
    return;
  }
  // Each step started is traced, so that a run can be followed from outside.
  if (g_scriptStepStarted[s] == 0) {
    char line[48];
    std::snprintf(line, sizeof line, "lesson %d step %d", GetLessonNumber(), s);
    OutputDebugStringA(line);
  }
  if (!RunStep(*row, s, t)) return;
  // A done row only offers to leave; the runner may still hold it, and the row then runs again
  // next tick.
  if (t.clock->done == 1 && CanAdvanceScriptStep(t.dontWaitForRobot) == 1) {
    if (AdvanceScriptStep() == 1) {
      StopSoundChannel(1, 1);
      // The clock is shared by all steps of the script, so a done flag left set would end the next
      // step at once.
      t.clock->done = 0;
      t.clock->deadline = 0;
    } else {
      StopScript();
      script.finish();
    }
  }
  Refresh(script);
}
