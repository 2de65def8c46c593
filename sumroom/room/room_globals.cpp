// First values of the room's globals (room_globals.h).
#include "sumroom/room/room_globals.h"

#include <cmath>

static constexpr float ROOM_PI = 3.1415927f;
static constexpr float MOON_ORBIT_RADIUS = 1400.0f;

D3DVECTOR g_earthPosition = {4800.0f, 500.0f, 1800.0f};
D3DVECTOR g_starsPosition = {1200.0f, 500.0f, 1200.0f};
float     g_earthStep = 2.0f * ROOM_PI / 86400.0f * 10.0f;
float     g_moonStep = 2.0f * ROOM_PI / 86400.0f / 20.0f;
float     g_moonOrbitAngle = ROOM_PI;
float     g_starsAngle = 0.0f;
// Defined after the Earth's position and the orbit angle, which they are computed from.
float     g_moonX = MOON_ORBIT_RADIUS * std::cos(g_moonOrbitAngle) + g_earthPosition.x;
float     g_moonZ = MOON_ORBIT_RADIUS * std::sin(g_moonOrbitAngle) + g_earthPosition.z;
D3DVECTOR g_stationPosition = {0.0f, 0.0f, 0.0f};
D3DVECTOR g_creditPanelOffsets[CREDIT_PANEL_COUNT] = {};

float     g_computerAngle = 50.0f * 0.017453292f;
float     g_table1Angle = ROOM_PI / 2.0f;
D3DVECTOR g_scalesAngles = {0.0f, ROOM_PI / 2.0f, 0.0f};
D3DVECTOR g_wallCylinderPos[WALL_CYLINDER_COUNT] = {
    {2460.0f, 500.0f, 1700.0f},
    {2460.0f, 500.0f, 700.0f},
    {2450.0f, 980.0f, 1200.0f},
    {2450.0f, 60.0f, 1200.0f},
};
D3DVECTOR g_sphereShapePos = {520.0f, 400.0f, 2300.0f};
float     g_sphereSpin = 0.0f;
D3DVECTOR g_cylinderShapePos = {180.0f, 415.0f, 2310.0f};
D3DVECTOR g_computerPosition = {0.0f, 0.0f, 0.0f};
D3DVECTOR g_table1Position = {0.0f, 0.0f, 0.0f};
D3DVECTOR g_table2Position = {0.0f, 0.0f, 0.0f};
D3DVECTOR g_scalesPosition = {0.0f, 0.0f, 0.0f};
D3DVECTOR& g_balanceTablePos = g_table2Position;
D3DVECTOR& g_scalesPos = g_scalesPosition;
