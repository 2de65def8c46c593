// The camera's pose, flights, presets, free walk and view matrix (camera.h); tours are in
// tour.cpp.
#include "sumroom/room/camera.h"

#include <cmath>

#include "platform/d3d/d3d.h"
#include "platform/kit/kit_math.h"
#include "sumroom/room/pending_camera.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_clips.h"


namespace {

constexpr float kPi = 3.1415927f;
constexpr float kMinTurn = 0.0087f;     // below this a flight does not turn
constexpr float kMinAxisMove = 0.02f;   // below this an axis does not move
constexpr float kPushBack = 0.2f;       // a refused walk step pushes the eye back this far

// A large turn needs enough steps to look smooth: the first row that applies raises the
// step count of a flight.
struct TurnStepRule {
  float turnAbove;
  int   countBelow;
  int   raisedCount;
};
constexpr TurnStepRule kTurnStepRules[] = {
    {2.094396f, 30, 60},
    {1.570797f, 20, 40},
    {0.872665f, 15, 30},
    {0.174533f, 6, 20},
};

// The floor area the free walk keeps to, and the doorway in its corner.
constexpr float kRoomMinX = 220.0f, kRoomMaxX = 2300.0f;
constexpr float kRoomMinZ = 220.0f, kRoomMaxZ = 2180.0f;
constexpr float kDoorMaxX = 240.0f, kDoorMaxZ = 450.0f;
constexpr int   kDoorClip = 801;
constexpr int   kDoorClipCategory = 2;
constexpr unsigned int kDoorWaitMs = 1000;

// Arrival actions that start a script of their own; help topics are a range (below).
struct ArrivalStart {
  int   action;
  void (*start)();
};
const ArrivalStart kArrivalStarts[] = {
    {CAMERA_ARRIVE_KEY_GUIDE, [] { StartKeyGuide(); }},
    {CAMERA_ARRIVE_LESSON_FIRST + 0, StartLessonContents},
    {CAMERA_ARRIVE_LESSON_FIRST + 1, StartLessonIntroduction},
    {CAMERA_ARRIVE_LESSON_FIRST + 2, StartLessonEqualsSign},
    {CAMERA_ARRIVE_LESSON_FIRST + 3, StartLessonAddingTo4},
    {CAMERA_ARRIVE_LESSON_FIRST + 4, StartLessonAddingTo20},
    {CAMERA_ARRIVE_LESSON_FIRST + 5, StartLessonUsingColumns},
    {CAMERA_ARRIVE_LESSON_FIRST + 6, StartLessonHelpfulTips},
    {CAMERA_ARRIVE_LESSON_FIRST + 7, StartTwoNumberWorkout},
    {CAMERA_ARRIVE_LESSON_FIRST + 8, StartThreeNumberWorkout},
};
constexpr int kHelpTopicCount = 10;

bool sameVector(const D3DVECTOR& a, const D3DVECTOR& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Yaw is never normalised as the eye turns, so it can stand anywhere after a walk; the
// short way of a turn is only right between angles in [0, 2pi).
float normalisedYaw(float yaw) {
  float y = std::fmod(yaw, CAMERA_TWO_PI);
  if (y < 0.0f) y += CAMERA_TWO_PI;
  if (y >= CAMERA_TWO_PI) y = 0.0f;
  return y;
}

float axisStep(float from, float to, int count) {
  float d = to - from;
  if (std::fabs(d) <= kMinAxisMove) return 0.0f;
  return d / static_cast<float>(count);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CCamera::CCamera(const D3DVECTOR& p, const D3DVECTOR& a, int flag) : angles(a), position(p) {
  savedView = {p, a};
  if (flag == 0) {
    route = TOUR_ROUTE_INTRO;
    legCount = TourLegCount(route);
    BuildIntroRoute();
  }
}

CCamera::~CCamera() { FreeWaypoints(); }

int CCamera::FlyTo(D3DVECTOR p, D3DVECTOR a, D3DVECTOR q, D3DVECTOR b, int action) {
  pitchRate = 0.0f;
  turnRate = 0.0f;
  // Stored before the standing-still case, so that case runs this flight's own action.
  arrivalAction = action;
  if (sameVector(p, q) && sameVector(a, b)) {
    RunArrivalAction();
    return 0;
  }
  float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
  int count = static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz));
  if (count < 1) count = 1;
  if (count > CAMERA_MAX_FLY_STEPS) count = CAMERA_MAX_FLY_STEPS;

  float c = normalisedYaw(a.y), t = normalisedYaw(b.y);
  float turn = 0.0f, direction = 0.0f;
  if (c > t) {
    float d = c - t;
    if (d <= CAMERA_TWO_PI - d) turn = d, direction = -1.0f;
    else turn = CAMERA_TWO_PI - d, direction = 1.0f;
  } else if (c < t) {
    float d = t - c;
    if (d <= CAMERA_TWO_PI - d) turn = d, direction = 1.0f;
    else turn = CAMERA_TWO_PI - d, direction = -1.0f;
  }
  yawStep = 0.0f;
  if (turn > kMinTurn) {
    for (const TurnStepRule& rule : kTurnStepRules) {
      if (turn > rule.turnAbove && count < rule.countBelow) {
        count = rule.raisedCount;
        break;
      }
    }
    yawStep = turn / static_cast<float>(count) * direction;
  }
  turnDirection = direction;
  stepCount = count;
  xStep = axisStep(p.x, q.x, count);
  yStep = axisStep(p.y, q.y, count);
  zStep = axisStep(p.z, q.z, count);

  flying = 1;
  targetPosition = q;
  targetAngles = b;
  step = 0;
  elapsed = 0.0f;
  stepIndex = 0;
  return 1;
}

D3DMATRIX* CCamera::StepFlight(D3DMATRIX* view, float dt) {
  if (step < stepCount) {
    // Steps are counted from the flight's start, so its length does not depend on the
    // frame rate: a long frame runs several, a short one may run none.
    elapsed += dt;
    stepIndex = static_cast<int>(elapsed / stepTime);
    while (step < stepCount && step < stepIndex) {
      position.x += xStep;
      position.y += yStep;
      position.z += zStep;
      angles.y += yawStep;
      ++step;
    }
  } else {
    Arrive();
  }
  return BuildViewMatrix(view);
}

void CCamera::Arrive() {
  flying = 0;
  step = 0;
  stepCount = 0;
  elapsed = 0.0f;
  stepIndex = 0;
  position = targetPosition;
  angles = targetAngles;
  RunArrivalAction();
}

void CCamera::RunArrivalAction() {
  int a = arrivalAction;
  if (a >= CAMERA_ARRIVE_HELP_FIRST && a < CAMERA_ARRIVE_HELP_FIRST + kHelpTopicCount) {
    StartHelpScript(a - CAMERA_ARRIVE_HELP_FIRST + 1);
    return;
  }
  for (const ArrivalStart& s : kArrivalStarts) {
    if (s.action == a) {
      s.start();
      return;
    }
  }
}

void CCamera::StopFlight() {
  flying = 0;
  step = 0;
  stepCount = 0;
  elapsed = 0.0f;
  stepIndex = 0;
}

void CCamera::SetPose(float x, float y, float z, float ax, float ay, float az) {
  position = {x, y, z};
  angles = {ax, ay, az};
}

D3DVECTOR* CCamera::GetPosition(D3DVECTOR* out) const {
  *out = position;
  return out;
}

D3DVECTOR* CCamera::GetAngles(D3DVECTOR* out) const {
  *out = angles;
  return out;
}

void CCamera::JumpToPreset(int n) {
  if (n < 1 || n > 16) return;
  if (n == 16) {
    savedView = presetViews[0];
  } else {
    savedView = {position, angles};
    if (n != 4) {
      const CameraView& v = presetViews[n <= 3 ? n - 1 : n - 2];
      position = v.position;
      angles = v.angles;
    }
  }
  savedView.position.y = CAMERA_EYE_HEIGHT;
  presetNumber = n;
}

void CCamera::AddTurnRate(float delta) { turnRate = clampf(turnRate + delta, -5.0f, 5.0f); }

void CCamera::SetPitchRate(float rate) { pitchRate = clampf(rate, -0.9f, 0.3f); }

D3DMATRIX* CCamera::UpdateView(D3DMATRIX* view, float dt) {
  if (flying) return StepFlight(view, dt);
  if (tourActive) return StepTour(view, dt);
  if (g_mouseMode == MOUSE_MODE_LOOK) freeWalk(dt);
  return BuildViewMatrix(view);
}

void CCamera::freeWalk(float dt) {
  candidateAngles = angles;
  candidatePosition = position;
  candidateAngles.x += dt * pitchRate * 0.1f;
  candidateAngles.y += dt * turnRate * 0.2f;
  candidateAngles.z -= dt * turnRate * 0.01f;  // the eye leans a little into a turn
  // The pitch works as a forward lean: looking down walks forward.
  candidatePosition.x += std::sin(candidateAngles.y) * candidateAngles.x * 5000.0f * dt;
  candidatePosition.z -= std::cos(candidateAngles.y) * candidateAngles.x * 5000.0f * dt;

  if (CheckRoomBounds() && CheckRobotClearance()) {
    position = candidatePosition;
    angles = candidateAngles;
  } else {
    position.x += candidatePosition.x > position.x ? -kPushBack : kPushBack;
    position.z += candidatePosition.z > position.z ? -kPushBack : kPushBack;
    turnRate = 0.0f;
    if (GetInteractionMode() == MODE_OFF) {
      angles.y += angles.y <= kPi ? kPi : -kPi;
      angles.x = candidateAngles.x;
      angles.z = candidateAngles.z;
    }
  }
  float f = 1.0f - dt;  // rates, pitch and roll die away once the keys are released
  pitchRate *= f;
  turnRate *= f;
  angles.x *= f;
  angles.z *= f;
}

int CCamera::CheckRoomBounds() {
  const D3DVECTOR& c = candidatePosition;
  if (c.x < kRoomMinX || c.x > kRoomMaxX || c.z < kRoomMinZ || c.z > kRoomMaxZ) return 0;
  if (c.x < kDoorMaxX && c.z < kDoorMaxZ && !doorExitPosted) {
    // The walk goes on each frame until the close is handled: ask once.
    doorExitPosted = 1;
    PlaySoundClip(0, kDoorClip, kDoorClipCategory);
    BusyWaitMs(kDoorWaitMs);
    PostCloseMessage();
  }
  return 1;
}

int CCamera::CheckRobotClearance() {
  const D3DVECTOR& c = candidatePosition;
  float s = g_robotCollisionHalfSize;
  bool insideX = g_robotPosition.x - s < c.x && c.x < g_robotPosition.x + s;
  bool insideZ = g_robotPosition.z - s < c.z && c.z < g_robotPosition.z + s;
  return insideX && insideZ ? 0 : 1;
}

D3DMATRIX* CCamera::BuildViewMatrix(D3DMATRIX* view) {
  D3DMATRIX m, r;
  MakeTranslationMatrix(&m, -position.x, -position.y, -position.z);
  MakeRotationY(&r, angles.y);
  MultiplyMatrices(&m, &m, &r);
  MakeRotationZ(&r, angles.z);
  MultiplyMatrices(&m, &m, &r);
  MakeRotationX(&r, angles.x);
  MultiplyMatrices(&m, &m, &r);
  if (g_d3dDevice) g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_VIEW, &m);
  if (view) *view = m;
  return view;
}
