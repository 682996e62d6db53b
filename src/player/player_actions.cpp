/*
 * Plays the movement, bite, jump, drinking, flight, death and fire breath of a creature by driving
 * its HxPlayer, animator and rigidbody. Actions on the creature fetch it through Player() and
 * return early when it is absent or its state forbids them; the helpers StopToAct and
 * CollidersAround, shared by bite and fire breath, assume that check was made. The breath and the
 * ragdoll at death finish later, when a one-shot listener on the model's event fires, so their
 * tokens are kept for replacing or removing it.
 */
#include "player/player_actions.h"

#include "persistence/controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/hx_player.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"
#include "world/water.h"

namespace wk {
namespace {

void SetSpeedFloatsToZero(Animator* a) {
  if (!a) return;
  a->SetFloat("SpeedY", 0.0f);
  a->SetFloat("SpeedX", 0.0f);
}

void Trigger(Animator* a, std::string_view name) {
  if (a) a->SetTrigger(name);
}

void SetModelColliderEnabled(HxPlayer& p, bool enabled) {
  if (!p.model) return;
  if (Collider* c = p.model->GetComponent<Collider>()) c->set_enabled(enabled);
}

}  // namespace

void PlayerActions::Start() {
  if (!player) player = Ref<HxPlayer>(GetComponent<HxPlayer>());
}

void PlayerActions::OnDestroy() {
  StopListeningForThrow();
  // Uses player.get() rather than Player(), so that teardown does not start a new component
  // lookup.
  if (HxPlayer* p = player.get()) {
    if (PlayerModel* pm = p->playerModel()) {
      pm->onDeathComplete.Remove(deathToken_);
      pm->onApplyFireEffect.Remove(fireToken_);
    }
  }
}

HxPlayer* PlayerActions::Player() {
  if (!player) player = Ref<HxPlayer>(GetComponent<HxPlayer>());
  return player.get();
}

std::vector<Collider*> PlayerActions::CollidersAround(float radius) const {
  // Dereferences player unchecked, so the creature has to be known to exist before the call;
  // StopToAct has the same precondition.
  const HxPlayer& p = *player;
  return Physics::OverlapSphere(p.ColliderCenter(), radius, p.onlineEnemyLayer);
}

void PlayerActions::StopToAct() {
  HxPlayer& p = *player;
  SetSpeedFloatsToZero(p.animator());
  p.StopRunningSound();
  p.SetAttackingPos();
  // Halves the speed rather than stopping: 6 becomes 3, and a second action straight after brings
  // it to 1.5.
  if (Rigidbody* rb = p.body()) rb->set_velocity(rb->velocity() * 0.5f);
}

// ---- Movement and camera --------------------------------------------------------------------------

void PlayerActions::Move(Vector2 v) {
  if (HxPlayer* p = Player()) p->Move(v);
}

void PlayerActions::CameraRotationComplete() {
  if (HxPlayer* p = Player()) p->CameraRotationComplete();
}

// ---- Jump and bite --------------------------------------------------------------------------------

void PlayerActions::Jump() {
  HxPlayer* p = Player();
  if (!p || !p->IsGrounded() || p->state == Constants::kPlayerJumping || p->IsDead()) return;
  // A refused state change (while biting) still jumps.
  p->SetState(Constants::kPlayerJumping, false);
  SetSpeedFloatsToZero(p->animator());
  Trigger(p->animator(), "Jump");
  if (Rigidbody* rb = p->body()) rb->AddForce(Vector3::up() * kJumpImpulse, ForceMode::kImpulse);
  p->PlayJumpSound();
  p->ListenForJumpComplete();
}

std::vector<Collider*> PlayerActions::Attack() {
  HxPlayer* p = Player();
  if (!p || p->IsDead()) return {};
  p->SetState(Constants::kPlayerAttacking, false);
  SetSpeedFloatsToZero(p->animator());
  Trigger(p->animator(), p->isSecondAttack ? "Attack2" : "Attack");
  // Flipped after the trigger is chosen, so successive bites alternate between the two animations.
  p->isSecondAttack = !p->isSecondAttack;
  StopToAct();
  std::vector<Collider*> hits = CollidersAround(p->tuning.attackRadius);
  p->PlayNextAttackSound();
  p->ListenForAttackComplete();
  return hits;
}

// ---- Drinking -------------------------------------------------------------------------------------------

void PlayerActions::StartDrink(bool playEatSound) {
  HxPlayer* p = Player();
  if (!p || p->isDrinking) return;
  // Set in any state, and the water is told below in any state too; just the animation, the pose
  // and the sound need the creature to be idle.
  p->isDrinking = true;
  if (p->state == Constants::kPlayerIdle) {
    Trigger(p->animator(), "Eat");
    if (!(p->isCub && p->changeSwimPosForCub)) p->SetGroundedPos(true);
    // Offline this is true; online isControllable decides, so a creature without it drinks without
    // the loop sound.
    const bool ownCreature = !(run && run->IsOnline()) || p->isControllable;
    if (playEatSound && ownCreature) p->PlayEatingLoop();
  }
  if (p->water) p->water->StartDrinking();
}

void PlayerActions::EndDrink() {
  HxPlayer* p = Player();
  if (!p || !p->isDrinking) return;
  p->isDrinking = false;
  p->StopEatingLoop();
  // A creature that has left idle keeps its current animation; the flag, the sound and the water
  // are ended all the same.
  if (p->state == Constants::kPlayerIdle) {
    Trigger(p->animator(), "Idle");
    if (p->isOnWater) {
      p->SetGroundedPos(false);
      if (p->tuning.canSwim && p->animator()) p->animator()->SetBool("IsInWater", true);
    }
  }
  if (p->water) p->water->EndDrinking();
}

void PlayerActions::StartFeetSmoke() {
  if (smokeEffect) smokeEffect->SetActive(true);
}

void PlayerActions::EndFeetSmoke() {
  if (smokeEffect) smokeEffect->SetActive(false);
}

// ---- High flight --------------------------------------------------------------------------------------------

bool PlayerActions::StartHighFly(bool isNetworked) {
  HxPlayer* p = Player();
  if (!p || !p->tuning.canHighFly || p->isHighFlying) return false;
  const bool actingState = p->state == Constants::kPlayerRunning || p->state == Constants::kPlayerAttacking;
  // A local start needs running or attacking; a networked one is accepted in any living state.
  if (!actingState && !(isNetworked && !p->IsDead())) return false;
  // Measured just when the creature is not yet in the air. From y 2 with an offset of 5 the height
  // is 7; EndHighFly leaves isInAir set, so a new start at 7 while it stays set keeps that height
  // instead of climbing to 12.
  if (!p->isInAir) p->highFlyingYPos = p->transform().localPosition().y + p->tuning.highFlyingYAddPos;
  if (Rigidbody* rb = p->body()) rb->set_constraints(RigidbodyConstraints::kFreezeRotation | RigidbodyConstraints::kFreezePositionY);
  p->isHighFlying = true;
  p->isInAir = true;
  if (p->animator()) p->animator()->SetBool("IsInAir", true);
  return true;
}

void PlayerActions::EndHighFly() {
  HxPlayer* p = Player();
  if (!p || !p->tuning.canHighFly || !p->isHighFlying) return;
  if (Rigidbody* rb = p->body()) rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  p->isHighFlying = false;
  if (p->isInAir) p->PlayRunningSound(RunningSoundType::kRunningInAir);
}

// ---- Death and respawn ----------------------------------------------------------------------------------------

void PlayerActions::PlayerDeath() {
  HxPlayer* p = Player();
  if (!p || p->IsDead()) return;
  p->SetState(Constants::kPlayerDead, true);
  if (p->ragdollSwitcher) {
    if (PlayerModel* pm = p->playerModel()) {
      // Drops a listener left from an earlier death, so one completion switches the ragdoll on
      // once.
      pm->onDeathComplete.Remove(deathToken_);
      deathToken_ = pm->onDeathComplete.AddOnce([this] { OnDeathComplete(); });
    }
  }
  Animator* a = p->animator();
  SetSpeedFloatsToZero(a);
  if (Rigidbody* rb = p->body()) rb->set_velocity(Vector3::zero());
  Trigger(a, "Dead");
  if (a) a->SetBool("IsDead", true);
  p->StopRunningSound();
  p->SetGroundedPos(false);
  if (p->tuning.canChangeModelPosOnDeath) p->SetModelLocalY(p->tuning.deathModelYPos);
  p->PlayDeathSound();
  p->isDrinking = false;
  p->CancelInvoke("PlayRandomSound");
  // The body is frozen before its colliders go off; otherwise gravity could pull it through the
  // ground.
  if (Rigidbody* rb = p->body()) rb->set_constraints(RigidbodyConstraints::kFreezeAll);
  if (Collider* c = p->mainCollider()) c->set_enabled(false);
  SetModelColliderEnabled(*p, false);
  Controller::SetDeathPosition(p->transform().position());
}

void PlayerActions::OnDeathComplete() {
  if (HxPlayer* p = Player()) p->EnableRagdoll();
}

void PlayerActions::Respawn() {
  // Undoes PlayerDeath: the animator's bool, the constraints and both colliders are set back, and
  // the kinematic and enabled flags cover what the ragdoll may have changed. There is no test for
  // death, so a living creature is sent to idle too.
  HxPlayer* p = Player();
  if (!p) return;
  Animator* a = p->animator();
  if (a) {
    a->SetBool("IsDead", false);
    a->SetTrigger("Idle");
  }
  if (p->ragdollSwitcher) p->ragdollSwitcher->EnableRagdoll(false);
  Rigidbody* rb = p->body();
  if (rb) rb->set_isKinematic(false);
  if (auto* capsule = p->GetComponent<CapsuleCollider>()) capsule->set_enabled(true);
  if (a) a->set_enabled(true);
  p->SetGroundedPos(false);
  p->SetModelLocalY(p->tuning.groundedModelYPos);
  if (rb) rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  if (Collider* c = p->mainCollider()) c->set_enabled(true);
  SetModelColliderEnabled(*p, true);
  p->GoToIdle(HxPlayer::kIdleReturnDelay, true);
}

// ---- Fire breath --------------------------------------------------------------------------------------------------

void PlayerActions::BreathFire(GameObject* particles, int damageValue) {
  HxPlayer* p = Player();
  if (!p || p->IsDead() || breathingFire_) return;
  p->SetState(Constants::kBreathFire, false);
  Trigger(p->animator(), "BreathFire");
  // A return to idle still pending from an earlier action would otherwise interrupt the breath.
  p->CancelInvoke("GoToIdleForced");
  StopToAct();
  if (particles) particles->SetActive(true);
  p->RestartFireSound();
  fireBallDamageValue = damageValue;
  particleObj = Ref<GameObject>(particles);
  // Blocks another breath until OnFireBreathComplete; the damage and particles sit in single
  // fields that a second breath would overwrite.
  breathingFire_ = true;
  if (PlayerModel* pm = p->playerModel()) {
    pm->onApplyFireEffect.Remove(fireToken_);
    fireToken_ = pm->onApplyFireEffect.AddOnce([this] { OnFireBreathComplete(); });
  }
}

void PlayerActions::OnFireBreathComplete() {
  HxPlayer* p = Player();
  // Cleared before the null test, so a missing creature cannot leave breathing blocked.
  breathingFire_ = false;
  if (!p) return;
  if (p->breathFireObj) p->breathFireObj->SetActive(false);
  p->StopFireSound();
  if (particleObj) particleObj->SetActive(false);
  // Reach is measured at the end of the breath, from where the creature then stands: an
  // attackRadius of 2 gives 6.
  const std::vector<Collider*> hits = CollidersAround(kFireBreathRadiusFactor * p->tuning.attackRadius);
  // A value of 10 with 3 stamina points goes out as 30. Stamina is applied here, so BreathFire is
  // to be given the damage without it.
  onApplyFireBallEffect.Raise(hits, fireBallDamageValue * Controller::GetStaminaPoints());
  p->GoToIdle(kFireBreathIdleDelay, true);
}

}  // namespace wk
