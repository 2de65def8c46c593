// The model kit's matrix and vector helpers: row-vector D3DMATRIX values, where in a product
// A·B the factor A acts on a point first. Called by the camera, the room's frame update, the
// robot and the lessons. Every output may alias an input.
#pragma once

#include "platform/d3d/d3dtypes.h"

// out := a·b (a acts first). Returns out.
D3DMATRIX* MultiplyMatrices(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b);
void       MakeIdentityMatrix(D3DMATRIX* out);
void       MakeTranslationMatrix(D3DMATRIX* out, float x, float y, float z);
// The identity with _11 = sx, _22 = sy, _33 = sz.
void       MakeScaleMatrix(D3DMATRIX* out, float sx, float sy, float sz);
// RX: _22 = cos, _23 = sin, _32 = -sin, _33 = cos (turns +y towards +z).
void       MakeRotationX(D3DMATRIX* out, float radians);
// RY: _11 = cos, _13 = -sin, _31 = sin, _33 = cos (turns +z towards +x).
void       MakeRotationY(D3DMATRIX* out, float radians);
// RZ: _11 = cos, _12 = sin, _21 = -sin, _22 = cos (turns +x towards +y).
void       MakeRotationZ(D3DMATRIX* out, float radians);

// The cubic Hermite curve from p1 (tangent t1) to p2 (tangent t2) at s in 0..1:
// (2s³-3s²+1)p1 + (s³-2s²+s)t1 + (-2s³+3s²)p2 + (s³-s²)t2. Returns out.
D3DVECTOR* Vec3Hermite(D3DVECTOR* out, const D3DVECTOR* p1, const D3DVECTOR* t1,
                       const D3DVECTOR* p2, const D3DVECTOR* t2, float s);
