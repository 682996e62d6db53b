#pragma once
// PageToggleGroupOld: a tab group of the menu's pages that also carries the full-screen map.
#include "menus/toggle_tab_group.h"

namespace wk {

class PageToggleGroupOld : public ToggleTabGroup {
 public:
  Ref<GameObject> miniFullMap;  // optional

 protected:
  GameObject* FullMap() const override { return miniFullMap.get(); }
};

}  // namespace wk
