/*
 * Plays the robot's keyframe tracks and moves its motion origin. A bound track is a read pointer
 * with a count of keys left; Advance turns elapsed time into frames, and StepFrame copies one key
 * per enabled joint into g_robotPose and applies the root step. When the range is used up, the
 * loop mode either rewinds the tracks or stops and sets the action word to idle. Pose, origin and
 * root delta are globals shared with the rest of the robot code. Ranges must fit the bound tables,
 * which StartRobotAction sees to.
 */
#include "sumroom/robot/robot_animator.h"

#include <cstring>
#include <new>

#include "platform/res/content_ids.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_update.h"

// Indexed by joint slot, so the order must follow the SLOT_ numbers.
const char* const kRobotJointNames[ROBOT_JOINT_COUNT] = {
    ROBOT_FRAME_BODY,           ROBOT_FRAME_UPPER_BODY,    ROBOT_FRAME_NECK,          ROBOT_FRAME_HEAD,
    ROBOT_FRAME_SHOULDER_RIGHT, ROBOT_FRAME_ELBOW_RIGHT,   ROBOT_FRAME_WRIST_RIGHT,   ROBOT_FRAME_SHOULDER_LEFT,
    ROBOT_FRAME_ELBOW_LEFT,     ROBOT_FRAME_WRIST_LEFT,    ROBOT_FRAME_HIP_RIGHT,     ROBOT_FRAME_KNEE_RIGHT,
    ROBOT_FRAME_ANKLE_RIGHT,    ROBOT_FRAME_HIP_LEFT,      ROBOT_FRAME_KNEE_LEFT,     ROBOT_FRAME_ANKLE_LEFT,
    ROBOT_FRAME_POINTER_RIGHT,  ROBOT_FRAME_POINTER_LEFT,
};

namespace {
// What a slot without a table plays: the rest pose, long enough for any range.
const D3DVECTOR kZeroTrack[ARM_POSE_COUNT] = {};
}  // namespace

CRobotAnimator::CRobotAnimator() { Reset(); }

void CRobotAnimator::Reset() {
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) {
    std::memset(jointName[i], 0, ROBOT_JOINT_NAME);
    // The buffer is zeroed first and one character held back, so a name that is too long is cut
    // but still ends in a NUL.
    std::strncpy(jointName[i], kRobotJointNames[i], ROBOT_JOINT_NAME - 1);
    trackEnabled[i] = 0;
  }
  rootAddMode = rootMinusMode = rootPlusMode = 0;
  rootMotion = 0;
  rootScale[0] = rootScale[1] = rootScale[2] = 1.0f;
  std::memset(armShoulder, 0, sizeof armShoulder);
  std::memset(armElbow, 0, sizeof armElbow);
  std::memset(armWrist, 0, sizeof armWrist);
  std::memset(armPointer, 0, sizeof armPointer);
  pointTarget = pointTargetEnd = 0;
  for (int i = 0; i < ROBOT_TRACK_COUNT; ++i) {
    trackPos[i] = g_robotDefaultTrack;
    trackLeft[i] = DEFAULT_TRACK_KEYS;
    // A null start marks a track as unbound, and RewindTracks passes over it.
    trackStart[i] = nullptr;
    trackLength[i] = 0;
  }
  rootBuffer.reset();
  rootBufferCount = -1;
  turnToggle = 0;
  turnStep[0] = turnStep[1] = turnStep[2] = 0.0f;
  frameClock = 0.0f;
  frame = 0;
  zeroAngles = {0.0f, 0.0f, 0.0f};
  startFrame = 0;
  endFrame = 4;
  rangeExtra = 0;
  turnClipEnd = 0;
  clipLength = 4;
  loopMode = LOOP_RESTART;
  repeats = 1;
  SetFps(15.0f);
}

// Also moves the playhead to the start, so calling it during playback jumps the frame count
// without moving the track pointers.
void CRobotAnimator::SetFrameRange(int start, int end, int extra, int length) {
  startFrame = start;
  endFrame = end;
  rangeExtra = extra;
  clipLength = length;
  frame = start;
}

