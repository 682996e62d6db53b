#pragma once
// An object's marker on the minimap (enemies, family, quest items, other players).
#include <memory>
#include <string>

#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace wk {

enum class MarkerShape { kCircle, kSquare, kDiamond, kTriangle, kArrow };

class MiniMapMarker : public Component {
 public:
  MarkerShape shape = MarkerShape::kCircle;
  std::shared_ptr<Texture> icon;  // drawn instead of the shape when set
  std::string iconName;           // the picture's name, for code that orders markers by kind
  Color color = Color::white();
  float size = 10.0f;             // pixels on the map
  bool visible = true;
  bool rotateWithObject = false;  // turn the marker with the object's heading
  Vector3 worldOffset;            // added to the object's position
};

}  // namespace wk
