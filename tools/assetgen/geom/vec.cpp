/*
 * Builds 4x4 matrices, chains them and applies them to row vectors. Elements are stored row by
 * row, with the translation in 12 to 14. Each builder overwrites just its own elements of an
 * identity, Mul combines the results, and the Transform functions apply them. TransformNormal runs
 * a full Inverse on every call; nothing is cached or shared.
 */
#include "tools/assetgen/geom/vec.h"

namespace assetgen::geom {

Mat Mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
      r[i * 4 + j] = s;
    }
  return r;
}

Mat Translate(float x, float y, float z) {
  Mat m = xfile::kIdentity;
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}

Mat Scale(float sx, float sy, float sz) {
  Mat m = xfile::kIdentity;
  m[0] = sx, m[5] = sy, m[10] = sz;
  return m;
}

Mat RotX(float a) {
  Mat m = xfile::kIdentity;
  float c = std::cos(a), s = std::sin(a);
  m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
  return m;
}

Mat RotY(float a) {
  Mat m = xfile::kIdentity;
  float c = std::cos(a), s = std::sin(a);
  // Row 2 becomes (s, 0, c), so at a = π/2 the point (0, 0, 1) lands on (1, 0, 0).
  m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
  return m;
}

Mat RotZ(float a) {
  Mat m = xfile::kIdentity;
  float c = std::cos(a), s = std::sin(a);
  m[0] = c, m[1] = s, m[4] = -s, m[5] = c;
  return m;
}

Mat Inverse(const Mat& m) {
  // Gauss-Jordan with partial pivoting, in double for well-conditioned frame chains.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i * 4 + j];
      // The right half starts as the identity and ends as the inverse once the left half is
      // reduced.
      a[i][j + 4] = i == j ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // The threshold is absolute: a uniform scale of 1e-13 also counts as singular.
    if (std::fabs(a[p][c]) < 1e-12) return xfile::kIdentity;
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    // Taken before the loop, which overwrites a[c][c].
    double inv = 1.0 / a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] *= inv;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        double f = a[r][c];
        for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
      }
  }
  Mat r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r[i * 4 + j] = float(a[i][j + 4]);
  return r;
}

V3 TransformPoint(const Mat& m, V3 p) {
  return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
          p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

V3 TransformDir(const Mat& m, V3 d) {
  return {d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
          d.x * m[2] + d.y * m[6] + d.z * m[10]};
}

V3 TransformNormal(const Mat& m, V3 n) {
  // Row vectors: n' = n · (M⁻¹)ᵀ, i.e. n'_j = Σ_k n_k · inv[j][k].
  Mat inv = Inverse(m);
  // Under Scale(2, 1, 1), (1, 1, 0) becomes (0.5, 1, 0) before normalising, staying perpendicular
  // to the stretched surface.
  V3 r{n.x * inv[0] + n.y * inv[1] + n.z * inv[2], n.x * inv[4] + n.y * inv[5] + n.z * inv[6],
       n.x * inv[8] + n.y * inv[9] + n.z * inv[10]};
  return Normalize(r);
}

float Det3(const Mat& m) {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
         m[2] * (m[4] * m[9] - m[5] * m[8]);
}

}  // namespace assetgen::geom
