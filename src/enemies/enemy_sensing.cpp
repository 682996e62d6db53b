// Enemy: what it senses through its triggers and contacts.
#include "enemies/enemy.h"
#include "enemies/player_sensing_volume.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "player/hx_player.h"

namespace wk {

using S = Constants::EnemyState;

namespace {

// The bite reach's parent is the creature's root: it must be the current target's.
bool ReachBelongsTo(const GameObject& reach, const HxPlayer& target) {
  // Compares positions, not identities, and a reach without a parent matches no target.
  const Transform* parent = reach.transform().parent();
  return parent && parent->position() == target.transform().position();
}

}  // namespace

void Enemy::OnTriggerStay(Collider& other) {
  GameObject& go = other.gameObject();
  // Only an attacker that is already running or attacking bites, and only on its own target's
  // reach. Nothing here limits repeats: the event is raised on each stay call that passes the
  // test.
  if ((state_ == S::kEnemyAttacking || state_ == S::kEnemyRunning) && tuning.canAttack &&
      go.CompareTag("AttackCheckCollider") && target && ReachBelongsTo(go, *target)) {
    onAttack.Raise();
  }
  if (!go.CompareTag(PlayerSensingVolume::kTag)) return;
  auto* volume = go.GetComponent<PlayerSensingVolume>();
  HxPlayer* player = volume ? volume->target.get() : nullptr;
  // A mate leaves here, so it is neither provoked nor marked unsafe by the volume.
  if (!player || player->IsDead() || tuning.extra == Constants::kExtraMate) return;
  // Only an idle enemy is provoked, and not before the player's camera rotation is complete. A
  // collider-trigger enemy must also be open to attack.
  if (state_ == S::kEnemyIdle && (!isColliderTriggerEnemy || canColliderTriggerEnemyBeAttacked) &&
      player->IsCameraRotationComplete()) {
    Provoked(player, false);
  }
  // Cleared even when the enemy was not provoked just now, for example because it is already
  // running.
  isSafe = false;
}

void Enemy::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  if (go.CompareTag(PlayerSensingVolume::kTag)) {
    // A collider-trigger enemy only stops looking at the player; the others raise the safe event.
    if (isColliderTriggerEnemy) {
      StopLookingAt();
    } else {
      onBecomeSafe.Raise();
    }
    return;
  }
  // With no target left, any reach that leaves ends the attack; otherwise it must be the target's,
  // so another creature passing by does not interrupt a bite.
  if (go.CompareTag("AttackCheckCollider") && (!target || ReachBelongsTo(go, *target))) {
    onEndAttack.Raise();
  }
}

void Enemy::OnCollisionEnter(const Collision& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->CompareTag("BoundaryCollider")) {
    // A body that drifts into the boundary is not killed and removed a second time.
    if (!IsDead()) {
      Die(false);
      Remove(false);
    }
    return;
  }
  const bool water = other->CompareTag("Water");
  if (water) {
    isOnWater = true;
    // The state check keeps a swimming enemy from being triggered into the same animation again.
    if (state_ == S::kEnemyRunning && AnimatorHas("Swim") && !IsInAnimState("Swim")) SetAnimTrigger("Swim");
  }
  // A dead flyer is pinned where it first touches water or terrain.
  if (state_ == S::kEnemyDead && tuning.canFly && (water || other->CompareTag("Terrain")) && body()) {
    body()->set_constraints(RigidbodyConstraints::kFreezeAll);
  }
}

void Enemy::OnCollisionExit(const Collision& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("Water")) return;
  // Only a running water-only enemy turns back; a body or an idle one keeps its state.
  if (tuning.onWaterOnly && state_ == S::kEnemyRunning) {
    // Straight back the way it came, set before the state change that goes with it.
    targetForcedDir = -transform().forward();
    SetState(S::kEnemyChangingForcedDirection);
  }
  isOnWater = false;
  if (state_ == S::kEnemyRunning && AnimatorHas("Swim") && !IsInAnimState("Run")) SetAnimTrigger("Run");
}

}  // namespace wk
