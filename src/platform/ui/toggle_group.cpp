/*
 * Holds the member list and answers which members are on, skipping those that are inactive or
 * being destroyed. Toggles register themselves and call back in when one turns on.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace wk {

// No duplicate check: Toggle::SetGroup returns early when the group is unchanged.
void ToggleGroup::Register(Toggle& t) { toggles_.emplace_back(&t); }

void ToggleGroup::Unregister(Toggle& t) {
  // Also sweeps out references whose toggle is gone.
  std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_) {
    if (Toggle* t = r.get(); t && t->isActiveAndEnabled() && !t->IsDestroying()) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : ActiveToggles()) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& self) const {
  for (Toggle* t : ActiveToggles()) {
    if (t != &self && t->isOn()) return true;
  }
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
  // Iterates over a copied list, so a listener that joins or leaves the group does not upset the
  // loop.
  for (Toggle* t : ActiveToggles()) {
    if (t != &keep) t->Assign(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Assign skips the group rules; Toggle::Set would refuse to turn off the last one.
  for (Toggle* t : ActiveToggles()) t->Assign(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> active = ActiveToggles();
  if (active.empty()) return;
  Toggle* first = GetFirstActiveToggle();
  if (!first) {
    if (!allowSwitchOff_) active.front()->Assign(true, false);
    return;
  }
  TurnOthersOff(*first, false);
}

}  // namespace wk
