#include "sumroom/room/load_stages.h"

#include <new>

#include "platform/kit/kit_texture.h"
#include "sumroom/board/board.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/state_chain.h"

namespace {

constexpr float kPi = 3.1415927f;

// A table allocated once; a second stage run keeps the first table.
void allocGlyphTable(CModelFile**& table, int entries) {
  if (!table) table = new CModelFile*[entries]();
}

}  // namespace

void FreeGlyphTable(CModelFile**& table) {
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
  allocGlyphTable(g_panelGlyphs, PANEL_GLYPH_COUNT);
  if (!g_camera) g_camera = new (std::nothrow) CCamera({-4200.0f, 500.0f, 212.0f}, {0.0f, -kPi / 2, 0.0f}, 0);
  if (!g_camera) {
    g_errorText = "Scene was not created";
    return 0;
  }
  return 1;
}

int LoadSceneStage1() {
  int r = RegisterStationTextures();
  if (r != 1) return r;
  UploadAllTextures(g_d3dDevice);
  r = CreateBoard();
  if (r != 1) return r;
  PlaceTextPanel(PANEL_INTRO);
  return 1;
}

int LoadSceneStage2() {
  allocGlyphTable(g_testGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_smallDigitGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_cursorModels, CURSOR_MODEL_COUNT);
  ApplyColourSchemeSetting();  // part of the room's set-up: the saved scheme becomes the run's
  int r = RegisterRoomTextures();
  if (r != 1) return r;
  UploadAllTextures(g_d3dDevice);
  return 1;
}

int LoadSceneStage3() {
  allocGlyphTable(g_lessonGlyphs, BOARD_GLYPH_COUNT);
  allocGlyphTable(g_statusGlyphs, STATUS_GLYPH_COUNT);
  return 1;
}

int LoadSceneStage4() { return 1; }

int EndLoadingScreen() {
  ShowCreditPage(1);
  if (g_introTourPending == 1) StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_INTRO, 1);
  g_introTourPending = 0;
  return 1;
}

int LoadSceneStage5() {
  EnableRobotIdleLook();
  return 1;
}

int SetUpScalesAndPenny() {
  g_scalesLoadPending = 0;
  StartRoomTourOnce();
  return 1;
}

void StartRoomTourOnce() {
  if (g_roomTourPending != 1) return;
  g_robotAnimator.SetTurnStep(0.0f, kPi, 0.0f);
  RequestRobotAction(ACTION_TURN_STEP_RESET, 0);
  StartCameraTour(1, 0, 0, GetAppState(), TOUR_ROUTE_ENTRY, 1);
  g_roomTourPending = 0;
}

int CreateBoard() {
  if (!g_board) g_board = new (std::nothrow) CBoard;
  if (!g_board) {
    g_errorText = "Unable to create board class";
    return 0;
  }
  return 1;
}
