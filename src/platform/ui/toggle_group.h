#pragma once
// ToggleGroup: keeps at most one of its toggles on (see toggle.h for when events fire). Without
// allowSwitchOff one of its active toggles is always on: at its start, if none is on, the first
// member that is active is turned on; if several are, all but the first are turned off — silently.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace wk {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void set_allowSwitchOff(bool v) { allowSwitchOff_ = v; }

  // Members that are active and enabled.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;  // the first member that is on, or null
  // Turns every member off even without allowSwitchOff, firing their events when asked.
  void SetAllTogglesOff(bool sendCallback = true);
  // Applies the rule above silently.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void TurnOthersOff(const Toggle& keep, bool notify);
  bool AnyOtherOn(const Toggle& t) const;

  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace wk
