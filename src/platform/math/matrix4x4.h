#pragma once
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wk {

// Column-major 4x4 matrix (m[col * 4 + row]), column vectors, as OpenGL expects.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 Rotate(Quaternion r);
  // Left-handed perspective projection mapping view-space +Z forward to clip space (-1..1 depth).
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // World-to-view matrix of a camera at `eye` with the given rotation.
  static Matrix4x4 View(Vector3 eye, Quaternion rotation);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
};

}  // namespace wk
