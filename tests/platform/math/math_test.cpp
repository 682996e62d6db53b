// Coordinates: left-handed, Y up, +Z forward; Euler angles apply Z, then X, then Y.
#include <gtest/gtest.h>

#include "platform/math/matrix4x4.h"
#include "platform/math/random.h"

namespace wk {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, YawOfNinetyTurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // In a left-handed frame a positive pitch tips forward down, and a positive roll lifts right
  // towards up.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());  // pitch down
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(MathTest, EulerOrderIsZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // The rightmost factor acts first on the vector: 50 about Z, then 30 about X, then 40 about Y.
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(50, Vector3::forward());
  ExpectNear(q * Vector3{1, 2, 3}, manual * Vector3{1, 2, 3});
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 0}, {45, 180, 10}, {80, 100, 300}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    // Compares what the rotations do to a vector, not the angles, since different Euler triples
    // can describe the same rotation: 350 and -10 about X, for example.
    ExpectNear(Quaternion::Euler(back) * Vector3{1, 2, 3}, Quaternion::Euler(e) * Vector3{1, 2, 3}, 1e-3f);
  }
}

TEST(MathTest, LookRotationPointsForwardAlongTheDirection) {
  Vector3 d = Vector3{3, -1, 2}.normalized();
  ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d);
  // Turning to face right must not add any roll, so up stays up.
  ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::up(), Vector3::up());
}

TEST(MathTest, MatrixInverseAndTrsAgreeWithTheQuaternion) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Vector3 p{4, 5, 6};
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  // TRS scales, then rotates, then translates: (0, 0, 1) becomes (0, 0, 2), is turned, and lastly
  // moved by (1, 2, 3).
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), Vector3{1, 2, 3} + Quaternion::Euler(10, 20, 30) * Vector3{0, 0, 2});
}

TEST(MathTest, RandomIsRepeatableForASeedAndRangesStayInBounds) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is excluded, so 6 is the largest value. A thousand draws from four values
    // must hit both ends.
    int v = a.RangeInt(3, 7);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    sawMin |= v == 3;
    sawMax |= v == 6;
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(a.RangeInt(5, 5), 5);
}

}  // namespace
}  // namespace wk
