/*
 * Relays an enemy's events to the actions component on the same object. Connect subscribes the
 * handlers and installs the damage hook, and Disconnect takes both away again. The connected flag
 * stops a second subscription, and it stays false while either component is missing, so a later
 * call can try again.
 */
#include "enemies/enemy_offline_controller.h"

#include "enemies/enemy.h"
#include "enemies/enemy_actions.h"

namespace wk {

void EnemyOfflineController::Connect() {
  if (connected_) return;
  Enemy* e = GetComponent<Enemy>();
  EnemyActions* a = GetComponent<EnemyActions>();
  if (!e || !a) return;
  enemy_ = Ref<Enemy>(e);
  actions_ = Ref<EnemyActions>(a);
  // The handlers capture their own reference, not this controller, and check it at each call.
  Ref<EnemyActions> act = actions_;
  tokens_ = {
      e->onProvoked.Add([act](HxPlayer* player, bool) {
        if (act) act->Provoked(player, true);
      }),
      e->onAttack.Add([act] {
        if (act) act->Attack();
      }),
      e->onEndAttack.Add([act] {
        if (act) act->EndAttack();
      }),
      e->onBecomeSafe.Add([act] {
        if (act) act->BecomeSafe();
      }),
      e->onRemove.Add([act](bool isEaten) {
        if (act) act->Remove(isEaten);
      }),
      e->onRemovedForced.Add([act] {
        if (act) act->RemoveForced();
      }),
  };
  e->onApplyDamage = [act](int damage, int) { return act ? act->ApplyDamage(damage, true) : false; };
  connected_ = true;
}

void EnemyOfflineController::Disconnect() {
  if (!connected_) return;
  connected_ = false;
  Enemy* e = enemy_.get();
  if (!e) return;
  // Indices follow the subscription order in Connect, so change both lists together.
  e->onProvoked.Remove(tokens_[0]);
  e->onAttack.Remove(tokens_[1]);
  e->onEndAttack.Remove(tokens_[2]);
  e->onBecomeSafe.Remove(tokens_[3]);
  e->onRemove.Remove(tokens_[4]);
  e->onRemovedForced.Remove(tokens_[5]);
  e->onApplyDamage = nullptr;
  tokens_.clear();
}

}  // namespace wk
