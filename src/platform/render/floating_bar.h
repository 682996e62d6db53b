#pragma once
// A bar floating over an object (an enemy's or a player's health): a screen-facing background
// and a fill of `fill()` of its width in `fillColor`, centred on the screen point of the object's
// position plus `worldOffset`, a fixed size in pixels whatever the distance.
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/math/rect.h"
#include "platform/scene/component.h"

namespace wk {

class Camera;

struct BarPlacement {
  bool onScreen = false;
  Rect background;
  Rect fill;  // the filled part, from the left edge
};

class FloatingBar : public Component {
 public:
  Vector3 worldOffset{0, 2, 0};
  Vector2 size{60, 8};  // pixels
  Color fillColor = Color::green();
  Color backgroundColor = Color(0, 0, 0, 0.6f);
  bool shown = true;

  float fill() const { return fill_; }
  void SetFill(float f);  // clamped to 0..1; NaN reads as 0
  // Fill as current / maximum; a maximum of 0 or less empties the bar.
  void SetValue(float current, float maximum);

  // Where the bar is drawn for `camera` on a screen of this size; off screen when hidden,
  // disabled, inactive, behind the camera, or outside the screen.
  BarPlacement Place(const Camera& camera, int screenWidth, int screenHeight) const;

 private:
  float fill_ = 1.0f;
};

}  // namespace wk
