// Enemy: death (ragdoll or effect), the removal checks, and the unseen freeze's helpers.
#include "enemies/enemy.h"
#include "enemies/enemy_eat_transform.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/floating_bar.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"
#include "world/food.h"

namespace wk {

using S = Constants::EnemyState;

// The flag decides more than the sound. With false, as CheckForRemoval passes it, the body gets no
// Food, no EatEnemy tag and no onDeath event, and the player's energy is not refilled.
void Enemy::Die(bool shouldPlaySound) {
  // A body dies once: a second call (boundary, removal check, a late hit) changes nothing.
  if (IsDead()) return;
  if (energyBar) energyBar->shown = false;
  // Set before the events and calls below, so a Die that comes back from one of them stops at the
  // check above.
  SetState(S::kEnemyDead);
  const bool drowning = tuning.canDrown && isOnWater;
  if (Rigidbody* rb = body()) {
    const Vector3 v = rb->velocity();
    // Sideways speed is dropped at once. A drowning body keeps its vertical speed and a free Y
    // axis, so it can still rise or sink, while other bodies are frozen in place.
    rb->set_velocity({0.0f, v.y, 0.0f});
    rb->set_constraints(drowning ? RigidbodyConstraints::kFreezePositionX | RigidbodyConstraints::kFreezePositionZ |
                                       RigidbodyConstraints::kFreezeRotation
                                 : RigidbodyConstraints::kFreezeAll);
  }
  if (drowning) Invoke("RemoveForcedAfterDelay", kDrownRemovalDelay);
  SetLayerByName(deadEnemyLayerName);
  gameObject().set_tag("Untagged");
  CancelInvoke("DecreasePlayerHealth");
  CancelInvoke("CheckForRemoval");  // the check is for the living

  if (shouldPlaySound) {
    // An enemy that is dead from the start still becomes food, but makes no death sound and
    // refills no energy.
    if (!isDeadAtStart && deathSource_) deathSource_->Play();
    if (!GetComponent<Food>()) gameObject().AddComponent<Food>();
    GameController* gc = run ? run->game.get() : nullptr;
    if (!isDeadAtStart && gc) gc->RefillEnergy();
    if (collider_) collider_->set_isTrigger(true);
    gameObject().set_tag("EatEnemy");
    if (tuning.onWaterOnly && GetComponent<EnemyEatTransform>() && body()) {
      body()->AddForce(Vector3::up() * kWaterOnlyDeathLift, ForceMode::kImpulse);
    }
    onDeath.Raise(this);
  }
  StartDeathAnimation();
  StopListeningToVolume();
  if (drowning && collider_) collider_->set_isTrigger(true);
  StopLookingAt();
  if (isColliderTriggerEnemy) HideMiniMapItem();
  if (run && !run->IsOnline()) {
    if (HxPlayer* player = run->player.get()) player->CheckForNearbyEnemies();
  }
}

// Picks one of two endings. With a "Dead" animation the body plays it and may then turn into a
// ragdoll; without one, dieEffect is shown and the renderer is hidden a little later.
void Enemy::StartDeathAnimation() {
  if (AnimatorHas("Dead")) {
    if (enableRagdoll && ragdollSwitcher) {
      PlayerModel* relay = model ? model->GetComponent<PlayerModel>() : nullptr;
      if (relay) {
        deathRelay_ = Ref<Component>(relay);
        // The relay and token are kept so that SwitchToRagdoll or ReturnToPool can take the
        // listener off again. The captured reference is tested because the event may come after
        // the enemy is gone.
        deathCompleteToken_ = relay->onDeathComplete.AddOnce([self = Ref<Enemy>(this)] {
          if (self) self->SwitchToRagdoll();
        });
      } else {
        // Without a relay a timer stands in for the event: a length of 1.2 and a multiplier of 0.5
        // give 0.6 seconds.
        Invoke("SwitchToRagdoll", CurrentAnimLength() * ragdollEnableDelayMultiplier);
      }
    }
    SetAnimTrigger("Dead");
    SetGroundedModelPos(true, false);
    return;
  }
  if (!dieEffect) return;
  if (collider_) collider_->set_isTrigger(true);
  // Switching off first gives an effect that was left active a fresh activation.
  if (dieEffect->activeSelf()) dieEffect->SetActive(false);
  dieEffect->SetActive(true);
  Invoke("HideFirstRenderer", kHideRendererDelay);
}

// The animator is disabled first so that it no longer poses the bones the ragdoll is about to
// move. The enemy's own rigidbody goes, and the collider becomes a trigger, so neither pushes
// against the ragdoll.
void Enemy::SwitchToRagdoll() {
  if (animator_) animator_->set_enabled(false);
  if (auto* relay = dynamic_cast<PlayerModel*>(deathRelay_.get())) relay->onDeathComplete.Remove(deathCompleteToken_);
  deathRelay_.Reset();
  if (Rigidbody* rb = body()) Destroy(rb);
  body_.Reset();
  if (collider_) collider_->set_isTrigger(true);
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(true);
}

void Enemy::HideFirstRenderer() {
  if (renderer_) renderer_->set_enabled(false);
}

void Enemy::StopBlood() {
  InvokeCall("HideBlood", kBloodShownFor, [self = Ref<Enemy>(this)] {
    if (self && self->bloodEffect) self->bloodEffect->SetActive(false);
  });
}

// Tells both the target and the run's own player, who may be different; the comparison avoids
// telling the same one twice.
void Enemy::StopLookingAt() {
  if (HxPlayer* p = target.get()) p->StopLookAt(this);
  HxPlayer* player = run ? run->player.get() : nullptr;
  if (player && player != target.get()) player->StopLookAt(this);
}

void Enemy::CheckForRemoval() {
  // Only a living enemy strays; a body or a pooled one is left to its own removal.
  if (IsDead() || state_ == S::kEnemyFree) return;
  if (!target || isColliderTriggerEnemy) return;
  const float distance = Vector3::Distance(transform().position(), target->transform().position());
  if (distance <= kStrayDistance) return;
  // Die has to come first, because removal is accepted only for an enemy in the Dead state.
  Die(false);
  Remove(true);
}

void Enemy::RemoveForcedAfterDelay() { onRemovedForced.Raise(); }

// Undoes what a death left behind so that the same instance can be placed again. It does not touch
// the generator's total; HasLeftPlay lets through only enemies that are already out of the count.
void Enemy::ReturnToPool() {
  // A listener left in place could turn the enemy into a ragdoll after it has been recycled.
  if (auto* relay = dynamic_cast<PlayerModel*>(deathRelay_.get())) relay->onDeathComplete.Remove(deathCompleteToken_);
  deathRelay_.Reset();
  // The body's food went with its meal; the next death brings a fresh one.
  if (Food* food = GetComponent<Food>()) Destroy(food);
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(false);
  // SwitchToRagdoll destroys the rigidbody, so a new one is added with the remembered mass. A mass
  // of zero adds none.
  if (!GetComponent<Rigidbody>() && bodyMass_ > 0.0f) gameObject().AddComponent<Rigidbody>()->set_mass(bodyMass_);
  for (const Ref<GameObject>* fx : {&bloodEffect, &dieEffect}) {
    if (*fx) (*fx)->SetActive(false);
  }
  isEaten = false;
  isOnWater = false;
  isCountedInPopulation = false;
  target.Reset();
  // The same closing steps as in EnemyGenerator::BuildPool, so a recycled enemy is parked just
  // like a new one.
  Reset();
  EnableComponents(false, false);
  gameObject().SetActive(false);
}

}  // namespace wk
