#include "sumroom/room/camera.h"

CCamera::CCamera(const D3DVECTOR& p, const D3DVECTOR& a, int) : position(p), angles(a) {}

CCamera::~CCamera() = default;

void CCamera::StartTour(int start, int, int, int r, int passes) {
  if (start == 0) {
    tourActive = 0;
    return;
  }
  if (r < TOUR_ROUTE_INTRO || r > TOUR_ROUTE_THIRD) {
    tourActive = 0;
    return;
  }
  route = r;
  passesLeft = passes;
  tourActive = 1;
}

void CCamera::StopFlight() { flightActive = 0; }
