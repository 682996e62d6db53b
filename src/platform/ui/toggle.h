#pragma once
// Toggle: an on/off control, optionally one of a ToggleGroup.
//
// When onValueChanged fires (exactly these cases, each once per change):
//   SetIsOn(v)               fires onValueChanged(v) when v differs from the current value;
//                            nothing when it is the same;
//   SetIsOnWithoutNotify(v)  never fires, for this toggle or for the group members it turns off;
//   pointer click / Enter    as SetIsOn(!isOn()) while interactable; a click that cannot change
//                            the value (the last toggle on in a group without switch-off) does
//                            nothing and fires nothing;
//   turned off by its group  when another toggle of its group turns on through SetIsOn or a click,
//                            the one that was on fires onValueChanged(false) — before the new one
//                            fires onValueChanged(true), so listeners never see two toggles on.
// Group rules apply while both the toggle and its group are active and enabled: only one toggle of
// the group is on, and without allowSwitchOff the toggle that is on cannot be turned off (SetIsOn
// (false) is refused silently). Set-up is silent: joining a group and the group's repair of its state
// at its start fire nothing.
// The `graphic` (a check mark) is enabled exactly while the toggle is on.
#include "platform/events/event.h"
#include "platform/scene/object.h"
#include "platform/ui/selectable.h"

namespace wk {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.get(); }
  // Joins (or with null leaves) a group, silently. A toggle that is on and joins a group that already
  // has one on is turned off.
  void SetGroup(ToggleGroup* group);

  uint32_t handledEvents() const override { return kHover | kPress | kClick; }

 protected:
  friend class ToggleGroup;
  void OnPointerClick(const PointerEventData&) override { Click(); }
  void OnSubmit() override { Click(); }
  void OnEnable() override;
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  void Click();
  void Set(bool value, bool notify);
  // Sets the value with no group rules (used by the group itself).
  void Assign(bool value, bool notify);
  ToggleGroup* LiveGroup() const;
  void UpdateGraphic();

  Ref<ToggleGroup> group_;
  bool isOn_ = false;
};

}  // namespace wk
