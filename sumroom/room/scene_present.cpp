/*
 * Clears colour and depth, then flips with a wait; without a device or primary surface it does
 * nothing.
 */
#include "sumroom/room/scene_present.h"

#include "platform/d3d/d3d.h"
#include "sumroom/shell/display.h"

void PresentClearedFrame() {
  if (!g_d3dDevice || !g_primarySurface) return;
  g_d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  if (SUCCEEDED(g_d3dDevice->BeginScene())) g_d3dDevice->EndScene();
  g_primarySurface->Flip(nullptr, DDFLIP_WAIT);
}
