/*
 * Builds interface nodes in layers: Panel creates and places a node, AddImage and AddText put a
 * graphic on one, and AddButton combines both. FullPanel stretches a node over its parent instead.
 * The returned references point into the scene tree, so callers can go on adjusting what they get.
 */
#include "content/ui/ui_builder.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/orientation_layout.h"
#include "platform/ui/rect_transform.h"

namespace wk::content {

GameObject& Panel(const std::string& name, Transform* parent, const Place& place) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& rt = RectTransform::Of(*go);
  rt.SetAnchors(place.anchor, place.anchor);
  // Pivot and anchor are the same point, so anchor (0, 0) with no offset lays the panel's own
  // corner on the parent's corner.
  rt.set_pivot(place.anchor);
  rt.set_anchoredPosition(place.offset);
  rt.set_sizeDelta(place.size);
  return *go;
}

void PortraitPlace(GameObject& go, const Place& place) {
  auto* layout = go.GetComponent<OrientationLayout>();
  // A second call replaces the portrait place on the layout already there.
  if (!layout) layout = go.AddComponent<OrientationLayout>();
  layout->SetPortrait({place.anchor, place.anchor, place.anchor, place.offset, place.size});
}

GameObject& FullPanel(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform::Of(*go).Stretch();
  return *go;
}

Image& AddImage(const std::string& name, Transform* parent, const Place& place, Color color) {
  Image* image = Panel(name, parent, place).AddComponent<Image>();
  image->set_color(color);
  return *image;
}

Text& AddText(const std::string& name, Transform* parent, const Place& place, const std::string& text, int fontSize,
              TextAnchor alignment, Color color) {
  Text* t = Panel(name, parent, place).AddComponent<Text>();
  t->set_text(text);
  t->set_fontSize(fontSize);
  t->set_alignment(alignment);
  t->set_color(color);
  // A label lies over its button and must not catch the pointer in its place.
  t->set_raycastTarget(false);
  return *t;
}

Button& AddButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                  Color color) {
  Image& background = AddImage(name, parent, place, color);
  Button* button = background.gameObject().AddComponent<Button>();
  // The font is 40% of the height: a button 40 high gets size 16.
  Text& text = AddText("Label", &background.transform(), {{0.5f, 0.5f}, {}, place.size}, label,
                       static_cast<int>(place.size.y * 0.4f));
  RectTransform::Of(text.gameObject()).Stretch();
  return *button;
}

}  // namespace wk::content
