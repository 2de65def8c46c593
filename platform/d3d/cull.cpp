// Bounds of vertex arrays and the test that puts a box wholly outside the view volume, so
// the gl renderer can skip draws that could not touch a pixel.
#include <algorithm>
#include <cstring>

#include "platform/d3d/d3d_internal.h"

namespace platform::d3d {

Bounds BoundsOf(const uint8_t* vertices, DWORD count, DWORD stride, int position) {
  Bounds b;
  if (!vertices || count == 0 || position < 0) return b;
  float p[3];
  std::memcpy(p, vertices + position, sizeof p);
  std::copy_n(p, 3, b.lo);
  std::copy_n(p, 3, b.hi);
  for (DWORD i = 1; i < count; ++i) {
    std::memcpy(p, vertices + static_cast<size_t>(i) * stride + position, sizeof p);
    for (int k = 0; k < 3; ++k) {
      b.lo[k] = std::min(b.lo[k], p[k]);
      b.hi[k] = std::max(b.hi[k], p[k]);
    }
  }
  // A coordinate that is not a number says nothing about where the vertices are.
  for (int k = 0; k < 3; ++k)
    if (!(b.lo[k] <= b.hi[k])) return Bounds{};
  b.valid = true;
  return b;
}

bool OutsideView(const Bounds& b, const D3DMATRIX& m) {
  if (!b.valid) return false;
  // Every corner in clip space (row vectors, as Direct3D multiplies). The box is outside when
  // all eight corners lie beyond one plane of -w <= x, y <= w, 0 <= z <= w: the planes are
  // linear, so the whole box lies beyond it too.
  unsigned all = 0x3f;
  for (int c = 0; c < 8; ++c) {
    const float x = (c & 1) ? b.hi[0] : b.lo[0];
    const float y = (c & 2) ? b.hi[1] : b.lo[1];
    const float z = (c & 4) ? b.hi[2] : b.lo[2];
    const float cx = x * m._11 + y * m._21 + z * m._31 + m._41;
    const float cy = x * m._12 + y * m._22 + z * m._32 + m._42;
    const float cz = x * m._13 + y * m._23 + z * m._33 + m._43;
    const float cw = x * m._14 + y * m._24 + z * m._34 + m._44;
    unsigned out = 0;
    if (cx < -cw) out |= 1;
    if (cx > cw) out |= 2;
    if (cy < -cw) out |= 4;
    if (cy > cw) out |= 8;
    if (cz < 0) out |= 16;
    if (cz > cw) out |= 32;
    all &= out;
    if (!all) return false;
  }
  return all != 0;
}

}  // namespace platform::d3d