void CRobotAnimator::GetFrameRange(int* start, int* end, int* extra, int* length) const {
  *start = startFrame;
  *end = endFrame;
  *extra = endFrame;
  *length = clipLength;
}

void CRobotAnimator::SetTurnStep(float x, float y, float z) {
  turnStep[0] = x;
  turnStep[1] = y;
  turnStep[2] = z;
}

void CRobotAnimator::SetScale(float s) { g_robotScale = s < 1.0f ? 1.0f : s; }

void CRobotAnimator::SetActionVariant(int v) { g_robotActionVariant = v; }

// The first half keeps the pose, the second the applied angles; restoring a saved pose reads the
// second.
void CRobotAnimator::SavePose() {
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) {
    g_robotSavedPose[i] = g_robotPose[i];
    g_robotSavedPose[SAVED_POSE_HALF + i] = g_robotAppliedAngles[i];
  }
}

void CRobotAnimator::SetFps(float f) {
  if (f < ROBOT_FPS_MIN) f = ROBOT_FPS_MIN;
  if (f > ROBOT_FPS_MAX) f = ROBOT_FPS_MAX;
  fps = f;
  secondsPerFrame = 1.0f / f;
}

// Keeps only the pointer, so the keys must outlive the binding. Null or empty input gets the zero
// track, so the pointer can be read.
void CRobotAnimator::BindTrack(int slot, const D3DVECTOR* keyframe, int count) {
  if (!keyframe || count < 1) {
    keyframe = kZeroTrack;
    count = ARM_POSE_COUNT;
  }
  trackStart[slot] = trackPos[slot] = keyframe;
  trackLength[slot] = trackLeft[slot] = count;
}

// Leaves the frame range and turnToggle alone; the next action start may still read them.
void CRobotAnimator::ClearTracks() {
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) trackEnabled[i] = 0;
  rootAddMode = rootMinusMode = rootPlusMode = 0;
  for (int i = 0; i < ROBOT_TRACK_COUNT; ++i) {
    trackStart[i] = nullptr;
    trackLength[i] = 0;
  }
  rootScale[0] = rootScale[1] = rootScale[2] = 1.0f;
}

void CRobotAnimator::StepFrame() {
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) {
    if (trackEnabled[i] != 1 || trackLeft[i] < 1) continue;
    g_robotPose[i] = *trackPos[i]++;
    --trackLeft[i];
  }
  if (rootMotion == 1) {
    // Moves by the delta read on the previous step and only then fetches the next, so the origin
    // runs one key behind the joints.
    const D3DVECTOR step = {g_robotRootDelta.x * rootScale[0], g_robotRootDelta.y * rootScale[1],
                            g_robotRootDelta.z * rootScale[2]};
    if (rootPlusMode) {
      g_robotMotionOrigin.x += step.x, g_robotMotionOrigin.y += step.y, g_robotMotionOrigin.z += step.z;
    } else if (rootMinusMode) {
      g_robotMotionOrigin.x -= step.x, g_robotMotionOrigin.y -= step.y, g_robotMotionOrigin.z -= step.z;
    }
    // A root track that has run out stands still rather than reading past its table.
    if (trackLeft[ROBOT_ROOT_SLOT] > 0) {
      g_robotRootDelta = *trackPos[ROBOT_ROOT_SLOT]++;
      --trackLeft[ROBOT_ROOT_SLOT];
    } else {
      g_robotRootDelta = zeroAngles;
    }
  }
  ++frame;
}

void CRobotAnimator::RewindTracks() {
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) {
    if (trackEnabled[i] != 1 || !trackStart[i]) continue;
    trackPos[i] = trackStart[i];
    trackLeft[i] = trackLength[i];
  }
  if ((rootAddMode || rootMinusMode || rootPlusMode) && trackStart[ROBOT_ROOT_SLOT]) {
    trackPos[ROBOT_ROOT_SLOT] = trackStart[ROBOT_ROOT_SLOT];
    trackLeft[ROBOT_ROOT_SLOT] = trackLength[ROBOT_ROOT_SLOT];
  }
}

