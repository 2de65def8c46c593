/*
 * Loads the program's scene in stages, from the loading screen's textures, letters and camera to
 * the room's models, board and control panel. The loading steps return 1 on success and otherwise
 * hand back the result of the first step that failed, leaving what was already loaded in place.
 * Later stages build on earlier ones: the glyph tables are allocated empty, and stage 5 fills the
 * cursor table from models loaded before it. The camera tours start from here too, each guarded by
 * a pending flag that is cleared so the tour starts once.
 */
#include "sumroom/room/load_stages.h"

#include <initializer_list>
#include <new>

#include "platform/kit/kit_texture.h"
#include "sumroom/board/board.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/room_viewpoints.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/state_chain.h"

namespace {

constexpr float kPi = 3.1415927f;

const D3DVECTOR kCreditPanelOffsets[CREDIT_PANEL_COUNT] = {
    {-3680, 0, 25}, {-3230, 0, 0}, {-2430, 0, 0}, {-1630, 0, 0}, {-920, 0, 0}, {0, 0, 0},
};

// Model slots in order; the first that fails ends the stage with its result.
int LoadSlots(std::initializer_list<int> slots) {
  for (int slot : slots) {
    int r = LoadModelSlot(slot);
    // The failing slot's result goes up unchanged, and the slots after it are not tried.
    if (r != 1) return r;
  }
  return 1;
}

// The character sets at the run's model detail, with the scales the board expects.
int LoadLetterSet() { return GetModelDetailLevel() == 1 ? LoadLetterModels(60) : LoadLetterModelsLow(60); }
// Any detail level other than 1 takes the low set.
int LoadSymbolSet() { return GetModelDetailLevel() == 1 ? LoadSymbolModels(60) : LoadSymbolModelsLow(60); }
int LoadSmallDigitSet() {
  return GetModelDetailLevel() == 1 ? LoadSmallDigitModels(20) : LoadSmallDigitModelsLow(20);
}

// A table allocated once; a second stage run keeps the first table.
void allocGlyphTable(CModelFile**& table, int entries) {
  // The empty parentheses set every entry to null, so an unfilled slot can be told from a loaded
  // model.
  if (!table) table = new CModelFile*[entries]();
}

}  // namespace

void FreeGlyphTable(CModelFile**& table) {
  // Frees the array only, not the models its entries point to; the cursor table, for one, holds
  // pointers that other globals hold as well. The null lets a later stage run allocate the table
  // again.
  delete[] table;
  table = nullptr;
}

int BuildLoadingScene() {
  for (const char* name : {"charcolour.bmp", "stars.bmp"}) {
    if (FAILED(LoadNamedTexture(name, 0, TEXTURE_16BIT))) {
      g_errorText = "LoadingScreen. Unable to create texture";
      return 0;
    }
    if (FAILED(UploadNamedTexture(name, g_d3dDevice))) {
      g_errorText = "LoadingScreen. Unable to restore texture";
      return 0;
    }
  }
  BuildSphereMesh(SPHERE_STARS);
  int r = LoadLetterSet();
  if (r != 1) return r;
  allocGlyphTable(g_panelGlyphs, PANEL_GLYPH_COUNT);
  if (g_d3dDevice) g_d3dDevice->LightEnable(0, TRUE);
  // The camera's flag 0 makes the constructor build the intro route. A yaw of -pi/2 faces along
  // +x, towards the place where stage 1 puts the station.
  if (!g_camera) g_camera = new (std::nothrow) CCamera({-4200.0f, 500.0f, 212.0f}, {0.0f, -kPi / 2, 0.0f}, 0);
  if (!g_camera) {
    g_errorText = "Scene was not created";
    return 0;
  }
  return 1;
}

int LoadSceneStage1() {
  // Registration comes first, so that the upload that follows finds the station's textures.
  int r = RegisterStationTextures();
  if (r != 1) return r;
  UploadAllTextures(g_d3dDevice);
  if ((r = LoadModelSlot(SLOT_STATION)) != 1) return r;
  // The same y and z as the camera's start, so the station lies straight ahead of it, 3934 units
  // away along x.
  g_stationPosition = {-266.0f, 500.0f, 212.0f};
  g_stationSpin = 0.0f;
  if ((r = LoadSymbolSet()) != 1) return r;
  if ((r = BuildRoom()) != 1) return r;
  if ((r = CreateBoard()) != 1) return r;
  for (int i = 0; i < CREDIT_PANEL_COUNT; ++i) g_creditPanelOffsets[i] = kCreditPanelOffsets[i];
  g_creditPage = 0;
  BuildSphereMesh(SPHERE_EARTH);
  BuildSphereMesh(SPHERE_MOON);
  ComputeEarthAngle();
  PlaceTextPanel(PANEL_INTRO);
  return 1;
}

