// HxPlayer: what the creature touches (terrain, water, roofs, lava, special effects) and the
// trigger volumes it enters.
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "player/hx_player.h"
#include "player/player_model.h"
#include "world/lava_burn.h"
#include "world/water.h"

namespace wk {
// Turns physics contacts into changes of the creature's state, picking the response by the tag of
// the object touched. Terrain and water share one landing path, which ends a jump or a glide
// before the water steps run. Roof contact stores a height limit that the steering code reads
// during high flight, and leaving the roof lifts it. Lava and special effects raise events, play
// sounds or deal damage. Trigger volumes go to the edible-target code first and are then tested
// for cave and enemy-area tags, which are passed on as events.
void HxPlayer::OnCollisionEnter(const Collision& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->CompareTag("Terrain") || other->CompareTag("Water")) {
    OnGroundContact(c);
  } else if (other->CompareTag("SpecialEffect")) {
    if (!IsDead() && !isInvincible && Constants::canAttack) ApplyDamage(kSpecialEffectDamage, false, true);
  } else if (other->CompareTag("Roof")) {
    if (isInAir && isHighFlying && tuning.canHighFly) {
      // Kept in local space because SteerEveryFrame eases the local y towards this value while
      // isStoppedByRoof is set.
      highFlyingRoofPosY = transform().localPosition().y;
      isStoppedByRoof = true;
    }
  } else if (other->CompareTag("Lava")) {
    onStartFeetBurn.Raise();
    if (LavaBurn* burn = other->GetComponentInChildren<LavaBurn>()) burn->PlayBurnSound(EffectsVolume());
  }
}

void HxPlayer::OnGroundContact(const Collision& c) {
  if (state == Constants::kPlayerJumping) {
    // Contact ends the jump here, so its completion handler is unhooked first and cannot run again
    // for a finished jump.
    if (PlayerModel* pm = playerModel()) pm->onJumpComplete.Remove(jumpCompleteToken_);
    state = Constants::kPlayerIdle;
    if (animator_) animator_->SetTrigger("Idle");
    BecomeIdle(true);
  }
  if (isInAir && !isHighFlying && tuning.canHighFly) {
    isInAir = false;
    if (animator_) {
      animator_->SetBool("IsInAir", false);
      animator_->SetTrigger("Idle");
    }
    BecomeIdle(true);
  }
  if (!c.gameObject->CompareTag("Water")) return;
  // Must be set before SetGroundedPos, which reads it to choose between the swimming and the
  // grounded height.
  isOnWater = true;
  SetGroundedPos(false);
  water = Ref<Water>(c.gameObject->GetComponent<Water>());
  if (!InOnlineRun() || isControllable) {
    if (UIController* hud = Hud()) hud->ShowDrinkButton(true);
  }
  if (run && run->FillsOpenWorld()) onEnemyPlacementOnWater.Raise(true);
}

void HxPlayer::OnCollisionExit(const Collision& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->CompareTag("Water")) {
    OnWaterExit();
  } else if (other->CompareTag("Roof")) {
    if (isInAir && tuning.canHighFly) {
      isStoppedByRoof = false;
      highFlyingRoofPosY = -1.0f;
    }
  } else if (other->CompareTag("Lava")) {
    onEndFeetBurn.Raise();
    if (LavaBurn* burn = other->GetComponentInChildren<LavaBurn>()) burn->StopBurnSound();
  }
}

void HxPlayer::OnWaterExit() {
  if (!InOnlineRun() || isControllable) {
    if (UIController* hud = Hud()) hud->ShowDrinkButton(false);
  }
  isOnWater = false;
  water.Reset();
  // Comes after isOnWater is cleared, otherwise a swimmer would keep the swimming height on land.
  SetGroundedPos(false);
  if (run && run->FillsOpenWorld()) onEnemyPlacementOnWater.Raise(false);
}

void HxPlayer::OnTriggerEnter(Collider& other) {
  OnEdibleTrigger(other, true);
  const GameObject& go = other.gameObject();
  if (go.CompareTag("CaveEnter")) {
    onCaveChanged.Raise(true);
  } else if (go.CompareTag("CaveExit")) {
    onCaveChanged.Raise(false);
  } else if (go.CompareTag("EnemyArea")) {
    if (canLimitEnemyArea && !isCub) onEnemyAreaChanged.Raise(true);
  }
}

// Staying inside can renew the offer of a body, for example once an earlier target has been
// forgotten; mushrooms are taken on entry alone.
void HxPlayer::OnTriggerStay(Collider& other) { OnEdibleTrigger(other, false); }

void HxPlayer::OnTriggerExit(Collider& other) {
  OnEdibleTriggerExit(other);
  if (other.gameObject().CompareTag("EnemyArea") && canLimitEnemyArea && !isCub) onEnemyAreaChanged.Raise(false);
}

}  // namespace wk
