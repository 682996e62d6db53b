#pragma once
// The small corner map: a square view of the world around a target (the player; else the main
// camera), north (+Z) up, or turning with the target. It places every shown marker of the
// scene; markers outside the map's square are left out. Drawn by the renderer while this
// component is enabled on an active object.
#include <vector>

#include "platform/render/color.h"
#include "platform/render/mini_map_marker.h"
#include "platform/math/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace wk {

class Engine;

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

  Rect ScreenRect(int screenWidth, int screenHeight) const;
  // The world point at the map's centre and the map's turn (degrees) this frame.
  Vector3 CentrePosition(const Engine& engine) const;
  float MapRotation() const;
  // Where each shown marker of an active object lands, in scene order.
  std::vector<MarkerPlacement> PlaceMarkers(const Engine& engine, int screenWidth, int screenHeight) const;
};

}  // namespace wk
