#pragma once
// EnemyActions: the action layer of an enemy — the state changes that answer the core's events
// (provoke, attack, end attack, become safe, take damage, be removed). Offline the
// EnemyOfflineController calls it; online the networked wrapper calls the same operations on
// every copy.
#include "platform/scene/behaviour.h"

namespace wk {

class Enemy;
class HxPlayer;

class EnemyActions : public Behaviour {
 public:
  Ref<Enemy> enemy;  // taken from the same object when unset

  // Proceeds only from Idle, or when forced and the enemy is neither dead nor eaten.
  void Provoked(HxPlayer* player, bool isForced);
  // Starts the repeating bite (its period is the length of the base layer's current state).
  void Attack();
  void EndAttack();
  void BecomeSafe();
  // True when this damage killed the enemy or it was already dead or eaten; nothing is paid or
  // killed twice. canUpdateStats pays the reward on the kill.
  bool ApplyDamage(int damage, bool canUpdateStats);
  // A dead enemy leaves the population's count (once); eaten, it also leaves the scene.
  bool Remove(bool isEaten);
  void RemoveForced();

 protected:
  void Awake() override;

 private:
  Enemy* Self();
  void LeaveScene();
  void RecolourBar();
};

}  // namespace wk
