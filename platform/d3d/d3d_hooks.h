// The 3D layer's switches for the test seam (platform/testing/seam_d3d.h) and for the
// kit's device enumeration: the simulated card, the renderer choice, call counts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/d3d/d3d.h"

struct SDL_Window;

namespace platform::d3d::hooks {

struct ModeDesc {
  DWORD width;
  DWORD height;
  DWORD bitsPerPixel;
};

// What the "card" reports. The defaults are those of a real run.
struct Card {
  DWORD vidMemTotal = 64u * 1024u * 1024u;
  std::vector<ModeDesc> modes = {{640, 480, 16}, {640, 480, 32}, {800, 600, 16},
                                 {800, 600, 32}, {1024, 768, 16}, {1024, 768, 32}};
  std::vector<DWORD> zBufferDepths = {16, 24};  // in the order EnumZBufferFormats offers them
  GUID deviceKind = IID_IDirect3DHALDevice;     // the one device of the driver
  DWORD maxActiveLights = 8;
  DWORD vertexProcessingCaps = D3DVTXPCAPS_DIRECTIONALLIGHTS | D3DVTXPCAPS_POSITIONALLIGHTS |
                               D3DVTXPCAPS_LOCALVIEWER | D3DVTXPCAPS_MATERIALSOURCE7;
  DWORD directXVersion = 0x700;
  DWORD platformId = 2;  // the NT family
};

const Card& CurrentCard();
void SetCard(const Card& card);
void ResetCard();

enum class RendererKind { Gl, Null };
// Overrides SUMROOM_RENDERER; nullopt goes back to the environment's choice.
void SetRenderer(std::optional<RendererKind> kind);
RendererKind ActiveRenderer();

// A window to draw into when the HWND handed to SetCooperativeLevel names none.
void SetFallbackWindow(SDL_Window* window);
SDL_Window* FallbackWindow();

// Calls counted by both renderers since the last ResetCounts.
struct Counts {
  uint64_t clears = 0;
  uint64_t beginScenes = 0;
  uint64_t endScenes = 0;
  uint64_t draws = 0;          // DrawPrimitive and DrawIndexedPrimitive that drew
  uint64_t vertices = 0;       // vertices (or indices) they submitted
  uint64_t flips = 0;
  uint64_t textureUploads = 0; // texture surfaces sent to GL
  uint64_t liveSurfaces = 0;   // surfaces alive now
  uint64_t liveGlTextures = 0; // GL textures alive now
  uint64_t bufferUploads = 0;  // vertex or index arrays sent to a GL buffer (first time or changed)
  uint64_t culledDraws = 0;    // draws the gl renderer skipped as wholly outside the view
  uint64_t reusedFrames = 0;   // flips the gl renderer left the last frame on show (it equalled it)
  uint64_t movedDraws = 0;     // steps by which the gl renderer drew an opaque draw ahead of one before it
  uint64_t surfacePixelBytes = 0;  // bytes of pixels surfaces hold in memory now
};
Counts GetCounts();
void ResetCounts();

// The back buffer as RGBA, top row first; false when there is none (null renderer).
bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace platform::d3d::hooks
