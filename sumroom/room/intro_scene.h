// The intro scene: open space with the loading lines and credit pages while the camera
// flies the intro tour to the spinning station, which tilts upright, makes its final turn
// and raises g_stationArrived for the window timer that enters the room. The main loop
// calls both, in this order, on every idle pass in the loading and intro states.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr float STATION_START_TILT = -1.2215f;
constexpr float STATION_SPIN_RATE  = 0.16403f;  // radians a second
constexpr float STATION_TILT_RATE  = 0.0698f;   // applied twice a step
constexpr float STATION_ARRIVAL_SPIN = 1.5707964f;

// The station's tilt about Z, its rates and its world matrix (the spin is the room's
// g_stationSpin); the readiness, final-turn and arrival flags are the state chain's.
extern float     g_stationTilt;
extern float     g_stationSpinRate;
extern float     g_stationTiltRate;
extern D3DMATRIX g_stationWorld;

// Sky matrices, and the station's step and matrix once the first load stage has run.
void UpdateIntroScene(float dt);
// The camera's frame (the intro tour flies inside it), the tour events, then the three
// light groups: Earth and Moon, stars and the credit panel, the station.
void RenderIntroScene(float dt);
// One step of the station's spin and tilt (approach or final turn).
void StepStation(float dt);
