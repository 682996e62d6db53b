/*
 * Asks for an ad on every second page update, clearing the count first.
 */
#include "menus/bottom_toggle_group.h"

#include "services/advertising_system.h"

namespace wk {

void BottomToggleGroup::OnPagesUpdated() {
  if (++sharedUpdateCount < kUpdatesPerAd) return;
  sharedUpdateCount = 0;
  AdvertisingSystem::ShowAD();
}

}  // namespace wk
