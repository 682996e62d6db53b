#include "player/offline_player_controller.h"

#include "camera_audio/hx_camera.h"
#include "gameflow/game_controller.h"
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
  if (!p || !a) return;

  // Death is handled once: the listener leaves the event when called.
  const EventToken deathToken = p->onDeath.AddOnce([this](int) {
    if (playerActions) playerActions->PlayerDeath();
  });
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
  if (GameObject* cam = engine().FindWithTag("MainCamera")) {
    if (auto* hxCamera = cam->GetComponent<HxCamera>()) {
      const EventToken token = hxCamera->onCameraRotationComplete.AddOnce([a] { a->CameraRotationComplete(); });
      Ref<HxCamera> ref(hxCamera);
      removers_.push_back([ref, token] {
        if (ref) ref->onCameraRotationComplete.Remove(token);
      });
    }
  }
  if (GameController* gc = GameController::SharedController()) {
    Listen(gc, gc->onMove, [a](Vector2 v) { a->Move(v); });
  }
}

void OfflinePlayerController::OnDestroy() {
  for (auto& remove : removers_) remove();
  removers_.clear();
}

void OfflinePlayerController::Bite() {
  if (!playerActions || !player) return;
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
  CancelInvoke("FeetBurn");
  InvokeRepeating("FeetBurn", kFeetBurnInterval, kFeetBurnInterval);
}

void OfflinePlayerController::OnEndFeetBurn() {
  CancelInvoke("FeetBurn");
  if (playerActions) playerActions->EndFeetSmoke();
}

void OfflinePlayerController::FeetBurn() {
  if (!player) return;
  player->ApplyDamage(Mathf::TruncToInt(static_cast<float>(player->DamageValue()) * kFeetBurnShare), false, false);
}

}  // namespace wk
