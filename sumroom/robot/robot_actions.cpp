/*
 * Turns an action id into a running animation by finding its row in a constant table and carrying
 * it out on the shared g_robotAnimator. StartRobotAction clears the old tracks, lets a few kinds
 * return early, then settles the frame range, binds a key table to each joint slot, sets the
 * motion origin, starts the root track and begins playback. The range comes before the binding
 * because some tables are bound at its first frame. The variant, the pose and the robot's position
 * are read from globals, so they must be set before the action starts.
 */
#include "sumroom/robot/robot_actions.h"

#include <algorithm>
#include <cstdint>

#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_keyframes.h"

namespace {

// A slot is one bit, so a row names all its joints in a single word: S(3) is 8.
constexpr uint32_t S(int slot) { return 1u << slot; }
constexpr uint32_t kLegs = S(SLOT_R_HIP) | S(SLOT_R_KNEE) | S(SLOT_R_ANKLE) | S(SLOT_L_HIP) | S(SLOT_L_KNEE) | S(SLOT_L_ANKLE);
constexpr uint32_t kArms = S(SLOT_R_SHOULDER) | S(SLOT_R_ELBOW) | S(SLOT_L_SHOULDER) | S(SLOT_L_ELBOW);
constexpr uint32_t kTalk = S(SLOT_NECK) | kArms;
constexpr uint32_t kCircle = S(SLOT_BODY) | kArms | S(SLOT_R_HIP) | S(SLOT_R_KNEE) | S(SLOT_L_HIP) | S(SLOT_L_KNEE);
// One bit for each slot below ROBOT_JOINT_COUNT; the root track is bound on its own by StartRoot.
constexpr uint32_t kAllJoints = (1u << ROBOT_JOINT_COUNT) - 1;

// Selects the early exits in StartRobotAction and the source of the keys in JointTable. A new kind
// has to be considered in both switches, since without a case it plays the row's clip.
enum ActionKind : uint8_t {
  KIND_REFUSED,      // not startable
  KIND_CLIP,         // joint tables of one clip
  KIND_LOOK,         // 2: only the cleared tracks
  KIND_HEAD_TURNED,  // 11..14: a talk gesture's arms and the variant's head turn
  KIND_TURN_STEP,    // 24..27
  KIND_REST,         // 29, 31, 32, 33: the rest-key blocks
  KIND_POINT,        // 38, 40: the arm pose tables
};

// The kind also settles where tables are bound: CALLER and POINT bind at the start frame, the
// other two at key 0.
enum RangeKind : uint8_t {
  RANGE_FIXED,
  RANGE_CALLER,     // the caller's range, tables bound at its start
  RANGE_TURN_CLIP,  // (0, turnClipEnd, 91, 91)
  RANGE_POINT,      // (pointTarget, pointTargetEnd, ...)
};

// Carried out by StartRoot. Plus and minus decide whether StepFrame adds each root step to the
// motion origin or subtracts it.
enum RootKind : uint8_t {
  ROOT_NONE,          // rootMotion 0
  ROOT_KEEP,          // rootMotion left as it is
  ROOT_ADD,           // the clip's root table, add mode
  ROOT_PLUS,          // the clip's root table, plus mode
  ROOT_SCALED,        // a built root track, plus mode
  ROOT_SCALED_BY_VARIANT, // a built root track, plus for variants 1 and 3, minus for 2 and 4
  ROOT_TURN_AND_WALK, // plus mode with the root table at keyframe 0 while the range ends below 32
};

// The motion start matters at the end of a range: Advance puts the origin back to it when the
// range restarts or a one-pass action ends.
enum OriginKind : uint8_t {
  ORIGIN_KEEP,
  ORIGIN_SET,       // motion origin := the robot's position
  ORIGIN_SET_BOTH,  // origin and motion start := the robot's position
};

// One action as data. A clip or rootClip of -1 marks a row that reads no clip there, and the look
// and turn-step rows return before their range, loop and fps fields are used.
struct ActionRow {
  unsigned int id;
  ActionKind   kind;
  int          clip;      // joint tables (and root table) come from this clip
  uint32_t     slots;     // joint slots bound and switched on
  RangeKind    range;
  int          start, end, extra, length;
  // Under LOOP_REPEAT, repeats is the total number of passes, so 2 plays the range twice;
  // LOOP_ONCE does not look at it.
  int          loopMode, repeats;
  float        fps;
  RootKind     root;
  int          rootClip;  // clip of the root table
  // Multiplies each axis of every root step in StepFrame, on top of the factor already built into
  // a scaled track. The walk's 1.6 stretches only its z steps.
  float        rootScale[3];
  OriginKind   origin;
};

// FIXED and CALLER each fill five fields in a row, the range kind and its four numbers, so they
// depend on the field order of ActionRow. CALLER's zeros are placeholders that SetRange
// overwrites.
#define FIXED(s, e, x, l) RANGE_FIXED, s, e, x, l
#define CALLER RANGE_CALLER, 0, 0, 0, 0
#define NOSCALE {1, 1, 1}

// An id without a row cannot be started; that is how the idle, playing and holding states (0, 1,
// 3, 17, 30, 34, 39, 41, 42, 43) are kept out. Row order is free, because the lookup goes by id.
const ActionRow kActions[] = {
    {ACTION_LOOK_AT_TARGET, KIND_LOOK, -1, 0, CALLER, LOOP_ONCE, 1, 15, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_NOD_WAVE, KIND_CLIP, CLIP_NOD_WAVE, kTalk, FIXED(0, 31, 31, 31), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_WALK, KIND_CLIP, CLIP_WALK, S(SLOT_BODY) | S(SLOT_NECK) | kArms | kLegs, FIXED(0, 90, 90, 90), LOOP_ONCE, 1, 20,
     ROOT_SCALED_BY_VARIANT, CLIP_WALK, {1, 1, 1.6f}, ORIGIN_SET_BOTH},
    {ACTION_REACH_STEP, KIND_CLIP, CLIP_REACH_STEP, S(SLOT_L_SHOULDER) | S(SLOT_L_ELBOW) | S(SLOT_R_HIP) | S(SLOT_L_HIP) | S(SLOT_L_KNEE),
     FIXED(0, 76, 76, 76), LOOP_ONCE, 1, 15, ROOT_ADD, CLIP_REACH_STEP, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_A, KIND_CLIP, CLIP_TALK_A, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_B, KIND_CLIP, CLIP_TALK_B, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_C, KIND_CLIP, CLIP_TALK_C, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_D, KIND_CLIP, CLIP_TALK_D, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_A_HEAD_TURNED, KIND_HEAD_TURNED, CLIP_TALK_A, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_B_HEAD_TURNED, KIND_HEAD_TURNED, CLIP_TALK_B, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_C_HEAD_TURNED, KIND_HEAD_TURNED, CLIP_TALK_C, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TALK_GESTURE_D_HEAD_TURNED, KIND_HEAD_TURNED, CLIP_TALK_D, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TURN_CLIP, KIND_CLIP, CLIP_TURN, S(SLOT_BODY), RANGE_TURN_CLIP, 0, 0, 91, 91, LOOP_ONCE, 1, 15, ROOT_KEEP, -1, NOSCALE, ORIGIN_SET_BOTH},
    {ACTION_TURN_CLIP_MIRRORED, KIND_CLIP, CLIP_TURN, S(SLOT_BODY), RANGE_TURN_CLIP, 0, 0, 91, 91, LOOP_ONCE_MIRRORED, 1, 15, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_WALK_CIRCLE, KIND_CLIP, CLIP_CIRCLE, kCircle, FIXED(0, 76, 76, 76), LOOP_REPEAT, 2, 15, ROOT_PLUS, CLIP_CIRCLE, NOSCALE, ORIGIN_SET_BOTH},
    {ACTION_WALK_CIRCLE_PART_1, KIND_CLIP, CLIP_CIRCLE, kCircle, FIXED(0, 18, 19, 76), LOOP_ONCE, 1, 15, ROOT_PLUS, CLIP_CIRCLE_B, NOSCALE, ORIGIN_SET},
    {ACTION_WALK_CIRCLE_PART_3, KIND_CLIP, CLIP_CIRCLE, kCircle, FIXED(38, 56, 19, 76), LOOP_ONCE, 1, 15, ROOT_PLUS, CLIP_CIRCLE_B, NOSCALE, ORIGIN_SET},
    {ACTION_WALK_CIRCLE_PART_2, KIND_CLIP, CLIP_CIRCLE, kCircle, FIXED(19, 37, 19, 76), LOOP_ONCE, 1, 15, ROOT_PLUS, CLIP_CIRCLE_B, NOSCALE, ORIGIN_SET},
    {ACTION_WALK_CIRCLE_PART_4, KIND_CLIP, CLIP_CIRCLE, kCircle, FIXED(57, 76, 19, 76), LOOP_ONCE, 1, 15, ROOT_PLUS, CLIP_CIRCLE_B, NOSCALE, ORIGIN_SET},
    {ACTION_STEP_DOWN, KIND_CLIP, CLIP_STEP_DOWN, kArms | kLegs, FIXED(0, 7, 7, 7), LOOP_ONCE, 1, 15, ROOT_SCALED, CLIP_STEP_DOWN, NOSCALE, ORIGIN_SET},
    {ACTION_TURN_STEP_RESET, KIND_TURN_STEP, -1, 0, CALLER, 0, 0, 0, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TURN_BACK_STEP_RESET, KIND_TURN_STEP, -1, 0, CALLER, 0, 0, 0, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TURN_STEP, KIND_TURN_STEP, -1, 0, CALLER, 0, 0, 0, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TURN_BACK_STEP, KIND_TURN_STEP, -1, 0, CALLER, 0, 0, 0, ROOT_KEEP, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_STEP_UP, KIND_CLIP, CLIP_STEP_UP, kArms | kLegs, FIXED(0, 16, 16, 16), LOOP_ONCE, 1, 15, ROOT_SCALED, CLIP_STEP_UP, NOSCALE, ORIGIN_SET},
    {ACTION_REST_POSE, KIND_REST, -1, kAllJoints, FIXED(0, 2, 4, 4), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_REST_POSE_KEEP_HEADING, KIND_REST, -1, kAllJoints & ~S(SLOT_BODY), FIXED(0, 2, 4, 4), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_REST_NECK, KIND_REST, -1, S(SLOT_NECK), FIXED(0, 2, 4, 4), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_RESTORE_SAVED_POSE, KIND_REST, -1, kAllJoints, FIXED(0, 1, 4, 4), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_RAISE_RIGHT_ARM, KIND_CLIP, CLIP_RAISE_RIGHT, kTalk, FIXED(0, 76, 76, 76), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_RAISE_LEFT_ARM, KIND_CLIP, CLIP_RAISE_LEFT, kTalk, FIXED(0, 76, 76, 76), LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_LEFT_FOREARM_SWING, KIND_CLIP, CLIP_FOREARM_SWING, kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_POINT_RIGHT_ARM, KIND_POINT, -1, S(SLOT_R_SHOULDER) | S(SLOT_R_ELBOW) | S(SLOT_R_WRIST) | S(SLOT_R_POINTER),
     RANGE_POINT, 0, 0, 0, 0, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_POINT_LEFT_ARM, KIND_POINT, -1, S(SLOT_L_SHOULDER) | S(SLOT_L_ELBOW) | S(SLOT_L_WRIST) | S(SLOT_L_POINTER),
     RANGE_POINT, 0, 0, 0, 0, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_BOW, KIND_CLIP, CLIP_BOW, S(SLOT_BODY) | kTalk | S(SLOT_R_HIP) | S(SLOT_L_HIP), CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_FLIP, KIND_CLIP, CLIP_FLIP, S(SLOT_BODY) | kTalk | kLegs, CALLER, LOOP_ONCE, 1, 60, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_SPIN, KIND_CLIP, CLIP_SPIN, S(SLOT_BODY) | kTalk, CALLER, LOOP_ONCE, 1, 15, ROOT_NONE, -1, NOSCALE, ORIGIN_KEEP},
    {ACTION_TURN_AND_WALK, KIND_CLIP, CLIP_TURN_AND_WALK, kCircle, CALLER, LOOP_ONCE, 1, 15, ROOT_TURN_AND_WALK, CLIP_TURN_AND_WALK, {2, 1, 1}, ORIGIN_KEEP},
};

#undef FIXED
#undef CALLER
#undef NOSCALE

// A linear search in which the first match wins; null makes StartRobotAction return 0 after the
// tracks have been cleared.
const ActionRow* FindAction(int id) {
  for (const ActionRow& row : kActions)
    if (static_cast<int>(row.id) == id) return &row;
  return nullptr;
}

// One-step turn: the first call turns the heading by the step, the second ends it. The
// reset variants then zero the heading in the pose and the applied angles, so the turn
// stays in the body frame's matrix for good.
int TurnStep(unsigned int id) {
  CRobotAnimator& a = g_robotAnimator;
  // The toggle survives ClearTracks, which runs before each call, and so tells the second call
  // from the first. All four turn ids share it.
  if (a.turnToggle == 0) {
    const bool back = id == ACTION_TURN_BACK_STEP_RESET || id == ACTION_TURN_BACK_STEP;
    // With a turn step of 5 the forward ids add 5 to the heading and the back ids take 5 away.
    g_robotPose[SLOT_BODY].y += back ? -a.turnStep[1] : a.turnStep[1];
    a.trackEnabled[SLOT_BODY] = 1;
    a.turnToggle = 1;
    return 1;
  }
  a.turnToggle = 0;
  a.trackEnabled[SLOT_BODY] = 0;
  if (id == ACTION_TURN_STEP_RESET || id == ACTION_TURN_BACK_STEP_RESET) {
    g_robotPose[SLOT_BODY] = a.zeroAngles;
    g_robotAppliedAngles[SLOT_BODY] = a.zeroAngles;
  }
  // The caller sees the same 0 as for a refused action, which here means the turn is over.
  return 0;
}

// The table behind one bound joint slot, by the action's kind.
KeyframeTable JointTable(const ActionRow& row, int slot) {
  CRobotAnimator& a = g_robotAnimator;
  switch (row.kind) {
    // For the saved pose, StartRobotAction must have written key 0 of these blocks before this is
    // read.
    case KIND_REST:
      return {g_robotRestKeys[slot], REST_KEY_COUNT};
    case KIND_POINT: {
      // Left and right slots share one set of arm tables; the row's slot mask decides which arm
      // moves. Slots not listed stay null.
      const D3DVECTOR* tables[ROBOT_JOINT_COUNT] = {};
      tables[SLOT_R_SHOULDER] = tables[SLOT_L_SHOULDER] = a.armShoulder;
      tables[SLOT_R_ELBOW] = tables[SLOT_L_ELBOW] = a.armElbow;
      tables[SLOT_R_WRIST] = tables[SLOT_L_WRIST] = a.armWrist;
      tables[SLOT_R_POINTER] = tables[SLOT_L_POINTER] = a.armPointer;
      return {tables[slot], ARM_POSE_COUNT};
    }
    case KIND_HEAD_TURNED:
      if (slot == SLOT_NECK) {
        // Only variants 5 and 6 have a head turn; any other plays the neck still.
        if (g_robotActionVariant == 5) return GetKeyframeTable(CLIP_HEAD_TURN_5, slot);
        if (g_robotActionVariant == 6) return GetKeyframeTable(CLIP_HEAD_TURN_6, slot);
        // Null keys make the caller bind the zero track, and they leave the shortest-table search
        // untouched.
        return {nullptr, 0};
      }
      return GetKeyframeTable(row.clip, slot);
    default:
      return GetKeyframeTable(row.clip, slot);
  }
}

// The range the action plays, kept inside its tables: a range set for a longer clip (or
// never set) would otherwise read past the end of a table.
void SetRange(const ActionRow& row, int shortest) {
  CRobotAnimator& a = g_robotAnimator;
  int s = row.start, e = row.end, x = row.extra, l = row.length;
  switch (row.range) {
    case RANGE_FIXED:
      break;
    case RANGE_CALLER:
      // Uses whatever range was last set on the animator, so a caller sets its own range before
      // the action starts.
      a.GetFrameRange(&s, &e, &x, &l);
      break;
    case RANGE_TURN_CLIP:
      e = a.turnClipEnd;
      break;
    case RANGE_POINT:
      s = a.pointTarget;
      e = x = l = a.pointTargetEnd;
      break;
  }
  // Must name the same kinds as bindAt in StartRobotAction, or the limits would be worked out for
  // a different first key.
  const bool atStart = row.range == RANGE_CALLER || row.range == RANGE_POINT;
  // A shortest of 0 means no slot has keys of its own, so there is no table to fit and the range
  // stays as given.
  if (shortest > 0) {
    if (atStart) {
      // The start is itself a key index here. If the shortest table has 31 keys, a range of 40 to
      // 60 becomes 31 to 31 and no frame is stepped.
      s = std::clamp(s, 0, shortest);
      e = std::min(e, shortest);
    } else {
      // These tables are bound at key 0, so the number of frames has to fit, not the end frame.
      // With a start of 57 and 10 keys, an end of 76 comes down to 67.
      s = std::max(s, 0);
      e = std::min(e, s + shortest);
    }
  }
  a.SetFrameRange(s, e, x, l);
}

// Returns 0 only when a scaled root track cannot be built. It relies on ClearTracks having zeroed
// the mode flags, so that the one set here is the only one, and on SetRange having run, since the
// turn-and-walk case reads endFrame.
int StartRoot(const ActionRow& row) {
  CRobotAnimator& a = g_robotAnimator;
  switch (row.root) {
    case ROOT_NONE:
      a.rootMotion = 0;
      return 1;
    case ROOT_KEEP:
      return 1;
    case ROOT_ADD:
    case ROOT_PLUS: {
      const KeyframeTable t = GetKeyframeTable(row.rootClip, ROBOT_ROOT_SLOT);
      a.BindTrack(ROBOT_ROOT_SLOT, t.keys, t.length);
      a.rootMotion = 1;
      (row.root == ROOT_ADD ? a.rootAddMode : a.rootPlusMode) = 1;
      return 1;
    }
    case ROOT_SCALED:
    case ROOT_SCALED_BY_VARIANT: {
      const KeyframeTable t = GetKeyframeTable(row.rootClip, ROBOT_ROOT_SLOT);
      // The frames to build come from the row's own range, 16 for the step up, and are capped
      // below at the keys the root table really has.
      const int count = row.end - row.start;
      if (a.BuildScaledRootTrack(t.keys, std::min(count, t.length), g_robotActionVariant) != 1) return 0;
      // Binding has to follow the build, which frees the previous buffer and leaves the slot on
      // the zero track.
      a.BindTrack(ROBOT_ROOT_SLOT, a.RootBuffer(), a.rootBufferCount);
      a.rootMotion = 1;
      const int v = g_robotActionVariant;
      // ROOT_SCALED moves in plus mode for every variant; only the by-variant kind turns 2 and 4
      // into the opposite direction.
      if (row.root == ROOT_SCALED || v == 1 || v == 3) a.rootPlusMode = 1;
      else a.rootMinusMode = 1;
      return 1;
    }
    case ROOT_TURN_AND_WALK:
      if (a.endFrame >= 32) {
        a.rootMotion = 0;
        return 1;
      }
      {
        const KeyframeTable t = GetKeyframeTable(row.rootClip, ROBOT_ROOT_SLOT);
        a.BindTrack(ROBOT_ROOT_SLOT, t.keys, t.length);
      }
      a.rootMotion = 1;
      a.rootPlusMode = 1;
      // The row itself keeps the origin, so it is set here, and only when the root really moves; a
      // range ending at 32 or later leaves it alone.
      g_robotMotionOrigin = g_robotPosition;
      return 1;
  }
  return 1;
}

}  // namespace

