/*
 * Flies a spell projectile and resolves its single hit. Init must run first: it sets direction,
 * target layers and callback and starts the lifetime, and until then both Update and the trigger
 * do nothing. Each trigger entry is filtered by IsTarget, and the first accepted one ends the
 * flight.
 */
#include "player/shoot_particle_effect.h"

#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

void ShootParticleEffect::Init(Transform& caster, std::function<void(Collider*)> onHit) {
  Transform& t = transform();
  t.SetLocalScale(Vector3::one());
  if (GameController* gc = run ? run->game.get() : nullptr) {
    t.SetLocalPosition(t.localPosition() + Vector3::up() * gc->NewEffectYAddValue);
  }
  moveDir = caster.forward();
  casterObject = Ref<GameObject>(&caster.gameObject());
  // A caster without an HxPlayer leaves the mask at all layers.
  if (const HxPlayer* p = caster.gameObject().GetComponent<HxPlayer>()) targetLayers_ = p->onlineEnemyLayer;
  if (auto* sound = GetComponent<AudioSource>()) sound->set_volume(Controller::GetSFXValue());
  if (onHit) OnApplyDamageEffect.Add(std::move(onHit));
  flying_ = true;
  Destroy(&gameObject(), kLifetime);
}

void ShootParticleEffect::Update() {
  // At 25 units per second, a frame of 0.02 s moves it 0.5 units.
  if (flying_) transform().Translate(moveDir * (Time::deltaTime() * kSpeed), Space::kSelf);
}

// An enemy, or another player's creature (online: its networked copy), on a layer that spells
// hit. Dead enemies lie on a layer of their own and are passed through.
bool ShootParticleEffect::IsTarget(const Collider& other) const {
  const GameObject& go = other.gameObject();
  // The layer is tested first, so even an Enemy is passed through when its layer is outside the
  // mask.
  if (!LayerMask{targetLayers_}.Contains(go.layer())) return false;
  if (go.GetComponent<Enemy>()) return true;
  const HxPlayer* creature = go.GetComponent<HxPlayer>();
  return creature && &creature->gameObject() != casterObject.get();
}

void ShootParticleEffect::OnTriggerEnter(Collider& other) {
  if (!flying_ || hit_ || !IsTarget(other)) return;
  // Set before the effect and the callback, so another collider entered before the object is gone
  // cannot count as a second hit.
  hit_ = true;
  flying_ = false;
  if (explosionEffect.build) {
    const Transform& t = transform();
    // Parented to the target, so the effect moves along with it.
    GameObject* effect = engine().Instantiate(explosionEffect, t.position(), Quaternion::LookRotation(t.forward()),
                                              &other.gameObject().transform());
    Destroy(effect, kHitEffectLifetime);
  }
  OnApplyDamageEffect.Raise(&other);
  Destroy(&gameObject());
}

}  // namespace wk
