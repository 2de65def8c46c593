// Camera tours (camera.h): the route tables, their waypoints and the per-frame state
// machine that walks the camera along them.
#include "sumroom/room/camera.h"

#include <iterator>
#include <new>

#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kClimbPerMove = 0.26315f;  // y moves this much per unit moved in x or z
constexpr int   kSpeechCategory = 2;       // plays the general clips
constexpr int   kLoopNone = -1;            // leg gives the loop sound no command

// One leg as the route tables give it; 0 for a clip or event means none.
struct LegRow {
  // Each row starts where the one before it ends. StepTour never jumps to a leg's start; it takes
  // only the direction from start to end, so a gap between rows would not be bridged.
  float x0, z0, x1, z1;
  // BeginTourRun applies the first leg's yaw; from there the turns carry the heading on.
  float yaw;       // start angles (0, yaw, 0)
  float pause;     // seconds
  // The state entered on arrival: a pause start waits, a turn start turns, and both lead on to
  // TOUR_STATE_NEXT_LEG.
  int   endState;
  int   turn;
  int   speechClip;
  int   eventValue;
  int   loopPlay;  // kLoopNone, 0 stop channel 1, 1 start loopClip
  int   loopClip;
};

// The flight from deep space to the station: credit pages at the waypoints.
constexpr LegRow kIntroLegs[] = {
    {-4200, 212, -3200, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 1, kLoopNone, 0},
    {-3200, 212, -2400, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 2, kLoopNone, 0},
    {-2400, 212, -1600, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 3, kLoopNone, 0},
    {-1600, 212, -582, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 4, kLoopNone, 0},
    {-582, 212, -581, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 6, 0, 0},
};
constexpr float kIntroY = 500.0f;

// The walk through the opening door to the board, with the robot's greeting.
constexpr LegRow kEntryLegs[] = {
    {-581, 212, -580, 212, -kHalfPi, 3, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 801, 7, kLoopNone, 0},
    {-580, 212, 800, 212, -kHalfPi, 0, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 0, kLoopNone, 0},
    {800, 212, 1680, 212, 0, 0, TOUR_STATE_TURN_START, TOUR_TURN_LEFT, 802, 8, kLoopNone, 0},
    {1680, 212, 1680, 900, 0, 2, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 812, 9, kLoopNone, 0},
};
constexpr float kEntryY = 500.0f;

// A left turn adds a quarter circle to the yaw and a right turn takes it off: from 0 (towards +z)
// to +pi/2 (towards -x), back to 0, then to -pi/2 (towards +x).
constexpr LegRow kThirdLegs[] = {
    {1182, -3800, 1182, -3120, 0, 1, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 0, kLoopNone, 0},
    {1182, -3120, 1182, -2976, 0, 1, TOUR_STATE_TURN_START, TOUR_TURN_LEFT, 0, 0, kLoopNone, 0},
    {1182, -2976, 348, -2976, 0, 1, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 0, kLoopNone, 0},
    {348, -2976, 276, -2976, 0, 1, TOUR_STATE_TURN_START, TOUR_TURN_RIGHT, 0, 0, kLoopNone, 0},
    {276, -2976, 276, -2460, 0, 1, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 0, kLoopNone, 0},
    {276, -2460, 276, -2250, 0, 0, TOUR_STATE_TURN_START, TOUR_TURN_RIGHT, 0, 0, kLoopNone, 0},
    {276, -2250, 1000, -2250, 0, 1, TOUR_STATE_PAUSE_START, TOUR_TURN_NONE, 0, 0, kLoopNone, 0},
};
constexpr float kThirdY = 200.0f;

struct RouteTable {
  const LegRow* legs;
  int           count;
  float         y;
};
// Indexed by the TOUR_ROUTE_ constants, so the order must match them.
constexpr RouteTable kRoutes[TOUR_ROUTE_COUNT] = {
    {kIntroLegs, static_cast<int>(std::size(kIntroLegs)), kIntroY},
    {kEntryLegs, static_cast<int>(std::size(kEntryLegs)), kEntryY},
    {kThirdLegs, static_cast<int>(std::size(kThirdLegs)), kThirdY},
};

