#pragma once
// The small corner map: a square view of the world around a target (the player; else the main
// camera), north (+Z) up, or turning with the target, over a picture of the world when it has one
// (shown north up only). It places every shown marker of the scene; markers outside the map's
// square are left out, except those of objects the main camera sees, which keep to the map's
// edge in their direction, so whatever is on screen is on the map. Drawn by the renderer while
// this component is enabled on an active object.
#include <memory>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/mini_map_marker.h"
#include "platform/math/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace wk {

class Engine;
class Texture;

enum class ScreenCorner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

struct MarkerPlacement {
  const MiniMapMarker* marker = nullptr;
  Vector2 position;       // screen pixels
  float rotation = 0.0f;  // degrees clockwise on the screen
  float size = 0.0f;      // pixels
};

class MiniMap : public Component {
 public:
  Ref<GameObject> target;
  float worldRadius = 60.0f;  // world units from the map's centre to its edge
  float screenSize = 200.0f;  // side of the map in pixels
  float margin = 16.0f;
  ScreenCorner corner = ScreenCorner::kTopRight;
  bool rotateWithTarget = false;
  bool drawTargetArrow = true;
  Color backgroundColor = Color(0.08f, 0.12f, 0.1f, 0.75f);
  Color borderColor = Color(1, 1, 1, 0.8f);
  Color arrowColor = Color::white();
  // A picture of the world (north up: its bottom row is the south edge) and the world x-z area
  // it covers (x, z of the south-west corner, width along x, height along z).
  std::shared_ptr<const Texture> background;
  Rect backgroundArea;

  Rect ScreenRect(int screenWidth, int screenHeight) const;
  // The world point at the map's centre and the map's turn (degrees) this frame.
  Vector3 CentrePosition(const Engine& engine) const;
  float MapRotation() const;
  // The part of the background under the map now, in texture space; false when there is no
  // background to draw (none, an empty area, or a map that turns).
  bool BackgroundUv(const Engine& engine, Rect& uv) const;
  // Where each shown marker of an active object lands, in scene order.
  std::vector<MarkerPlacement> PlaceMarkers(const Engine& engine, int screenWidth, int screenHeight) const;
};

}  // namespace wk
