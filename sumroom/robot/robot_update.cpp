/*
 * Runs the robot for one tick: UpdateRobot moves the self-running parts, then looks the action
 * word up in a table to start, advance or hold an action or to turn the neck. ApplyRobotPose
 * writes the pose angles into the model's frames and moves the robot by the root displacement.
 * Frames are changed incrementally, so g_robotAppliedAngles must hold the angles last put into
 * each joint; the pose step and both neck routines share it, taking the old angles out as they put
 * the new ones in.
 */
#include "sumroom/robot/robot_update.h"

#include <cmath>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_actions.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// What the tick does with each value of the action word.
enum WordStep : uint8_t {
  STEP_NOTHING,
  STEP_IDLE,      // head follows the viewer when the idle look is on
  STEP_ADVANCE,   // a playing state
  STEP_START_TO,  // start; success moves the word to its holding or playing state
  STEP_LOOK,      // head follows the look target
  STEP_HOLD_ARM,
  STEP_TURN,      // one-step turn: the word stays while the start returns 1
  STEP_START,     // start; success moves the word to ACTION_PLAYING
};

struct WordRow {
  WordStep     step;
  unsigned int after;  // STEP_START_TO only
};

// Indexed directly by the action word, so inserting or dropping a row would shift the step of
// every later word.
constexpr WordRow kWordSteps[ACTION_ID_COUNT] = {
    {STEP_IDLE, 0},                                  // 0
    {STEP_ADVANCE, 0},                               // 1
    {STEP_START_TO, ACTION_LOOKING_AT_TARGET},       // 2
    {STEP_LOOK, 0},                                  // 3
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},  // 4..7
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},  // 8..11
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},  // 12..15
    {STEP_START_TO, ACTION_TURN_CLIP_MIRRORED_PLAYING},                  // 16
    {STEP_ADVANCE, 0},                                                   // 17
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},  // 18..21
    {STEP_START, 0}, {STEP_START, 0},                                    // 22, 23
    {STEP_TURN, 0}, {STEP_TURN, 0}, {STEP_TURN, 0}, {STEP_TURN, 0},      // 24..27
    {STEP_START, 0},                                                     // 28
    {STEP_START_TO, ACTION_REST_POSE_PLAYING},                           // 29
    {STEP_ADVANCE, 0},                                                   // 30
    {STEP_START, 0}, {STEP_START, 0},                                    // 31, 32
    {STEP_START_TO, ACTION_RESTORE_SAVED_POSE_PLAYING},                  // 33
    {STEP_ADVANCE, 0},                                                   // 34
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},                   // 35..37
    {STEP_START_TO, ACTION_POINTING_RIGHT_ARM},                          // 38
    {STEP_LOOK, 0},                                                      // 39
    {STEP_START_TO, ACTION_POINTING_LEFT_ARM},                           // 40
    {STEP_LOOK, 0},                                                      // 41
    {STEP_HOLD_ARM, 0}, {STEP_HOLD_ARM, 0},                              // 42, 43
    {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0}, {STEP_START, 0},  // 44..47
};

D3DMATRIX* FrameMatrix(const char* name) {
  if (!g_robotModel) return nullptr;
  ModelFrame* f = g_robotModel->FindFrame(name);
  return f ? f->GetMatrix() : nullptr;
}

