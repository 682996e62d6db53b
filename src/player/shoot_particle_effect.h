#pragma once
// ShootParticleEffect: a straight spell projectile (plasma, poison, each shot of the super
// spell). It flies at a fixed speed along `moveDir` in its own frame, so a projectile whose root
// is turned flies turned. Its trigger hits the first enemy, or the creature of another player,
// that it enters: the hit effect is left on the target, the hit callback gets the collider, and
// the projectile is gone. Everything else, the caster included, is passed through. Unhit, it is
// gone kLifetime seconds after Init.
//
// The object carries a trigger collider on a kinematic body; `effectChildTransform` is the
// visual, turned to the caster's facing by whoever launches it.
#include <functional>

#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace wk {

class Collider;

class ShootParticleEffect : public RunBehaviour {
 public:
  static constexpr float kSpeed = 25.0f;             // units per second
  static constexpr float kLifetime = 2.0f;           // seconds after Init
  static constexpr float kHitEffectLifetime = 2.0f;  // the hit effect left on the target

  Template explosionEffect;  // the hit effect (no build: none)
  Ref<GameObject> effectChildTransform;

  Vector3 moveDir;
  Ref<GameObject> casterObject;  // the creature that cast it
  Event<Collider*> OnApplyDamageEffect;

  // Local scale 1, lifted by the game flow controller's per-skin effect offset, flying along the
  // caster's facing; `onHit` hears the collider of the target hit.
  void Init(Transform& caster, std::function<void(Collider*)> onHit);
  bool hasHit() const { return hit_; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool IsTarget(const Collider& other) const;

  bool flying_ = false;
  bool hit_ = false;
  int targetLayers_ = ~0;  // the caster's spell-hit layer mask (every layer without a creature)
};

}  // namespace wk
