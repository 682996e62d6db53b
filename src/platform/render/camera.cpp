/*
 * Maps points between world, viewport and screen space, and finds the main camera. World points
 * pass through the view matrix and projection into the 0..1 viewport, then through rect into
 * pixels; the reverse path undoes each stage without inverting a matrix. In both directions z
 * carries the distance in front of the camera, so a result can be fed back. Callers must use the
 * same aspect ratio or screen size both ways.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"

namespace wk {

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  return e ? Main(*e) : nullptr;
}

Camera* Camera::Main(const Engine& engine) {
  for (GameObject* go : engine.FindGameObjectsWithTag(kMainCameraTag)) {
    for (Camera* c : go->GetComponents<Camera>()) {
      // Tagged objects may carry disabled cameras, so the search goes on until one is live.
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

float Camera::Aspect(int screenWidth, int screenHeight) const {
  // At least one pixel, so a zero-size rect or window can't cause a division by zero.
  float w = std::max(rect.width * static_cast<float>(screenWidth), 1.0f);
  float h = std::max(rect.height * static_cast<float>(screenHeight), 1.0f);
  return w / h;
}

float Camera::aspect() const {
  if (targetTexture) return targetTexture->aspect();
  return Aspect(Screen::width(), Screen::height());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return Matrix4x4::View(transform().position(), transform().rotation()); }

Matrix4x4 Camera::projectionMatrix(float aspectRatio) const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspectRatio;
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

Frustum Camera::frustum(float aspectRatio) const {
  return Frustum::FromMatrix(projectionMatrix(aspectRatio) * worldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspectRatio) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 p = projectionMatrix(aspectRatio);
  float x = p.at(0, 0) * view.x + p.at(0, 3);
  float y = p.at(1, 1) * view.y + p.at(1, 3);
  // Perspective shrinks with depth and so divides by it; an orthographic view does not, so w is 1.
  float w = orthographic ? 1.0f : view.z;
  // A point in the camera's own plane has depth 0 and would divide by zero; the tiny w avoids
  // that.
  if (w == 0.0f) w = 1e-6f;
  return {(x / w + 1.0f) * 0.5f, (y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport, float aspectRatio) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  // Half the view height at that depth: 60 degrees at depth 10 gives 10 × tan 30°, about 5.77.
  // Viewport (1, 0.5) with aspect 2 then lies about 11.55 to the right, level with the centre.
  float halfH = orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
  Vector3 view{nx * halfH * aspectRatio, ny * halfH, viewport.z};
  return transform().position() + transform().rotation() * view;
}

Ray Camera::ViewportPointToRay(Vector2 viewport, float aspectRatio) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}, aspectRatio);
  // Orthographic rays run parallel, so only the starting point varies with the viewport point.
  if (orthographic) return Ray(nearPoint, transform().forward());
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane}, aspectRatio);
  return Ray(nearPoint, farPoint - nearPoint);
}

Vector2 Camera::ScreenToViewport(Vector2 screen, int screenWidth, int screenHeight) const {
  float w = std::max(rect.width * static_cast<float>(screenWidth), 1.0f);
  float h = std::max(rect.height * static_cast<float>(screenHeight), 1.0f);
  // With rect.x 0.5, rect.width 0.5 and a screen 1000 wide, x 750 gives (750 - 500) / 500 = 0.5.
  // Nothing is clamped, so points outside the rect fall outside 0..1.
  return {(screen.x - rect.x * static_cast<float>(screenWidth)) / w, (screen.y - rect.y * static_cast<float>(screenHeight)) / h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
  Vector3 v = WorldToViewportPoint(world, Aspect(screenWidth, screenHeight));
  float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  return {(rect.x + v.x * rect.width) * sw, (rect.y + v.y * rect.height) * sh, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const {
  Vector2 v = ScreenToViewport({screen.x, screen.y}, screenWidth, screenHeight);
  return ViewportToWorldPoint({v.x, v.y, screen.z}, Aspect(screenWidth, screenHeight));
}

Ray Camera::ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const {
  return ViewportPointToRay(ScreenToViewport(screen, screenWidth, screenHeight), Aspect(screenWidth, screenHeight));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, Screen::width(), Screen::height()); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen, Screen::width(), Screen::height()); }
Ray Camera::ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(screen, Screen::width(), Screen::height()); }

}  // namespace wk
