// The room's run globals (room_globals.h). A global added here gets its first value in
// ResetRoomGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/room/room_globals.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

#include "platform/kit/kit_math.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/intro_scene.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/pending_camera.h"

#include "sumroom/room/pending_room.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/scales.h"
#include "sumroom/room/sphere_mesh.h"

static constexpr float ROOM_PI = 3.1415927f;
static constexpr float MOON_ORBIT_RADIUS = 1400.0f;
// A plain constant, so the world matrices can be set by copying it.
static constexpr D3DMATRIX ROOM_IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Sky and intro.
D3DVECTOR g_earthPosition;
D3DVECTOR g_starsPosition;
// Radians. The value set is ten 86400ths of a turn, about 0.000727, so 8640 steps make a full
// turn. The moon's step is 200 times smaller.
float     g_earthStep;
float     g_moonStep;
float     g_moonOrbitAngle;
float     g_starsAngle;
float     g_moonX;
float     g_moonZ;
D3DVECTOR g_stationPosition;
D3DVECTOR g_creditPanelOffsets[CREDIT_PANEL_COUNT];

// Room objects.
float     g_computerAngle;
float     g_table1Angle;
D3DVECTOR g_scalesAngles;
D3DVECTOR g_wallCylinderPos[WALL_CYLINDER_COUNT];
D3DVECTOR g_sphereShapePos;
float     g_sphereSpin;
D3DVECTOR g_cylinderShapePos;
D3DVECTOR g_computerPosition;
D3DVECTOR g_table1Position;
D3DVECTOR g_table2Position;
D3DVECTOR g_scalesPosition;
// A second name for g_table2Position, not a copy: a write through either is seen through both, so
// the reset sets only the original.
D3DVECTOR& g_balanceTablePos = g_table2Position;
// Likewise the same storage as g_scalesPosition.
D3DVECTOR& g_scalesPos = g_scalesPosition;

// Models.
CModelFile* g_stationModel;
CModelFile* g_robotModel;
CModelFile* g_cursorModel;
CModelFile* g_computerModel;
CModelFile* g_tableModel;
CModelFile* g_keyboardCursorModel;
CModelFile* g_clockModel;
CModelFile* g_counterModel;
CModelFile* g_counter2Model;
CModelFile* g_questionMarkModel;
CModelFile* g_tickModel;
CModelFile* g_crossModel;
CModelFile* g_commaModel;
CModelFile* g_greaterModel;
CModelFile* g_lessModel;
CModelFile* g_pennyModel;
CModelFile* g_scalesModel;
CModelFile* g_boardPennyModel;
CModelFile* g_apostropheModel;
CModelFile* g_letterModels[LETTER_MODEL_COUNT];
CModelFile* g_symbolModels[SYMBOL_MODEL_COUNT];
CModelFile* g_smallDigitModels[SMALL_DIGIT_MODEL_COUNT];

// Load stages: the glyph tables and what is still to come.
CModelFile** g_panelGlyphs;
CModelFile** g_testGlyphs;
CModelFile** g_smallDigitGlyphs;
CModelFile** g_cursorModels;
CModelFile** g_lessonGlyphs;
CModelFile** g_statusGlyphs;
int          g_introTourPending;
int          g_roomTourPending;
int          g_scalesLoadPending;

// Meshes, boxes, buttons and the camera.
SphereMesh*   g_earthMesh;
SphereMesh*   g_moonMesh;
SphereMesh*   g_starsMesh;
SphereMesh*   g_ballMesh;
// Index is the box kind. BuildRoom fills the empty slots, and the room render skips a slot that is
// still null.
CRoomBox*     g_roomBoxes[ROOM_BOX_COUNT];
CPanelButton* g_panelButtons[PANEL_BUTTON_COUNT];
CCamera*      g_camera;

// Intro station (intro_scene.h).
float     g_stationTilt;
float     g_stationSpinRate;
float     g_stationTiltRate;
D3DMATRIX g_stationWorld;

// Wall clock (clock.h).
D3DVECTOR g_clockPosition;
float     g_clockAngle;
ClockHand g_minuteHand, g_hourHand, g_secondHand;
float     g_secondSwing, g_previousSecondSwing;
int       g_clockSetTimeMode;
ClockTime g_questionClockTimes[CLOCK_QUESTION_SLOTS];

