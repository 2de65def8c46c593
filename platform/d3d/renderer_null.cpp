// The null renderer: the device keeps its states and counts its calls; nothing is drawn
// and no GL context exists, so logic tests run anywhere and fast.
#include "platform/d3d/d3d_internal.h"

namespace platform::d3d {
namespace {

class NullRenderer final : public Renderer {
 public:
  bool Open(SDL_Window*, DWORD, DWORD) override { return true; }
  void Clear(const DeviceState&, std::span<const D3DRECT>, DWORD, D3DCOLOR, float) override {}
  void Draw(const DeviceState&, const DrawCall&) override {}
  void Present() override {}
  bool ReadBack(std::vector<uint8_t>&, int&, int&) override { return false; }
  void ForgetTexture(uint32_t) override {}
};

}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace platform::d3d