// Overwrites the slots without deleting, so FreeWaypoints must run first. A failed allocation
// leaves a null slot, which StartTour checks for.
void buildRoute(TourWaypoint** out, const RouteTable& r) {
  for (int i = 0; i < r.count; ++i) {
    const LegRow& g = r.legs[i];
    // Start and end share the route's height and the look offset is zero. The flags come from the
    // values: clip 801 sets the speech flag, clip 0 clears it; loopPlay 0 still sets the loop
    // flag, with play 0, and so means stop.
    out[i] = new (std::nothrow) TourWaypoint(
        {g.x0, r.y, g.z0}, {g.x1, r.y, g.z1}, {0.0f, g.yaw, 0.0f}, {0.0f, 0.0f, 0.0f}, g.pause,
        g.endState, g.turn, g.speechClip != 0, g.speechClip, g.eventValue != 0, g.eventValue,
        g.loopPlay != kLoopNone, g.loopClip, g.loopPlay == 1);
  }
}

int direction(float from, float to) { return to > from ? 1 : (to < from ? -1 : 0); }

// Snaps coord onto end when it lies within step of it in the direction of travel.
bool reached(float& coord, float end, int dir, float step) {
  // With coord 798, end 800 and step 5, 800 <= 803 holds and coord becomes exactly 800. A coord
  // already past the end is pulled back too; direction 0 never arrives.
  if (dir > 0 && (coord == end || end <= coord + step)) {
    coord = end;
    return true;
  }
  if (dir < 0 && (coord == end || coord - step <= end)) {
    coord = end;
    return true;
  }
  return false;
}

void addAngles(D3DVECTOR& a, const D3DVECTOR& b) {
  a.x += b.x;
  a.y += b.y;
  a.z += b.z;
}

}  // namespace

// returnAngles starts at zero; StepTour fills it when the leg begins on the first pass.
TourWaypoint::TourWaypoint(const D3DVECTOR& start, const D3DVECTOR& end, const D3DVECTOR& sa,
                           const D3DVECTOR& look, float p, int es, int t, int sf, int sc, int ef,
                           int ev, int lf, int lc, int lp)
    : startPosition(start), endPosition(end), startAngles(sa), lookOffset(look), pause(p),
      endState(es), turn(t), speechFlag(sf), speechClip(sc), eventFlag(ef), eventValue(ev),
      returnAngles{0.0f, 0.0f, 0.0f}, loopFlag(lf), loopClip(lc), loopPlay(lp) {}

int TourLegCount(int r) {
  if (r < 0 || r >= TOUR_ROUTE_COUNT) return 0;
  return kRoutes[r].count;
}

void CCamera::BuildIntroRoute() { buildRoute(waypoints, kRoutes[TOUR_ROUTE_INTRO]); }
void CCamera::BuildEntryRoute() { buildRoute(waypoints, kRoutes[TOUR_ROUTE_ENTRY]); }
void CCamera::BuildThirdRoute() { buildRoute(waypoints, kRoutes[TOUR_ROUTE_THIRD]); }

void CCamera::FreeWaypoints() {
  // Every slot is walked, not only the current route's legs, so a route switched in between
  // cannot leave legs behind.
  for (TourWaypoint*& w : waypoints) {
    delete w;
    w = nullptr;
  }
}

// A start of 0 or an unknown route only switches the tour off: the waypoints stay and OnTourEnd is
// not called. Returns 1 when a tour is running.
int CCamera::StartTour(int start, int, int, int r, int passes) {
  if (start == 0 || r < 0 || r >= TOUR_ROUTE_COUNT) {
    tourActive = 0;
    return 0;
  }
  FreeWaypoints();
  route = r;
  legCount = TourLegCount(r);
  switch (r) {
    case TOUR_ROUTE_INTRO: BuildIntroRoute(); break;
    case TOUR_ROUTE_ENTRY: BuildEntryRoute(); break;
    default: BuildThirdRoute(); break;
  }
  for (int i = 0; i < legCount; ++i) {
    if (!waypoints[i]) {  // out of memory: no tour rather than a tour with holes
      FreeWaypoints();
      tourActive = 0;
      return 0;
    }
  }
  BeginTourRun(passes);
  return 1;
}