// Rows 1..3 of a joint matrix back to an orthonormal basis (Gram-Schmidt). The frames are
// rewritten incrementally every tick for hours, and float rounding would otherwise slowly
// shear and scale them; the translation row is left as it is.
void Orthonormalize(D3DMATRIX* m) {
  float* r0 = &m->_11;
  float* r1 = &m->_21;
  float* r2 = &m->_31;
  auto dot = [](const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  // Only a matrix that has drifted is rebuilt, so that an unchanged frame stays bit for bit.
  constexpr float kDrift = 1e-5f;
  if (std::fabs(dot(r0, r0) - 1) < kDrift && std::fabs(dot(r1, r1) - 1) < kDrift &&
      std::fabs(dot(r2, r2) - 1) < kDrift && std::fabs(dot(r0, r1)) < kDrift &&
      std::fabs(dot(r0, r2)) < kDrift && std::fabs(dot(r1, r2)) < kDrift)
    return;
  auto normalize = [&](float* a) {
    const float n = std::sqrt(dot(a, a));
    if (n > 0.0f) a[0] /= n, a[1] /= n, a[2] /= n;
  };
  // Row 0 keeps its direction, row 1 loses its part along row 0, and row 2 its parts along both. A
  // row must be unit length before others are projected on it, since the subtraction uses the bare
  // dot product.
  normalize(r0);
  float d = dot(r1, r0);
  for (int i = 0; i < 3; ++i) r1[i] -= d * r0[i];
  normalize(r1);
  d = dot(r2, r0);
  for (int i = 0; i < 3; ++i) r2[i] -= d * r0[i];
  d = dot(r2, r1);
  for (int i = 0; i < 3; ++i) r2[i] -= d * r1[i];
  normalize(r2);
}

// U(x, y, z) = RY(-y)·RX(-x)·RZ(-z), the inverse of P.
void MakeJointUnrotation(D3DMATRIX* out, const D3DVECTOR& a) {
  D3DMATRIX rx, ry, rz;
  MakeRotationY(&ry, -a.y);
  MakeRotationX(&rx, -a.x);
  MakeRotationZ(&rz, -a.z);
  MultiplyMatrices(out, &ry, &rx);
  MultiplyMatrices(out, out, &rz);
}

// M := P(pose)·U(applied)·M.
void PutJointAngles(D3DMATRIX* m, const D3DVECTOR& pose, const D3DVECTOR& applied) {
  // If m is P(applied)·B, the result is P(pose)·B: the old joint turn cancels and the frame's own
  // basis B survives. If applied did not match what is in m, the leftover turn would stay in the
  // frame.
  D3DMATRIX p, u;
  MakeJointRotation(&p, pose);
  MakeJointUnrotation(&u, applied);
  MultiplyMatrices(&p, &p, &u);
  MultiplyMatrices(m, &p, m);
  Orthonormalize(m);
}

// M := M·R.
void TurnAfter(const char* frame, const D3DMATRIX& r) {
  if (D3DMATRIX* m = FrameMatrix(frame)) {
    MultiplyMatrices(m, m, &r);
    Orthonormalize(m);
  }
}

int StartAndReport(unsigned int word) { return StartRobotAction(static_cast<int>(word)); }

}  // namespace

void MakeJointRotation(D3DMATRIX* out, const D3DVECTOR& a) {
  D3DMATRIX rx, ry, rz;
  MakeRotationZ(&rz, a.z);
  MakeRotationX(&rx, a.x);
  MakeRotationY(&ry, a.y);
  // MakeJointUnrotation undoes exactly this Z, X, Y order, so the two must change together.
  MultiplyMatrices(out, &rz, &rx);
  MultiplyMatrices(out, out, &ry);
}

void EnableRobotIdleLook() { g_robotIdleLook = 1; }
void DisableRobotIdleLook() { g_robotIdleLook = 0; }
int32_t IsRobotIdleLookOn() { return g_robotIdleLook; }
void SetRobotLookTarget(float x, float y, float z) { g_robotLookTarget = {x, y, z}; }
D3DVECTOR GetRobotLookTarget() { return g_robotLookTarget; }

void UpdateRobot(float dt) {
  AnimateRobotParts(dt);
  const unsigned int word = g_robotAction;
  if (word >= ACTION_ID_COUNT) return;  // 48 and up (and negative requests) mean nothing
  const WordRow& row = kWordSteps[word];
  switch (row.step) {
    case STEP_NOTHING:
      break;
    case STEP_IDLE:
      if (g_robotIdleLook == 1) TurnNeckToViewer(dt);
      break;
    case STEP_ADVANCE:
      g_robotAnimator.Advance(dt);
      break;
    case STEP_START_TO:
      // A start that returns 0 drops back to idle: word 29 goes to ACTION_REST_POSE_PLAYING on
      // success and to ACTION_IDLE otherwise.
      RequestRobotAction(StartAndReport(word) ? row.after : ACTION_IDLE, 1);
      break;
    case STEP_LOOK:
      TurnNeckToLookTarget(dt);
      break;
    case STEP_HOLD_ARM:
      g_robotAnimator.HoldArmPose();
      break;
    case STEP_TURN:
      if (StartAndReport(word) == 0) RequestRobotAction(ACTION_IDLE, 1);
      break;
    case STEP_START:
      RequestRobotAction(StartAndReport(word) ? ACTION_PLAYING : ACTION_IDLE, 1);
      break;
  }
}