// Scales and counters (scales.h).
int       g_leftPanCount;
int       g_rightPanCount;
int       g_panSlots[PAN_SLOT_COUNT][2];
float     g_scalesTiltTable[SCALES_TABLE_SIZE];
float     g_panStackHeights[SCALES_TABLE_SIZE];
float     g_panDrops[SCALES_TABLE_SIZE];
int       g_lastMovedWeight;
D3DVECTOR g_beamAngles, g_previousBeamAngles;
D3DVECTOR g_leftPanAngles, g_previousLeftPanAngles;
D3DVECTOR g_rightPanAngles, g_previousRightPanAngles;
int       g_counterCount;
int       g_activeCounter;

// Panel hit rectangles.
PanelHitRect g_panelHitRects[PANEL_BUTTON_COUNT];

// Procedural meshes and question shapes.
D3DVERTEX      g_wallCylinderVertices[WALL_CYLINDERS][CYLINDER_VERTICES];
D3DVERTEX      g_shapeCylinderVertices[CYLINDER_VERTICES];
D3DVERTEX      g_coneVertices[CONE_VERTICES];
D3DVERTEX      g_squarePyramidVertices[SQUARE_PYRAMID_VERTICES];
D3DVERTEX      g_triangularPyramidVertices[TRIANGULAR_PYRAMID_VERTICES];
D3DVERTEX      g_sectorVertices[SECTOR_COUNT][SECTOR_VERTICES];
// By the end - start + 2 rule, a sector from 0 to 90 degrees draws 92 vertices and a full 0 to 360
// draws 362, which fits the 371 in SECTOR_VERTICES.
int            g_sectorCount[SECTOR_COUNT];
int            g_sectorStart[SECTOR_COUNT];
int            g_sectorEnd[SECTOR_COUNT];
D3DVECTOR      g_sectorPos[SECTOR_COUNT];
int            g_sectorShown[SECTOR_COUNT];
int            g_anySectorShown;
// The index is the type less SHAPE_FIRST: the cone, 28, is entry 4 and the square pyramid, 30, is
// entry 6, the last.
int            g_shapeShown[SHAPE_TYPE_COUNT];
int            g_anyShapeShown;
float          g_cylinderShapeSpin;
ShapePlacement g_conePlacement;
ShapePlacement g_triangularPyramidPlacement;
ShapePlacement g_squarePyramidPlacement;

// Board cursor.
int g_cursorX;
int g_cursorY;
int g_cursorMinX;
int g_cursorMaxX;
int g_cursorMinY;
int g_cursorMaxY;

// Sky steps.
float g_earthAngle;
float g_stationSpin;
int   g_skyFrameCount;
DWORD g_skyStepDeadline;
int   g_starsMatrixPending;
int   g_wallCylindersPending;

// World matrices.
D3DMATRIX g_scalesWorld;
D3DMATRIX g_clockWorld;
D3DMATRIX g_robotWorld;
D3DMATRIX g_computerWorld;
D3DMATRIX g_table1World;
D3DMATRIX g_table2World;
D3DMATRIX g_keyboardCursorWorld;
D3DMATRIX g_earthWorld;
D3DMATRIX g_moonWorld;
D3DMATRIX g_starsWorld;
D3DMATRIX g_wallCylinderWorld[WALL_CYLINDER_COUNT];

