// Bounds of vertex arrays, the test that puts a box wholly outside the view volume, so the
// gl renderer can skip draws that could not touch a pixel, and where on the screen and at
// what depths a box can land, so it can draw near things first where the order is free.
#include <algorithm>
#include <cmath>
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

Extent ExtentOf(const Bounds& b, const D3DMATRIX& m, const D3DVIEWPORT7& v) {
  Extent e;
  if (!b.valid) return e;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z0 = 0, z1 = 0;
  for (int c = 0; c < 8; ++c) {
    const float x = (c & 1) ? b.hi[0] : b.lo[0];
    const float y = (c & 2) ? b.hi[1] : b.lo[1];
    const float z = (c & 4) ? b.hi[2] : b.lo[2];
    const float cw = x * m._14 + y * m._24 + z * m._34 + m._44;
    // The image of a box wholly in front of the eye is the hull of its corners' images.
    if (!(cw > 1e-6f)) return e;
    const float nx = (x * m._11 + y * m._21 + z * m._31 + m._41) / cw;
    const float ny = (x * m._12 + y * m._22 + z * m._32 + m._42) / cw;
    const float nz = (x * m._13 + y * m._23 + z * m._33 + m._43) / cw;
    if (c == 0) {
      x0 = x1 = nx, y0 = y1 = ny, z0 = z1 = nz;
    } else {
      x0 = std::min(x0, nx), x1 = std::max(x1, nx);
      y0 = std::min(y0, ny), y1 = std::max(y1, ny);
      z0 = std::min(z0, nz), z1 = std::max(z1, nz);
    }
  }
  if (!(x0 <= x1 && y0 <= y1 && z0 <= z1)) return e;  // a corner that is not a number
  const float w = static_cast<float>(v.dwWidth), h = static_cast<float>(v.dwHeight);
  e.x0 = static_cast<float>(v.dwX) + (x0 + 1) * 0.5f * w;
  e.x1 = static_cast<float>(v.dwX) + (x1 + 1) * 0.5f * w;
  e.y0 = static_cast<float>(v.dwY) + (1 - y1) * 0.5f * h;
  e.y1 = static_cast<float>(v.dwY) + (1 - y0) * 0.5f * h;
  // Fragments are clipped to 0..1 before the viewport's depth range maps them.
  z0 = std::clamp(z0, 0.0f, 1.0f);
  z1 = std::clamp(z1, 0.0f, 1.0f);
  e.z0 = v.dvMinZ + z0 * (v.dvMaxZ - v.dvMinZ);
  e.z1 = v.dvMinZ + z1 * (v.dvMaxZ - v.dvMinZ);
  if (e.z0 > e.z1) std::swap(e.z0, e.z1);
  e.known = std::isfinite(e.x0) && std::isfinite(e.x1) && std::isfinite(e.y0) && std::isfinite(e.y1) &&
            std::isfinite(e.z0) && std::isfinite(e.z1);
  return e;
}

bool DrawnInEitherOrder(const Extent& a, const Extent& b) {
  if (!a.known || !b.known) return false;
  // A pixel is shared only if both rectangles hold its centre; a pixel of margin covers
  // the rasterizer's rounding of the edges.
  constexpr float kPixel = 1.0f;
  if (a.x1 + kPixel < b.x0 || b.x1 + kPixel < a.x0 || a.y1 + kPixel < b.y0 || b.y1 + kPixel < a.y0) return true;
  // A 24-bit depth buffer steps by 2^-24; far more than that, and than the float error of
  // the corners, keeps two depths from ever meeting.
  constexpr float kDepthGap = 1e-5f;
  return a.z1 + kDepthGap < b.z0 || b.z1 + kDepthGap < a.z0;
}

}  // namespace platform::d3d
