/*
 * Hands the preference calls their store, throwing std::logic_error while the pointer is null.
 */
#include "platform/storage/player_prefs.h"

#include <stdexcept>

namespace wk {

PrefsStore& PlayerPrefs::Store() {
  if (!store_) throw std::logic_error("PlayerPrefs used before a preference store was installed");
  return *store_;
}

}  // namespace wk