// Meant to run once per tick: in rootAddMode each call adds the displacement again, whereas the
// joints would not turn a second time, as their old and new angles cancel.
void ApplyRobotPose() {
  CRobotAnimator& a = g_robotAnimator;
  for (int i = 0; i < ROBOT_JOINT_COUNT; ++i) {
    if (a.trackEnabled[i] != 1) continue;
    const D3DVECTOR p = g_robotPose[i];
    if (D3DMATRIX* m = FrameMatrix(a.jointName[i])) {
      if (i == SLOT_BODY && a.loopMode == LOOP_ONCE_MIRRORED && g_robotAction == ACTION_TURN_CLIP_MIRRORED_PLAYING) {
        // The applied angles are stored unmirrored, so the old ones are negated like the new: a
        // stored yaw going from 0.2 to 0.3 turns the body from -0.2 to -0.3.
        const D3DVECTOR ap = g_robotAppliedAngles[i];
        PutJointAngles(m, {-p.x, -p.y, -p.z}, {-ap.x, -ap.y, -ap.z});
      } else {
        PutJointAngles(m, p, g_robotAppliedAngles[i]);
      }
    }
    g_robotAppliedAngles[i] = p;
  }
  const D3DVECTOR& d = g_robotRootDelta;
  // Add mode wins if several flags are set. The other two modes rebuild the position from
  // g_robotMotionOrigin, so repeated calls do not accumulate.
  if (a.rootAddMode) {
    g_robotPosition.x += d.x, g_robotPosition.y += d.y, g_robotPosition.z += d.z;
  } else if (a.rootPlusMode) {
    // At scale 7, k is 0.5 and a displacement of 10 moves the robot by 5; the minus branch takes
    // the displacement unscaled.
    const float k = g_robotScale / 14.0f;
    g_robotPosition = {g_robotMotionOrigin.x + d.x * k, g_robotMotionOrigin.y + d.y * k,
                       g_robotMotionOrigin.z + d.z * k};
  } else if (a.rootMinusMode) {
    g_robotPosition = {g_robotMotionOrigin.x - d.x, g_robotMotionOrigin.y - d.y, g_robotMotionOrigin.z - d.z};
  }
}

// The heading is 0 towards -z and grows through -x, +z and +x, within 0..2π.
float RobotYawTowards(float rx, float rz, float tx, float tz, int* defined) {
  const float dx = tx - rx, dz = tz - rz;
  *defined = 0;
  // One zero difference is enough to make the heading undefined, and both neck routines then leave
  // the neck as it is.
  if (dx == 0.0f || dz == 0.0f) return 0.0f;
  *defined = 1;
  const float ax = std::fabs(dx), az = std::fabs(dz);
  // Dividing the smaller difference by the larger keeps t within 0..π/4, and the quadrant lines
  // below offset it from the nearest axis. For dx 3 and dz 4, t is atan(0.75) = 0.644 and the
  // heading is π + 0.644 = 3.785.
  const bool xSmaller = ax <= az;
  const float t = xSmaller ? std::atan(ax / az) : std::atan(az / ax);
  if (dx > 0 && dz > 0) return xSmaller ? kPi + t : 3 * kPi / 2 - t;
  if (dx < 0 && dz < 0) return xSmaller ? t : kPi / 2 - t;
  if (dx > 0 && dz < 0) return xSmaller ? 2 * kPi - t : 3 * kPi / 2 + t;
  return xSmaller ? kPi - t : kPi / 2 + t;  // dx < 0, dz > 0
}

