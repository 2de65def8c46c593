// The room's run globals. This header declares the room's and the sky's positions and
// angles (the load stages, the room set-up, the update and the render read and overwrite
// them; other subsystems call the room's operations instead); the room's other globals
// are declared beside their modules and all are defined in room_globals.cpp. Start-up
// and the tests reset them with ResetRoomGlobals.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int CREDIT_PANEL_COUNT  = 6;
constexpr int WALL_CYLINDER_COUNT = 4;

// Sky and intro.
extern D3DVECTOR g_earthPosition;
extern D3DVECTOR g_starsPosition;
extern float     g_earthStep;        // the Earth's turn per update (radians)
extern float     g_moonStep;         // the Moon's orbit step per update (radians)
extern float     g_moonOrbitAngle;
extern float     g_starsAngle;       // the star sphere's turn about Y
extern float     g_moonX;            // the Moon's centre, 1400 from the Earth's
extern float     g_moonZ;
extern D3DVECTOR g_stationPosition;  // (0, 0, 0) until the first load stage places it
extern D3DVECTOR g_creditPanelOffsets[CREDIT_PANEL_COUNT];

// Room objects.
extern float     g_computerAngle;    // the computer's turn about Y
extern float     g_table1Angle;      // the first table's turn about Y
extern D3DVECTOR g_scalesAngles;     // only y is used
extern D3DVECTOR g_wallCylinderPos[WALL_CYLINDER_COUNT];
extern D3DVECTOR g_sphereShapePos;   // the sphere question shape, until a question places it
extern float     g_sphereSpin;
extern D3DVECTOR g_cylinderShapePos; // the cylinder question shape, until a question places it
extern D3DVECTOR g_computerPosition; // the four below: zero until the room set-up
extern D3DVECTOR g_table1Position;
extern D3DVECTOR g_table2Position;   // the second table, which carries the balance
extern D3DVECTOR g_scalesPosition;
// The lessons' names for the same two positions.
extern D3DVECTOR& g_balanceTablePos;
extern D3DVECTOR& g_scalesPos;

// The room's globals declared beside their modules too: panel hit rectangles
// (panel_button.h), the procedural meshes and question shapes (question_shapes.h).

// Board cursor in the board plane (y up): its start and limits come from the board view.
extern int g_cursorX;
extern int g_cursorY;
extern int g_cursorMinX;
extern int g_cursorMaxX;
extern int g_cursorMinY;
extern int g_cursorMaxY;

// Sky steps of the room update.
extern float g_earthAngle;           // the Earth's turn about Y, from the time zone at load
extern float g_stationSpin;
extern int   g_skyFrameCount;        // room frames since the last sky step
extern DWORD g_skyStepDeadline;      // timeGetTime of the earliest next sky step
extern int   g_starsMatrixPending;   // 1 until the star sphere's matrix is computed
extern int   g_wallCylindersPending; // 1 until the wall cylinders' matrices are computed

// World matrices the room update writes and the room render sets; all start as identity,
// so a matrix read before it was written draws in place rather than collapsed to a point.
extern D3DMATRIX g_scalesWorld;
extern D3DMATRIX g_clockWorld;
extern D3DMATRIX g_robotWorld;
extern D3DMATRIX g_computerWorld;
extern D3DMATRIX g_table1World;
extern D3DMATRIX g_table2World;
extern D3DMATRIX g_keyboardCursorWorld;
extern D3DMATRIX g_earthWorld;
extern D3DMATRIX g_moonWorld;
extern D3DMATRIX g_starsWorld;
extern D3DMATRIX g_wallCylinderWorld[WALL_CYLINDER_COUNT];

// Sets every room global to its first value (the value it has before WinMain).
void ResetRoomGlobals();
