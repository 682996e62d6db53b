#pragma once
// OrientationLayout: a second placement of its object's RectTransform, used while the screen is
// taller than it is wide (a phone held upright, Canvas::IsPortrait); the placement the object has
// when the component is added is the landscape one. The placement follows the screen whenever the
// object becomes active and every late frame, so a page shown after the window turned takes its
// place at once.
//
//   auto* o = button.gameObject().AddComponent<OrientationLayout>();  // after placing it
//   o->SetPortrait({{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 120.0f}});
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"

namespace wk {

struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};
};

class OrientationLayout : public Behaviour {
 public:
  const RectPlacement& portrait() const { return portrait_; }
  const RectPlacement& landscape() const { return landscape_; }
  // Sets the upright placement and puts the object where the screen now wants it.
  void SetPortrait(const RectPlacement& p);
  // Puts the object where `screen` (pixels) wants it.
  void Apply(Vector2 screen);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  RectPlacement portrait_;
  RectPlacement landscape_;
  int applied_ = -1;  // 0 landscape, 1 portrait, -1 not yet
};

}  // namespace wk
