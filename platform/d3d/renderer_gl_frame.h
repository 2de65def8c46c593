// Inside the gl renderer: the frame it records. Each clear and draw is kept with everything
// it depends on, compared with the same call of the last frame (a frame equal in every call
// is not drawn again) and drawn later, opaque depth-tested draws nearest first where no
// pixel can tell. renderer_gl.cpp adds the calls and draws them; nothing here calls GL.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/d3d/d3d_internal.h"

namespace platform::d3d {

inline constexpr int kMaxLights = 8;  // lights a draw takes, the enabled ones in index order

// Direct3D's row-vector product a x b.
inline D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  const float* x = &a._11;
  const float* y = &b._11;
  D3DMATRIX r{};
  float* o = &r._11;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += x[i * 4 + k] * y[k * 4 + j];
      o[i * 4 + j] = s;
    }
  return r;
}

enum class Kind : uint32_t { Clear, Draw };

// Everything one clear or draw of a frame depends on, so that it can be drawn later and
// compared with the same call of the last frame. Plain bytes, zero-filled before use, so
// that a byte compare sees every field and no stray padding. GL object names are GLuint.
struct DrawInput {
  Kind kind;
  D3DVIEWPORT7 viewport;
  // A clear.
  DWORD clearFlags;
  D3DCOLOR clearColor;
  float clearZ;
  DWORD clearRects;  // held in the record's bytes
  // A draw.
  D3DPRIMITIVETYPE type;
  VertexLayout layout;
  DWORD vertexCount, indexCount;
  uint32_t vertexName, indexName;  // GL buffers, or 0: the record's bytes hold the array
  uint64_t vertexVersion, indexVersion;
  std::array<DWORD, D3D_MAX_RENDERSTATES> render;
  std::array<DWORD, D3D_MAX_STAGESTATES> stage0;
  D3DMATRIX world, view, projection;
  D3DMATERIAL7 material;
  std::array<D3DLIGHT7, kMaxLights> lights;  // the enabled ones, in index order
  int32_t lightCount;
  uint32_t textureName;  // 0: drawn without a texture
  uint32_t textureId;
  uint64_t textureGeneration;
  bool textureKeyed;
  bool depthAttached;
};
static_assert(std::is_trivially_copyable_v<DrawInput>);

struct Recorded {
  DrawInput in;
  std::vector<uint8_t> bytes;  // copied arrays: vertices, then indices from indexOffset; or rects
  size_t indexOffset = 0;
  // Where the draw lands, and whether it is opaque and depth-tested, so that its place in
  // the frame is free among others of its kind that it cannot tie with (not compared).
  Extent extent;
  bool opaque = false;
  bool operator==(const Recorded& o) const {
    return std::memcmp(&in, &o.in, sizeof in) == 0 && indexOffset == o.indexOffset && bytes == o.bytes;
  }
};

// Where a draw's arrays are as the renderer holds them. A vertex array in a buffer slot
// (untransformed, not empty) has its box; an array with a GL name is drawn from that buffer
// at that version of its bytes, one without is copied into the record.
struct HeldArrays {
  const Bounds* vertexBounds = nullptr;  // null: not in a buffer slot
  uint32_t vertexName = 0, indexName = 0;
  uint64_t vertexVersion = 0, indexVersion = 0;
  uint32_t textureName = 0;  // 0: drawn without a texture
};

// This frame's calls so far and the last frame's. A frame's calls are held back while
// each equals the same call of the last frame; once one differs the frame is live, and is
// drawn at the flip, or sooner where a GL object its calls use is about to change.
class FrameRecord {
 public:
  void AddClear(const DeviceState& s, std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z);
  // maxLights: the lights GL has.
  void AddDraw(const DeviceState& s, const DrawCall& call, const HeldArrays& held, int maxLights);

  // Marks the frame live and hands over the calls not yet drawn, as indices for call(), in
  // the order to draw them; they count as drawn from now on.
  std::span<const size_t> TakePending();
  const Recorded& call(size_t i) const { return calls_[i]; }
  size_t count() const { return count_; }
  // A call not yet drawn uses this GL buffer or texture (never for name 0).
  bool PendingUsesBuffer(uint32_t name) const;
  bool PendingUsesTexture(uint32_t name) const;
  // Frame reuse is on and the frame so far equals the last one, call for call, in number too.
  bool RepeatsLast() const { return FrameReuse() && !live_ && count_ == lastCount_; }
  // The frame is over (drawn or not): it becomes the last frame, compared with the next.
  void EndFrame();

 private:
  Recorded& add();
  void settle();
  void nearFirst(std::vector<size_t>& order);

  // Vectors kept for their capacity.
  std::vector<Recorded> calls_, lastCalls_;
  size_t count_ = 0, lastCount_ = 0;
  bool live_ = false;          // this frame differs from the last: its calls are drawn
  size_t drawn_ = 0;           // this frame's calls handed over so far
  std::vector<size_t> order_;  // the order TakePending hands them over in
};

}  // namespace platform::d3d
