/*
 * Answers each request made of an enemy with a state check, then makes the changes of state,
 * animation, timers and sound that belong to it. Everything it changes lives in the Enemy, which
 * the methods reach through Self. A bite runs from Attack, which arms the repeating
 * DecreasePlayerHealth call, until EndAttack, BecomeSafe or death cancels it. ApplyDamage leads to
 * Die, and Remove accepts an enemy only after that, while RemoveForced also takes a living one.
 * LeaveScene ends in the Eaten state, which turns away a second removal.
 */
#include "enemies/enemy_actions.h"

#include "common/run_mode.h"
#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/floating_bar.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

using S = Constants::EnemyState;

void EnemyActions::Awake() {
  if (!enemy) enemy = Ref<Enemy>(GetComponent<Enemy>());
}

Enemy* EnemyActions::Self() {
  // Repeats the lookup of Awake so that a call arriving earlier still finds the enemy; the result
  // is null when the object has none.
  if (!enemy) enemy = Ref<Enemy>(GetComponent<Enemy>());
  return enemy.get();
}

void EnemyActions::Provoked(HxPlayer* player, bool isForced) {
  Enemy* e = Self();
  if (!e) return;
  const bool proceed = e->State() == S::kEnemyIdle || (isForced && !e->IsDead());
  if (!proceed) return;
  e->target = Ref<HxPlayer>(player);
  e->StopIdleMovement(false);
  e->EnableComponents(true, false);
  // A fully frozen body would ignore the running velocity. Freezing rotation alone lets it move
  // without being tipped over by physics.
  if (Rigidbody* rb = e->body(); rb && rb->constraints() == RigidbodyConstraints::kFreezeAll) {
    rb->set_constraints(RigidbodyConstraints::kFreezeRotation);
  }
  // For an attacker this is only a first heading, since FixedUpdate aims it at the target. One
  // that cannot attack starts off the way the player is facing.
  if (e->tuning.canAttack || !player) {
    e->targetDir = e->transform().forward();
  } else {
    e->targetDir = player->transform().forward();
  }
  e->SetState(S::kEnemyRunning);
  e->SetAnimTrigger(e->isOnWater && e->AnimatorHas("Swim") ? "Swim" : "Run");
  e->PlayBeginAttackSound();
  e->SetFlyingModelPos(false);
}

void EnemyActions::Attack() {
  Enemy* e = Self();
  if (!e) return;
  HxPlayer* target = e->target.get();
  // The turn at the end lies outside this test, so calling again during a bite keeps turning the
  // enemy without restarting the timer.
  const bool canStart = e->State() != S::kEnemyDead && e->State() != S::kEnemyAttacking &&
                        e->State() != S::kEnemyEaten && target && target->CanTakeDamage();
  if (canStart) {
    e->SetState(S::kEnemyAttacking);
    // Read before the trigger acts: the bite keeps the pace of what the model was playing.
    float period = e->CurrentAnimLength();
    if (period <= 0.0f) period = Enemy::kFallbackBitePeriod;
    e->SetAnimTrigger("Attack");
    if (e->tuning.attackInAir) {
      e->SetFlyingModelPos(true);
    } else {
      e->SetGroundedModelPos(false, true);
    }
    e->CancelInvoke("DecreasePlayerHealth");
    target->MakeLookAt(e);
    // The first bite lands one full period after the start: with a period of 0.8 they come at 0.8,
    // 1.6 and 2.4 seconds. The cancel above keeps an earlier series from running alongside.
    e->InvokeRepeating("DecreasePlayerHealth", period, period);
    e->PlayBiteSound();
  }
  const Vector3 heading = e->DirectionToTarget();
  // A zero heading gives LookRotation no direction to face.
  if (heading.sqrMagnitude() > 0.0f) {
    const Quaternion to = Quaternion::LookRotation(heading);
    e->transform().SetRotation(Quaternion::Slerp(e->transform().rotation(), to, Time::deltaTime() * Enemy::kSteerRate));
  }
}

void EnemyActions::EndAttack() {
  Enemy* e = Self();
  if (!e || e->State() != S::kEnemyAttacking) return;
  e->CancelInvoke("DecreasePlayerHealth");
  // Has to be forced, because the state is still Attacking and an unforced provoke proceeds only
  // from Idle.
  if (e->target) e->Provoked(e->target.get(), true);
}

void EnemyActions::BecomeSafe() {
  Enemy* e = Self();
  if (!e || (e->State() != S::kEnemyRunning && e->State() != S::kEnemyAttacking)) return;
  e->isSafe = true;
  e->SetState(S::kEnemyIdle);
  e->isBeginAttackSoundPlayed = false;
  e->PlayIdleAnimation();
  // Must come before the reset below, which drops the only reference used here to reach the
  // player.
  if (HxPlayer* p = e->target.get()) p->StopLookAt(e);
  e->target.Reset();
  e->CancelInvoke("DecreasePlayerHealth");
}

bool EnemyActions::ApplyDamage(int damage, bool canUpdateStats) {
  Enemy* e = Self();
  if (!e) return false;
  // A body, an eaten enemy or one still in the pool is past harm: nothing is paid or killed again.
  if (e->IsDead()) return true;
  if (e->State() == S::kEnemyFree) return false;
  // Health is not clamped: 20 less 30 leaves -10, which the bar receives and the test below counts
  // as a kill.
  e->health -= damage;
  if (e->energyBar) e->energyBar->SetValue(static_cast<float>(e->health), static_cast<float>(e->MaxHealth()));
  if (e->health <= 0) {
    if (canUpdateStats) e->UpdateStats();
    e->Die(true);
    if (canUpdateStats && e->run && e->run->mode) e->run->mode->OnKill(*e);
    return true;
  }
  RecolourBar();
  return false;
}

void EnemyActions::RecolourBar() {
  Enemy* e = Self();
  if (!e->energyBar || e->MaxHealth() <= 0) return;
  // Truncation rounds down, so 7 of 30 (23.3) counts as 23. Above kYellowPercent the bar keeps the
  // colour it has.
  const int percent = Mathf::TruncToInt(static_cast<float>(e->health) / static_cast<float>(e->MaxHealth()) * 100.0f);
  FloatingBar& bar = *e->energyBar;
  if (percent <= Enemy::kRedPercent) {
    if (!(bar.fillColor == Color::red())) bar.fillColor = Color::red();
  } else if (percent <= Enemy::kYellowPercent) {
    if (!(bar.fillColor == Color::yellow())) bar.fillColor = Color::yellow();
  }
}

bool EnemyActions::Remove(bool isEaten) {
  Enemy* e = Self();
  if (!e || e->State() != S::kEnemyDead) return false;
  if (GameController* gc = e->run ? e->run->game.get() : nullptr) gc->ReduceEnemies(e);
  if (isEaten) LeaveScene();
  return true;
}

void EnemyActions::RemoveForced() {
  Enemy* e = Self();
  if (!e || e->State() == S::kEnemyEaten) return;
  // It leaves the scene for good, so it leaves the population's count too.
  if (GameController* gc = e->run ? e->run->game.get() : nullptr) gc->ReduceEnemies(e);
  LeaveScene();
}

void EnemyActions::LeaveScene() {
  Enemy* e = Self();
  e->isEaten = true;
  e->gameObject().SetActive(false);
  e->SetState(S::kEnemyEaten);
  // Raised last, so listeners find the enemy already inactive and in the Eaten state.
  e->onRemoveFromScene.Raise(e);
}

}  // namespace wk
