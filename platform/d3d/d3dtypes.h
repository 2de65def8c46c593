// Direct3D 7's plain records as the tutor uses them: vectors, matrices, vertices, colours.
// Layouts are those of the original (floats, no padding); matrices are row-vector, row-major.
#pragma once

#include "platform/win32/win_types.h"

using D3DVALUE = float;
using D3DCOLOR = DWORD;  // 0xAARRGGBB

struct D3DVECTOR {
  D3DVALUE x, y, z;
};
static_assert(sizeof(D3DVECTOR) == 12);

struct D3DMATRIX {
  D3DVALUE _11, _12, _13, _14;
  D3DVALUE _21, _22, _23, _24;
  D3DVALUE _31, _32, _33, _34;
  D3DVALUE _41, _42, _43, _44;
};
static_assert(sizeof(D3DMATRIX) == 64);

// D3DFVF_VERTEX: position, normal, one texture coordinate pair.
struct D3DVERTEX {
  D3DVALUE x, y, z;
  D3DVALUE nx, ny, nz;
  D3DVALUE tu, tv;
};
static_assert(sizeof(D3DVERTEX) == 32);

struct D3DCOLORVALUE {
  D3DVALUE r, g, b, a;
};
static_assert(sizeof(D3DCOLORVALUE) == 16);

inline constexpr D3DCOLOR D3DRGBA(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<DWORD>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
inline constexpr D3DCOLOR D3DRGB(float r, float g, float b) { return D3DRGBA(r, g, b, 1.0f); }
