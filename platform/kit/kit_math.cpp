/*
 * Builds and combines 4x4 row-vector matrices and evaluates a cubic curve for animation. The
 * translation, scale and rotation makers start from the identity and overwrite only the cells they
 * need, so they replace what out held rather than adding to it; transforms are chained with
 * MultiplyMatrices.
 */
#include "platform/kit/kit_math.h"

#include <cmath>

namespace {
// Views the matrix as 16 floats stored row by row: cell 4 * i + j is row i, column j.
float* Cells(D3DMATRIX* m) { return &m->_11; }
const float* Cells(const D3DMATRIX* m) { return &m->_11; }
}  // namespace

D3DMATRIX* MultiplyMatrices(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b) {
  const float* pa = Cells(a);
  const float* pb = Cells(b);
  // Collected apart from out, which may be a or b and is still being read.
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += pa[4 * i + k] * pb[4 * k + j];
      r[4 * i + j] = s;
    }
  float* po = Cells(out);
  for (int i = 0; i < 16; ++i) po[i] = r[i];
  return out;
}

void MakeIdentityMatrix(D3DMATRIX* out) {
  *out = D3DMATRIX{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void MakeTranslationMatrix(D3DMATRIX* out, float x, float y, float z) {
  MakeIdentityMatrix(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
}

void MakeScaleMatrix(D3DMATRIX* out, float sx, float sy, float sz) {
  MakeIdentityMatrix(out);
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
}

void MakeRotationX(D3DMATRIX* out, float radians) {
  MakeIdentityMatrix(out);
  float c = std::cos(radians), s = std::sin(radians);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
}

void MakeRotationY(D3DMATRIX* out, float radians) {
  MakeIdentityMatrix(out);
  float c = std::cos(radians), s = std::sin(radians);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
}

void MakeRotationZ(D3DMATRIX* out, float radians) {
  MakeIdentityMatrix(out);
  float c = std::cos(radians), s = std::sin(radians);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
}

D3DVECTOR* Vec3Hermite(D3DVECTOR* out, const D3DVECTOR* p1, const D3DVECTOR* t1,
                       const D3DVECTOR* p2, const D3DVECTOR* t2, float s) {
  float s2 = s * s, s3 = s2 * s;
  float h1 = 2 * s3 - 3 * s2 + 1, h2 = s3 - 2 * s2 + s, h3 = -2 * s3 + 3 * s2, h4 = s3 - s2;
  D3DVECTOR r{h1 * p1->x + h2 * t1->x + h3 * p2->x + h4 * t2->x,
              h1 * p1->y + h2 * t1->y + h3 * p2->y + h4 * t2->y,
              h1 * p1->z + h2 * t1->z + h3 * p2->z + h4 * t2->z};
  *out = r;
  return out;
}
