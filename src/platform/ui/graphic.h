#pragma once
// Graphic: anything the UI renderer draws, and what pointers hit. It fills its RectTransform's rect
// (or the nearest one above it). The renderer draws DrawColor(): the colour times the tint its
// selectable gives it for the current state, with the alpha of the canvas groups above multiplied in.
// A graphic is hit by pointers while it is enabled, its object active, raycastTarget set and no
// canvas group above it stops raycasts; its alpha does not matter.
#include "platform/math/rect.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace wk {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void set_alpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }

  // Set by the selectable that uses this graphic as its target (white when none does).
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }
  Color DrawColor() const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Rect ScreenRect() const;
  Rect ScreenRect(Vector2 screenSize) const;

  // Whether a pointer at this screen point would hit this graphic (hit rules above, point in rect).
  bool IsRaycastHit(Vector2 screenPoint, Vector2 screenSize) const;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace wk
