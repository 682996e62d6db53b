/*
 * Carries one spell ball from the hand to its blast. Throw arms it, and from then on three
 * triggers compete to call Explode: a collision, a sign change in the vertical velocity and a
 * timed call. The hasExploded flag lets just the first one through, which starts two timers, one
 * for the damage and a later one for the destruction. No enemy is hurt directly here: the
 * colliders found and the amount go out through onApplyDamage, so a listener has to be attached
 * before the blast.
 */
#include "player/magic_ball.h"

#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

const OperationTable& MagicBall::Operations() const {
  // Invoke and CancelInvoke below name their methods by these strings, so a renamed entry needs
  // its callers changed too.
  static const OperationTable table = OperationTable::Of<MagicBall>({
      {"Explode", &MagicBall::Explode},
      {"ApplyExplosionDamage", &MagicBall::ApplyExplosionDamage},
  });
  return table;
}

void MagicBall::Awake() {
  box_ = Ref<BoxCollider>(GetComponent<BoxCollider>());
  body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void MagicBall::Throw(Transform& caster, int damage, float force) {
  if (thrown_) return;
  thrown_ = true;
  caster_ = Ref<GameObject>(&caster.gameObject());
  if (const HxPlayer* p = caster.gameObject().GetComponent<HxPlayer>()) {
    areaRadius_ = kAreaRadiusFactor * p->tuning.attackRadius;
    hitLayers_ = p->onlineEnemyLayer;
  }
  if (box_) box_->set_enabled(true);
  if (body_) {
    body_->set_isKinematic(false);
    // At a force of 1000 and a fixed step of 0.02 s the factor is 20, so the local impulse is (0,
    // 16, 20) before it is turned to the caster's facing.
    const Vector3 impulse = caster.TransformDirection(ThrowDirection()) * (force * Time::fixedDeltaTime());
    body_->AddForce(impulse, ForceMode::kImpulse);
  }
  transform().SetParent(nullptr, true);
  damageValue = 2 * damage;
  if (auto* sound = GetComponent<AudioSource>()) sound->set_volume(Controller::GetSFXValue());
  // Without this a ball that never lands (thrown off the world) would fly on for ever.
  Invoke("Explode", kExplodeTimeout);
}

void MagicBall::FixedUpdate() {
  if (!thrown_ || hasExploded || !body_) return;
  const float velY = transform().InverseTransformDirection(body_->velocity()).y;
  // lastVelY starts at 0, so the rising launch is no bounce; steps of -3 and then 2 are.
  if (lastVelY < 0.0f && velY > 0.0f) {
    Explode();
    return;
  }
  lastVelY = velY;
}

bool MagicBall::IsCaster(const Collider* other) const {
  return other && caster_ && other->transform().IsChildOf(caster_->transform());
}

void MagicBall::OnCollisionEnter(const Collision& c) {
  if (thrown_ && !hasExploded && !IsCaster(c.collider)) Explode();
}

void MagicBall::Explode() {
  if (hasExploded) return;
  hasExploded = true;
  CancelInvoke("Explode");
  if (explosionEffect) {
    explosionEffect->SetActive(true);
    for (ParticleEffect* fx : explosionEffect->GetComponentsInChildren<ParticleEffect>()) fx->Play();
  }
  Invoke("ApplyExplosionDamage", kDamageDelay);
  Destroy(&gameObject(), kDestroyDelay);
}

void MagicBall::ApplyExplosionDamage() {
  if (fireballEffect) fireballEffect->SetActive(false);
  if (damageValue <= 0) return;
  const Vector3 centre = box_ ? box_->bounds().center : transform().position();
  const std::vector<Collider*> hits = Physics::OverlapSphere(centre, areaRadius_, hitLayers_);
  const float stamina = static_cast<float>(Controller::GetStaminaPoints());
  // Throw with damage 10 stored 20; with 3 stamina points this gives 20 × 3 × 0.5 = 30, the half
  // cancelling the doubling in Throw.
  onApplyDamage.Raise(hits, Mathf::TruncToInt(static_cast<float>(damageValue) * stamina * kDamageFactor));
}

}  // namespace wk
