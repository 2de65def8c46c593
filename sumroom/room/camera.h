// The viewer camera: one instance, g_camera, made by the loading scene. Each frame the
// renderers call UpdateView, which steps a flight (FlyTo, ending in an arrival action that
// starts a script), else a tour (tour.cpp), else the free walk in look mode; then it sets
// the view matrix. Modes, keys and scripts fly it; the room set-up writes its preset views.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int TOUR_ROUTE_INTRO = 0;
constexpr int TOUR_ROUTE_ENTRY = 1;
constexpr int TOUR_ROUTE_THIRD = 2;
constexpr int TOUR_ROUTE_COUNT = 3;

constexpr int TOUR_STATE_NEXT_LEG    = 1;
constexpr int TOUR_STATE_LEG_START   = 2;
constexpr int TOUR_STATE_MOVING      = 3;
constexpr int TOUR_STATE_PAUSE_START = 4;
constexpr int TOUR_STATE_PAUSING     = 5;
constexpr int TOUR_STATE_TURN_START  = 6;
constexpr int TOUR_STATE_TURNING     = 7;
constexpr int TOUR_STATE_REST_START  = 11;
constexpr int TOUR_STATE_REST        = 12;

constexpr int TOUR_TURN_NONE  = 0;
constexpr int TOUR_TURN_HALF  = 2;  // +pi
constexpr int TOUR_TURN_LEFT  = 3;  // +pi/2
constexpr int TOUR_TURN_RIGHT = 4;  // -pi/2

constexpr int TOUR_MAX_WAYPOINTS = 112;

constexpr int CAMERA_ARRIVE_NONE         = 0;
constexpr int CAMERA_ARRIVE_KEY_GUIDE    = 20;
constexpr int CAMERA_ARRIVE_HELP_FIRST   = 21;   // help topics 1..10: 21..30
constexpr int CAMERA_ARRIVE_LESSON_FIRST = 301;  // lessons 1..7, workouts 1 and 2: 301..309

constexpr int   CAMERA_PRESET_COUNT   = 14;
constexpr int   CAMERA_MAX_FLY_STEPS  = 100;
constexpr float CAMERA_FLY_STEP_TIME  = 0.016f;
constexpr float CAMERA_EYE_HEIGHT     = 500.0f;
constexpr float CAMERA_TWO_PI         = 6.2831855f;

// A position and the angles (pitch, yaw, roll) the eye has there.
struct CameraView {
  D3DVECTOR position;
  D3DVECTOR angles;
};

// One leg of a tour route; made on the heap by the route builders and owned by the camera.
class TourWaypoint {
 public:
  TourWaypoint(const D3DVECTOR& start, const D3DVECTOR& end, const D3DVECTOR& startAngles,
               const D3DVECTOR& lookOffset, float pause, int endState, int turn, int speechFlag,
               int speechClip, int eventFlag, int eventValue, int loopFlag, int loopClip,
               int loopPlay);

  D3DVECTOR startPosition;
  D3DVECTOR endPosition;   // x and z decide the arrival; y is approached
  D3DVECTOR startAngles;   // set at a run's start (first leg only)
  D3DVECTOR lookOffset;    // added to the angles while the leg moves or pauses
  float     pause;         // seconds, when the leg ends in TOUR_STATE_PAUSE_START
  int       endState;
  int       turn;          // TOUR_TURN_*
  int       speechFlag;
  int       speechClip;
  int       eventFlag;
  int       eventValue;    // for SetPendingTourEvent
  D3DVECTOR returnAngles;  // the camera's angles at the leg's start on a first pass
  int       loopFlag;
  int       loopClip;
  int       loopPlay;      // 1 start the loop sound, 0 stop channel 1
};

class CCamera {
 public:
  // Pose and saved view := position, angles; flag 0 builds the intro route's waypoints.
  CCamera(const D3DVECTOR& position, const D3DVECTOR& angles, int flag);
  virtual ~CCamera();
  CCamera(const CCamera&) = delete;
  CCamera& operator=(const CCamera&) = delete;

  // Flights. FlyTo returns 1 when a flight started, 0 when the camera already stands at the
  // target (its arrival action has then run).
  int        FlyTo(D3DVECTOR position, D3DVECTOR angles, D3DVECTOR targetPosition,
                   D3DVECTOR targetAngles, int arrivalAction);
  D3DMATRIX* StepFlight(D3DMATRIX* view, float dt);
  void       Arrive();
  void       RunArrivalAction();
  // Ends a flight where it stands, without its action.
  void       StopFlight();

