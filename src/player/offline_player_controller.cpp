/*
 * Turns creature and input events into calls on PlayerActions, and turns the hits PlayerActions
 * reports into damage on enemies. Start makes the connections and stores an undo function for each
 * in removers_, which OnDestroy runs. Offensive spells go round in a loop: the event hands
 * PlayerActions a damage figure, and a relay event brings back the colliders and the final amount
 * for DamageEnemies. The bite skips that loop, since Attack returns its hits directly, and the
 * feet burn is a repeating timer between two events.
 */
#include "player/offline_player_controller.h"

#include "camera_audio/hx_camera.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "player/player_actions.h"

namespace wk {

const OperationTable& OfflinePlayerController::Operations() const {
  static const OperationTable table = OperationTable::Of<OfflinePlayerController>({
      {"FeetBurn", &OfflinePlayerController::FeetBurn},
  });
  return table;
}

// The event must be a member of owner: the remover keeps a bare pointer to it and touches it just
// while ref shows that the owner is alive.
template <typename T, typename... A, typename F>
void OfflinePlayerController::Listen(T* owner, Event<A...>& event, F&& fn) {
  const EventToken token = event.Add(std::forward<F>(fn));
  Ref<T> ref(owner);
  Event<A...>* e = &event;
  removers_.push_back([ref, e, token] {
    if (ref) e->Remove(token);
  });
}

void OfflinePlayerController::Start() {
  if (!player) player = Ref<HxPlayer>(GetComponent<HxPlayer>());
  if (!playerActions) playerActions = Ref<PlayerActions>(GetComponent<PlayerActions>());
  HxPlayer* p = player.get();
  PlayerActions* a = playerActions.get();
  // With either component missing nothing is connected; the listeners below rely on this check
  // when they use a and p directly.
  if (!p || !a) return;

  // Death is handled once: the listener leaves the event when called.
  const EventToken deathToken = p->onDeath.AddOnce([this](int) {
    if (playerActions) playerActions->PlayerDeath();
  });
  // Listen registers with Add, so this one-shot listener needs its own remover, for a creature
  // destroyed before it dies.
  removers_.push_back([ref = Ref<HxPlayer>(p), deathToken] {
    if (ref) ref->onDeath.Remove(deathToken);
  });
  Listen(p, p->onJump, [a] { a->Jump(); });
  Listen(p, p->onAttack, [this] { Bite(); });
  Listen(p, p->onStartDrink, [a](bool playEatSound) { a->StartDrink(playEatSound); });
  Listen(p, p->onEndDrink, [a] { a->EndDrink(); });
  Listen(p, p->onStartFeetBurn, [this] { OnStartFeetBurn(); });
  Listen(p, p->onEndFeetBurn, [this] { OnEndFeetBurn(); });
  Listen(p, p->onStartHighFly, [a] { a->StartHighFly(false); });
  Listen(p, p->onEndHighFly, [a] { a->EndHighFly(); });
  ListenToSpells(p, a);
  if (GameObject* cam = engine().FindWithTag("MainCamera")) {
    if (auto* hxCamera = cam->GetComponent<HxCamera>()) {
      const EventToken token = hxCamera->onCameraRotationComplete.AddOnce([a] { a->CameraRotationComplete(); });
      Ref<HxCamera> ref(hxCamera);
      removers_.push_back([ref, token] {
        if (ref) ref->onCameraRotationComplete.Remove(token);
      });
    }
  }
  if (GameController* gc = run ? run->game.get() : nullptr) {
    Listen(gc, gc->onMove, [a](Vector2 v) { a->Move(v); });
  }
}

// A bite of 10 with 3 stamina points gives 7.5, cut to 7; MagicLightening then doubles the cut
// figure to 14.
int OfflinePlayerController::LighteningDamage(int biteDamage, int staminaPoints) {
  return Mathf::TruncToInt(static_cast<float>(biteDamage) * static_cast<float>(staminaPoints) * kLighteningShare);
}

// 3 points give 1.5 + 4 = 5.5, cut to 5 seconds.
int OfflinePlayerController::InvincibleSeconds(int staminaPoints) {
  return Mathf::TruncToInt(static_cast<float>(staminaPoints) * kInvincibleSecondsPerPoint + kInvincibleBaseSeconds);
}

// Each spell event casts through the actions layer; what its effects hit comes back through the
// actions layer's relays, and every living enemy among the hits takes the damage once.
void OfflinePlayerController::ListenToSpells(HxPlayer* p, PlayerActions* a) {
  // The bite damage is read when the event fires, not when the listener is added, so a cast uses
  // the value of that moment.
  Listen(p, p->onMagicFireball, [p, a] { a->MagicFireball(p->DamageValue()); });
  Listen(p, p->onMagicFrostBall, [p, a] { a->MagicFrostBall(p->DamageValue()); });
  Listen(p, p->onMagicLightening,
         [p, a] { a->MagicLightening(LighteningDamage(p->DamageValue(), Controller::GetStaminaPoints())); });
  Listen(p, p->onMagicPlasma, [p, a] { a->MagicPlasma(p->DamageValue()); });
  Listen(p, p->onMagicPoison, [p, a] { a->MagicPoison(p->DamageValue()); });
  Listen(p, p->onMagicSuper, [p, a] { a->MagicSuper(p->DamageValue()); });
  Listen(p, p->onMagicInvincible, [a] { a->MagicInvincible(InvincibleSeconds(Controller::GetStaminaPoints())); });
  Listen(p, p->onMagicHealth, [a] { a->MagicHealth(); });

  const auto area = [](const std::vector<Collider*>& hits, int damage) { HxPlayer::DamageEnemies(hits, damage); };
  Listen(a, a->onApplyFireBallEffect, area);
  Listen(a, a->onApplyFrostBallEffect, area);
  Listen(a, a->onApplyThunderEffect, area);
  // Wraps the one collider in a list so that projectiles go through the same damage path as
  // blasts.
  const auto single = [](Collider* hit, int damage) { HxPlayer::DamageEnemies({hit}, damage); };
  Listen(a, a->onApplyPlasmaMagicEffect, single);
  Listen(a, a->onApplyPoisonMagicEffect, single);
  Listen(a, a->onApplySuperMagicEffect, single);
}

void OfflinePlayerController::OnDestroy() {
  for (auto& remove : removers_) remove();
  removers_.clear();
}

void OfflinePlayerController::Bite() {
  if (!playerActions || !player) return;
  // A dead creature gets an empty list from Attack, so there is nothing to hurt in either branch
  // below.
  const std::vector<Collider*> hits = playerActions->Attack();
  const int damage = player->DamageValue();
  if (!biteReceiver) {
    HxPlayer::DamageEnemies(hits, damage);
    return;
  }
  for (Collider* c : hits) biteReceiver(*c, damage);
}

void OfflinePlayerController::OnStartFeetBurn() {
  if (playerActions) playerActions->StartFeetSmoke();
  // A second start replaces the running timer instead of adding another; the first burn comes one
  // interval, 2 seconds, after the start.
  CancelInvoke("FeetBurn");
  InvokeRepeating("FeetBurn", kFeetBurnInterval, kFeetBurnInterval);
}

void OfflinePlayerController::OnEndFeetBurn() {
  CancelInvoke("FeetBurn");
  if (playerActions) playerActions->EndFeetSmoke();
}

void OfflinePlayerController::FeetBurn() {
  if (!player) return;
  // Cut towards zero: a bite damage of 10 burns 2, and one below 4 burns 0.
  player->ApplyDamage(Mathf::TruncToInt(static_cast<float>(player->DamageValue()) * kFeetBurnShare), false, false);
}

}  // namespace wk
