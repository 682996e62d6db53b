#pragma once
// MagicBall: the thrown ball of the fireball and ice ball spells. It waits in the creature's
// throwing hand (kinematic, its box collider off) until Throw launches it on its own. It
// explodes once: at its first solid contact with anything but the caster, at its first bounce
// (its local vertical velocity turning from falling to rising), or kExplodeTimeout seconds after
// the throw when it meets nothing. kDamageDelay seconds after exploding it hurts what lies in a
// sphere of three times the caster's attack radius around it; it is destroyed kDestroyDelay
// seconds after exploding, so every thrown ball ends.
//
// The object carries a Rigidbody, a BoxCollider, this component and two effect children:
// `fireballEffect` (shown while it flies) and `explosionEffect` (shown when it explodes).
#include <vector>

#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class BoxCollider;
class Collider;
class Rigidbody;

class MagicBall : public Behaviour {
 public:
  static constexpr float kDamageDelay = 0.75f;
  static constexpr float kDestroyDelay = 5.0f;          // after exploding
  static constexpr float kExplodeTimeout = 4.0f;        // after the throw, for a ball that meets nothing
  static constexpr float kAreaRadiusFactor = 3.0f;      // × the caster's attackRadius
  static constexpr float kDamageFactor = 2.0f * 0.25f;  // × damageValue × stamina points

  // Colliders in the blast and the damage each enemy takes.
  Event<const std::vector<Collider*>&, int> onApplyDamage;
  Ref<GameObject> fireballEffect;
  Ref<GameObject> explosionEffect;

  bool hasExploded = false;
  float lastVelY = 0.0f;  // local vertical velocity at the previous physics step
  int damageValue = 0;    // twice the damage given to Throw

  // Launches the ball: an impulse along the caster's local (0, 0.8, 1) × force × the fixed step,
  // free of any parent. A second call does nothing.
  void Throw(Transform& caster, int damage, float force);
  void Explode();
  bool isThrown() const { return thrown_; }
  // The caster's local direction of the throw.
  static Vector3 ThrowDirection() { return {0.0f, 0.8f, 1.0f}; }

  const OperationTable& Operations() const override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;

 private:
  void ApplyExplosionDamage();
  bool IsCaster(const Collider* other) const;

  Ref<BoxCollider> box_;
  Ref<Rigidbody> body_;
  Ref<GameObject> caster_;
  float areaRadius_ = 0.0f;
  int hitLayers_ = ~0;
  bool thrown_ = false;
};

}  // namespace wk
