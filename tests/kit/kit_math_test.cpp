// The matrix helpers' conventions (row vectors, left factor first) and the Hermite curve.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/kit_math.h"

namespace {

// Multiplies the point as a row vector with an implied w of 1, so the fourth row adds the
// translation. The fourth column is not used.
D3DVECTOR Apply(const D3DMATRIX& m, D3DVECTOR p) {
  return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
          p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

void ExpectNear(D3DVECTOR a, D3DVECTOR b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

// A quarter turn (pi / 2) as a float; its cosine is not exactly 0, which is why ExpectNear allows
// 1e-5.
constexpr float kQuarter = 1.57079637f;

TEST(KitMath, RotationsTurnTheDocumentedWay) {
  D3DMATRIX m;
  MakeRotationX(&m, kQuarter);
  ExpectNear(Apply(m, {0, 1, 0}), {0, 0, 1});  // +y towards +z
  MakeRotationY(&m, kQuarter);
  ExpectNear(Apply(m, {0, 0, 1}), {1, 0, 0});  // +z towards +x
  MakeRotationZ(&m, kQuarter);
  ExpectNear(Apply(m, {1, 0, 0}), {0, 1, 0});  // +x towards +y
  MakeScaleMatrix(&m, 2, 3, 4);
  ExpectNear(Apply(m, {1, 1, 1}), {2, 3, 4});
}

TEST(KitMath, TheLeftFactorActsFirstAndTheResultMayAliasAnOperand) {
  D3DMATRIX t, r, tr, rt;
  MakeTranslationMatrix(&t, 10, 0, 0);
  MakeRotationZ(&r, kQuarter);
  MultiplyMatrices(&tr, &t, &r);
  MultiplyMatrices(&rt, &r, &t);
  // t takes the origin to (10, 0, 0), then r turns +x to +y, giving (0, 10, 0).
  ExpectNear(Apply(tr, {0, 0, 0}), {0, 10, 0});  // moved, then turned
  ExpectNear(Apply(rt, {0, 0, 0}), {10, 0, 0});  // turned, then moved
  D3DMATRIX a = t;
  MultiplyMatrices(&a, &a, &r);
  // Compared byte for byte: writing the result over an operand before it has been fully read would
  // change later elements.
  EXPECT_EQ(std::memcmp(&a, &tr, sizeof a), 0);
  D3DMATRIX b = t;
  MultiplyMatrices(&b, &r, &b);
  EXPECT_EQ(std::memcmp(&b, &rt, sizeof b), 0);
}

TEST(KitMath, HermiteMeetsItsEndsAndBulgesAlongTheTangents) {
  D3DVECTOR p1{0, 0, 0}, p2{10, 0, 0}, t1{0, 0, -10}, t2{0, 0, 10}, out;
  // Vec3Hermite returns its out pointer, so the result can be used in place.
  ExpectNear(*Vec3Hermite(&out, &p1, &t1, &p2, &t2, 0), p1);
  ExpectNear(*Vec3Hermite(&out, &p1, &t1, &p2, &t2, 1), p2);
  Vec3Hermite(&out, &p1, &t1, &p2, &t2, 0.5f);
  // (s³-2s²+s)·-10 + (s³-s²)·10 at s = 0.5: -1.25 - 1.25.
  ExpectNear(out, {5, 0, -2.5f});
}

}  // namespace