// Runs first as part of this file's static initialisation, through s_firstValues below, and may be
// called again for a fresh run. At that first call globals of other files that need code to
// initialise them may not be ready, because C++ fixes no order between files, so nothing here
// should read one. The definitions above have no initialisers, so none can overwrite what is set
// here.
void ResetRoomGlobals() {
  g_earthPosition = {4800.0f, 500.0f, 1800.0f};
  g_starsPosition = {1200.0f, 500.0f, 1200.0f};
  g_earthStep = 2.0f * ROOM_PI / 86400.0f * 10.0f;
  g_moonStep = 2.0f * ROOM_PI / 86400.0f / 20.0f;
  g_moonOrbitAngle = ROOM_PI;
  g_starsAngle = 0.0f;
  // After the Earth's position and the orbit angle, which they are computed from.
  g_moonX = MOON_ORBIT_RADIUS * std::cos(g_moonOrbitAngle) + g_earthPosition.x;
  // At the start angle of pi the cosine is -1 and the sine is almost 0, so the moon begins at x
  // 4800 - 1400 = 3400 and z 1800, level with the Earth in z.
  g_moonZ = MOON_ORBIT_RADIUS * std::sin(g_moonOrbitAngle) + g_earthPosition.z;
  g_stationPosition = {0.0f, 0.0f, 0.0f};
  std::memset(g_creditPanelOffsets, 0, sizeof g_creditPanelOffsets);

  // 50 degrees turned into radians, about 0.873; the other angles here are written as parts of pi.
  g_computerAngle = 50.0f * 0.017453292f;
  g_table1Angle = ROOM_PI / 2.0f;
  g_scalesAngles = {0.0f, ROOM_PI / 2.0f, 0.0f};
  // These follow the window gap in the right wall, which room_box.cpp leaves between z 700 and
  // 1700. The first two lie at its two ends, the other two at its middle, z 1200, near the ceiling
  // and near the floor. If the wall boxes move, these must move too.
  g_wallCylinderPos[0] = {2460.0f, 500.0f, 1700.0f};
  g_wallCylinderPos[1] = {2460.0f, 500.0f, 700.0f};
  g_wallCylinderPos[2] = {2450.0f, 980.0f, 1200.0f};
  g_wallCylinderPos[3] = {2450.0f, 60.0f, 1200.0f};
  g_sphereShapePos = {520.0f, 400.0f, 2300.0f};
  g_sphereSpin = 0.0f;
  g_cylinderShapePos = {180.0f, 415.0f, 2310.0f};
  g_computerPosition = {0.0f, 0.0f, 0.0f};
  g_table1Position = {0.0f, 0.0f, 0.0f};
  g_table2Position = {0.0f, 0.0f, 0.0f};
  g_scalesPosition = {0.0f, 0.0f, 0.0f};

  // The pointers are cleared, not freed, so models that are still loaded must be released before a
  // reset. A new single model pointer has to be added to this list, or a second reset would leave
  // it pointing at the old object.
  for (CModelFile** slot : {&g_stationModel, &g_robotModel, &g_cursorModel, &g_computerModel, &g_tableModel,
                            &g_keyboardCursorModel, &g_clockModel, &g_counterModel, &g_counter2Model,
                            &g_questionMarkModel, &g_tickModel, &g_crossModel, &g_commaModel, &g_greaterModel,
                            &g_lessModel, &g_pennyModel, &g_scalesModel, &g_boardPennyModel, &g_apostropheModel})
    *slot = nullptr;
  // Zero bytes make null pointers on Windows, so memset can clear a whole table of them.
  std::memset(g_letterModels, 0, sizeof g_letterModels);
  std::memset(g_symbolModels, 0, sizeof g_symbolModels);
  std::memset(g_smallDigitModels, 0, sizeof g_smallDigitModels);

  g_panelGlyphs = nullptr;
  g_testGlyphs = nullptr;
  g_smallDigitGlyphs = nullptr;
  g_cursorModels = nullptr;
  g_lessonGlyphs = nullptr;
  g_statusGlyphs = nullptr;
  // These three start at 1, so a new run begins with the work still pending, as it does for the
  // two pending flags of the sky further down.
  g_introTourPending = 1;
  g_roomTourPending = 1;
  g_scalesLoadPending = 1;

  g_earthMesh = nullptr;
  g_moonMesh = nullptr;
  g_starsMesh = nullptr;
  g_ballMesh = nullptr;
  // The null slots matter to room_box.cpp: BuildRoom creates a box only where the slot is null,
  // and until then GetRoomBoxPosition and GetRoomBoxSize answer from the room table. As with the
  // models, the boxes themselves are not deleted.
  std::memset(g_roomBoxes, 0, sizeof g_roomBoxes);
  std::memset(g_panelButtons, 0, sizeof g_panelButtons);
  g_camera = nullptr;

  g_stationTilt = STATION_START_TILT;
  g_stationSpinRate = STATION_SPIN_RATE;
  g_stationTiltRate = STATION_TILT_RATE;
  MakeIdentityMatrix(&g_stationWorld);

  // x 2384 is 16 units in front of the right wall's face at 2400, and z 340 is close to the middle
  // of that wall's first part, which runs from 0 to 700.
  g_clockPosition = {2384.0f, 520.0f, 340.0f};
  g_clockAngle = ROOM_PI;
  g_minuteHand = g_hourHand = g_secondHand = {0.0f, 0.0f};
  g_secondSwing = g_previousSecondSwing = 0.0f;
  g_clockSetTimeMode = 0;
  std::memset(g_questionClockTimes, 0, sizeof g_questionClockTimes);

  g_leftPanCount = 0;
  g_rightPanCount = 0;
  // Both entries start at -1 and not 0, so this table cannot be cleared with the zeroing memset
  // used for its neighbours. g_lastMovedWeight below starts at -1 too.
  for (auto& pair : g_panSlots) pair[0] = pair[1] = -1;
  std::memset(g_scalesTiltTable, 0, sizeof g_scalesTiltTable);
  std::memset(g_panStackHeights, 0, sizeof g_panStackHeights);
  std::memset(g_panDrops, 0, sizeof g_panDrops);
  g_lastMovedWeight = -1;
  g_beamAngles = g_previousBeamAngles = {0.0f, 0.0f, 0.0f};
  g_leftPanAngles = g_previousLeftPanAngles = {0.0f, 0.0f, 0.0f};
  g_rightPanAngles = g_previousRightPanAngles = {0.0f, 0.0f, 0.0f};
  g_counterCount = 0;
  g_activeCounter = COUNTER_NONE;

  ResetPendingCameraGlobals();  // goes with the stand-ins

  std::memset(g_panelHitRects, 0, sizeof g_panelHitRects);

  // Each sizeof covers the whole array, all rows included. That holds only while these are true
  // arrays; for a pointer it would clear just the pointer's own few bytes.
  std::memset(g_wallCylinderVertices, 0, sizeof g_wallCylinderVertices);
  std::memset(g_shapeCylinderVertices, 0, sizeof g_shapeCylinderVertices);
  std::memset(g_coneVertices, 0, sizeof g_coneVertices);
  std::memset(g_squarePyramidVertices, 0, sizeof g_squarePyramidVertices);
  std::memset(g_triangularPyramidVertices, 0, sizeof g_triangularPyramidVertices);
  std::memset(g_sectorVertices, 0, sizeof g_sectorVertices);
  // The count starts at 0, not at the 2 that its rule gives for a range of 0 to 0, so a sector
  // without a range has no vertices to draw.
  std::memset(g_sectorCount, 0, sizeof g_sectorCount);
  std::memset(g_sectorStart, 0, sizeof g_sectorStart);
  std::memset(g_sectorEnd, 0, sizeof g_sectorEnd);
  std::memset(g_sectorPos, 0, sizeof g_sectorPos);
  std::memset(g_sectorShown, 0, sizeof g_sectorShown);
  g_anySectorShown = 0;
  std::memset(g_shapeShown, 0, sizeof g_shapeShown);
  g_anyShapeShown = 0;
  g_cylinderShapeSpin = 0.0f;
  // Position first, then angles. Unlike the vertex arrays these start with real places, so the
  // three shapes have a position before PlaceQuestionShape is called.
  g_conePlacement = {{400.0f, 350.0f, 2200.0f}, {0.0f, 0.0f, 0.0f}};
  g_triangularPyramidPlacement = {{550.0f, 350.0f, 2160.0f}, {0.0f, 0.0f, 0.0f}};
  g_squarePyramidPlacement = {{180.0f, 350.0f, 2150.0f}, {0.0f, 0.0f, 0.0f}};

  g_cursorX = g_cursorY = 0;
  g_cursorMinX = g_cursorMaxX = g_cursorMinY = g_cursorMaxY = 0;

  g_earthAngle = 0.0f;
  g_stationSpin = 0.0f;
  g_skyFrameCount = 0;
  g_skyStepDeadline = 0;
  g_starsMatrixPending = 1;
  g_wallCylindersPending = 1;

  // With the identity, a model drawn before its matrix is first worked out appears at its own
  // coordinates; an all-zero matrix would collapse it to nothing. A new world matrix must be added
  // to this list, and the four wall cylinders are listed one by one.
  for (D3DMATRIX* m : {&g_scalesWorld, &g_clockWorld, &g_robotWorld, &g_computerWorld, &g_table1World,
                       &g_table2World, &g_keyboardCursorWorld, &g_earthWorld, &g_moonWorld, &g_starsWorld,
                       &g_wallCylinderWorld[0], &g_wallCylinderWorld[1], &g_wallCylinderWorld[2],
                       &g_wallCylinderWorld[3]})
    *m = ROOM_IDENTITY;

  ResetPendingRoomGlobals();
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetRoomGlobals(), 0);
