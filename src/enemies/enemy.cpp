/*
 * Sets an enemy up, places it on the ground, freezes or wakes it as its renderer goes out of or
 * into view, and bites its target. Reset returns an instance to the Free state with full health;
 * Init then makes it Idle, finds ground and starts its timers, so Reset has to come first. Most
 * answers to the player leave here as events, and the listeners decide what changes. The state
 * field is the shared gate: idle animation, freezing, provoking and biting each check it before
 * acting.
 */
#include "enemies/enemy.h"

#include "enemies/enemy_actions.h"
#include "enemies/enemy_generator.h"
#include "enemies/enemy_offline_controller.h"
#include "enemies/enemy_renderer.h"
#include "enemies/physical_idle_movement.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/animation/animator.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/floating_bar.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mini_map_marker.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"
#include "world/water.h"

namespace wk {

using S = Constants::EnemyState;

// Maps names to methods for calls scheduled by name, such as the "CheckForRemoval" and
// "ListenToVolume" timers started in Init. A method scheduled by name needs its entry here,
// spelled the same as in the Invoke call.
const OperationTable& Enemy::Operations() const {
  static const OperationTable table = OperationTable::Of<Enemy>({
      {"CheckForRemoval", &Enemy::CheckForRemoval},
      {"DecreasePlayerHealth", &Enemy::DecreasePlayerHealth},
      {"RemoveForcedAfterDelay", &Enemy::RemoveForcedAfterDelay},
      {"ListenToVolume", &Enemy::ListenToVolume},
      {"SwitchToRagdoll", &Enemy::SwitchToRagdoll},
      {"HideFirstRenderer", &Enemy::HideFirstRenderer},
      {"StopBlood", &Enemy::StopBlood},
      {"CheckInFront", &Enemy::CheckInFront},
      {"PlayIdleAnimation", &Enemy::PlayIdleAnimation},
      {"RepeatIdleAnimation", &Enemy::RepeatIdleAnimation},
  });
  return table;
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void Enemy::Start() {
  if (!isColliderTriggerEnemy) return;
  // A hand-placed enemy sets itself up and joins the population's list.
  Reset();
  Init();
  if (EnemyGenerator* population = run ? run->enemies.get() : nullptr) population->AddEnemy(this);
  // Comes last because Reset and Init set the state to Free and then Idle, which would undo an
  // earlier death.
  if (isDeadAtStart) Die(true);
}

void Enemy::OnDestroy() {
  StopListeningToVolume();
  StopLookingAt();
  // The cast gives null when no relay was stored, so an enemy that never listened for the end of a
  // death skips this.
  if (auto* relay = dynamic_cast<PlayerModel*>(deathRelay_.get())) relay->onDeathComplete.Remove(deathCompleteToken_);
}

// Runs from both Reset and Init, so the body and colliders are looked up afresh each time. The
// model is settled first because the animator is searched on it. The mass is recorded only while
// it is still unset, which keeps the first value for restoring the body later.
void Enemy::CacheParts() {
  if (!model) model = Ref<GameObject>(&gameObject());
  if (!animator_) animator_ = Ref<Animator>(model->GetComponent<Animator>());
  body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  if (body_ && bodyMass_ <= 0.0f) bodyMass_ = body_->mass();
  collider_ = Ref<Collider>(GetComponent<Collider>());
  box_ = Ref<BoxCollider>(GetComponent<BoxCollider>());
  if (!renderer_) renderer_ = Ref<MeshRenderer>(gameObject().GetComponentInChildren<MeshRenderer>(true));
}

void Enemy::Reset() {
  CacheParts();
  // Drops timers left from an earlier use, so they can't fire on the next placement.
  CancelInvoke();
  if (run && run->player && !run->IsOnline() && !target) {
    target = run->player;
  }
  SetLayerByName(originalEnemyLayerName);
  isBeginAttackSoundPlayed = false;
  // Must precede PlayIdleAnimation, which does nothing unless the state is Free or Idle.
  SetState(S::kEnemyFree);
  PlayIdleAnimation();
  if (!statsTaken_) {
    // Once per instance: the health multiplier applies once; each placement scales the bite anew.
    // Float arithmetic on purpose: 1.8f × 80 is exactly 144 there, 143.99… in double.
    maxHealth_ = Mathf::TruncToInt(Constants::maxHealthMult * static_cast<float>(tuning.maxHealth));
    damageValue_ = tuning.damageValue;
    statsTaken_ = true;
  }
  health = maxHealth_;
  shouldStop = false;
  if (collider_) collider_->set_isTrigger(false);
  SetupSoundPlayers();
  if (renderer_) {
    GameObject& host = renderer_->gameObject();
    // The visibility relay sits on the renderer's own object and passes its callbacks back to this
    // enemy. An existing one is reused, so repeated resets don't stack up relays.
    EnemyRenderer* relay = host.GetComponent<EnemyRenderer>();
    if (!relay) relay = host.AddComponent<EnemyRenderer>();
    relay->enemy = Ref<Enemy>(this);
  }
  // Lifts the full freeze that Stop or EnableComponents may have left, keeping only rotation
  // locked.
  if (body_) body_->set_constraints(RigidbodyConstraints::kFreezeRotation);
  if (lineCastEnd && box_) {
    // Sets the height of the in-front test's end point from the box. With a box 2 high centred at
    // y = 1 and a multiplier of 1, a small enemy gets 1 + 0.5 = 1.5 and a larger one 1 - 0.5 =
    // 0.5.
    const float extentY = box_->size().y * 0.5f;
    const float offset =
        tuning.isSmall ? extentY * 0.5f * static_cast<float>(smallColliderMultiplier) : -extentY * 0.5f;
    Vector3 p = lineCastEnd->transform().localPosition();
    p.y = box_->center().y + offset;
    lineCastEnd->transform().SetLocalPosition(p);
  }
  if (renderer_ && !renderer_->enabled()) renderer_->set_enabled(true);
  if (!isColliderTriggerEnemy && isEaten) gameObject().SetActive(false);
}

void Enemy::Init() {
  CacheParts();
  EnsureActionComponents();
  gameObject().set_tag("Untagged");
  if (collider_) collider_->set_isTrigger(false);
  AddMiniMapMarker();
  if (animator_) animator_->set_enabled(true);
  // From the tuning's bite each time, so a pooled enemy placed again bites as hard as before.
  damageValue_ = Constants::canAttack ? tuning.damageValue + Mathf::TruncToInt(static_cast<float>(tuning.damageValue) * 0.5f) : 0;
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(false);
  SetupSoundPlayers();
  isBeginAttackSoundPlayed = false;
  isSafe = true;
  SetState(S::kEnemyIdle);
  SetupHealthBar();
  SetLayerByName(originalEnemyLayerName);
  if (body_) body_->set_drag(0.0f);
  ApplyVolume(Controller::GetSFXValue());
  if (tuning.canDrown && collider_) collider_->set_isTrigger(false);

  // Cleared so that the checks below see only this placement's result. An ambush enemy skips the
  // ground search and keeps it false, so it starts wandering only if it was also placed by hand.
  placed_ = false;
  if (!isAmbushEnemy) {
    PlaceOnGround();
    if (!placed_) {
      // Nowhere to stand: it leaves at once, without a body or a reward.
      Die(false);
      Remove(true);
      // Returning here leaves the removal check, the volume listener and the wandering unstarted
      // for an enemy that has already left.
      return;
    }
  }
  SetGroundedModelPos(false, false);
  if (!(run && run->IsOnline())) {
    const float every = tuning.canAttack ? kAttackerRemovalCheck : kPreyRemovalCheck;
    InvokeRepeating("CheckForRemoval", every, every);
    Invoke("ListenToVolume", kVolumeListenDelay);
  }
  // Begins frozen, with the body kinematic and the health bar hidden, until the renderer reports
  // itself visible. Passing false for isExternal skips StopIdleMovement, so the wandering started
  // on the next line isn't affected.
  EnableComponents(false, false);
  if (placed_ || isColliderTriggerEnemy) StartIdleMovement();
}

// Online, no offline controller is added, since it would answer the same events as the networked
// side. Connect runs at every Init, also on a controller that already exists.
void Enemy::EnsureActionComponents() {
  if (!GetComponent<EnemyActions>()) gameObject().AddComponent<EnemyActions>();
  if (run && run->IsOnline()) return;
  EnemyOfflineController* c = GetComponent<EnemyOfflineController>();
  if (!c) c = gameObject().AddComponent<EnemyOfflineController>();
  c->Connect();
}

// The component is reused if present, but its look is written again at each placement.
void Enemy::AddMiniMapMarker() {
  if (!marker_) {
    MiniMapMarker* m = GetComponent<MiniMapMarker>();
    if (!m) m = gameObject().AddComponent<MiniMapMarker>();
    marker_ = Ref<MiniMapMarker>(m);
  }
  marker_->shape = graphicPrefab;
  marker_->color = graphicColor;
  marker_->icon = icon;
  marker_->size = kMarkerSize;
  marker_->visible = true;
}

void Enemy::SetupHealthBar() {
  if (!energyBar) return;
  energyBar->shown = true;
  energyBar->SetValue(static_cast<float>(health), static_cast<float>(maxHealth_));
  energyBar->fillColor = Color::green();
}

// A zero layer mask on the population means "not set" and falls back to terrain and water.
int Enemy::PlacementMask() const {
  if (run && run->enemies && run->enemies->enemyPlacementLayer != 0) {
    return run->enemies->enemyPlacementLayer;
  }
  return LayerMask::GetMask("Terrain", "Water");
}

// Water is accepted for land enemies too, but it needs both the tag and a Water component. Terrain
// is refused only for water-only enemies.
bool Enemy::AcceptsGround(const GameObject& hit) const {
  if (hit.CompareTag("Terrain")) return !tuning.onWaterOnly;
  return hit.CompareTag("Water") && hit.GetComponent<Water>() != nullptr;
}

// Any early return leaves placed_ false, which Init reads as nowhere to stand. The rotation is
// cleared first, so the tilt is measured from upright and no old heading survives.
void Enemy::PlaceOnGround() {
  transform().SetRotation(Quaternion::identity());
  RaycastHit hit;
  const Vector3 from = transform().position() + Vector3::up() * kPlacementRayLift;
  if (!Physics::Raycast(from, Vector3::down(), hit, Physics::kInfinity, PlacementMask()) || !hit.collider) return;
  if (!AcceptsGround(hit.collider->gameObject())) return;
  transform().SetPosition(hit.point + Vector3::up() * placementYPosAdd);
  const Quaternion now = transform().rotation();
  const Quaternion ground = Quaternion::FromToRotation(transform().up(), hit.normal) * now;
  // Covers only part of the tilt: a frame of 0.02 s gives 10 × 0.02 = 0.2 of the way to the slope.
  transform().SetRotation(Quaternion::Slerp(now, ground, Time::deltaTime() * kGroundAlignRate));
  placed_ = true;
}

void Enemy::SetLayerByName(const std::string& name) {
  const int layer = LayerMask::NameToLayer(name);
  // An unknown layer name yields a negative index; the object then keeps its current layer.
  if (layer >= 0) gameObject().set_layer(layer);
}

// ---- Interface -----------------------------------------------------------------------------------

void Enemy::Provoked(HxPlayer* player, bool isForced) {
  // A dead enemy raises nothing, so listeners can't bring it back into a chase.
  if (IsDead()) return;
  onProvoked.Raise(player, isForced);
}

bool Enemy::CanProvoke() const {
  return state_ == S::kEnemyIdle && (!isColliderTriggerEnemy || canColliderTriggerEnemyBeAttacked);
}

bool Enemy::IsProvoked() const {
  return state_ == S::kEnemyRunning || state_ == S::kEnemyAttacking || state_ == S::kEnemyChangingDirection;
}

bool Enemy::IsVisible() const { return renderer_ && renderer_->isVisible(); }

bool Enemy::ApplyDamage(int playerDamage, int playerId) {
  return onApplyDamage ? onApplyDamage(playerDamage, playerId) : false;
}

bool Enemy::Remove(bool isEatenNow) {
  onRemove.Raise(isEatenNow);
  return state_ == S::kEnemyDead;
}

// The flag makes repeated calls harmless and also keeps DecreasePlayerHealth from provoking this
// enemy again. Reset clears it.
void Enemy::Stop() {
  if (shouldStop) return;
  shouldStop = true;
  if (body_) body_->set_constraints(RigidbodyConstraints::kFreezeAll);
}

void Enemy::RunAway() {
  if (IsDead() || state_ == S::kEnemyRunAway) return;
  SetState(S::kEnemyRunAway);
  CancelInvoke("DecreasePlayerHealth");
  // Undoes the full freeze from Stop, without which the enemy couldn't flee.
  if (body_) body_->set_constraints(RigidbodyConstraints::kFreezeRotation);
  // Points away from the target: an enemy at x = 3 with its target at x = 0 gets (1, 0, 0).
  // Without a target the previous heading stays.
  if (target) targetDir = (transform().position() - target->transform().position()).normalized();
  SetAnimTrigger(isOnWater && AnimatorHas("Swim") ? "Swim" : "Run");
  SetFlyingModelPos(false);
}

void Enemy::UpdateStats() {
  Controller::UpdateCurrency(tuning.rewardValue);
  if (GameController* gc = run ? run->game.get() : nullptr)
    gc->UpdateData(tuning.rewardValue, tuning.type, tuning.extra);
}

void Enemy::HideMiniMapItem() {
  if (!isColliderTriggerEnemy || !marker_) return;
  Destroy(marker_.get());
  // Clearing the reference lets AddMiniMapMarker look for or create a marker again.
  marker_.Reset();
}

bool Enemy::ReactsToVisibility() const { return !isColliderTriggerEnemy || canColliderTriggerEnemyBeAttacked; }

void Enemy::OnRendererVisible() {
  if (ReactsToVisibility()) EnableComponents(true, true);
}

void Enemy::OnRendererInvisible() {
  if (!ReactsToVisibility()) return;
  // Remove raises its event first and then reports whether a dead body remains; only when none
  // does are the parts frozen.
  if (!Remove(false)) EnableComponents(false, true);
}

void Enemy::EnableComponents(bool enable, bool isExternal) {
  // A Running enemy whose animator isn't in "Run" drops to Idle first, so it passes the next check
  // and can be frozen. One that is really running, attacking or dead is left untouched by that
  // check.
  if (state_ == S::kEnemyRunning && !IsInAnimState("Run")) SetState(S::kEnemyIdle);
  if (state_ != S::kEnemyFree && state_ != S::kEnemyIdle && state_ != S::kEnemyChangingForcedDirection) return;
  // Hand-placed enemies keep their box enabled even while frozen.
  if (box_ && !isColliderTriggerEnemy) box_->set_enabled(enable);
  if (body_) {
    body_->set_isKinematic(!enable);
    if (!enable) body_->set_constraints(RigidbodyConstraints::kFreezeAll);
  }
  if (energyBar) energyBar->shown = enable;
  // Only visibility changes pause or resume wandering; Init's own call does not.
  if (state_ == S::kEnemyIdle && isExternal) {
    if (enable) {
      ContinueIdleMovement();
    } else {
      StopIdleMovement(true);
    }
  }
}

// ---- Wander and animation ------------------------------------------------------------------------

void Enemy::StartIdleMovement() {
  SetAnimTrigger("Run");
  if (tuning.canFly) SetFlyingModelPos(false);
  if (auto* idle = GetComponent<PhysicalIdleMovement>()) idle->InitMovement(static_cast<float>(tuning.speed));
}

void Enemy::StopIdleMovement(bool canResume) {
  if (auto* idle = GetComponent<PhysicalIdleMovement>()) idle->StopMovement(canResume);
  if (tuning.canFly) SetGroundedModelPos(false, false);
  PlayIdleAnimation();
}

void Enemy::ContinueIdleMovement() {
  auto* idle = GetComponent<PhysicalIdleMovement>();
  if (!idle) return;
  idle->ResumeMovement();
  // Resuming may leave the movement switched off; the enemy then keeps its idle pose instead of
  // running on the spot.
  if (!idle->canMove) return;
  if (tuning.canFly) SetFlyingModelPos(false);
  SetAnimTrigger("Run");
}

void Enemy::PlayIdleAnimation() {
  if (state_ != S::kEnemyFree && state_ != S::kEnemyIdle) return;
  SetAnimTrigger("Idle");
  SetGroundedModelPos(false, false);
}

float Enemy::PlayAttackAnim() {
  SetAnimTrigger("Attack");
  return CurrentAnimLength();
}

float Enemy::GetAttackAnimLength() const { return CurrentAnimLength(); }

void Enemy::SetAnimTrigger(const char* trigger) {
  if (!animator_) return;
  // One locomotion trigger at a time, so an older one never fires after the newer one.
  for (const char* t : {"Idle", "Run", "Swim", "Attack"}) {
    // The string_view compares the text; comparing two char pointers would compare addresses.
    if (std::string_view(t) != trigger) animator_->ResetTrigger(t);
  }
  animator_->SetTrigger(trigger);
}

bool Enemy::AnimatorHas(const char* trigger) const { return animator_ && animator_->HasParameter(trigger); }

bool Enemy::IsInAnimState(const char* name) const {
  return animator_ && animator_->GetCurrentAnimatorStateInfo(0).IsName(name);
}

float Enemy::CurrentAnimLength() const { return animator_ ? animator_->GetCurrentAnimatorStateInfo(0).length : 0.0f; }

// ---- Bite ----------------------------------------------------------------------------------------

Vector3 Enemy::DirectionToTarget() const {
  if (!target) return Vector3::zero();
  Vector3 d = target->transform().position() - transform().position();
  // Flattened before normalising, so height doesn't shorten the ground direction: an offset of (3,
  // 5, 4) gives (0.6, 0, 0.8).
  d.y = 0.0f;
  return d.normalized();
}

// One tick of the repeated bite. With no target, or one that can't take damage, it raises
// onBecomeSafe. If the target can be hurt but the enemy isn't in the attacking state, it provokes
// again with isForced set, unless it has been stopped.
void Enemy::DecreasePlayerHealth() {
  if (IsDead()) return;
  HxPlayer* p = target.get();
  if (!p) {
    onBecomeSafe.Raise();
    return;
  }
  if (state_ == S::kEnemyAttacking && p->CanTakeDamage()) {
    // Each tick deals half the bite in whole numbers: a tuning value of 15 becomes 15 + 7 = 22 in
    // Init, so 11 here.
    p->ApplyDamage(damageValue_ / 2, false, true);
    p->MakeLookAt(this);
    return;
  }
  if (!p->CanTakeDamage()) {
    onBecomeSafe.Raise();
  } else if (!shouldStop) {
    Provoked(p, true);
  }
}

}  // namespace wk
