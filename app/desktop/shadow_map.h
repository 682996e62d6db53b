#pragma once
// The sun's depth map: a square of the world around the camera seen from the sun, used by
// the surface shader to darken what lies behind a caster.
#include <epoxy/gl.h>

#include "platform/math/matrix4x4.h"

namespace wk::desktop {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // False when the driver cannot make a depth framebuffer (shadows are then skipped).
  bool Create();
  // Light matrices covering a square of half-size `radius` around `centre`, seen along `sunDir`.
  void Aim(Vector3 centre, Vector3 sunDir, float radius);
  void BeginPass();
  void EndPass(int viewportWidth, int viewportHeight);

  const Matrix4x4& lightViewProj() const { return lightViewProj_; }
  GLuint depthTexture() const { return depth_; }
  float texel() const { return 1.0f / static_cast<float>(kSize); }

 private:
  GLuint fbo_ = 0;
  GLuint depth_ = 0;
  Matrix4x4 lightViewProj_;
};

}  // namespace wk::desktop