int StartRobotAction(int action) {
  CRobotAnimator& a = g_robotAnimator;
  a.ClearTracks();
  const ActionRow* row = FindAction(action);
  if (!row) return 0;
  switch (row->kind) {
    case KIND_REFUSED:
      return 0;
    // Succeeds with every track off and without starting playback.
    case KIND_LOOK:
      return 1;
    case KIND_TURN_STEP:
      return TurnStep(row->id);
    case KIND_POINT:
      // Both values index the arm pose tables, so an index outside them refuses the action instead
      // of being pulled into range.
      if (a.pointTarget < 0 || a.pointTarget >= ARM_POSE_COUNT || a.pointTargetEnd < 0 ||
          a.pointTargetEnd >= ARM_POSE_COUNT)
        return 0;
      break;
    case KIND_REST:
      // Key 0 of each joint takes the angles SavePose stored in the second half. The row's range
      // of 0 to 1 plays just that key, and Stop zeroes the blocks again afterwards.
      if (row->id == ACTION_RESTORE_SAVED_POSE)
        for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) g_robotRestKeys[i][0] = g_robotSavedPose[SAVED_POSE_HALF + i];
      break;
    default:
      break;
  }

  // The range first: ranged tables are bound at its start, and it must fit every table.
  int shortest = 0;
  // All joints step together, so the shortest real table limits the range: tables of 76, 76 and 40
  // keys give 40. Slots on the zero track do not count.
  for (int slot = 0; slot < ROBOT_JOINT_COUNT; ++slot) {
    if (!(row->slots & S(slot))) continue;
    const KeyframeTable t = JointTable(*row, slot);
    if (t.keys && (shortest == 0 || t.length < shortest)) shortest = t.length;
  }
  SetRange(*row, shortest);
  // Read after SetRange because it needs the limited start. Starting at frame 10 binds key 10 and
  // leaves length minus 10 keys, so frame and key numbers agree.
  const int bindAt = row->range == RANGE_CALLER || row->range == RANGE_POINT ? a.startFrame : 0;
  for (int slot = 0; slot < ROBOT_JOINT_COUNT; ++slot) {
    if (!(row->slots & S(slot))) continue;
    const KeyframeTable t = JointTable(*row, slot);
    // If the start equals the table's length the count is 0, and BindTrack falls back to the zero
    // track.
    if (t.keys) a.BindTrack(slot, t.keys + bindAt, t.length - bindAt);
    else a.BindTrack(slot, nullptr, 0);  // the zero track
    a.trackEnabled[slot] = 1;
  }

  // The origin is set before the motion start, which is copied from it on the next line.
  if (row->origin != ORIGIN_KEEP) g_robotMotionOrigin = g_robotPosition;
  if (row->origin == ORIGIN_SET_BOTH) g_robotMotionStart = g_robotMotionOrigin;
  // The joints are already bound and switched on by now, so a failed root track has to clear them
  // or a refused action would leave tracks enabled.
  if (StartRoot(*row) != 1) {
    a.ClearTracks();
    return 0;
  }
  // Has to come after ClearTracks, which puts the scale back to 1.
  for (int i = 0; i < 3; ++i) a.rootScale[i] = row->rootScale[i];
  a.loopMode = row->loopMode;
  a.repeats = row->repeats;
  a.SetFps(row->fps);
  a.BeginPlayback();
  return 1;
}