int LoadSceneStage2() {
  allocGlyphTable(g_testGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_smallDigitGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_cursorModels, CURSOR_MODEL_COUNT);
  int r = CreatePanelButtons();
  if (r != 1) return r;
  SetUpBoardView();
  SetUpRoomViewpoints();
  if ((r = RegisterRoomTextures()) != 1) return r;
  UploadAllTextures(g_d3dDevice);
  return LoadSlots({SLOT_TICK, SLOT_CROSS, SLOT_QUESTION_MARK});
}

int LoadSceneStage3() {
  allocGlyphTable(g_lessonGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_statusGlyphs, STATUS_GLYPH_COUNT);
  int r = LoadSmallDigitSet();
  if (r != 1) return r;
  return LoadSlots({SLOT_ROBOT, SLOT_CURSOR, SLOT_TABLE, SLOT_CLOCK});
}

int LoadSceneStage4() {
  BuildSphereMesh(SPHERE_BALL);
  return LoadSlots({SLOT_COMPUTER, SLOT_KEYBOARD_CURSOR, SLOT_COUNTER, SLOT_COUNTER2});
}

int EndLoadingScreen() {
  ShowCreditPage(1);
  // The flag is cleared below in either case, so a second call shows the page again but starts no
  // second tour.
  if (g_introTourPending == 1) StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_INTRO, 1);
  g_introTourPending = 0;
  return 1;
}

int LoadSceneStage5() {
  int r = LoadSlots({SLOT_COMMA, SLOT_GREATER, SLOT_LESS, SLOT_BOARD_PENNY, SLOT_APOSTROPHE});
  if (r != 1) return r;
  BuildFullGridLines();
  BuildGridLines();
  // These entries are copies of pointers, so the models must be loaded by now: the symbols come
  // from stage 1 and the small digits from stage 3. A copy taken earlier would not follow a later
  // load.
  if (g_cursorModels) {
    g_cursorModels[0] = g_cursorModel;
    g_cursorModels[1] = g_symbolModels[0];
    g_cursorModels[2] = g_smallDigitModels[0];
  }
  if (g_board) {
    g_board->LayoutPalette();
    g_board->LayoutStatusLine();
  }
  // Without a board box both stay zero, and the control panel is laid out from the origin.
  D3DVECTOR boardPosition{}, boardRotation{};
  if (g_roomBoxes[ROOM_BOX_BOARD]) {
    g_roomBoxes[ROOM_BOX_BOARD]->GetPosition(&boardPosition);
    g_roomBoxes[ROOM_BOX_BOARD]->GetRotation(&boardRotation);
  }
  BuildQuestionShapeMeshes();
  EnableRobotIdleLook();
  LayoutControlPanel(boardPosition, boardRotation);
  return 1;
}

// A failed load returns before the pending flag is cleared, so the next call tries again. Once the
// models are loaded, a further call only places and initialises the scales.
int SetUpScalesAndPenny() {
  if (g_scalesLoadPending == 1) {
    int r = LoadSlots({SLOT_PENNY, SLOT_SCALES});
    if (r != 1) return r;
  }
  g_scalesPosition = {g_table2Position.x - 90.0f, g_table2Position.y + 276.0f, g_table2Position.z + 220.0f};
  InitScales();
  g_scalesLoadPending = 0;
  StartRoomTourOnce();
  return 1;
}

void StartRoomTourOnce() {
  if (g_roomTourPending != 1) return;
  // The turn step of pi is set before the action is requested, so it is in place when the robot's
  // tick takes the action up.
  g_robotAnimator.SetTurnStep(0.0f, kPi, 0.0f);
  RequestRobotAction(ACTION_TURN_STEP_RESET, 0);
  StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_ENTRY, 1);
  g_roomTourPending = 0;
}

int CreateBoard() {
  // An existing board is kept. The nothrow form gives null when memory runs out, which the test
  // below turns into an error result.
  if (!g_board) g_board = new (std::nothrow) CBoard;
  if (!g_board) {
    g_errorText = "Unable to create board class";
    return 0;
  }
  return 1;
}