// Needs waypoints[0] to exist. A count of 1 or less gives a single pass, because NextLeg counts
// down before it tests.
void CCamera::BeginTourRun(int passes) {
  tourActive = 1;
  firstPass = 1;
  currentLeg = 0;
  tourState = TOUR_STATE_LEG_START;
  pauseClock = 0.0f;
  position = waypoints[0]->startPosition;
  angles = waypoints[0]->startAngles;
  passesLeft = passes;
}

// Each step is refreshed only in its own state, so the first step of a leg reuses the last
// moveStep. A frame longer than a second keeps the old steps rather than stopping the camera.
void CCamera::SetTourStep(float dt) {
  if (dt > 1.0f) return;  // one long frame must not throw the camera far along a leg
  if (tourState == TOUR_STATE_MOVING) moveStep = dt * baseMoveSpeed;
  if (tourState == TOUR_STATE_TURNING) turnStep = dt * baseTurnSpeed;
}

// legDirection and legEnd are ordered x, z, y. Reaching the end in x or in z finishes the leg, and
// only that coordinate is snapped, which suits legs that run along one axis.
int CCamera::legArrived() {
  if (legDirection[0] != 0 && reached(position.x, legEnd[0], legDirection[0], moveStep)) return 1;
  if (legDirection[1] != 0 && reached(position.z, legEnd[1], legDirection[1], moveStep)) return 1;
  if (legDirection[0] != 0 || legDirection[1] != 0) return 0;
  // A leg along y alone ends when its y is reached; an empty leg ends at once.
  if (legDirection[2] == 0) return 1;
  return reached(position.y, legEnd[2], legDirection[2], kClimbPerMove * moveStep) ? 1 : 0;
}

void CCamera::legStep() {
  position.x += moveStep * static_cast<float>(legDirection[0]);
  position.z += moveStep * static_cast<float>(legDirection[1]);
  // The height follows the horizontal step, 5.263 units for a step of 20, and only while it is
  // short of its end.
  if (legDirection[2] > 0 && position.y < legEnd[2]) position.y += kClimbPerMove * moveStep;
  if (legDirection[2] < 0 && position.y > legEnd[2]) position.y -= kClimbPerMove * moveStep;
}

// Left and half turns raise the yaw and right turns lower it, so each side tests from its own
// direction. Landing exactly on the target keeps rounding from building up over several turns.
int CCamera::turnDone() {
  const TourWaypoint* w = waypoints[currentLeg];
  if (w->turn == TOUR_TURN_LEFT || w->turn == TOUR_TURN_HALF) {
    if (angles.y == turnTarget || turnTarget <= angles.y + turnStep) {
      angles.y = turnTarget;
      return 1;
    }
    return 0;
  }
  if (w->turn == TOUR_TURN_RIGHT) {
    if (angles.y <= turnTarget || angles.y - turnStep <= turnTarget) {
      angles.y = turnTarget;
      return 1;
    }
    return 0;
  }
  return 1;  // no turn to make
}

