#pragma once
// PlayerModel: sits on a creature's model and turns the animator's events into events without
// arguments. Listeners add themselves for one occurrence (AddOnce) and are gone once called.
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

class PlayerModel : public Behaviour {
 public:
  Event<> onCompleteAttackComplete;  // "AttackComplete"
  Event<> onThrow;                   // "Throw"
  Event<> onJumpComplete;            // "JumpComplete"
  Event<> onEatComplete;             // "EatComplete"
  Event<> onHowlComplete;            // "HowlComplete"
  Event<> onDeathComplete;           // "DeathComplete"
  Event<> onApplyFireEffect;         // "FireBreathComplete"

  // Animation events, called by the animator by these names.
  void AttackComplete() { onCompleteAttackComplete.Raise(); }
  void Throw() { onThrow.Raise(); }
  void JumpComplete() { onJumpComplete.Raise(); }
  void EatComplete() { onEatComplete.Raise(); }
  void HowlComplete() { onHowlComplete.Raise(); }
  void DeathComplete() { onDeathComplete.Raise(); }
  void FireBreathComplete() { onApplyFireEffect.Raise(); }

  const OperationTable& Operations() const override;

 protected:
  void OnDestroy() override;
};

}  // namespace wk
