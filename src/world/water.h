#pragma once
// Water: a body of water the creature can stand in, swim on and drink from. It keeps count of the
// creatures drinking from it and shows its drink effect (ripples) while any does.
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Water : public Behaviour {
 public:
  Ref<GameObject> drinkEffect;  // optional

  void StartDrinking();
  void EndDrinking();  // an end without a start changes nothing
  bool IsBeingDrunk() const { return drinkers_ > 0; }

 protected:
  void Start() override;

 private:
  void ShowEffect();
  int drinkers_ = 0;
};

}  // namespace wk
