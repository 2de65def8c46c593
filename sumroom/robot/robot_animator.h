// The robot's keyframe animator: one static CRobotAnimator that binds keyframe tables to the
// model's joint slots, plays a frame range at a frame rate and writes the joint angles into
// g_robotPose. The update (robot_update.h) advances it; the scripts set its range, turn step,
// variant, scale, placements and pointing entries before they request an action.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/d3d/d3dtypes.h"

constexpr int ROBOT_JOINT_COUNT   = 18;  // slots 0..17 drive named frames
constexpr int ROBOT_TRACK_COUNT   = 19;  // the joints and the root-motion slot
constexpr int ROBOT_ROOT_SLOT     = 18;
constexpr int ROBOT_JOINT_NAME    = 20;
constexpr int ARM_POSE_COUNT      = 150;  // one entry per board cell or panel target
constexpr int REST_KEY_COUNT      = 4;
constexpr int SAVED_POSE_HALF     = 20;
constexpr int DEFAULT_TRACK_KEYS  = 4;

// Joint slots, by the frame each one turns.
enum RobotSlot {
  SLOT_BODY,        // "kestrobot": the whole body, y = heading
  SLOT_UPPER_BODY,
  SLOT_NECK,
  SLOT_HEAD,
  SLOT_R_SHOULDER,
  SLOT_R_ELBOW,
  SLOT_R_WRIST,
  SLOT_L_SHOULDER,
  SLOT_L_ELBOW,
  SLOT_L_WRIST,
  SLOT_R_HIP,
  SLOT_R_KNEE,
  SLOT_R_ANKLE,
  SLOT_L_HIP,
  SLOT_L_KNEE,
  SLOT_L_ANKLE,
  SLOT_R_POINTER,
  SLOT_L_POINTER,
};

constexpr int LOOP_RESTART        = 1;
constexpr int LOOP_ONCE           = 2;
constexpr int LOOP_REPEAT         = 3;
constexpr int LOOP_ONCE_MIRRORED  = 4;  // once, the heading put on negated

constexpr float ROBOT_FPS_MIN = 5.0f;
constexpr float ROBOT_FPS_MAX = 120.0f;

class CRobotAnimator {
 public:
  CRobotAnimator();
  // Back to the state of program start (the root buffer freed).
  void Reset();

  // --- used by scripts, mode changes and the room ---
  // startFrame, endFrame, rangeExtra, clipLength := the four values; frame := start.
  void SetFrameRange(int start, int end, int extra, int length);
  // The one-step turn actions' angles; only y is used.
  void SetTurnStep(float x, float y, float z);
  // g_robotScale := s, but 1.0 below 1.0.
  void SetScale(float s);
  void SetActionVariant(int v);
  // g_robotSavedPose := the 18 pose triples and the 18 applied triples.
  void SavePose();
  // Plays the range on by dt seconds, stepping skipped frames at once (catch-up).
  void Advance(float dt);
  // Ends the animation: the word to 0, every track off; the frames keep their last pose.
  void Stop();

  // Placements (robot_placement.cpp).
  void SetPlacement(float x, float y, float z, float rx, float ry, float rz);
  void GoHome();
  int  IsAtHome();
  void GoToBoardPlacement();
  void SetPlacementPreset(int n);

  // Pointing (robot_pointing.cpp).
  void SetPointTarget(int index);     // ignored outside 0..149
  void SetPointTargetEnd(int index);  // unchecked
  void ApplyPointPose();              // entry pointTarget into the pointing arm (word 39 or 41)
  void HoldArmPose();                 // the arm back to its rest keys (word 42 or 43)

  // --- internal to the robot ---
  // Binds slot to keyframe; count is how many keyframes the table holds from there on, so
  // that a track that runs out holds its last pose instead of reading past its table. A null
  // keyframe binds the zero track.
  void BindTrack(int slot, const D3DVECTOR* keyframe, int count);
  void ClearTracks();
  void BeginPlayback() { frameClock = 0.0f; }
  // f clamped to 5..120.
  void SetFps(float f);
  // (startFrame, endFrame, endFrame, clipLength): ranged actions hand these back to SetFrameRange.
  void GetFrameRange(int* start, int* end, int* extra, int* length) const;
  void StepFrame();
  void RewindTracks();
  // Slot 18's source: count displacements scaled by the walk factor of g_robotScale, x and z
  // swapped for variants 3 and 4. 0 (no buffer) for count below 1, a variant outside 1..4 or
  // a failed allocation.
  int  BuildScaledRootTrack(const D3DVECTOR* source, int count, int variant);
  const D3DVECTOR* RootBuffer() const { return rootBuffer.get(); }

  char    jointName[ROBOT_JOINT_COUNT][ROBOT_JOINT_NAME];
  int32_t trackEnabled[ROBOT_JOINT_COUNT];
  int32_t rootAddMode, rootMinusMode, rootPlusMode;
  int32_t rootMotion;
  float   rootScale[3];
  D3DVECTOR armShoulder[ARM_POSE_COUNT];
  D3DVECTOR armElbow[ARM_POSE_COUNT];
  D3DVECTOR armWrist[ARM_POSE_COUNT];
  D3DVECTOR armPointer[ARM_POSE_COUNT];
  int32_t pointTarget, pointTargetEnd;
  const D3DVECTOR* trackPos[ROBOT_TRACK_COUNT];
  const D3DVECTOR* trackStart[ROBOT_TRACK_COUNT];
  int32_t trackLeft[ROBOT_TRACK_COUNT];       // keyframes left to read at trackPos
  int32_t trackLength[ROBOT_TRACK_COUNT];     // keyframes from trackStart, for rewinding
  std::unique_ptr<D3DVECTOR[]> rootBuffer;
  int32_t rootBufferCount;                    // -1: no buffer
  int32_t turnToggle;
  float   turnStep[3];
  float   secondsPerFrame;
  float   frameClock;
  int32_t frame;
  D3DVECTOR zeroAngles;
  int32_t startFrame, endFrame;
  int32_t rangeExtra;
  int32_t turnClipEnd;
  int32_t clipLength;
  int32_t loopMode;
  int32_t repeats;
  float   fps;
};

// Walk factor of the built root tracks for a model scale.
float RootWalkFactor(float scale);

extern const char* const kRobotJointNames[ROBOT_JOINT_COUNT];

extern CRobotAnimator g_robotAnimator;  // defined with the other robot globals
