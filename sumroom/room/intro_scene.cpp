// The intro scene (intro_scene.h).
#include "sumroom/room/intro_scene.h"

#include "platform/d3d/d3d7.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/glyph_passes.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/state_chain.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
// The spin is clamped to exactly 2 pi, so the wrap test sits slightly below it and does not hang
// on an exact float comparison.
constexpr float kSpinWrap = kTwoPi - 0.001f;
constexpr float kTiltSnap = 0.017f;          // the tilt snaps upright this close to pi/2
constexpr float kArrivalWindow = 0.05235f;   // 3 degrees either side of the arrival spin
constexpr float kNearStationX = -583.0f;     // closer than this the final turn runs faster
constexpr float kNearStationFactor = 5.0f;
constexpr float kStarsOffsetX = 1200.0f;

// Turns about the object's own origin first and moves it afterwards; the other order would swing
// it round the world's origin.
void translated(D3DMATRIX* out, float yaw, float x, float y, float z) {
  D3DMATRIX t;
  MakeRotationY(out, yaw);
  MakeTranslationMatrix(&t, x, y, z);
  MultiplyMatrices(out, out, &t);
}

// The spin about Y comes before the tilt about Z, so the station turns about its own axis and that
// axis is then tilted. RenderIntroScene leaves g_stationWorld as identity, so this must run again
// before each draw.
void buildStationWorld() {
  D3DMATRIX m;
  MakeRotationY(&g_stationWorld, g_stationSpin);
  MakeRotationZ(&m, g_stationTilt);
  MultiplyMatrices(&g_stationWorld, &g_stationWorld, &m);
  MakeTranslationMatrix(&m, g_stationPosition.x, g_stationPosition.y, g_stationPosition.z);
  MultiplyMatrices(&g_stationWorld, &g_stationWorld, &m);
}

// In the intro lighting stays on after each group; only the group's light goes off.
void lightOn(int n) {
  // A light that is not usable leaves the device untouched, its lighting state included.
  if (g_lightUsable[n] != 1) return;
  g_d3dDevice->LightEnable(static_cast<DWORD>(n), TRUE);
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
}

void lightOff(int n) {
  if (g_lightUsable[n] != 1) return;
  g_d3dDevice->LightEnable(static_cast<DWORD>(n), FALSE);
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
}

void drawSphere(SphereMesh* mesh, const char* texture, D3DMATRIX& world) {
  g_d3dDevice->SetTexture(0, GetNamedTextureSurface(texture));
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  g_d3dDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, mesh->vertices,
                                    static_cast<DWORD>(mesh->vertexCount), mesh->indices,
                                    static_cast<DWORD>(mesh->indexCount), 0);
}

// The text panel's glyphs, each cell shifted so the credit page stands ahead of the camera.
void drawCreditPanel() {
  // An index outside the table falls back to page 0, so the offsets are never read out of bounds.
  int page = g_creditPage >= 0 && g_creditPage < CREDIT_PANEL_COUNT ? g_creditPage : 0;
  RenderPanelGlyphsAt(g_creditPanelOffsets[page]);
}

// Restore brings back the surface's memory, not its picture; that is enough here because the frame
// is cleared and drawn afresh.
void restoreIfLost(IDirectDrawSurface7* s) {
  if (s && s->IsLost() == DDERR_SURFACELOST) s->Restore();
}

}  // namespace

