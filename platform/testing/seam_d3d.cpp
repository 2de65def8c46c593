/*
 * Passes the tests' choices of card and renderer to the 3D layer's hooks, with a Reset that also
 * switches frame reuse and draw reordering on. ReadBackBuffer fills a pixel copy that At then
 * reads.
 */
#include "platform/testing/seam_d3d.h"

#include "platform/d3d/d3d_layer.h"

namespace seam::d3d {

namespace hooks = platform::d3d::hooks;

void Reset() {
  hooks::ResetCard();
  hooks::SetRenderer(hooks::RendererKind::Null);
  hooks::SetFallbackWindow(nullptr);
  hooks::ResetCounts();
  platform::d3d::SetFrameReuse(true);
  platform::d3d::SetDrawReorder(true);
}

void SetCard(const Card& card) { hooks::SetCard(card); }
const Card& CurrentCard() { return hooks::CurrentCard(); }

void UseNullRenderer() { hooks::SetRenderer(hooks::RendererKind::Null); }

void UseGlRenderer(SDL_Window* window) {
  hooks::SetRenderer(hooks::RendererKind::Gl);
  hooks::SetFallbackWindow(window);
}

void UseEnvironmentRenderer() { platform::d3d::hooks::SetRenderer(std::nullopt); }

Counts GetCounts() { return hooks::GetCounts(); }
void ResetCounts() { hooks::ResetCounts(); }

// Outside the image the result is all zeros. Pixels take four bytes, row by row: at width 640,
// pixel (2, 1) starts at (640 + 2) * 4 = 2568.
std::array<uint8_t, 4> BackBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool ReadBackBuffer(BackBuffer& out) { return hooks::ReadBackBuffer(out.rgba, out.width, out.height); }

}  // namespace seam::d3d
