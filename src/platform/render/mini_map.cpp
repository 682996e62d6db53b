#include "platform/render/mini_map.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace wk {

Rect MiniMap::ScreenRect(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const bool left = corner == ScreenCorner::kTopLeft || corner == ScreenCorner::kBottomLeft;
  const bool top = corner == ScreenCorner::kTopLeft || corner == ScreenCorner::kTopRight;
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
    float my = (rel.x * s + rel.z * c) / worldRadius;
    if (std::fabs(mx) > 1.0f || std::fabs(my) > 1.0f) continue;
    MarkerPlacement p;
    p.marker = m;
    p.position = {mid.x + mx * r.width * 0.5f, mid.y + my * r.height * 0.5f};
    p.rotation = m->rotateWithObject ? m->transform().eulerAngles().y - turn : 0.0f;
    p.size = m->size;
    out.push_back(p);
  }
  return out;
}

}  // namespace wk
