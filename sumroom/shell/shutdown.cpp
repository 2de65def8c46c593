/*
 * Takes the run apart from the top down. The current application state is left first, while the
 * scene still exists; meshes, models, scene objects, textures and glyph tables go next, before the
 * Direct3D device is released. Input, sound and the device list follow, and the error report comes
 * last, so it can also show a text recorded during the teardown.
 */
#include "sumroom/shell/shutdown.h"

#include <cstdio>

#include "platform/kit/kit_device.h"
#include "platform/kit/kit_texture.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"

namespace {

template <typename T>
void deleteAndNull(T*& object) {
  delete object;
  object = nullptr;
}

// Gives up one reference only. The parameter is a reference to the pointer, so the caller's own
// variable becomes null and a second call does nothing.
template <typename T>
void releaseAndNull(T*& object) {
  if (!object) return;
  object->Release();
  object = nullptr;
}

}  // namespace

void ShowErrorReport() {
  if (!g_errorText) return;
  char caption[260];
  std::snprintf(caption, sizeof caption, "%s%s", APP_WINDOW_TITLE, " Error Report");
  // The box has no owner window, so it does not depend on the main window still being there.
  MessageBox(nullptr, g_errorText, caption, MB_OK);
  g_errorText = nullptr;
}

void ShutdownApplication() {
  LeaveAppState(GetAppState(), 1);

  FreeSphereMesh(g_earthMesh);
  FreeSphereMesh(g_moonMesh);
  FreeSphereMesh(g_starsMesh);
  FreeSphereMesh(g_ballMesh);

  FreeModelSlots();

  // The loop variables are references, so the null lands in the array slot and not in a copy.
  for (CPanelButton*& button : g_panelButtons) deleteAndNull(button);
  for (CRoomBox*& box : g_roomBoxes) deleteAndNull(box);
  deleteAndNull(g_board);
  deleteAndNull(g_camera);

  ReleaseAllTextureSurfaces();

  FreeGlyphTable(g_smallDigitGlyphs);
  FreeGlyphTable(g_cursorModels);
  FreeGlyphTable(g_lessonGlyphs);
  FreeGlyphTable(g_testGlyphs);
  FreeGlyphTable(g_statusGlyphs);
  FreeGlyphTable(g_panelGlyphs);

  if (g_zBuffer && g_backBuffer) {
    g_backBuffer->DeleteAttachedSurface(0, g_zBuffer);
    g_zBuffer = nullptr;
  }
  // Children go before parents: the device before Direct3D, and DirectDraw last.
  releaseAndNull(g_d3dDevice);
  releaseAndNull(g_direct3D);
  releaseAndNull(g_primarySurface);
  releaseAndNull(g_directDraw);

  ReleaseInputDevices();
  ShutdownSound();
  FreeDeviceList();

  ShowErrorReport();
}
