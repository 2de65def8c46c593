// The gl renderer's frame record: each call kept with what it depends on, compared with the
// same call of the last frame, and the near-first order opaque draws are drawn in.
#include "platform/d3d/renderer_gl_frame.h"

#include <algorithm>
#include <utility>

namespace platform::d3d {

void FrameRecord::AddClear(const DeviceState& s, std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color,
                           float z) {
  Recorded& r = add();
  r.in.kind = Kind::Clear;
  r.in.viewport = s.viewport;
  r.in.clearFlags = flags;
  r.in.clearColor = color;
  r.in.clearZ = z;
  r.in.clearRects = static_cast<DWORD>(rects.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(rects.data());
  r.bytes.assign(bytes, bytes + rects.size_bytes());
  settle();
}

void FrameRecord::AddDraw(const DeviceState& s, const DrawCall& call, const HeldArrays& held, int maxLights) {
  const VertexLayout& L = call.layout;
  const size_t vertexBytes = static_cast<size_t>(call.vertexCount) * L.stride;
  const size_t indexBytes = call.indices ? call.indexCount * sizeof(WORD) : 0;
  SurfaceImpl* texture = s.texture[0];

  Recorded& r = add();
  DrawInput& in = r.in;
  in.kind = Kind::Draw;
  in.type = call.type;
  in.layout = L;
  in.vertexCount = call.vertexCount;
  in.indexCount = indexBytes ? call.indexCount : 0;
  // Arrays in a GL buffer are named by the buffer and the version of its bytes; the rest
  // are copied, to be compared and drawn from the copy.
  if (held.vertexName) {
    in.vertexName = held.vertexName;
    in.vertexVersion = held.vertexVersion;
  } else {
    r.bytes.assign(call.vertices, call.vertices + vertexBytes);
  }
  if (held.indexName) {
    in.indexName = held.indexName;
    in.indexVersion = held.indexVersion;
  } else if (indexBytes) {
    r.indexOffset = r.bytes.size();
    const auto* ib = reinterpret_cast<const uint8_t*>(call.indices);
    r.bytes.insert(r.bytes.end(), ib, ib + indexBytes);
  }
  in.render = s.render;
  in.stage0 = s.stage[0];
  in.world = s.world;
  in.view = s.view;
  in.projection = s.projection;
  in.viewport = s.viewport;
  in.material = s.material;
  for (const auto& [index, slot] : s.lights) {
    if (!slot.enabled || in.lightCount >= std::min(maxLights, kMaxLights)) continue;
    in.lights[in.lightCount++] = slot.light;
  }
  in.depthAttached = s.depthAttached;
  if (texture) {
    in.textureId = texture->id();
    in.textureName = held.textureName;
    in.textureGeneration = texture->pixels().generation;
    in.textureKeyed = texture->pixels().hasColorKey;
  }
  const auto& R = s.render;
  r.opaque = held.vertexBounds && s.depthAttached && R[D3DRENDERSTATE_ZENABLE] != D3DZB_FALSE &&
             (R[D3DRENDERSTATE_ZFUNC] == D3DCMP_LESS || R[D3DRENDERSTATE_ZFUNC] == D3DCMP_LESSEQUAL) &&
             R[D3DRENDERSTATE_ZWRITEENABLE] && !R[D3DRENDERSTATE_ALPHABLENDENABLE] &&
             !R[D3DRENDERSTATE_ALPHATESTENABLE] && !(in.textureKeyed && R[D3DRENDERSTATE_COLORKEYENABLE]);
  r.extent = r.opaque ? ExtentOf(*held.vertexBounds, Multiply(Multiply(s.world, s.view), s.projection), s.viewport)
                      : Extent{};
  settle();
}

Recorded& FrameRecord::add() {
  if (count_ == calls_.size()) calls_.emplace_back();
  Recorded& r = calls_[count_++];
  std::memset(static_cast<void*>(&r.in), 0, sizeof r.in);
  r.bytes.clear();
  r.indexOffset = 0;
  r.extent = Extent{};
  r.opaque = false;
  return r;
}

// The call just added: the frame is known to differ from the last one once a call does.
void FrameRecord::settle() {
  if (live_) return;
  const size_t i = count_ - 1;
  if (FrameReuse() && i < lastCount_ && calls_[i] == lastCalls_[i]) return;
  live_ = true;
}

std::span<const size_t> FrameRecord::TakePending() {
  live_ = true;
  order_.clear();
  if (drawn_ >= count_) return {};
  for (size_t i = drawn_; i < count_; ++i) order_.push_back(i);
  if (DrawReorder()) nearFirst(order_);
  drawn_ = count_;
  return order_;
}

// Within each run of opaque depth-tested draws (clears and other draws keep their places
// and bound the runs), a draw moves ahead of the ones before it that lie further back, as
// long as it could not tie with any it passes: the pixels are those of the given order,
// and llvmpipe shades far fewer fragments that would be covered.
void FrameRecord::nearFirst(std::vector<size_t>& order) {
  size_t runStart = 0;
  for (size_t j = 0; j < order.size(); ++j) {
    const Recorded& r = calls_[order[j]];
    if (!r.opaque) {
      runStart = j + 1;
      continue;
    }
    for (size_t k = j; k > runStart; --k) {
      const Recorded& before = calls_[order[k - 1]];
      if (!(r.extent.z0 < before.extent.z0) || !DrawnInEitherOrder(r.extent, before.extent)) break;
      std::swap(order[k - 1], order[k]);
      ++MutableCounts().movedDraws;
    }
  }
}

bool FrameRecord::PendingUsesBuffer(uint32_t name) const {
  for (size_t i = drawn_; name && i < count_; ++i)
    if (calls_[i].in.vertexName == name || calls_[i].in.indexName == name) return true;
  return false;
}

bool FrameRecord::PendingUsesTexture(uint32_t name) const {
  for (size_t i = drawn_; name && i < count_; ++i)
    if (calls_[i].in.textureName == name) return true;
  return false;
}

void FrameRecord::EndFrame() {
  std::swap(calls_, lastCalls_);
  lastCount_ = count_;
  count_ = 0;
  drawn_ = 0;
  live_ = false;
}

}  // namespace platform::d3d
