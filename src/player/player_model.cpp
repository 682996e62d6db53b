/*
 * Binds the animator's event names to the model's methods, each of which raises one event for its
 * listeners, and clears those events when the model is destroyed.
 */
#include "player/player_model.h"

namespace wk {

const OperationTable& PlayerModel::Operations() const {
  // Built on the first call and shared by every instance, so it holds member pointers and no
  // object's state.
  static const OperationTable table = OperationTable::Of<PlayerModel>({
      {"AttackComplete", &PlayerModel::AttackComplete},
      {"Throw", &PlayerModel::Throw},
      {"JumpComplete", &PlayerModel::JumpComplete},
      {"EatComplete", &PlayerModel::EatComplete},
      {"HowlComplete", &PlayerModel::HowlComplete},
      {"DeathComplete", &PlayerModel::DeathComplete},
      {"FireBreathComplete", &PlayerModel::FireBreathComplete},
  });
  return table;
}

void PlayerModel::OnDestroy() {
  for (Event<>* e : {&onCompleteAttackComplete, &onThrow, &onJumpComplete, &onEatComplete, &onHowlComplete,
                     &onDeathComplete, &onApplyFireEffect}) {
    e->Clear();
  }
}

}  // namespace wk