  void       SetPose(float x, float y, float z, float ax, float ay, float az);
  D3DVECTOR* GetPosition(D3DVECTOR* out) const;
  D3DVECTOR* GetAngles(D3DVECTOR* out) const;
  const D3DVECTOR& GetPosition() const { return position; }
  const D3DVECTOR& GetAngles() const { return angles; }
  // n 1..3 and 5..15: save the view, jump to a preset; 4: only save; 16: the board view
  // becomes the saved view. The saved view's y is then the eye height.
  void       JumpToPreset(int n);
  void       AddTurnRate(float delta);
  void       SetPitchRate(float rate);
  // The per-frame step: flight, else tour, else (look mode) the free walk; sets the view.
  D3DMATRIX* UpdateView(D3DMATRIX* view, float dt);
  // 1 when the candidate stands on the floor; the doorway also ends the program (once).
  int        CheckRoomBounds();
  // 1 when the candidate is clear of the robot's square.
  int        CheckRobotClearance();
  // Builds the view matrix from the pose, sets it on the device and copies it out.
  D3DMATRIX* BuildViewMatrix(D3DMATRIX* view);

  // Tours (tour.cpp). StartTour returns 1 when a run began, 0 when stopped or refused.
  int        StartTour(int start, int a, int b, int route, int passes);
  void       BeginTourRun(int passes);
  D3DMATRIX* StepTour(D3DMATRIX* view, float dt);
  void       EndTour();
  void       NextLeg();
  void       PlayLegSounds();
  void       SetTourStep(float dt);
  void       FreeWaypoints();
  void       BuildIntroRoute();
  void       BuildEntryRoute();
  void       BuildThirdRoute();

  // Flight clock.
  float      elapsed = 0.0f;
  float      stepTime = CAMERA_FLY_STEP_TIME;
  int        stepIndex = 0;
  // Free walk.
  float      pitchRate = 0.0f;  // -0.9..0.3
  float      turnRate = 0.0f;   // -5..5
  D3DVECTOR  angles;            // pitch, yaw, roll
  D3DVECTOR  candidateAngles{};
  D3DVECTOR  position;
  D3DVECTOR  candidatePosition{};
  // Tour passes.
  int        firstPass = 0;
  int        passesLeft = 0;
  // Views the modes fly to and back from (written by the room set-up).
  CameraView presetViews[CAMERA_PRESET_COUNT]{};
  CameraView savedView{};
  int        presetNumber = 0;
  // Flight.
  int        arrivalAction = CAMERA_ARRIVE_NONE;
  int        flying = 0;
  int        step = 0;
  int        stepCount = 0;
  float      zStep = 0.0f;
  float      turnDirection = 0.0f;  // -1, 0 or +1
  float      xStep = 0.0f;
  float      yawStep = 0.0f;
  float      yStep = 0.0f;
  // Tour.
  TourWaypoint* waypoints[TOUR_MAX_WAYPOINTS]{};
  int        currentLeg = 0;
  int        legDirection[3]{};  // x, z, y: -1, 0 or +1
  float      legEnd[3]{};        // x, z, y
  float      moveStep = 340.0f;  // units this frame while moving
  float      baseMoveSpeed = 66.0f;       // units a second
  float      turnStep = 0.1f;    // radians this frame while turning; also the room's spin step
  float      baseTurnSpeed = 1.5707964f;  // radians a second
  int        route = TOUR_ROUTE_INTRO;
  int        legCount = 0;       // legs of the route whose waypoints are built
  int        tourActive = 0;
  int        tourState = TOUR_STATE_LEG_START;
  float      turnTarget = 0.0f;
  float      pauseClock = 0.0f;
  D3DVECTOR  savedAngles{};
  // Flight target.
  D3DVECTOR  targetAngles{};
  D3DVECTOR  targetPosition{};
  // Set once the doorway has asked the program to close, so the request goes out once.
  int        doorExitPosted = 0;

 private:
  void       freeWalk(float dt);
  int        legArrived();
  void       legStep();
  int        turnDone();
};

extern CCamera* g_camera;

// The legs of each route, by route number; 0 for a number outside the routes.
int TourLegCount(int route);
