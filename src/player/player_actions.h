#pragma once
// PlayerActions: the visible side of each action of the creature, on the root beside HxPlayer.
// It sets animator parameters, forces, constraints and effects, and starts the timed returns to
// idle. The offline controller (or the networked player online) calls it from HxPlayer's events.
#include <functional>
#include <span>
#include <vector>

#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Collider;
class EffectsHandler;
class HxPlayer;
struct Template;

class PlayerActions : public RunBehaviour {
 public:
  static constexpr float kJumpImpulse = 200.0f;
  static constexpr float kFireBreathRadiusFactor = 3.0f;  // × attackRadius
  static constexpr float kFireBreathIdleDelay = 0.1f;
  // Spells (player_actions_magic.cpp).
  static constexpr float kSpellRadiusFactor = 3.0f;  // × attackRadius: the lightning's reach
  static constexpr float kThrowForce = 1000.0f;
  static constexpr int kLighteningDamageFactor = 2;
  static constexpr int kPlasmaDamageFactor = 2;
  static constexpr int kPoisonDamageFactor = 4;
  static constexpr int kSuperDamageFactor = 6;
  // World yaw of each super shot's root, in the order the shots are made.
  static constexpr float kSuperFanAngles[3] = {0.0f, -15.0f, 15.0f};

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
  // The creature's own effects holder; found among the root's children when not set.
  Ref<EffectsHandler> effectsHandler;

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

  // ---- Spells (player_actions_magic.cpp) -------------------------------------------------------
  // Each offensive spell records its damage (also when dead); unless dead it opens like a bite
  // and is released at the model's "Throw" event, then the creature returns to idle.
  // Fireball and ice ball: a MagicBall whose blast costs each enemy `damage` × stamina points,
  // relayed through onApplyFireBallEffect / onApplyFrostBallEffect.
  void MagicFireball(int damage);
  void MagicFrostBall(int damage);
  // The lightning visual flies ahead; each enemy within kSpellRadiusFactor × attackRadius takes
  // kLighteningDamageFactor × `damage` through onApplyThunderEffect.
  void MagicLightening(int damage);
  // Straight projectiles: the enemy hit takes 2, 4 or 6 × `damage` (the super spell fires three).
  void MagicPlasma(int damage);
  void MagicPoison(int damage);
  void MagicSuper(int damage);
  // No casting opening: invincible for `seconds`, the invincibility material on the first
  // renderer, the invincibility sound. A second call while invincible extends to its own end.
  void MagicInvincible(int seconds);
  // Health to full with the recharge and refill sounds.
  void MagicHealth();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  HxPlayer* Player();
  // The opening every in-place action shares.
  void StopToAct();
  void OnFireBreathComplete();
  std::vector<Collider*> CollidersAround(float radius) const;
  // player_actions_magic.cpp
  bool OpenCast();
  void ListenForThrow(std::function<void()> release);
  void StopListeningForThrow();
  void ReleaseBall(const Template& ball, bool isFrost);
  void ReleaseLightening();
  void ReleaseShots(const Template& shot, GameObject* launchEffect, std::span<const float> angles,
                    Event<Collider*, int> PlayerActions::*relay, int damage);
  void ShowLaunchEffect(GameObject* effect);
  EffectsHandler* Effects();

  bool breathingFire_ = false;
  std::vector<EventToken> throwTokens_;  // releases waiting for the model's "Throw"
  EventToken deathToken_ = 0;
  EventToken fireToken_ = 0;
};

}  // namespace wk
