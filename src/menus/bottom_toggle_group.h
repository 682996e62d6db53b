#pragma once
// BottomToggleGroup: the menu's bottom tab bar. Besides switching its pages it counts its updates
// in one counter shared by every bottom bar (sharedUpdateCount): each second update (the first one at start
// included) offers an interstitial ad, and the count starts again.
#include "menus/toggle_tab_group.h"

namespace wk {

class BottomToggleGroup : public ToggleTabGroup {
 public:
  static constexpr int kUpdatesPerAd = 2;
  static inline int sharedUpdateCount = 0;  // every bottom bar's updates since the last ad

  Ref<GameObject> miniFullMap;  // optional

 protected:
  GameObject* FullMap() const override { return miniFullMap.get(); }
  void OnPagesUpdated() override;
};

}  // namespace wk
