#pragma once
// A camera: what part of the world the renderer shows and how screen points map to it.
// Screen space is in pixels with the origin at the bottom-left corner and z the distance in
// front of the camera; viewport space is 0..1 across the camera's rect. Functions without a
// screen size use Screen (the host's window, 1280x720 headless).
//
// The main camera is the first enabled camera on an active object tagged "MainCamera"; with
// none, nothing is visible (see MeshRenderer).
//
// Several cameras may be live at once. A camera with a targetTexture draws into it (a model
// preview, the overhead map) and never to the screen. The screen cameras (enabled, on active
// objects, without a target texture) are drawn in order of depth, lowest first, each over the
// ones before it within its rect; on equal depth the later in scene order is drawn later. The
// view camera, the one the player sees through and points at, is the last drawn: a close-up
// camera switched on with a higher depth than the main camera takes over the screen, and the
// main camera's view comes back when it is switched off. A camera draws the objects whose layer
// is in its cullingMask, lit by the lights whose cullingMask holds that layer.
#include <memory>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/vector2.h"
#include "platform/render/color.h"
#include "platform/render/frustum.h"
#include "platform/scene/component.h"

namespace wk {

class Engine;
class RenderTexture;

// Part of the screen a camera draws to, as fractions of the screen.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Color backgroundColor = Color::FromBytes(124, 176, 220);  // the sky behind everything
  float depth = 0.0f;
  ViewportRect rect;
  int cullingMask = ~0;                        // layers drawn, a LayerMask value
  std::shared_ptr<RenderTexture> targetTexture;  // drawn into instead of the screen

  bool drawsToScreen() const { return targetTexture == nullptr; }
  // Whether objects on `layer` are drawn (a layer outside 0..31 counts as layer 0).
  bool DrawsLayer(int layer) const;

  // The screen cameras in drawing order, and the last of them (or null).
  static std::vector<Camera*> ScreenCameras(const Engine& engine);
  static Camera* ViewCamera(const Engine& engine);

  // The main camera of the current engine / of `engine`, or null.
  static Camera* main();
  static Camera* Main(const Engine& engine);

  // Width over height of the camera's part of a screen.
  float Aspect(int screenWidth, int screenHeight) const;
  // Of the target texture when there is one, else of the camera's part of the Screen.
  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix(float aspect) const;
  Frustum frustum(float aspect) const;

  Vector3 WorldToViewportPoint(Vector3 world, float aspect) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport, float aspect) const;
  Ray ViewportPointToRay(Vector2 viewport, float aspect) const;

  Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
  Vector3 ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const;
  Ray ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;

 private:
  Vector2 ScreenToViewport(Vector2 screen, int screenWidth, int screenHeight) const;
};

}  // namespace wk
