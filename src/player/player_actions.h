#pragma once
// PlayerActions: the visible side of each action of the creature, on the root beside HxPlayer.
// It sets animator parameters, forces, constraints and effects, and starts the timed returns to
// idle. The offline controller (or the networked player online) calls it from HxPlayer's events.
#include <vector>

#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Collider;
class HxPlayer;

class PlayerActions : public Behaviour {
 public:
  static constexpr float kJumpImpulse = 200.0f;
  static constexpr float kFireBreathRadiusFactor = 3.0f;  // × attackRadius
  static constexpr float kFireBreathIdleDelay = 0.1f;

  Ref<HxPlayer> player;  // taken from the same object at start if not set

  // Area damage requests (colliders hit, damage); fire breath uses the fireball one.
  Event<const std::vector<Collider*>&, int> onApplyThunderEffect, onApplyFireBallEffect, onApplyFrostBallEffect;
  // Single-hit damage requests.
  Event<Collider*, int> onApplyPlasmaMagicEffect, onApplyPoisonMagicEffect, onApplySuperMagicEffect;
  int lighteningDamageValue = 0;
  int fireBallDamageValue = 0;
  int frostBallDamageValue = 0;
  int newMagicDamageValue = 0;
  Ref<GameObject> particleObj;  // the fire-breath particles while breathing fire
  Ref<GameObject> smokeEffect;  // feet smoke of the creature's effects holder (optional)

  void Move(Vector2 v);
  void CameraRotationComplete();
  void PlayerDeath();
  void OnDeathComplete();
  void Jump();
  // The bite: plays it and returns the colliders inside the bite sphere.
  std::vector<Collider*> Attack();
  void StartDrink(bool playEatSound);
  void EndDrink();
  void StartFeetSmoke();
  void EndFeetSmoke();
  // False when high flight cannot start now.
  bool StartHighFly(bool isNetworked);
  void EndHighFly();
  void Respawn();
  void BreathFire(GameObject* particles, int damageValue);
  bool isBreathingFire() const { return breathingFire_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  HxPlayer* Player();
  // The opening every in-place action shares.
  void StopToAct();
  void OnFireBreathComplete();
  std::vector<Collider*> CollidersAround(float radius) const;

  bool breathingFire_ = false;
  EventToken deathToken_ = 0;
  EventToken fireToken_ = 0;
};

}  // namespace wk