void TurnNeckToLookTarget(float /*dt*/) {
  const D3DVECTOR& t = g_robotLookTarget;
  int defined = 0;
  const float yaw = RobotYawTowards(g_robotPosition.x, g_robotPosition.z, t.x, t.z, &defined);
  if (!defined) return;
  const float dx = t.x - g_robotPosition.x, dz = t.z - g_robotPosition.z;
  const float h = std::sqrt(dx * dx + dz * dz);
  // h cannot be zero here, since a defined yaw needs dx and dz both nonzero. A target below the
  // eyes gives a positive pitch: 100 lower at distance 100 is atan(1), about 0.785.
  const float pitch = t.y == ROBOT_EYE_HEIGHT ? 0.0f : std::atan((ROBOT_EYE_HEIGHT - t.y) / h);
  // The body's yaw is taken off because the neck turns along with it; the roll still comes from
  // the pose. g_robotPose itself is not changed.
  const D3DVECTOR n = {pitch, yaw - g_robotPose[SLOT_BODY].y, g_robotPose[SLOT_NECK].z};
  if (D3DMATRIX* m = FrameMatrix(g_robotAnimator.jointName[SLOT_NECK]))
    PutJointAngles(m, n, g_robotAppliedAngles[SLOT_NECK]);
  g_robotAppliedAngles[SLOT_NECK] = n;
}

void TurnNeckToViewer(float /*dt*/) {
  if (!g_camera) return;
  const D3DVECTOR t = g_camera->GetPosition();
  int defined = 0;
  const float yaw = RobotYawTowards(g_robotPosition.x, g_robotPosition.z, t.x, t.z, &defined);
  D3DMATRIX* m = FrameMatrix(g_robotAnimator.jointName[SLOT_NECK]);
  if (!defined || !m) return;
  const float v = yaw - g_robotPose[SLOT_BODY].y;
  D3DMATRIX on, off;
  // Both turns are about Y, so together they add v minus the old yaw: going from 0.2 to 0.5 turns
  // the neck by 0.3. The applied pitch and roll stay as they were.
  MakeRotationY(&on, v);
  MakeRotationY(&off, -g_robotAppliedAngles[SLOT_NECK].y);
  MultiplyMatrices(m, m, &on);
  MultiplyMatrices(m, m, &off);
  Orthonormalize(m);
  g_robotAppliedAngles[SLOT_NECK].y = v;
}

void AnimateRobotParts(float dt) {
  // Saved before the blink step changes it, because the lids are turned by the difference between
  // the two angles.
  g_robotBlinkPrevAngle = g_robotBlinkAngle;
  g_robotBlinkClock += dt;
  if (g_robotBlinking) {
    if (g_robotBlinkClock <= ROBOT_BLINK_SHUT_S) {
      g_robotBlinkAngle = ROBOT_BLINK_ANGLE;
    } else {
      // The clock restarts from zero without carrying the excess, so one call changes the lid
      // state at most once, however large dt is.
      g_robotBlinkClock = 0.0f;
      g_robotBlinking = 0;
      g_robotBlinkAngle = 0.0f;
    }
  } else if (g_robotBlinkClock <= ROBOT_BLINK_OPEN_S) {
    g_robotBlinkAngle = 0.0f;
  } else {
    g_robotBlinkClock = 0.0f;
    g_robotBlinking = 1;
    g_robotBlinkAngle = ROBOT_BLINK_ANGLE;
  }

  D3DMATRIX r;
  // dt itself is the angle in radians, so each of these three parts needs about 6.28 units of dt
  // for a full turn.
  MakeRotationY(&r, -dt);
  TurnAfter(ROBOT_FRAME_RADAR, r);
  MakeRotationY(&r, dt);
  TurnAfter(ROBOT_FRAME_EARRING, r);
  MakeRotationZ(&r, dt);
  TurnAfter(ROBOT_FRAME_DISC, r);
  D3DMATRIX shut, open;
  // The net lid turn is the previous angle minus the current one: closing gives
  // -ROBOT_BLINK_ANGLE, opening gives it back, and an unchanged state cancels out, so the turns do
  // not add up over many blinks.
  MakeRotationX(&shut, -g_robotBlinkAngle);
  MakeRotationX(&open, g_robotBlinkPrevAngle);
  MultiplyMatrices(&r, &shut, &open);
  TurnAfter(ROBOT_FRAME_EYELID_LEFT, r);
  TurnAfter(ROBOT_FRAME_EYELID_RIGHT, r);
}