void CRobotAnimator::Advance(float dt) {
  if (frame < endFrame) {
    frameClock += dt;
    if (secondsPerFrame < frameClock) {
      // Subtracting rather than zeroing carries the left-over time into the next tick, which keeps
      // the average rate right.
      frameClock -= secondsPerFrame;
      // A late tick steps the frames it missed, each put on the model at once, but keeps one
      // frame in hand so that the step below cannot run past the range.
      if (frameClock > secondsPerFrame && frame != 0) {
        // At 15 fps a tick of 0.25 s leaves about 0.183 s here, so k is 2: two frames are caught
        // up, the step below makes three, and 0.05 s is carried over.
        const int k = static_cast<int>(frameClock / secondsPerFrame);
        for (int j = k; j >= 1; --j) {
          // Near the end of the range a missed frame is dropped, but its time is still used up
          // below.
          if (frame + j < endFrame - 1) {
            StepFrame();
            ApplyRobotPose();
          }
          frameClock -= secondsPerFrame;
        }
      }
      StepFrame();
    }
    return;
  }
  switch (loopMode) {
    case LOOP_REPEAT:
      // With repeats at 2, the first end lowers it to 1 and restarts; the second end stops.
      if (repeats < 2) {
        Stop();
        return;
      }
      --repeats;
      [[fallthrough]];
    case LOOP_RESTART:
      frame = startFrame;
      frameClock = 0.0f;
      RewindTracks();
      g_robotMotionOrigin = g_robotMotionStart;
      return;
    default:
      g_robotMotionOrigin = g_robotMotionStart;
      Stop();
      return;
  }
}

void CRobotAnimator::Stop() {
  // Tested before the request below, which overwrites the action word. Clearing the keys returns
  // the blocks to the rest pose for later rest actions.
  if (g_robotAction == ACTION_RESTORE_SAVED_POSE_PLAYING)
    for (auto& block : g_robotRestKeys) block[0] = block[1] = zeroAngles;
  RequestRobotAction(ACTION_IDLE, 0);
  ClearTracks();
  frameClock = 0.0f;
}

// The steps go by lower bound: a scale of 12 gives 0.8 and 9 gives 0.6.
float RootWalkFactor(float scale) {
  if (scale >= 14.0f) return 1.0f;
  if (scale >= 10.0f) return 0.8f;
  if (scale >= 8.0f) return 0.6f;
  if (scale >= 6.0f) return 0.2f;
  if (scale >= 4.0f) return 0.1f;
  return 1.0f;
}

int CRobotAnimator::BuildScaledRootTrack(const D3DVECTOR* source, int count, int variant) {
  rootBuffer.reset();
  rootBufferCount = -1;
  BindTrack(ROBOT_ROOT_SLOT, nullptr, 0);  // never left pointing into the freed buffer
  if (count < 1 || !source) return 0;
  rootBuffer.reset(new (std::nothrow) D3DVECTOR[static_cast<size_t>(count)]());
  if (!rootBuffer) return 0;
  rootBufferCount = count;
  // The buffer already exists at this point, so an unknown variant has to release it and put the
  // count back to -1.
  if (variant < 1 || variant > 4) {
    rootBuffer.reset();
    rootBufferCount = -1;
    return 0;
  }
  const float factor = RootWalkFactor(g_robotScale);
  for (int i = 0; i < count; ++i) {
    D3DVECTOR v = {source[i].x * factor, source[i].y * factor, source[i].z * factor};
    // Variants 3 and 4 walk along the other floor axis: a step of (1, 0, 5) becomes (5, 0, 1).
    // StartRoot picks the sign.
    if (variant == 3 || variant == 4) {
      const float x = v.x;
      v.x = v.z;
      v.z = x;
    }
    rootBuffer[static_cast<size_t>(i)] = v;
  }
  return 1;
}
