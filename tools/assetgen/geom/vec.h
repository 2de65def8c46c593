// Small vector and matrix arithmetic for the generator's mesh building: points, row-vector
// 4x4 matrices in Direct3D's layout (a point is multiplied on the left, A·B applies A first)
// and the rotations the room's frames use. Used by geom/ and the model builders.
#pragma once

#include <cmath>

#include "platform/xfile/x_scene.h"

namespace assetgen::geom {

struct V3 {
  float x = 0, y = 0, z = 0;
  constexpr V3() = default;
  constexpr V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr V3(const xfile::Vec3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit on purpose
  constexpr operator xfile::Vec3() const { return {x, y, z}; }
};

constexpr V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
constexpr V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
constexpr V3 operator*(float k, V3 a) { return a * k; }
constexpr float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(V3 a) { return std::sqrt(Dot(a, a)); }
// Unit vector along a; (0, 1, 0) for a zero vector so that a degenerate normal stays valid.
inline V3 Normalize(V3 a) {
  float l = Length(a);
  return l > 1e-12f ? a * (1.0f / l) : V3{0, 1, 0};
}

using Mat = xfile::Matrix;
inline constexpr float kPi = 3.14159265358979f;

Mat Mul(const Mat& a, const Mat& b);  // a acts first
Mat Translate(float x, float y, float z);
inline Mat Translate(V3 t) { return Translate(t.x, t.y, t.z); }
Mat Scale(float sx, float sy, float sz);
inline Mat Scale(float s) { return Scale(s, s, s); }
Mat RotX(float a);  // turns +y towards +z
Mat RotY(float a);  // turns +z towards +x
Mat RotZ(float a);  // turns +x towards +y
Mat Inverse(const Mat& m);  // general 4x4; identity when singular

V3 TransformPoint(const Mat& m, V3 p);
V3 TransformDir(const Mat& m, V3 d);     // no translation
V3 TransformNormal(const Mat& m, V3 n);  // inverse transpose of the 3x3 part, normalised
float Det3(const Mat& m);                // determinant of the 3x3 part: < 0 mirrors

}  // namespace assetgen::geom
