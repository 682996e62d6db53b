/*
 * Works out where the map sits on the screen, which part of a background it shows and where its
 * markers go. Background and markers both start from CentrePosition, so they stay aligned. Markers
 * are first placed in map units, where -1 to 1 spans the map, and then scaled to the screen
 * rectangle.
 */
#include "platform/render/mini_map.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace wk {

Rect MiniMap::ScreenRect(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const bool left = corner == ScreenCorner::kTopLeft || corner == ScreenCorner::kBottomLeft;
  const bool top = corner == ScreenCorner::kTopLeft || corner == ScreenCorner::kTopRight;
  // y counts upward from the bottom of the screen. At screen width 800, margin 10 and screenSize
  // 200, a right-hand corner gives x 590.
  return {left ? margin : w - margin - screenSize, top ? h - margin - screenSize : margin, screenSize, screenSize};
}

Vector3 MiniMap::CentrePosition(const Engine& engine) const {
  if (GameObject* t = target.get()) return t->transform().position();
  if (const Camera* cam = Camera::Main(engine)) return cam->transform().position();
  return Vector3::zero();
}

float MiniMap::MapRotation() const {
  GameObject* t = target.get();
  return rotateWithTarget && t ? t->transform().eulerAngles().y : 0.0f;
}

bool MiniMap::BackgroundUv(const Engine& engine, Rect& uv) const {
  // A turned map cannot be cut out as an upright rectangle, so rotateWithTarget rules the
  // background out. On false `uv` is left untouched.
  if (!background || rotateWithTarget || !(backgroundArea.width > 0.0f) || !(backgroundArea.height > 0.0f)) return false;
  if (!(worldRadius > 0.0f)) return false;
  const Vector3 c = CentrePosition(engine);
  // backgroundArea.y runs along world z. An area from x -100 with width 200, seen from centre 0 at
  // radius 50, gives uv x 0.25 and width 0.5.
  uv = {(c.x - worldRadius - backgroundArea.x) / backgroundArea.width,
        (c.z - worldRadius - backgroundArea.y) / backgroundArea.height, 2.0f * worldRadius / backgroundArea.width,
        2.0f * worldRadius / backgroundArea.height};
  return true;
}

namespace {
// Whether the main camera sees the marker's object (a renderer on it or below it).
bool Seen(const MiniMapMarker& m) {
  for (const MeshRenderer* r : m.gameObject().GetComponentsInChildren<MeshRenderer>()) {
    if (r->isVisible()) return true;
  }
  return false;
}
}  // namespace

std::vector<MarkerPlacement> MiniMap::PlaceMarkers(const Engine& engine, int screenWidth, int screenHeight) const {
  std::vector<MarkerPlacement> out;
  if (!(worldRadius > 0.0f)) return out;
  const Rect r = ScreenRect(screenWidth, screenHeight);
  const Vector2 mid = r.center();
  const Vector3 centre = CentrePosition(engine);
  const float turn = MapRotation();
  const float c = std::cos(turn * Mathf::kDeg2Rad), s = std::sin(turn * Mathf::kDeg2Rad);
  for (const MiniMapMarker* m : engine.FindObjectsOfType<MiniMapMarker>()) {
    if (!m->visible || !m->isActiveAndEnabled()) continue;
    Vector3 rel = m->transform().position() + m->worldOffset - centre;
    // Turn the world so the target's heading points up the map.
    float mx = (rel.x * c - rel.z * s) / worldRadius;
    // With turn 90 the target faces +X, so a marker 10 units ahead at radius 20 gets mx 0 and my
    // 0.5.
    float my = (rel.x * s + rel.z * c) / worldRadius;
    const float beyond = std::fmax(std::fabs(mx), std::fabs(my));
    if (beyond > 1.0f) {
      // Past the edge, only markers whose object the main camera sees are kept.
      if (!Seen(*m)) continue;
      // Dividing both by the larger keeps the direction: (2, 1) becomes (1, 0.5).
      mx /= beyond;  // onto the edge, towards where it is
      my /= beyond;
    }
    MarkerPlacement p;
    p.marker = m;
    p.position = {mid.x + mx * r.width * 0.5f, mid.y + my * r.height * 0.5f};
    // Taking off the map's own turn keeps the icon's heading right on a rotated map.
    p.rotation = m->rotateWithObject ? m->transform().eulerAngles().y - turn : 0.0f;
    p.size = m->size;
    out.push_back(p);
  }
  return out;
}

}  // namespace wk
