/*
 * Flips and stores the on/off value, letting a live group veto a switch-off or turn the other
 * members off.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/toggle_group.h"

namespace wk {

ToggleGroup* Toggle::LiveGroup() const {
  ToggleGroup* g = group_.get();
  if (!g || !g->isActiveAndEnabled() || g->IsDestroying() || !isActiveAndEnabled()) return nullptr;
  return g;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_.Reset(group);
  if (!group) return;
  // Tested before Register and applied through Assign, so the newcomer gives way without an event.
  if (isOn_ && group->AnyOtherOn(*this)) Assign(false, false);
  group->Register(*this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::Click() {
  if (!IsInteractable()) return;
  Set(!isOn_, true);
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = LiveGroup();
  if (g && !value && !g->allowSwitchOff() && !g->AnyOtherOn(*this)) return;
  isOn_ = value;
  UpdateGraphic();
  // isOn_ is already set here, so listeners of the toggles being turned off find the new one on.
  if (g && value) g->TurnOthersOff(*this, notify);
  if (notify) onValueChanged.Raise(value);
}

void Toggle::Assign(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  UpdateGraphic();
  if (notify) onValueChanged.Raise(value);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

}  // namespace wk
