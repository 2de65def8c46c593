// The viewer camera as the state chain uses it: created by the loading scene, started and
// stopped on its tours, and given the room's walking speeds when the intro ends. Flights,
// presets, free walking and the tours' legs come with the camera's own work; until then a
// started tour stays active and never reports its end.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int TOUR_ROUTE_INTRO = 0;
constexpr int TOUR_ROUTE_ENTRY = 1;
constexpr int TOUR_ROUTE_THIRD = 2;

class CCamera {
 public:
  // flag 0 builds the intro route's waypoints at once.
  CCamera(const D3DVECTOR& position, const D3DVECTOR& angles, int flag);
  virtual ~CCamera();

  // start 0 stops the tour where it is; otherwise the route (0..2) runs for the passes.
  void StartTour(int start, int a, int b, int route, int passes);
  void StopFlight();
  const D3DVECTOR& GetPosition() const { return position; }
  const D3DVECTOR& GetAngles() const { return angles; }

  D3DVECTOR position;
  D3DVECTOR angles;
  float baseMoveSpeed = 66.0f;
  float baseTurnSpeed = 1.5707964f;
  int   tourActive = 0;
  int   route = TOUR_ROUTE_INTRO;
  int   passesLeft = 0;
  int   flightActive = 0;
};

extern CCamera* g_camera;
