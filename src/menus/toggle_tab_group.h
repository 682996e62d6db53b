#pragma once
// ToggleTabGroup: the common behaviour of the menu's tab groups. At its start it takes the toggles
// found among its children (inactive ones too, in hierarchy order) and listens to them; page i is
// active exactly while toggle i is on (for i up to the shorter list). A page named "page_map" or
// "map" also shows or hides the full-screen map (when the group has one) and sets the game flow
// controller's map-showing flag.
//
// Switching tabs turns one toggle off and the next one on: that is one page change (one click
// sound, one update), not two. A toggle turned off with no other of its group on is a change of
// its own.
#include <vector>

#include "platform/events/event.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class Toggle;

class ToggleTabGroup : public BaseUIPanel {
 public:
  std::vector<Ref<GameObject>> pages;
  std::vector<Ref<Toggle>> toggles;  // filled at start

  // Shows each page as its toggle says, then counts the update.
  void UpdatePages();

 protected:
  void Start() override;
  void OnDestroy() override;
  // The full-screen map shown with a map page; none unless the group has one.
  virtual GameObject* FullMap() const { return nullptr; }
  // After every update (the one at start included).
  virtual void OnPagesUpdated() {}

 private:
  void ApplyPages();
  void OnToggleChanged(const Toggle& toggle, bool on);
  // A toggle turned off because another one of its group turned on.
  bool IsHandOver(const Toggle& toggle) const;

  std::vector<EventToken> tokens_;
};

}  // namespace wk