// Handles one state per call, then builds the view from the resulting pose. A zero pause therefore
// still holds the camera for a few frames before the next leg moves.
D3DMATRIX* CCamera::StepTour(D3DMATRIX* view, float dt) {
  SetTourStep(dt);
  TourWaypoint* w = currentLeg >= 0 && currentLeg < legCount ? waypoints[currentLeg] : nullptr;
  if (!w) {
    tourActive = 0;
    return BuildViewMatrix(view);
  }
  switch (tourState) {
    case TOUR_STATE_NEXT_LEG:
      // currentLeg is still the leg just finished here, so this must come before NextLeg.
      if (route == TOUR_ROUTE_ENTRY) {
        if (currentLeg == 0) ShowCreditPage(5);
        else PlaceTextPanel(PANEL_ON_BOARD);
      }
      NextLeg();  // may end the tour and free w
      break;
    case TOUR_STATE_LEG_START:
      PlayLegSounds();
      // Taken before the look offset is added, so it holds the plain heading.
      if (firstPass) w->returnAngles = angles;
      tourState = TOUR_STATE_MOVING;
      // Legs that end in a pause get their look offset during the pause; the others get it while
      // moving, and the turn or rest start takes it off again from savedAngles.
      if (w->endState != TOUR_STATE_PAUSE_START) {
        savedAngles = angles;
        addAngles(angles, w->lookOffset);
      }
      legDirection[0] = direction(w->startPosition.x, w->endPosition.x);
      legDirection[1] = direction(w->startPosition.z, w->endPosition.z);
      legDirection[2] = direction(w->startPosition.y, w->endPosition.y);
      legEnd[0] = w->endPosition.x;
      legEnd[1] = w->endPosition.z;
      legEnd[2] = w->endPosition.y;
      // legArrived reads the directions and ends set just above. A leg already at its end goes
      // straight to its end state.
      if (legArrived()) tourState = w->endState;
      else legStep();
      break;
    case TOUR_STATE_MOVING:
      if (legArrived()) tourState = w->endState;
      else legStep();
      break;
    case TOUR_STATE_PAUSE_START:
      // This frame's time counts as part of the pause.
      pauseClock = dt;
      tourState = TOUR_STATE_PAUSING;
      savedAngles = angles;
      addAngles(angles, w->lookOffset);
      break;
    case TOUR_STATE_PAUSING:
      pauseClock += dt;
      if (pauseClock >= w->pause) {
        angles = savedAngles;
        tourState = TOUR_STATE_NEXT_LEG;
      }
      break;
    case TOUR_STATE_TURN_START:
      // Drops the look offset first, so the target is measured from the true heading.
      angles = savedAngles;
      tourState = TOUR_STATE_TURNING;
      if (w->turn == TOUR_TURN_LEFT) turnTarget = angles.y + kHalfPi;
      else if (w->turn == TOUR_TURN_RIGHT) turnTarget = angles.y - kHalfPi;
      else if (w->turn == TOUR_TURN_HALF) turnTarget = angles.y + kPi;
      else turnTarget = angles.y;
      break;
    case TOUR_STATE_TURNING:
      if (turnDone()) tourState = TOUR_STATE_NEXT_LEG;
      else if (w->turn == TOUR_TURN_RIGHT) angles.y -= turnStep;
      else angles.y += turnStep;
      break;
    case TOUR_STATE_REST_START:
      tourState = TOUR_STATE_REST;
      angles = savedAngles;
      break;
    case TOUR_STATE_REST:
      // Enters the pause without passing through its start state, so no look offset is added.
      pauseClock = dt;
      tourState = TOUR_STATE_PAUSING;
      break;
    default:
      break;
  }
  return BuildViewMatrix(view);
}

void CCamera::NextLeg() {
  if (currentLeg < legCount - 1) {
    ++currentLeg;
  } else {
    firstPass = 0;
    // With passes = 2 the first end leaves 1 and the route starts again; the second leaves 0 and
    // ends the tour.
    --passesLeft;
    if (passesLeft <= 0) {
      EndTour();
    } else {
      angles = {0.0f, 0.0f, 0.0f};
      currentLeg = 0;
    }
  }
  // Also runs after EndTour. BeginTourRun sets these same values, so a tour started from OnTourEnd
  // would not be disturbed.
  tourState = TOUR_STATE_LEG_START;
  pauseClock = 0.0f;
}

void CCamera::EndTour() {
  // Cleared before the call, so a tour started from within OnTourEnd would stay active.
  tourActive = 0;
  OnTourEnd(route);
}

// Runs at the start of each leg on every pass. A clip or loop still playing on its channel is
// stopped before the new one starts.
void CCamera::PlayLegSounds() {
  const TourWaypoint* w = waypoints[currentLeg];
  if (w->speechFlag == 1) {
    if (IsSoundChannelPlaying(SND_CHANNEL_CLIP)) StopSoundChannel(1, SND_CHANNEL_CLIP);
    PlaySoundClip(0, w->speechClip, kSpeechCategory);
  }
  if (w->eventFlag == 1) SetPendingTourEvent(w->eventValue);
  if (w->loopFlag == 1) {
    if (w->loopPlay == 1) {
      if (IsSoundChannelPlaying(SND_CHANNEL_LOOP)) StopSoundChannel(1, SND_CHANNEL_LOOP);
      PlayLoopSound(w->loopClip, 0);
    } else {
      StopSoundChannel(1, SND_CHANNEL_LOOP);
    }
  }
}
