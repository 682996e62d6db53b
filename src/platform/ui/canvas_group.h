#pragma once
// CanvasGroup: settings shared by everything at and below an object.
//   alpha           multiplies the alpha of every graphic below (groups multiply together);
//   interactable    false makes every selectable below non-interactable;
//   blocksRaycasts  false makes every graphic below invisible to pointers (they fall through to
//                   whatever lies behind).
// A disabled group has no effect. ignoreParentGroups stops the groups above from taking part.
#include "platform/scene/component.h"

namespace wk {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; a value that is not a number is ignored.
  void set_alpha(float a);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups = false;

  // The combined effect of the groups at and above an object.
  static float GroupAlpha(const GameObject& go);
  static bool GroupsAllowInteraction(const GameObject& go);
  static bool GroupsBlockRaycasts(const GameObject& go);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshSelectables();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace wk