void StepStation(float dt) {
  if (g_stationFinalTurn == 0) {
    // The approach: a slow spin and a tilt up to upright.
    if (g_stationSpin < kSpinWrap) {
      g_stationSpin += g_stationSpinRate * dt;
      // An overshoot stops at 2 pi for one step, and the next step restarts from a single step's
      // angle.
      if (g_stationSpin > kTwoPi) g_stationSpin = kTwoPi;
    } else {
      g_stationSpin = g_stationSpinRate * dt;
    }
    if (g_stationTilt < kHalfPi - kTiltSnap) {
      // At STATION_TILT_RATE this is 0.1396 radians a second, so the way from STATION_START_TILT
      // to upright, about 2.79 radians, takes some 20 seconds.
      g_stationTilt += 2.0f * (g_stationTiltRate * dt);
      if (g_stationTilt > kHalfPi) g_stationTilt = kHalfPi;
    } else {
      g_stationTilt = kHalfPi;
    }
    return;
  }
  // The final turn: upright, until the spin stands within the arrival window.
  if (g_stationSpin >= kSpinWrap) {
    // A spin already past the window has to go on through 2 pi and come round to it again, since
    // the station turns one way only.
    g_stationSpin = g_stationSpinRate * dt;
  } else if (g_stationSpin >= STATION_ARRIVAL_SPIN - kArrivalWindow &&
             g_stationSpin <= STATION_ARRIVAL_SPIN + kArrivalWindow) {
    // Once set, the spin stays inside the window, so later steps come back here and the station
    // holds still.
    g_stationSpin = STATION_ARRIVAL_SPIN;
    g_stationArrived = 1;
  } else {
    // The camera starts at x -4200 and the station stands at x -266, so a greater x means a nearer
    // camera. At STATION_SPIN_RATE the faster turn is 0.82 radians a second; a step must stay
    // below the window's width of 0.1047 or it can pass over it.
    float k = g_camera && g_camera->GetPosition().x > kNearStationX ? kNearStationFactor : 1.0f;
    g_stationSpin += g_stationSpinRate * dt * k;
    if (g_stationSpin > kTwoPi) g_stationSpin = kTwoPi;
  }
  // Upright at once, even if the approach had not finished its tilt.
  g_stationTilt = kHalfPi;
}

void UpdateIntroScene(float dt) {
  if (g_starsMesh)
    translated(&g_starsWorld, g_starsAngle, g_starsPosition.x - kStarsOffsetX, g_starsPosition.y, g_starsPosition.z);
  if (g_earthMesh)
    translated(&g_earthWorld, g_earthAngle, g_earthPosition.x, g_earthPosition.y, g_earthPosition.z);
  // The moon borrows the Earth's angle and stands 100 units above the Earth's height; only its x
  // and z are its own.
  if (g_moonMesh) translated(&g_moonWorld, g_earthAngle, g_moonX, g_earthPosition.y + 100.0f, g_moonZ);
  if (!g_stationModel || g_stationReady != 1) return;
  int state = GetAppState();
  if (state == APP_STATE_INTRO) {
    StepStation(dt);
    buildStationWorld();
  } else if (state == APP_STATE_LOADING) {
    buildStationWorld();  // waiting: drawn where it stands
  }
}

void RenderIntroScene(float dt) {
  D3DMATRIX view;
  // Runs before the device check, so the tour moves on even when nothing can be drawn.
  if (g_camera) g_camera->UpdateView(&view, dt);  // sets the view; the intro tour flies here
  if (!g_d3dDevice || !g_primarySurface) {
    if (GetAppState() == APP_STATE_INTRO) RunTourEvent();
    return;
  }
  restoreIfLost(g_primarySurface);
  restoreIfLost(g_backBuffer);
  restoreIfLost(g_zBuffer);
  g_d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  // Tour events run after the camera's step and outside the scene, so what they change already
  // shows in this frame.
  if (GetAppState() == APP_STATE_INTRO) RunTourEvent();
  if (SUCCEEDED(g_d3dDevice->BeginScene())) {
    // The material stays set on the device between frames, so it is put back to white before the
    // spheres are drawn.
    D3DMATERIAL7 white{};
    white.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    white.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    g_d3dDevice->SetMaterial(&white);

    lightOn(1);
    if (g_earthMesh) drawSphere(g_earthMesh, "earth.bmp", g_earthWorld);
    if (g_moonMesh) drawSphere(g_moonMesh, "moon.bmp", g_moonWorld);
    lightOff(1);

    lightOn(2);
    if (g_starsMesh) drawSphere(g_starsMesh, "stars.bmp", g_starsWorld);
    drawCreditPanel();
    lightOff(2);

    lightOn(0);
    if (g_stationModel && g_stationReady == 1) {
      g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &g_stationWorld);
      g_stationModel->Render(g_d3dDevice);
      // Puts the device's world transform back to identity for later drawing, at the cost of the
      // station's matrix, which UpdateIntroScene rebuilds.
      MakeIdentityMatrix(&g_stationWorld);
      g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &g_stationWorld);
    }
    lightOff(0);
    g_d3dDevice->EndScene();
  }
  g_primarySurface->Flip(nullptr, DDFLIP_WAIT);
}
