// The test seam's 3D part: set the simulated card (video memory, modes, z formats, light
// caps, DirectX version), choose the renderer, read call counts and the back buffer.
// Failures of single calls are armed with seam::FailCall("IDirectDraw7::CreateSurface", ...).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/d3d/d3d_hooks.h"

struct SDL_Window;

namespace seam::d3d {

using Card = platform::d3d::hooks::Card;
using ModeDesc = platform::d3d::hooks::ModeDesc;
using Counts = platform::d3d::hooks::Counts;

// The real-run card, the null renderer, counts at zero, no fallback window.
void Reset();

void SetCard(const Card& card);
const Card& CurrentCard();

// Null: no GL context. Gl: draws into window (created with SDL_WINDOW_OPENGL) whenever
// SetCooperativeLevel is handed a window handle that names no window of the layer.
void UseNullRenderer();
void UseGlRenderer(SDL_Window* window = nullptr);
// The renderer SUMROOM_RENDERER names (gl when unset), as a real run chooses it.
void UseEnvironmentRenderer();

Counts GetCounts();
void ResetCounts();

struct BackBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first
  // {r, g, b, a} of pixel (x, y), y from the top.
  std::array<uint8_t, 4> At(int x, int y) const;
};
// False with the null renderer or before a device exists.
bool ReadBackBuffer(BackBuffer& out);

}  // namespace seam::d3d
