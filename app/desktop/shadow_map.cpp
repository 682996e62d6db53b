/*
 * Renders and aims the sun's depth texture. Create must succeed first; then for each update Aim
 * sets the light matrix, and the casters are drawn with that matrix between BeginPass and EndPass.
 * The surface shader afterwards samples the texture with the same matrix, so Aim must not be
 * called again in between.
 */
#include "desktop/shadow_map.h"

#include <cmath>

#include "platform/math/quaternion.h"

namespace wk::desktop {

// Needs the OpenGL context that made the objects to be current still.
ShadowMap::~ShadowMap() {
  if (depth_) glDeleteTextures(1, &depth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool ShadowMap::Create() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a comparison instead of a depth: 1 (lit) where the fragment is
  // no farther from the sun than the stored caster.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so drawing and reading colour are turned off; otherwise the
  // framebuffer could count as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

// `radius` must be above zero, as it sets the texel size divided by below. With radius 64 a texel
// is 128 / 2048 = 0.0625 units, so a light-space x of 10.1 snaps to 10.0625.
void ShadowMap::Aim(Vector3 centre, Vector3 sunDir, float radius) {
  Vector3 dir = sunDir.normalized();
  if (dir.sqrMagnitude() == 0.0f) dir = Vector3::down();
  // Snap the centre to whole shadow-map texels so shadow edges do not crawl as the camera moves.
  const float texelWorld = 2.0f * radius / static_cast<float>(kSize);
  // Near-vertical sunlight is almost parallel to the up vector, which would leave the rotation
  // undefined, so forward takes its place.
  Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Vector3 local = Quaternion::Inverse(rot) * centre;
  local.x = std::floor(local.x / texelWorld) * texelWorld;
  local.y = std::floor(local.y / texelWorld) * texelWorld;
  Vector3 snapped = rot * local;
  const float depth = radius * 4.0f;  // room for tall casters between the sun and the area
  // The eye sits half the depth range back, putting the centre mid-range: radius 50 gives a range
  // of 200 with the centre at 100.
  Vector3 eye = snapped - dir * depth * 0.5f;
  lightViewProj_ = Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.0f, depth) * Matrix4x4::View(eye, rot);
}

void ShadowMap::BeginPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // single-sided ground and planes still cast
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, so a lit surface does not shadow itself through
  // rounding.
  glPolygonOffset(2.0f, 4.0f);
}

// Depth testing stays on and face culling off; the next pass sets what it needs.
void ShadowMap::EndPass(int viewportWidth, int viewportHeight) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewportWidth, viewportHeight);
}

}  // namespace wk::desktop
