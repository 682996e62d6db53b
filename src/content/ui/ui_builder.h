#pragma once
// Small helpers for building the game's UI trees in scene recipes.
#include <string>

#include "platform/math/vector2.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace wk {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace wk

namespace wk::content {

// A placement inside the parent: anchor point (0..1 on both axes, also the pivot), offset from
// it in canvas units, and size.
struct Place {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset;
  Vector2 size{100.0f, 40.0f};
};

GameObject& Panel(const std::string& name, Transform* parent, const Place& place);
// Where `go` goes while the screen is upright (a phone held upright, the canvas 720 units wide);
// it keeps its present place otherwise.
void PortraitPlace(GameObject& go, const Place& place);
template <typename C>
C& Portrait(C& component, const Place& place) {
  PortraitPlace(component.gameObject(), place);
  return component;
}
// A panel covering its whole parent.
GameObject& FullPanel(const std::string& name, Transform* parent);
Image& AddImage(const std::string& name, Transform* parent, const Place& place, Color color);
Text& AddText(const std::string& name, Transform* parent, const Place& place, const std::string& text, int fontSize,
              TextAnchor alignment = TextAnchor::kMiddleCenter, Color color = Color::white());
// A rounded button: a coloured image with a label child named "Label".
Button& AddButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                  Color color);

}  // namespace wk::content
