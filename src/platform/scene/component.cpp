/*
 * Forwards a component's lookups to its owning object and turns changes of its enabled flag into
 * engine callbacks.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace wk {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the calls below because EnableIfReady tests this flag.
  enabled_ = value;
  if (value) {
    engine().EnableIfReady(*this);
  } else {
    engine().DisableIfLive(*this);
  }
}

}  // namespace wk
